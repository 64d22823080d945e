/*
 * Shows the player's settings and key bindings one section at a time, and changes them as the
 * player steps through them. The section shown is held as a list of lines, and the highlight is an
 * index into that list, so drawing, the pointer, the keys and the spoken text all work from the
 * same row number. Keys, clicks and hovering first move the highlight, then act on the line it
 * stands on. A change is made on a copy of the current settings, which is then handed back whole.
 * A new key is bound in two steps: a wait is started, and the next key press ends it.
 */
#include "Menu/Options.h"

#include "HelperClasses/PictureSize.h"
#include "Menu/Board.h"
#include "HelperClasses/Translate.h"
#include "Platform/Text.h"
#include "Platform/quickcg.h"
#include "Settings/Settings.h"
#include "UI/Screen.h"
#include "UI/UI.h"

#include <algorithm>
#include <string>
#include <vector>

const char* const kOptionsPageFile = "Textures/UI/OptionsPage.png";
const char* const kOptionsButtonFile = "Textures/UI/Options.png";
const char* const kDefaultsButtonFile = "Textures/UI/Defaults.png";
const char* const kBackButtonFile = "Textures/UI/Back.png";

static constexpr int kTextScale = kBoardTextScale;
static constexpr int kGlyphHeight = kBoardGlyphHeight;
static constexpr int kHintY = 80;
static constexpr int kSettingHintY = 516; // what the chosen setting does, above the buttons
static constexpr int kTabsY = 102;
static constexpr int kTabsLeft = 56;
static constexpr int kTabGap = 22; // between the names of two sections
static constexpr int kFirstRowY = 134;
static constexpr int kRowPitch = 19;
static constexpr int kKeysGap = 10; // between a section's settings and the keys
static constexpr int kLabelX = 62;
static constexpr int kValueX = 360; // the value column, and a key's first slot
static constexpr int kSecondKeyX = 570;
static constexpr int kValueEndX = 752;
// 570 - 360 - 10 = 200 pixels, which leaves a gap before the second key's column.
static constexpr int kSlotWidth = kSecondKeyX - kValueX - 10; // a key's name is cut to fit its slot
static constexpr int kHighlightMargin = 3;
static constexpr int kButtonsY = 536;
static constexpr int kDefaultsX = 170;
static constexpr int kBackX = 470;
// frame() draws round a button by this size and not by the picture's own, so the two have to
// agree.
static constexpr int kButtonWidth = 160;
static constexpr int kButtonHeight = 50;
static constexpr int kFrameThickness = 3;
// The keys are the controls' section's too, below its settings.
static constexpr SettingSection kKeysSection = SettingSection::Controls;
static const std::string kOptionsTitle = "Options"; // the board shows no title: the word of the way here

namespace {

// One line of the screen that the highlight can stand on.
struct Item {
    // Only a Setting line fills in setting and only a Key line fills in action; on the other lines
    // both stay at Count, which must not be used as an index.
    enum class Kind { Tabs, Setting, Key, Defaults, Back } kind;
    Setting setting = Setting::Count;
    Action action = Action::Count;
};

// The lines of a section, top to bottom: the section names, its settings, its keys, then the two buttons.
std::vector<Item> itemsOf(SettingSection section)
{
    // The order is relied on elsewhere: row 0 is the section names, and the last two rows are
    // Defaults and Back, which defaultsRow() and backRow() count from the end. A new kind of line
    // belongs between them.
    std::vector<Item> items = {{Item::Kind::Tabs}};
    for (int i = 0; i < kSettingCount; ++i)
        if (sectionOf(static_cast<Setting>(i)) == section)
            items.push_back({Item::Kind::Setting, static_cast<Setting>(i)});
    if (section == kKeysSection)
        for (int i = 0; i < kActionCount; ++i)
            items.push_back({Item::Kind::Key, Setting::Count, static_cast<Action>(i)});
    items.push_back({Item::Kind::Defaults});
    items.push_back({Item::Kind::Back});
    return items;
}

// The sections that have something to show, in their order.
std::vector<SettingSection> shownSections()
{
    // The section names, Defaults and Back are in each list, so a list of 3 has nothing of its own
    // and its section is left out. Each section shown therefore has a setting or a key at row 1.
    std::vector<SettingSection> sections;
    for (int i = 0; i < kSectionCount; ++i)
        if (itemsOf(static_cast<SettingSection>(i)).size() > 3) sections.push_back(static_cast<SettingSection>(i));
    return sections;
}

// Worked out at the first call and kept from then on, so an index such as mSection goes on meaning
// the same section. It counts the sections shown and is not a SettingSection value.
const std::vector<SettingSection>& sections()
{
    static const std::vector<SettingSection> shown = shownSections();
    return shown;
}

// Where the name of the i-th section shown begins.
int tabX(size_t index)
{
    // Adds up the widths of the names before this one, measured at each call, so the places follow
    // the names' present text. Index 0 gives 56.
    int x = kTabsLeft;
    for (size_t i = 0; i < index; ++i) x += textWidth(sectionName(sections()[i]), kTextScale) + kTabGap;
    return x;
}

// The settings, every action's keys, Defaults and Back, a section at a time.
class OptionsScreen : public Screen {
public:
    OptionsScreen()
        : mPage(kOptionsPageFile),
          mDefaults(Vector2<double>(kDefaultsX, kButtonsY), nullptr, kDefaultsButtonFile, "Defaults"),
          mBack(Vector2<double>(kBackX, kButtonsY), nullptr, kBackButtonFile, "Back")
    {
        // Fills mItems before anything asks for item(); mRow starts at 1, which the first section
        // shown is sure to have.
        ShowSection(0);
    }

