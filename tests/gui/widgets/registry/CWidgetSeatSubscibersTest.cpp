/*
 * Checks the lists of seats subscribed to an object, kept apart by a true or false flag. Entries
 * are plain addresses: neither object nor seat is counted, and a seat added twice is listed twice
 * and must be removed twice.
 */
#include "gui/widgets/registry/CWidgetSeatSubscibers.h"

#include <vector>

#include <gtest/gtest.h>

#include "common/support/ProbeObject.h"

namespace {

// The part never reaches into its seats, so stand-in addresses do.
IGPWidgetSeatBase* StandInSeat(int& token)
{
    return reinterpret_cast<IGPWidgetSeatBase*>(&token);
}

TEST(CWidgetSeatSubscibersTest, EachSubscriptionIsListedAndRemovedOnce)
{
    ProbeRecord record;
    auto* object = new ProbeObject(record);
    int tokens[2] = {};
    IGPWidgetSeatBase* a = StandInSeat(tokens[0]);
    IGPWidgetSeatBase* b = StandInSeat(tokens[1]);
    CWidgetSeatSubscibers subscribers;
    EXPECT_EQ(subscribers.GetList(object, true), nullptr);
    EXPECT_TRUE(subscribers.Add(object, true, a));
    EXPECT_TRUE(subscribers.Add(object, true, a));
    EXPECT_TRUE(subscribers.Add(object, false, b));
    EXPECT_FALSE(subscribers.Add(nullptr, true, a));
    EXPECT_FALSE(subscribers.Add(object, true, nullptr));
    EXPECT_EQ(*subscribers.GetList(object, true), (std::vector<IGPWidgetSeatBase*>{a, a}));
    EXPECT_EQ(*subscribers.GetList(object, false), (std::vector<IGPWidgetSeatBase*>{b}));
    // Nothing is counted.
    EXPECT_EQ(record.count, 1);
    subscribers.Remove(object, true, a);
    EXPECT_EQ(*subscribers.GetList(object, true), (std::vector<IGPWidgetSeatBase*>{a}));
    // b is listed only under false, so this takes nothing from the true list.
    subscribers.Remove(object, true, b);
    subscribers.Remove(object, true, a);
    // The true list is empty by now, yet it is still returned while the object has a subscription
    // under false. Only removing that last one makes GetList return null again.
    EXPECT_NE(subscribers.GetList(object, true), nullptr);
    subscribers.Remove(object, false, b);
    EXPECT_EQ(subscribers.GetList(object, false), nullptr);
    object->Release();
}

} // namespace
