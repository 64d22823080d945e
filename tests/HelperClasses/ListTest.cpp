#include "HelperClasses/List.h"

#include <gtest/gtest.h>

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
