#include "Character/Enemy.h"
#include "Game/Game.h"
#include "Objects/Pickup.h"
#include "Support/RenderSupport.h"
#include "Support/TestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

// Sprites in a plain hall seen from (10.5, 15.5) looking along -x: an object at (x, 15.5) stands centred on
// column 400 at depth 10.5 - x, and is 600 / depth pixels tall and wide.
class DrawSpritesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        loadCodedTextures(*mGame);
        mGame->renderer().hudBar().clear();
        TestGrid().ring(1).floorAndCeiling(9, 2).build(mGame->world().mMap);
        placeCamera(*mGame, 10.5, 15.5, -1.0, 0.0);
        fillTexture(*mGame, kRed, 0xFFFF0000);
        fillTexture(*mGame, kBlue, 0xFF0000FF);
    }
    Enemy* addEnemy(double x, double y, int texture)
    {
        Enemy* const enemy = new Enemy(10, 1, 1.0, x, y, texture);
        mGame->world().mObjects.insertAtEnd(enemy);
        return enemy;
    }
    void addPickup(double x, double y, int texture)
    {
        mGame->world().mObjects.insertAtEnd(new Pickup(x, y, texture, 10, 0));
    }
    void render() { mGame->Render(); }
    Uint32 pixel(int x, int y) const { return mGame->renderer().buffer()[y][x] & 0xFFFFFF; }
    // The frame as it stands, to compare a later frame with.
    std::vector<Uint32> snapshot() const
    {
        return std::vector<Uint32>(&mGame->renderer().buffer()[0][0], &mGame->renderer().buffer()[0][0] + 800 * 600);
    }

    static constexpr int kRed = cock;
    static constexpr int kBlue = wasp;
    std::unique_ptr<Game> mGame = std::make_unique<Game>(800, 600);
};