    std::vector<Button*> buttons() override { return {&mDefaults, &mBack}; }
    bool hasFocusRing() const override { return false; } // the highlight is the screen's own
    void Pass() override { playerSettings().TakeDisplayChanges(); }

    void Clicked(Button& button) override
    {
        if (mWaitingForKey) { // a click cancels the wait, as Esc does
            mWaitingForKey = false;
            return;
        }
        // The buttons carry no action of their own: the highlight is put on the matching row, and
        // Activate() does what Enter would do there.
        Choose(&button == &mDefaults ? defaultsRow() : backRow(), 0);
        Activate();
    }

    void Back() override
    {
        // During a wait this ends only the wait, leaving the binding as it was; a second Esc
        // leaves the screen.
        if (mWaitingForKey) mWaitingForKey = false;
        else Leave();
    }

    void Take(const Event& event) override
    {
        if (event.kind == EventKind::KeyPress) TakeKey(event.key);
        else if (event.kind == EventKind::MouseUp) TakeClick(event.x, event.y, event.button);
    }

    void Hover(int x, int y) override
    {
        // The key to come is bound to the highlighted line and slot, so the pointer must not move
        // the highlight during a wait.
        if (mWaitingForKey) return;
        const int tab = tabAt(x, y);
        // Hovering over a section's name only moves the highlight to the names; the section itself
        // changes on a click. Where the pointer is over nothing, the highlight stays where it was.
        if (tab >= 0) Choose(0, 0);
        const int row = rowAt(y);
        if (row >= 0 && x >= kLabelX && x < kValueEndX) Choose(row, slotAt(x));
        if (mDefaults.OnHover(x, y)) Choose(defaultsRow(), 0);
        if (mBack.OnHover(x, y)) Choose(backRow(), 0);
    }

    void Draw() override
    {
        mPage.Draw();
        const std::string line = hint();
        drawText(line, (kPictureWidth - textWidth(line, 1)) / 2, kHintY, mWarning.empty() ? kHintColor : kWarningColor,
                 1);
        DrawTabs();
        // Only a setting has a line of its own here, and settingHint may give none, hence the
        // check before drawing.
        const char* const about = item().kind == Item::Kind::Setting ? settingHint(item().setting) : nullptr;
        if (about != nullptr) drawText(about, (kPictureWidth - textWidth(about, 1)) / 2, kSettingHintY, kHintColor, 1);
        const Settings& settings = playerSettings().current();
        for (int row = 1; row < defaultsRow(); ++row) DrawRow(row, settings);
        if (item().kind == Item::Kind::Defaults) frame(kDefaultsX, kButtonsY);
        if (item().kind == Item::Kind::Back) frame(kBackX, kButtonsY);
    }

    std::string spokenName() const override { return kOptionsTitle; }

