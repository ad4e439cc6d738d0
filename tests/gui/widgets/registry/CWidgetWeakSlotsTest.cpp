/*
 * Tests the list that nulls raw widget pointers when the widget they point at is destroyed. A slot
 * is registered as a widget plus the address of a pointer, and the widget's end writes null
 * through that address unless the slot was unwatched first. The registry hands the list out and
 * makes it on request, so both tests fetch it there before creating their widgets.
 */
#include "gui/widgets/registry/CWidgetWeakSlots.h"

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

class CWidgetWeakSlotsTest : public WidgetTest
{
};

TEST_F(CWidgetWeakSlotsTest, AWidgetThatGoesClearsEverySlotWatchingIt)
{
    CWidgetWeakSlots* slots = GetWidgetRegistry()->GetWeakSlots(true);
    ASSERT_NE(slots, nullptr);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    IGPWidgetImpl* first = widget.Get();
    IGPWidgetImpl* second = widget.Get();
    EXPECT_TRUE(slots->Watch(widget.Get(), &first));
    EXPECT_TRUE(slots->Watch(widget.Get(), &first));
    EXPECT_TRUE(slots->Watch(widget.Get(), &second));
    // first was registered twice but counts once, so three successful calls leave two slots.
    EXPECT_EQ(slots->CountSlots(widget.Get()), 2);
    EXPECT_FALSE(slots->Watch(nullptr, &first));
    EXPECT_FALSE(slots->Watch(widget.Get(), nullptr));

    widget = nullptr;
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(second, nullptr);
    EXPECT_EQ(slots->CountSlots(first), 0);
}

TEST_F(CWidgetWeakSlotsTest, AnUnwatchedSlotIsLeftAlone)
{
    CWidgetWeakSlots* slots = GetWidgetRegistry()->GetWeakSlots(true);
    RefPtr<TestWidget> widget = MakeRef<TestWidget>();
    IGPWidgetImpl* kept = widget.Get();
    EXPECT_TRUE(slots->Watch(widget.Get(), &kept));
    slots->Unwatch(widget.Get(), &kept);
    // Unwatching a slot that is no longer listed, or passing a null widget, changes nothing.
    slots->Unwatch(widget.Get(), &kept);
    slots->Unwatch(nullptr, &kept);
    EXPECT_EQ(slots->CountSlots(widget.Get()), 0);
    // The plain address is kept for a comparison after the widget is gone; it is not dereferenced.
    TestWidget* address = widget.Get();
    widget = nullptr;
    EXPECT_EQ(kept, address);
    // Without a part nothing is made by a widget's end.
    FreeWidgetRegistry();
    EXPECT_EQ(GetWidgetRegistry()->GetWeakSlots(false), nullptr);
    RefPtr<TestWidget> other = MakeRef<TestWidget>();
    other = nullptr;
    EXPECT_EQ(GetWidgetRegistry()->GetWeakSlots(false), nullptr);
}

} // namespace