TEST(CombSortTest, SortsTheFirstEntriesFarthestFirstAndCarriesTheOrderAlong)
{
    struct SortCase {
        std::vector<double> dist;
        int amount;
        std::vector<double> sortedDist;
        std::vector<int> sortedOrder;
    };
    const SortCase cases[] = {
        {{}, 0, {}, {}},
        {{1, 3, 2}, 3, {3, 2, 1}, {1, 2, 0}},
        {{5, 5}, 2, {5, 5}, {0, 1}},                   // equal neighbours are never swapped
        {{1, 5, 5}, 3, {5, 5, 1}, {2, 1, 0}},          // but a long jump can pass one over the other
        {{1, 2, 3, 4}, 2, {2, 1, 3, 4}, {1, 0, 2, 3}}, // only the first amount entries take part
        {{1, 2}, 5, {2, 1}, {1, 0}},                   // an amount beyond the sequences sorts what they hold
        {{4, 8, 1, 9, 9, 3, 7, 0, 2, 6, 5, 11},
         12,
         {11, 9, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
         {11, 4, 3, 1, 6, 9, 10, 0, 5, 8, 2, 7}},
    };
    const std::unique_ptr<Game> game = std::make_unique<Game>(800, 600);
    for (const SortCase& c : cases) {
        std::vector<double> dist = c.dist;
        std::vector<int> order(dist.size());
        for (size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
        game->combSort(order, dist, c.amount);
        EXPECT_EQ(dist, c.sortedDist) << "case of " << c.dist.size();
        EXPECT_EQ(order, c.sortedOrder) << "case of " << c.dist.size();
    }
}

// The nearer sprite covers the farther one whatever their places in the list.
TEST_F(DrawSpritesTest, NearerSpritesAreDrawnOverFartherOnes)
{
    for (const bool nearFirst : {true, false}) {
        mGame->world().mObjects.clear();
        if (nearFirst) addPickup(8.5, 15.5, kRed);
        addPickup(5.5, 15.5, kBlue);
        if (!nearFirst) addPickup(8.5, 15.5, kRed);
        render();
        EXPECT_EQ(pixel(400, 300), 0xFF0000u) << nearFirst;
        EXPECT_EQ(pixel(270, 300), 0xFF0000u) << nearFirst; // the near one is 300 wide, the far one 120
        mGame->DrawCrosshair();
    }
}

// Two sprites at exactly the same distance keep their list order: the later one is drawn over the earlier
// where they overlap.
TEST_F(DrawSpritesTest, SpritesAtEqualDistancesAreDrawnInListOrder)
{
    struct TieCase {
        double firstY;
        int firstTexture;
        double secondY;
        int secondTexture;
    };
    const TieCase cases[] = {{15.25, kRed, 15.75, kBlue}, {15.75, kBlue, 15.25, kRed}};
    for (const TieCase& c : cases) {
        mGame->world().mObjects.clear();
        addPickup(8.5, c.firstY, c.firstTexture);
        addPickup(8.5, c.secondY, c.secondTexture);
        render();
        const Uint32 later = c.secondTexture == kRed ? 0xFF0000u : 0x0000FFu;
        EXPECT_EQ(pixel(400, 300), later) << c.firstY;
        mGame->DrawCrosshair();
    }
}

// A sprite column shows only where the sprite is nearer than the wall there.
TEST_F(DrawSpritesTest, WallsHideSpriteColumns)
{
    struct HideCase {
        double y;
        int wallY;
        int hiddenColumn, shownColumn;
    };
    const HideCase cases[] = {
        {15.9, 16, 460, 380}, // a wall cell in front of the right part
        {15.1, 14, 340, 420}, // in front of the left part
    };
    for (const HideCase& c : cases) {
        mGame->world().mObjects.clear();
        TestGrid().ring(1).floorAndCeiling(9, 2).wall(8, c.wallY, 1).build(mGame->world().mMap);
        placeCamera(*mGame, 10.5, c.y, -1.0, 0.0);
        addEnemy(6.5, c.y, kRed);
        render();
        EXPECT_EQ(decodeTexel(mGame->renderer().buffer()[300][c.hiddenColumn]).slot, 0) << c.y << ": the wall shows";
        EXPECT_EQ(pixel(c.shownColumn, 300), 0xFF0000u) << c.y;
        mGame->DrawCrosshair();
    }
}

// An object behind the player, at the player's own spot or too far to a side for any column draws nothing.
TEST_F(DrawSpritesTest, ObjectsOutOfSightDrawNothing)
{
    render();
    const std::vector<Uint32> background = snapshot();
    mGame->DrawCrosshair();
    const Vector2<double> places[] = {{12.5, 15.5}, {10.5, 15.5}, {6.5, 30.5}};
    for (const Vector2<double>& at : places) {
        mGame->world().mObjects.clear();
        addEnemy(at.x, at.y, kRed);
        render();
        EXPECT_EQ(snapshot(), background) << at.x << "," << at.y;
        mGame->DrawCrosshair();
    }
}

// Texels with alpha 0 leave what is behind them: a sprite whose left half is transparent shows the wall and
// floor there and its colour on the right, over its full height of rows 225 to 374.
TEST_F(DrawSpritesTest, TransparentTexelsShowWhatIsBehind)
{
    render();
    const std::vector<Uint32> background = snapshot();
    mGame->DrawCrosshair();

    for (int ty = 0; ty < 64; ++ty)
        for (int tx = 0; tx < 64; ++tx)
            mGame->renderer().textures()[kRed][ty * 64 + tx] = tx < 32 ? 0x00FF0000 : 0x01FF0000;
    addPickup(6.5, 15.5, kRed);
    render();
    for (int y = 200; y < 400; ++y) {
        for (int x = 300; x < 500; ++x) {
            const bool sprite = x >= 400 && x < 475 && y >= 225 && y < 375;
            const Uint32 expected = sprite ? 0xFF0000u : background[y * 800 + x] & 0xFFFFFF;
            ASSERT_EQ(pixel(x, y), expected) << x << "," << y;
        }
    }
}

// An object whose texture index has no texture draws nothing.
TEST_F(DrawSpritesTest, ASpriteWithoutATextureIsUnseen)
{
    render();
    const std::vector<Uint32> background = snapshot();
    mGame->DrawCrosshair();

    for (const int texture : {-1, static_cast<int>(UI), kTextureSlots, 1000}) {
        mGame->world().mObjects.clear();
        addEnemy(6.5, 15.5, texture);
        render();
        EXPECT_EQ(snapshot(), background) << texture;
        mGame->DrawCrosshair();
    }
}

// A sprite almost at the eye spans far beyond the screen; its texture coordinates must still come out right
// (a middle texel under the crosshair) until it is so near that it is not drawn at all.
TEST_F(DrawSpritesTest, ASpriteRightAtTheEyeShowsItsMiddleTexelUntilItIsInsideTheHead)
{
    for (Uint32& texel : mGame->renderer().textures()[breakpoint]) texel |= 0xFF000000;
    struct NearCase {
        double depth;
        bool drawn;
    };
    const NearCase cases[] = {{0.01, true}, {0.002, true}, {0.00005, true}, {0.000001, false}};
    for (const NearCase& c : cases) {
        mGame->world().mObjects.clear();
        addPickup(10.5 - c.depth, 15.5, breakpoint);
        render();
        const Sample centre = decodeTexel(mGame->renderer().buffer()[300][400]);
        if (c.drawn) {
            EXPECT_EQ(centre.slot, breakpoint) << c.depth;
            EXPECT_TRUE(centre.tx == 31 || centre.tx == 32) << c.depth << ": " << centre.tx;
            EXPECT_TRUE(centre.ty == 31 || centre.ty == 32) << c.depth << ": " << centre.ty;
        } else {
            EXPECT_EQ(centre.slot, 0) << c.depth << ": the wall behind";
        }
        mGame->DrawCrosshair();
    }
}

// Columns are tested against the depth buffer one by one, so a nearer wall in a few middle columns (which no
// level of whole cells can produce, but the rule allows) hides exactly those columns and splits the sprite.
TEST_F(DrawSpritesTest, ANearerWallHidesExactlyItsOwnColumnsOfASprite)
{
    addPickup(8.5, 15.5, kRed); // depth 2: columns 250 to 549, rows 150 to 449
    std::fill(std::begin(mGame->renderer().zBuffer()), std::end(mGame->renderer().zBuffer()), 100.0);
    for (const int column : {390, 391, 392, 420}) mGame->renderer().zBuffer()[column] = 1.0;
    mGame->DrawSprites();
    for (int x = 380; x < 430; ++x) {
        const bool hidden = x == 390 || x == 391 || x == 392 || x == 420;
        EXPECT_EQ(pixel(x, 300), hidden ? 0u : 0xFF0000u) << x;
        EXPECT_EQ(pixel(x, 150), hidden ? 0u : 0xFF0000u) << x;
    }
}
