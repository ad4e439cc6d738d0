/*
 * Checks a widget that puts its own cursor supplier into an input event while its inner widget
 * handles the event, then restores the one that was there. The leaf notes the supplier it sees
 * during the call, and the test reads the event again afterwards. Counting suppliers show who
 * holds a reference: the supply holds one on its own cursor and none on the window's.
 */
#include "gui/layouts/supplies/CLQCursorSupply.h"

#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPCursorSupplier.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

// A cursor supplier with a visible count.
class CountedCursors final : public IGPCursorSupplier
{
public:
    bool FindCursor(int8_t, int8_t, CGPCursor*) override { return false; }
    bool FindCursorEx(int8_t, int8_t, uint32_t, CGPCursor*) override { return false; }
    void AddRef() override { ++count; }
    // Nothing is deleted at zero, because the tests keep these objects on the stack.
    int Release() override { return --count; }

    int count = 1;
};

// Records the cursor supplier of every input it handles.
class CursorLeaf final : public TestWidget
{
public:
    bool OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event) override
    {
        // The pointer has to be noted during the call, since the supply puts the old one back
        // before returning.
        seen.push_back(event->cursorSupplier);
        return true;
    }

    std::vector<IGPCursorSupplier*> seen;
};

TEST(CLQCursorSupplyTest, TheSubtreeHandlesInputWithTheSupplysCursor)
{
    // Both suppliers are declared before the supply and so outlive it, which lets it release its
    // cursor when it is destroyed.
    CountedCursors window;
    CountedCursors own;
    auto leaf = MakeRef<CursorLeaf>();
    auto supply = MakeRef<CLQCursorSupply>(1u);
    EXPECT_EQ(supply->GetInnerWidget(), nullptr);
    EXPECT_EQ(supply->GetCursor(), nullptr);
    supply->SetInnerWidget(leaf.Get());
    CWidgetInputEvent event{kInputButton, 0, 1, 0, nullptr, nullptr, nullptr, 0, 0, nullptr, nullptr, 0};
    event.cursorSupplier = &window;
    const CGPPoint point(1, 1);
    struct Step
    {
        const char* name;
        IGPCursorSupplier* cursor;
        IGPCursorSupplier* seen;
        int ownCount;
    };
    // The steps run on one supply. Setting the same cursor again must leave the count at 2, and
    // taking it away brings back 1, the test's own reference.
    const Step kSteps[] = {
        {"without a cursor the ancestors' is hidden", nullptr, nullptr, 1},
        {"with one", &own, &own, 2},
        {"set again", &own, &own, 2},
        {"taken away", nullptr, nullptr, 1},
    };
    for (const Step& step : kSteps) {
        SCOPED_TRACE(step.name);
        supply->SetCursor(step.cursor);
        leaf->seen.clear();
        EXPECT_TRUE(supply->OnMouse(&point, nullptr, &event));
        EXPECT_EQ(leaf->seen, (std::vector<IGPCursorSupplier*>{step.seen}));
        EXPECT_EQ(event.cursorSupplier, &window) << "the record's cursor is put back";
        EXPECT_EQ(own.count, step.ownCount);
    }
    EXPECT_EQ(window.count, 1) << "the window's cursor is borrowed, never counted";
}

TEST(CLQCursorSupplyTest, KeepsItsCursorThroughACloneAndGivesItBack)
{
    CountedCursors own;
    {
        // The inner scope ends both holders before the last check: 1 for the test, 1 for the
        // supply and 1 for the clone make 3, and 1 is left afterwards.
        auto supply = MakeRef<CLQCursorSupply>(1u);
        supply->SetCursor(&own);
        auto clone = RefPtr<CLQCursorSupply>::Adopt(static_cast<CLQCursorSupply*>(supply->Clone(0)));
        ASSERT_TRUE(clone);
        EXPECT_EQ(clone->GetCursor(), &own);
        EXPECT_EQ(own.count, 3);
    }
    EXPECT_EQ(own.count, 1);
}

} // namespace
