/*
 * Checks which references the map holds and when it gives them back. Each test makes ProbeObject
 * instances that write their reference count and their deletion into a ProbeRecord, so the numbers
 * can still be read once the object itself is gone. A test keeps the reference it got from new,
 * hands the objects to the map, and expects the count to fall back to 1 after RemoveAll or the
 * map's destruction.
 */
#include "gui/painting/pool/CLQObjectMap.h"

#include <algorithm>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/ProbeObject.h"

namespace {

TEST(CLQObjectMapTest, AddKeepsOnePairPerKeyWithAReferenceToEach)
{
    ProbeRecord key, first, second, other;
    auto* k = new ProbeObject(key);
    auto* v1 = new ProbeObject(first);
    auto* v2 = new ProbeObject(second);
    auto* v = new ProbeObject(other);
    {
        CLQObjectMap map;
        EXPECT_EQ(map.Find(k, false), nullptr);
        EXPECT_TRUE(map.Add(k, v1));
        EXPECT_FALSE(map.Add(k, v2)); // v1 kept
        EXPECT_FALSE(map.Add(nullptr, v));
        EXPECT_EQ(map.GetCount(), 1);
        // One reference comes from new and one from the map. The refused pairs took none, so v2
        // and v stay at 1.
        EXPECT_EQ(key.count, 2);
        EXPECT_EQ(first.count, 2);
        EXPECT_EQ(second.count, 1);
        EXPECT_EQ(other.count, 1);
        EXPECT_EQ(map.Find(k, false), v1);
        EXPECT_EQ(first.count, 2);
        // With true, Find adds a reference for the caller: the count goes from 2 to 3, and the
        // Release below pays it back.
        EXPECT_EQ(map.Find(k, true), v1);
        EXPECT_EQ(first.count, 3);
        v1->Release();
        EXPECT_EQ(map.Find(nullptr, true), nullptr);
        EXPECT_EQ(map.Find(v2, true), nullptr);
    }
    EXPECT_EQ(key.count, 1); // the destructor released both objects of the pair
    EXPECT_EQ(first.count, 1);
    for (IQXVObject* object : {static_cast<IQXVObject*>(k), static_cast<IQXVObject*>(v1),
                               static_cast<IQXVObject*>(v2), static_cast<IQXVObject*>(v)})
        object->Release();
    EXPECT_TRUE(key.deleted && first.deleted && second.deleted && other.deleted);
}

TEST(CLQObjectMapTest, FindsEveryKeyAmongManyInAnyInsertionOrder)
{
    std::vector<ProbeRecord> records(40);
    std::vector<ProbeObject*> objects;
    for (ProbeRecord& record : records)
        objects.push_back(new ProbeObject(record));
    std::vector<ProbeObject*> order = objects;
    std::reverse(order.begin() + 10, order.end()); // some ascending, some descending addresses
    CLQObjectMap map;
    // Even positions serve as keys and odd ones as values, so 40 objects give 20 pairs, and a
    // value looked up as a key must not be found.
    for (size_t i = 0; i + 1 < order.size(); i += 2)
        EXPECT_TRUE(map.Add(order[i], order[i + 1]));
    EXPECT_EQ(map.GetCount(), 20);
    for (size_t i = 0; i + 1 < order.size(); i += 2) {
        EXPECT_EQ(map.Find(order[i], false), order[i + 1]) << i;
        EXPECT_EQ(map.Find(order[i + 1], false), nullptr) << i;
    }
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_EQ(map.Find(order[0], false), nullptr);
    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_EQ(records[i].count, 1) << i;
    EXPECT_TRUE(map.Add(order[0], nullptr)); // usable again, a null value kept as such
    EXPECT_EQ(map.Find(order[0], true), nullptr);
    map.RemoveAll();
    for (ProbeObject* object : objects)
        object->Release();
}

// A value whose release looks its key up again while the map empties: the map is already
// empty, and nothing is released twice.
TEST(CLQObjectMapTest, AReleaseThatReachesBackFindsTheMapEmpty)
{
    ProbeRecord keyRecord, valueRecord;
    auto* key = new ProbeObject(keyRecord);
    auto* value = new ProbeObject(valueRecord);
    CLQObjectMap map;
    ASSERT_TRUE(map.Add(key, value));
    // Starts out non-null, so a null at the end proves that the callback ran.
    IQXVObject* seen = value;
    valueRecord.onDelete = [&] { seen = map.Find(key, false); };
    // Leaves the map with the last reference to the value, so RemoveAll deletes it and runs
    // onDelete in the midst of emptying.
    value->Release();
    map.RemoveAll();
    EXPECT_TRUE(valueRecord.deleted);
    EXPECT_EQ(seen, nullptr);
    EXPECT_EQ(keyRecord.count, 1);
    key->Release();
}

} // namespace
