// The saves screen through the one screen loop: keys, clicks and the Delete that asks first.
#include "Menu/SaveSlots.h"

#include "Cutscene/StoryFixtures.h"
#include "Platform/Files.h"
#include "Platform/quickcg_test_hooks.h"
#include "Support/SaveSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>

namespace {

class SaveSlotsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        mFolderBefore = std::filesystem::current_path();
        std::filesystem::current_path(QUORVANE_GAME_DIR);
        testUseVirtualClock(100000);
        std::filesystem::remove_all(savesFolder());
        std::string failure;
        const std::string text = saveText(saveOfShippedDemo("QV1", 300), failure);
        ASSERT_FALSE(text.empty()) << failure;
        for (const SaveSlot& slot : {SaveSlot{SaveSlotKind::Own, 1}, SaveSlot{SaveSlotKind::Quick, 1}})
            ASSERT_TRUE(writeFileAtomically(saveSlotPath(slot), text, failure)) << failure;
    }
    void TearDown() override
    {
        testOnRedraw({});
        std::filesystem::remove_all(savesFolder());
        testUseRealClock();
        std::filesystem::current_path(mFolderBefore);
    }
    // The Load screen with a script run at each of its passes; what it chose.
    std::optional<ChosenSave> choose(const std::function<void(int)>& script)
    {
        int pass = 0;
        testOnRedraw([&] { script(++pass); });
        testing::internal::CaptureStdout();
        std::optional<ChosenSave> chosen = ChooseSaveToLoad({});
        testing::internal::GetCapturedStdout();
        testOnRedraw({});
        return chosen;
    }

    ScreenTestGuard mGuard;
    std::filesystem::path mFolderBefore;
};

} // namespace

// Down to an empty slot, which Enter cannot load; up again, Delete asked and refused, then Enter loads.
TEST_F(SaveSlotsTest, TheKeysChooseAndEnterLoads)
{
    const int keys[] = {kKeyDown, kKeyReturn, kKeyUp, kKeyDelete, kKeyN, kKeyReturn};
    const std::optional<ChosenSave> chosen = choose([&](int pass) {
        if (pass <= static_cast<int>(std::size(keys))) testPushKeyPress(keys[pass - 1]);
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->file, saveSlotPath({SaveSlotKind::Own, 1}));
    EXPECT_EQ(chosen->save.world.mTick, 300);
    EXPECT_TRUE(std::filesystem::exists(saveSlotPath({SaveSlotKind::Own, 1}))) << "the Delete was refused";
}

TEST_F(SaveSlotsTest, DeleteRemovesASaveOnceItIsConfirmed)
{
    const int keys[] = {kKeyDelete, kKeyReturn, kKeyEscape};
    const std::optional<ChosenSave> chosen = choose([&](int pass) {
        if (pass <= static_cast<int>(std::size(keys))) testPushKeyPress(keys[pass - 1]);
    });
    EXPECT_FALSE(chosen.has_value()) << "Esc goes back with nothing loaded";
    EXPECT_FALSE(std::filesystem::exists(saveSlotPath({SaveSlotKind::Own, 1})));
    EXPECT_TRUE(std::filesystem::exists(saveSlotPath({SaveSlotKind::Quick, 1})));
}

// A click on the quicksave's row, the ninth, loads it; a click on an empty row loads nothing.
TEST_F(SaveSlotsTest, AClickOnARowLoadsIt)
{
    constexpr int kRowsTop = 124, kRowPitch = 28, kRowX = 120;
    const std::optional<ChosenSave> chosen = choose([&](int pass) {
        if (pass == 2) testPushMouseRelease(kRowX, kRowsTop + 3 * kRowPitch + 5); // slot 4: empty
        if (pass == 4) testPushMouseRelease(kRowX, kRowsTop + 8 * kRowPitch + 5); // the quicksave
    });
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->file, saveSlotPath({SaveSlotKind::Quick, 1}));
}