    // The section, the line and its value as they are drawn, what the setting does, and the line of keys above.
    SpokenFocus spokenFocus() const override
    {
        // The last field comes from hint(), so a warning or the prompt for a new key is passed on
        // here as well as drawn.
        SpokenFocus focus{sectionName(sections()[mSection]), "", "", "", hint()};
        const Settings& settings = playerSettings().current();
        switch (item().kind) {
        case Item::Kind::Tabs: // the names of the sections, the one shown being the value
            focus.group.clear();
            focus.place = tr("Sections");
            focus.value = sectionName(sections()[mSection]);
            break;
        case Item::Kind::Setting: {
            focus.place = settingLabel(item().setting);
            focus.value = settingValueText(item().setting, settings);
            const char* const about = settingHint(item().setting);
            if (about != nullptr) focus.about = about;
            break;
        }
        case Item::Kind::Key: {
            focus.place =
                formatText(mSlot == 0 ? tr("%s, first key") : tr("%s, second key"), actionLabel(item().action));
            const int key = settings.keys[static_cast<int>(item().action)][mSlot];
            focus.value = key == 0 ? trc("key", "none") : keyLabel(key);
            break;
        }
        case Item::Kind::Defaults: focus.place = mDefaults.label(); break;
        case Item::Kind::Back: focus.place = mBack.label(); break;
        }
        return focus;
    }

private:
    // The reference points into mItems, which ShowSection replaces, so it must not be kept across
    // a change of section.
    const Item& item() const { return mItems[mRow]; }
    int defaultsRow() const { return static_cast<int>(mItems.size()) - 2; }
    int backRow() const { return static_cast<int>(mItems.size()) - 1; }

    // Leaves mRow alone, though the new list may be shorter than the old one. Callers follow it
    // with Choose, which brings the row within range; only the constructor does without, as row 1
    // exists.
    void ShowSection(size_t index)
    {
        mSection = index;
        mItems = itemsOf(sections()[index]);
    }

    // Another section, the highlight on its names or on its first line as it stood.
    void StepSection(int direction)
    {
        const int count = static_cast<int>(sections().size());
        // Adding count keeps the sum from going below 0, where % would give a negative index: with
        // 4 sections, one step back from 0 is (0 - 1 + 4) % 4 = 3.
        ShowSection(static_cast<size_t>((static_cast<int>(mSection) + direction + count) % count));
        Choose(mRow == 0 ? 0 : 1, 0);
    }

    // Moves the highlight and drops any warning, which was about the line left. The row is
    // clamped, but the slot is taken as given, so callers must pass one below kKeysPerAction.
    void Choose(int row, int slot)
    {
        mRow = std::clamp(row, 0, backRow());
        mSlot = slot;
        mWarning.clear();
    }

    void TakeKey(int key)
    {
        if (mWaitingForKey) {
            // The wait ends whether or not the key is accepted, so after a refusal the player has
            // to start it again. The settings are changed only when bindKey returns true.
            mWaitingForKey = false;
            Settings settings = playerSettings().current();
            if (bindKey(settings.keys, item().action, mSlot, key)) playerSettings().Change(settings);
            else if (keyName(key).empty()) mWarning = tr("That key cannot be bound");
            else mWarning = formatText(tr("%s cannot be bound"), keyLabel(key).c_str());
            return;
        }
        mWarning.clear();
        const int rows = static_cast<int>(mItems.size());
        switch (key) {
        // Up and Down wrap round: from row 0, Up gives rows - 1, which is Back. Both return to the
        // first key slot.
        case kKeyUp: Choose((mRow + rows - 1) % rows, 0); break;
        case kKeyDown: Choose((mRow + 1) % rows, 0); break;
        case kKeyLeft: Step(-1); break;
        case kKeyRight: Step(1); break;
        case kKeyPageUp: StepSection(-1); break;
        case kKeyPageDown: StepSection(1); break;
        case kKeyReturn:
        case kKeyKeypadEnter:
        case kKeySpace: Activate(); break;
        case kKeyBackspace:
        case kKeyDelete: Clear(); break;
        default: break;
        }
    }

