#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "GP/IGPWidgetEventer.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"
#include "gui/layouts/lists/CLQWidgetArray.h"
#include "gui/layouts/lists/CLQWidgetList.h"
#include "gui/widgets/core/CLQWidgetIncarnate.h"
#include "gui/widgets/support/TestLayouts.h"
#include "gui/widgets/support/TestWidgets.h"

// Doubles for the layouts' tests: the two bases as plain widgets, leaves that log their
// draws, and a behaviour around an inner widget.

// The list base with nothing of its own; its clone is a list again.
class TestList final : public CLQWidgetList
{
public:
    TestList() : CLQWidgetList(1) {}

    IQXVObject* Clone(uint32_t) override { return new TestList(*this); }

private:
    TestList(TestList& source) : CLQWidgetList(source, 1) {}
    ~TestList() override = default;
};

// The array base with nothing of its own; its clone is an array again.
class TestArray final : public CLQWidgetArray
{
public:
    TestArray() : CLQWidgetArray(1) {}

    IQXVObject* Clone(uint32_t) override { return new TestArray(*this); }

private:
    TestArray(TestArray& source) : CLQWidgetArray(source, 1) {}
    ~TestArray() override = default;
};

// The names of the leaves in the order they drew.
using DrawLog = std::vector<std::string>;

// A fixed-size leaf that appends its name to a shared log when it draws, and counts its
// destructions in the widget tests' tally.
class DrawnLeaf final : public FixedLeaf
{
public:
    DrawnLeaf(DrawLog* drawn, std::string name, int32_t width, int32_t height)
        : FixedLeaf(nullptr, std::move(name), width, height), m_drawn(drawn)
    {
    }

    IQXVObject* Clone(uint32_t) override { return new DrawnLeaf(*this); }
    bool OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*) override;

    DrawLog* m_drawn; // borrowed, may be null
    // The rectangle of the last draw.
    CGPRect m_drawnRect;

private:
    DrawnLeaf(DrawnLeaf& source) : FixedLeaf(source), m_drawn(source.m_drawn) {}
    ~DrawnLeaf() override { ++WidgetTally::Destroyed(); }
};

// A behaviour with nothing of its own around an inner widget.
class TestBehaviour final : public CLQWidgetIncarnate
{
public:
    explicit TestBehaviour(IGPWidgetImpl* inner) : CLQWidgetIncarnate(inner, 1) {}

    IQXVObject* Clone(uint32_t) override { return new TestBehaviour(*this); }

private:
    TestBehaviour(TestBehaviour& source) : CLQWidgetIncarnate(source, 1) {}
    ~TestBehaviour() override = default;
};

// The names of the leaves a layout's children iterator walks, in order ("?" for a widget
// that is not a leaf).
std::vector<std::string> ChildNames(IGPWidgetImpl* layout);
// The name of the leaf in the seat; "" without one.
std::string NameIn(IGPWidgetSeatImpl* seat);
// The seat's span on the axis (0 horizontal): its rectangle's left and right, or top and
// bottom.
std::pair<int32_t, int32_t> SpanOf(IGPWidgetSeatImpl* seat, uint8_t axis);

// One change of a layout's children, given the seats of A, B and C; changes tells whether
// it alters the children (and so must end with an arrangement request).
struct ChildrenChange
{
    const char* name;
    std::function<void(const std::vector<IGPWidgetSeatImpl*>&)> step;
    bool changes;
};
// Runs each change on the layout, seated in the parent, refilled by fill (which answers the
// seats of A, B and C) after removing all its children: a change ends with an arrangement
// request at the parent; anything else sends nothing and leaves the children as they were.
void ExpectArrangeRequests(IGPWidgetImpl* layout, TestContainer* parent,
                           const std::function<std::vector<IGPWidgetSeatImpl*>()>& fill,
                           const std::vector<ChildrenChange>& changes);

// A subscriber that records the code of every event it is told, and the box's out events
// also as "22:old>new" from the bag's "old_out" and "new_out"; it handles nothing.
class RecordingEventer final : public IGPWidgetEventer
{
public:
    uint64_t GetId() override { return 0x0B0C5; }
    bool OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**) override;

    std::vector<uint32_t> m_codes;
    std::vector<std::string> m_events;
};

// A fixture with a horizontal box (0 horizontal, 1 vertical as made by MakeBox) and leaves
// the test holds.
class LayoutBoxTest : public WidgetTest
{
protected:
    void SetUp() override { WidgetTally::Destroyed() = 0; }

    DrawnLeaf* Leaf(const std::string& name, int32_t width, int32_t height);
    // A new seat at the end of the box holding a new leaf.
    IGPWidgetSeatImpl* Add(const std::string& name, int32_t width, int32_t height);
    // Leaves 10 x 5, 20 x 8 and 30 x 6, with spacing 5 unless said.
    std::vector<IGPWidgetSeatImpl*> AddThree(int16_t spacing = 5);
    void Arrange(const CGPRect& rect);
    void MakeBox(uint8_t direction);
    // The spans of the box's child seats on the axis, in order.
    std::vector<std::pair<int32_t, int32_t>> Spans(uint8_t axis);

    DrawLog drawn;
    std::vector<RefPtr<DrawnLeaf>> leaves;
    RefPtr<CLKLayoutBox> box = MakeRef<CLKLayoutBox>(uint8_t{0}, 1u);
};
