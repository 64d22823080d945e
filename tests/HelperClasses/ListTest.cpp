#include "HelperClasses/List.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

// An element that records its own destruction, so a test can see what the list destroyed and in which order.
struct Tracked {
    Tracked(int id, std::vector<int>& log) : mId(id), mLog(log) {}
    ~Tracked() { mLog.push_back(mId); }
    int mId;
    std::vector<int>& mLog;
};

class ListTest : public ::testing::Test {
protected:
    // A list holding elements 0 .. count - 1 in order.
    void fill(int count)
    {
        for (int i = 0; i < count; ++i) mList.insertAtEnd(new Tracked(i, mDestroyed));
    }
    std::vector<int> ids()
    {
        std::vector<int> result;
        for (int i = 0; i < mList.size(); ++i) result.push_back(mList.at(i)->mId);
        return result;
    }

    std::vector<int> mDestroyed;
    List<Tracked*> mList;
};

TEST_F(ListTest, EmptyListRefusesRemovalAndThrowsOnAccess)
{
    EXPECT_FALSE(mList.deleteFromFront());
    EXPECT_FALSE(mList.deleteFromEnd());
    EXPECT_FALSE(mList.deleteAt(0));
    EXPECT_EQ(mList.size(), 0);
    EXPECT_EQ(mList.getHead(), nullptr);
    try {
        mList.at(0);
        FAIL() << "at(0) on an empty list must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "Data does not exist at index 0");
    }
}

TEST_F(ListTest, FrontAndEndInsertionKeepPositionsInOrder)
{
    mList.insertAtEnd(new Tracked(2, mDestroyed));
    mList.insertAtFront(new Tracked(1, mDestroyed));
    mList.insertAtEnd(new Tracked(3, mDestroyed));
    mList.insertAtFront(new Tracked(0, mDestroyed));
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mList.size(), 4);
}

TEST_F(ListTest, DeleteAtInnerEndAndOutOfRangePositions)
{
    fill(5);
    EXPECT_TRUE(mList.deleteAt(2));
    EXPECT_EQ(ids(), (std::vector<int>{0, 1, 3, 4}));
    EXPECT_EQ(mList.at(2)->mId, 3);
    EXPECT_TRUE(mList.deleteAt(3)); // the tail
    EXPECT_TRUE(mList.deleteAt(0)); // the head
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    EXPECT_FALSE(mList.deleteAt(mList.size()));
    EXPECT_EQ(ids(), (std::vector<int>{1, 3}));
    EXPECT_EQ(mDestroyed, (std::vector<int>{2, 4, 0}));
}

TEST_F(ListTest, EmptyingTheListLeavesItReusable)
{
    fill(1);
    EXPECT_TRUE(mList.deleteAt(0));
    EXPECT_EQ(mList.size(), 0);
    EXPECT_EQ(mList.getHead(), nullptr);
    mList.insertAtEnd(new Tracked(7, mDestroyed));
    EXPECT_EQ(ids(), (std::vector<int>{7}));
    EXPECT_TRUE(mList.deleteFromEnd());
    EXPECT_TRUE(mList.isEmpty());
}

TEST_F(ListTest, NegativeIndexAddressesTheHeadAndMessagesKeepTheSign)
{
    fill(3);
    EXPECT_EQ(mList.at(-1)->mId, 0);
    try {
        mList.at(3);
        FAIL() << "at(size()) must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "Data does not exist at index 3");
    }
    List<Tracked*> empty;
    try {
        empty.at(-3);
        FAIL() << "at(-3) on an empty list must throw";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(std::string(error.what()), "Data does not exist at index -3");
    }
}