    void TakeClick(int x, int y, int button)
    {
        if (mWaitingForKey) { // a click cancels the wait, as Esc does
            mWaitingForKey = false;
            return;
        }
        // A section's name is looked for first and ends the click there; the rows are tried only
        // after it.
        const int tab = tabAt(x, y);
        if (tab >= 0) {
            ShowSection(static_cast<size_t>(tab));
            Choose(0, 0);
            return;
        }
        const int row = rowAt(y);
        if (row < 0 || x < kLabelX || x >= kValueEndX) return;
        Choose(row, slotAt(x));
        if (item().kind == Item::Kind::Key) {
            // Choose has just set the slot under the pointer, so both the clearing and the wait
            // apply to the key that was clicked.
            if (button == kMouseRight) Clear();
            else mWaitingForKey = true;
            return;
        }
        // The value's left half steps it down, its right half (and the label) up; the right button steps down.
        const bool down = button == kMouseRight || (x >= kValueX && x < (kValueX + kValueEndX) / 2);
        Step(down ? -1 : 1);
    }

    void Step(int direction)
    {
        switch (item().kind) {
        case Item::Kind::Tabs: StepSection(direction); break;
        // The slot stops at either end instead of wrapping, unlike the rows and the sections.
        case Item::Kind::Key: mSlot = std::clamp(mSlot + direction, 0, kKeysPerAction - 1); break;
        case Item::Kind::Defaults:
        case Item::Kind::Back: Choose(direction < 0 ? defaultsRow() : backRow(), 0); break;
        case Item::Kind::Setting: {
            Settings settings = playerSettings().current();
            stepSetting(item().setting, direction, settings);
            playerSettings().Change(settings);
            break;
        }
        }
    }

    void Activate()
    {
        switch (item().kind) {
        case Item::Kind::Tabs: StepSection(1); break;
        case Item::Kind::Key: mWaitingForKey = true; break;
        // A default Settings replaces everything, the keys included, whichever section is shown.
        case Item::Kind::Defaults: playerSettings().Change(Settings()); break;
        case Item::Kind::Back: Leave(); break;
        case Item::Kind::Setting: Step(1); break;
        }
    }

    void Clear()
    {
        if (item().kind != Item::Kind::Key) return;
        Settings settings = playerSettings().current();
        std::array<int, kKeysPerAction>& keys = settings.keys[static_cast<int>(item().action)];
        keys[mSlot] = 0;
        // Keeps the first slot filled while the action has a key: clearing the first of {A, B}
        // gives {0, B}, then {B, 0}. With both empty the swap changes nothing.
        if (keys[0] == 0) std::swap(keys[0], keys[1]);
        playerSettings().Change(settings);
    }

    std::string hint() const
    {
        if (!mWarning.empty()) return mWarning;
        if (mWaitingForKey)
            return formatText(tr("Press the new key for %s  -  Esc cancels"), actionLabel(item().action));
        switch (item().kind) {
        case Item::Kind::Tabs: return tr("Left/Right: another section   Down: its settings   Esc: back");
        case Item::Kind::Key:
            return tr("Enter: change the key   Left/Right: first or second key   Delete: clear it   Esc: back");
        default: return tr("Up/Down: choose   Left/Right: change   PgUp/PgDn: section   Esc: back");
        }
    }

    void DrawTabs() const
    {
        for (size_t i = 0; i < sections().size(); ++i) {
            const char* name = sectionName(sections()[i]);
            const int x = tabX(i);
            const bool shown = i == mSection;
            if (shown && mRow == 0)
                fillRect(x - kHighlightMargin, kTabsY - kHighlightMargin,
                         textWidth(name, kTextScale) + 2 * kHighlightMargin, kGlyphHeight + 2 * kHighlightMargin,
                         kHighlight);
            drawText(name, x, kTabsY, shown ? kChosenColor : kLabelColor, kTextScale);
            if (shown) fillRect(x, kTabsY + kGlyphHeight + 2, textWidth(name, kTextScale), 2, kChosenColor);
        }
    }

    int rowY(int row) const
    {
        // Key rows stand 10 pixels lower than their number alone would put them. After three
        // settings at 134, 153 and 172, the first key is row 4, at 134 + 3 * 19 + 10 = 201.
        const int keysBefore = mItems[row].kind == Item::Kind::Key ? kKeysGap : 0;
        return kFirstRowY + (row - 1) * kRowPitch + keysBefore;
    }

