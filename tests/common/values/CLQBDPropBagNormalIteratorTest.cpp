/*
 * Checks the iterator that walks a property bag in the order its names were first stored, and that
 * entries may be removed during the walk. Unlike the bucket iterator, a new one already stands on
 * the first entry.
 */
#include "common/values/CLQBDPropBagNormalIterator.h"

#include "common/values/CLQBDPropBag.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

std::vector<std::string> Walk(CLQBDPropBagNormalIterator& iterator)
{
    std::vector<std::string> names;
    // The loop does not call First, so it starts wherever the iterator stands and leaves it at its
    // end; walking again needs First.
    for (; !iterator.IsEnd(0); iterator.Next())
        names.push_back(static_cast<const char*>(iterator.GetCurrent()));
    return names;
}

TEST(CLQBDPropBagNormalIteratorTest, InsertionOrderFromTheStart)
{
    CLQBDPropBag bag(CaseFold::Off, 1);
    for (const char* name : {"c", "a", "b"})
        bag.SetString(name, "", BDSetMode::Replace);
    CLQBDPropBagNormalIterator iterator(&bag);
    EXPECT_EQ(Walk(iterator), (std::vector<std::string>{"c", "a", "b"}));
    EXPECT_EQ(iterator.GetCurrent(), nullptr);
    iterator.First(0);
    EXPECT_EQ(Walk(iterator), (std::vector<std::string>{"c", "a", "b"}));
}

TEST(CLQBDPropBagNormalIteratorTest, RemovingWhileWalkingIsSafe)
{
    CLQBDPropBag bag(CaseFold::Off, 1);
    for (const char* name : {"a", "b", "c", "d"})
        bag.SetString(name, "", BDSetMode::Replace);
    CLQBDPropBagNormalIterator iterator(&bag);
    std::vector<std::string> seen;
    for (; !iterator.IsEnd(0); iterator.Next()) {
        // The name is copied because the entry it belongs to is removed a few lines below, while
        // the iterator still stands on it.
        const std::string name = static_cast<const char*>(iterator.GetCurrent());
        seen.push_back(name);
        bag.Remove(name.c_str());
    }
    EXPECT_FALSE(seen.empty());
    // The test leaves open how many names the walk reaches after a removal; it only requires that
    // each name seen was removed exactly once.
    EXPECT_EQ(bag.GetCount(), 4 - static_cast<int>(seen.size()));
}

} // namespace