TEST_F(ListTest, ClearAndDestructionDestroyEveryObjectInListOrder)
{
    fill(4);
    mList.clear();
    EXPECT_EQ(mDestroyed, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(mList.size(), 0);

    std::vector<int> destroyed;
    {
        List<Tracked*> scoped;
        for (int i = 0; i < 3; ++i) scoped.insertAtEnd(new Tracked(i, destroyed));
    }
    EXPECT_EQ(destroyed, (std::vector<int>{0, 1, 2}));
}

TEST_F(ListTest, NullElementsAreHeldButNotDeleted)
{
    mList.insertAtEnd(nullptr);
    fill(1);
    EXPECT_EQ(mList.at(0), nullptr);
    EXPECT_TRUE(mList.deleteAt(0));
    EXPECT_EQ(mList.size(), 1);
    EXPECT_TRUE(mDestroyed.empty());
}

TEST(ListLengthTest, AVeryLongChainIsDestroyedWithoutExhaustingTheStack)
{
    List<int*> list;
    for (int i = 0; i < 1000000; ++i) list.insertAtFront(new int(i));
    list.clear();
    EXPECT_EQ(list.size(), 0);
}

// The list finds an index from the head, the tail or the node it reached last (the cursor). Whatever index the
// cursor stood at before an insertion or removal at any position, every index must still lead to the right
// element: each case leaves the cursor somewhere, changes the list, reads one index first (so that every
// index is reached once straight from the old cursor), then reads all of them, and compares with a vector.
TEST(ListCursorTest, IndexedAccessFollowsEveryInsertionAndRemovalWhereverTheCursorStood)
{
    enum class Change { InsertFront, InsertEnd, DeleteFront, DeleteEnd, DeleteAt };
    struct Case {
        Change change;
        int position; // for DeleteAt
    };
    static constexpr int kLongest = 8;
    for (int length = 0; length <= kLongest; ++length) {
        std::vector<Case> cases = {
            {Change::InsertFront, 0}, {Change::InsertEnd, 0}, {Change::DeleteFront, 0}, {Change::DeleteEnd, 0}};
        for (int position = -1; position <= length; ++position) cases.push_back({Change::DeleteAt, position});
        for (const Case& c : cases) {
            for (int cursor = -1; cursor < length; ++cursor) { // -1: no walk before the change
                for (int first = 0; first <= length; ++first) {
                    List<int*> list;
                    std::vector<int> model;
                    for (int i = 0; i < length; ++i) {
                        list.insertAtEnd(new int(i));
                        model.push_back(i);
                    }
                    if (cursor >= 0) {
                        ASSERT_EQ(*list.at(cursor), cursor);
                    }

                    switch (c.change) {
                    case Change::InsertFront:
                        list.insertAtFront(new int(100));
                        model.insert(model.begin(), 100);
                        break;
                    case Change::InsertEnd:
                        list.insertAtEnd(new int(200));
                        model.push_back(200);
                        break;
                    case Change::DeleteFront:
                        ASSERT_EQ(list.deleteFromFront(), !model.empty());
                        if (!model.empty()) model.erase(model.begin());
                        break;
                    case Change::DeleteEnd:
                        ASSERT_EQ(list.deleteFromEnd(), !model.empty());
                        if (!model.empty()) model.pop_back();
                        break;
                    case Change::DeleteAt: {
                        const int index = std::max(c.position, 0); // below zero addresses the head
                        const bool there = index < static_cast<int>(model.size());
                        ASSERT_EQ(list.deleteAt(c.position), there);
                        if (there) model.erase(model.begin() + index);
                        break;
                    }
                    }

                    const int size = static_cast<int>(model.size());
                    ASSERT_EQ(list.size(), size);
                    if (first >= size) continue;
                    std::vector<int> order = {first};
                    for (int i = 0; i < size; ++i) order.push_back(i);
                    for (const int index : order) {
                        ASSERT_EQ(*list.at(index), model[index])
                            << "length " << length << ", change " << static_cast<int>(c.change) << " at " << c.position
                            << ", cursor " << cursor << ", first " << first << ", index " << index;
                    }
                }
            }
        }
    }
}

// The rules' own pattern: visit by index and remove some elements as they go, the next one moving up into
// the removed one's place, after shots were appended during an earlier walk.
TEST(ListCursorTest, RemovingWhileWalkingKeepsTheWalkInStep)
{
    List<int*> list;
    for (int i = 0; i < 10; ++i) list.insertAtEnd(new int(i));
    for (int i = 0; i < 3; ++i) {
        ASSERT_EQ(*list.at(i), i);
        list.insertAtEnd(new int(10 + i));
    }
    std::vector<int> visited;
    int i = 0;
    while (i < list.size()) {
        const int value = *list.at(i);
        visited.push_back(value);
        if (value % 3 == 0) list.deleteAt(i);
        else ++i;
    }
    EXPECT_EQ(visited, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}));
    std::vector<int> left;
    for (int j = 0; j < list.size(); ++j) left.push_back(*list.at(j));
    EXPECT_EQ(left, (std::vector<int>{1, 2, 4, 5, 7, 8, 10, 11}));
}