    void DrawRow(int row, const Settings& settings) const
    {
        const Item& line = mItems[row];
        const int y = rowY(row);
        const bool chosen = row == mRow;
        if (line.kind == Item::Kind::Setting) {
            if (chosen)
                fillRect(kLabelX - kHighlightMargin, y - kHighlightMargin, kValueEndX - kLabelX + 2 * kHighlightMargin,
                         kGlyphHeight + 2 * kHighlightMargin, kHighlight);
            drawText(settingLabel(line.setting), kLabelX, y, chosen ? kChosenColor : kLabelColor, kTextScale);
            const std::string value = settingValueText(line.setting, settings);
            const int middle = (kValueX + kValueEndX) / 2;
            drawText(value, middle - textWidth(value, kTextScale) / 2, y, kValueColor, kTextScale);
            if (chosen) {
                drawText("<", kValueX, y, kChosenColor, kTextScale);
                drawText(">", kValueEndX - textWidth(">", kTextScale), y, kChosenColor, kTextScale);
            }
            return;
        }
        drawText(actionLabel(line.action), kLabelX, y, chosen ? kChosenColor : kLabelColor, kTextScale);
        for (int slot = 0; slot < kKeysPerAction; ++slot) {
            const int x = slot == 0 ? kValueX : kSecondKeyX;
            const bool here = chosen && slot == mSlot;
            if (here)
                fillRect(x - kHighlightMargin, y - kHighlightMargin, kSecondKeyX - kValueX - 2 * kHighlightMargin,
                         kGlyphHeight + 2 * kHighlightMargin, kHighlight);
            const int key = settings.keys[static_cast<int>(line.action)][slot];
            // The slot waiting for a key shows dots in place of its old key; a binding of 0 means
            // no key and shows a dash.
            const std::string text = here && mWaitingForKey ? "..." : (key == 0 ? "-" : keyLabel(key));
            drawText(fittedText(text, kSlotWidth, TextStyle{kTextScale}), x, y, here ? kChosenColor : kValueColor,
                     kTextScale);
        }
    }

    static void frame(int x, int y)
    {
        // The top and bottom bars are 160 + 2 * 3 = 166 pixels wide and so cover the corners; the
        // side bars only fill the height between them.
        fillRect(x - kFrameThickness, y - kFrameThickness, kButtonWidth + 2 * kFrameThickness, kFrameThickness,
                 kChosenColor);
        fillRect(x - kFrameThickness, y + kButtonHeight, kButtonWidth + 2 * kFrameThickness, kFrameThickness,
                 kChosenColor);
        fillRect(x - kFrameThickness, y, kFrameThickness, kButtonHeight, kChosenColor);
        fillRect(x + kButtonWidth, y, kFrameThickness, kButtonHeight, kChosenColor);
    }

    static int tabAt(int x, int y)
    {
        if (y < kTabsY - kHighlightMargin || y >= kTabsY + kGlyphHeight + kHighlightMargin) return -1;
        for (size_t i = 0; i < sections().size(); ++i) {
            const int width = textWidth(sectionName(sections()[i]), kTextScale);
            // Each name takes half the gap, 11 pixels, on either side, so neighbouring names meet
            // with no dead strip between them.
            if (x >= tabX(i) - kTabGap / 2 && x < tabX(i) + width + kTabGap / 2) return static_cast<int>(i);
        }
        return -1;
    }

    int rowAt(int y) const
    {
        // Each row answers for 19 pixels from 3 above its text, so rows of one kind meet: row 1
        // covers 131 to 149 and row 2 starts at 150. The extra gap above the keys belongs to no
        // row and gives -1.
        for (int row = 1; row < defaultsRow(); ++row)
            if (y >= rowY(row) - kHighlightMargin && y < rowY(row) - kHighlightMargin + kRowPitch) return row;
        return -1;
    }

    // The second slot begins where its highlight does, at 570 - 3 = 567. Rows that hold a setting
    // get a slot too, but do not use it.
    static int slotAt(int x) { return x >= kSecondKeyX - kHighlightMargin ? 1 : 0; }

    Board mPage;
    Button mDefaults;
    Button mBack;
    size_t mSection = 0; // of the sections shown
    std::vector<Item> mItems;
    int mRow = 1; // the first setting: the arrows change the display mode at once, as they always did
    int mSlot = 0;
    // While set, the next key press goes to bindKey instead of moving the highlight, a click or
    // Esc only clears it, and hovering does nothing.
    bool mWaitingForKey = false;
    // Stands in place of the hint until the next key press or move of the highlight.
    std::string mWarning;
};

} // namespace

void ShowOptions()
{
    OptionsScreen options;
    RunScreen(options);
    // Each change has already been handed to playerSettings() as it was made; this runs once,
    // after the screen is left, and not at each step.
    saveSettingsChanges();
}
