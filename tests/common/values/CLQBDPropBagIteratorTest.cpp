/*
 * Checks the iterator that walks a property bag bucket by bucket: lower buckets come first, and
 * within one bucket the name stored last comes first. To see the order inside a chain, the test
 * searches for two names with the same hash and stores them one after the other. The iterator
 * stands at its end until First is called.
 */
#include "common/values/CLQBDPropBagIterator.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQStringHash.h"

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Two names that share a bucket, found by search so the test does not depend on guesses.
std::vector<std::string> NamesInOneBucket()
{
    // The hash must use the same bucket count and case rule as the bag in the test, or the names
    // would not meet in one chain there.
    const uint32_t wanted = StringHash("k0", CLQBDPropBag::kBucketCount, CaseFold::Off);
    std::vector<std::string> names{"k0"};
    for (int i = 1; names.size() < 2; ++i) {
        const std::string name = "k" + std::to_string(i);
        if (StringHash(name.c_str(), CLQBDPropBag::kBucketCount, CaseFold::Off) == wanted)
            names.push_back(name);
    }
    // "k0" is always the first element, so storing them in this order makes the found name the
    // newer one.
    return names;
}

TEST(CLQBDPropBagIteratorTest, BucketOrderNewestFirstWithinAChain)
{
    const std::vector<std::string> shared = NamesInOneBucket();
    auto bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const int32_t one = 1;
    bag->SetInt("c", &one);               // bucket 87
    bag->SetInt(shared[0].c_str(), &one); // older in its chain
    bag->SetInt(shared[1].c_str(), &one); // newer
    bag->SetInt("b", &one);               // bucket 84

    CLQBDPropBagIterator iterator(bag.Get());
    EXPECT_TRUE(iterator.IsEnd(0)); // at its end until First
    EXPECT_EQ(iterator.GetCurrent(), nullptr);
    std::vector<std::string> walked;
    for (iterator.First(0); !iterator.IsEnd(0); iterator.Next())
        walked.push_back(static_cast<const char*>(iterator.GetCurrent()));
    ASSERT_EQ(walked.size(), 4u);
    const auto at = [&](const std::string& name) {
        return std::find(walked.begin(), walked.end(), name) - walked.begin();
    };
    EXPECT_LT(at("b"), at("c"));
    // The newer name comes directly before the older one, so the older one's place is exactly one
    // higher.
    EXPECT_EQ(at(shared[0]), at(shared[1]) + 1);
    iterator.Next(); // past the end stays there
    EXPECT_TRUE(iterator.IsEnd(0));
}

TEST(CLQBDPropBagIteratorTest, EmptyBagStaysAtItsEnd)
{
    CLQBDPropBag bag(CaseFold::Off, 1);
    CLQBDPropBagIterator iterator(&bag);
    iterator.First(0);
    EXPECT_TRUE(iterator.IsEnd(0));
    // An iterator without a bag behaves like one over an empty bag: First finds nothing and must
    // not read through the null pointer.
    CLQBDPropBagIterator withoutBag(nullptr);
    withoutBag.First(0);
    EXPECT_TRUE(withoutBag.IsEnd(0));
}

} // namespace
