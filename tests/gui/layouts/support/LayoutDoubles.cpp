/*
 * Gives the layout tests leaves that log their draws, helpers that read seats back as names and
 * spans, and a check on arrangement requests. The fixture fills its box through Add, which seats a
 * new leaf, then arranges it and reads the result with Spans. Its leaves share one log, so the
 * log's order is the drawing order across them.
 */
#include "gui/layouts/support/LayoutDoubles.h"

#include <gtest/gtest.h>

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "gui/widgets/arrange/ArrangeWidget.h"

bool DrawnLeaf::OnDrawChildren(IGPSurface*, const CGPRect* rect, WidgetDrawContext*)
{
    if (m_drawn != nullptr)
        m_drawn->push_back(m_name);
    // The rect is copied even when there is no log, so it must not be null.
    m_drawnRect = *rect;
    return true;
}

std::vector<std::string> ChildNames(IGPWidgetImpl* layout)
{
    std::vector<std::string> names;
    IQXVObjectIterator* children = layout->NewChildIterator(1);
    if (children == nullptr)
        return names;
    for (children->First(0); !children->IsEnd(0); children->Next()) {
        auto* leaf = dynamic_cast<FixedLeaf*>(static_cast<IGPWidgetImpl*>(children->GetCurrent()));
        names.push_back(leaf != nullptr ? leaf->m_name : "?");
    }
    children->Destroy();
    return names;
}

void ExpectArrangeRequests(IGPWidgetImpl* layout, TestContainer* parent,
                           const std::function<std::vector<IGPWidgetSeatImpl*>()>& fill,
                           const std::vector<ChildrenChange>& changes)
{
    for (const ChildrenChange& change : changes) {
        SCOPED_TRACE(change.name);
        layout->RemoveAllChildren(true);
        const std::vector<IGPWidgetSeatImpl*> seats = fill();
        const std::vector<std::string> before = ChildNames(layout);
        // Cleared after the refill, so that requests raised by removing and adding children are
        // not taken for the step's own.
        parent->m_requests.clear();
        change.step(seats);
        const std::vector<uint8_t> requests = parent->m_requests;
        if (change.changes) {
            // A failed ASSERT returns from the function, so back() is not reached on an empty
            // vector and the remaining changes do not run. Other requests may come before the
            // arrangement; only the last one counts.
            ASSERT_FALSE(requests.empty());
            EXPECT_EQ(requests.back(), kRequestArrange);
        } else {
            EXPECT_TRUE(requests.empty());
            EXPECT_EQ(ChildNames(layout), before);
        }
    }
}

std::string NameIn(IGPWidgetSeatImpl* seat)
{
    auto* leaf = seat != nullptr ? dynamic_cast<FixedLeaf*>(seat->GetWidget()) : nullptr;
    return leaf != nullptr ? leaf->m_name : "";
}

std::pair<int32_t, int32_t> SpanOf(IGPWidgetSeatImpl* seat, uint8_t axis)
{
    const CGPRect rect = RectOf(seat);
    return axis == 0 ? std::make_pair(rect.left, rect.right) : std::make_pair(rect.top, rect.bottom);
}

bool RecordingEventer::OnEvent(IGPWidget2*, uint32_t code, IBDPropBag* params, IQXVObject**)
{
    // The code is logged before the filter, so m_codes also holds events that m_events leaves out.
    m_codes.push_back(code);
    if (code != kEventBoxOutChanged || params == nullptr)
        return false;
    m_events.push_back(std::to_string(code) + ":" + (params->GetBool("old_out") ? "1" : "0") + ">" +
                       (params->GetBool("new_out") ? "1" : "0"));
    return false;
}

DrawnLeaf* LayoutBoxTest::Leaf(const std::string& name, int32_t width, int32_t height)
{
    // The fixture keeps a reference, so the raw pointer handed out stays usable as long as leaves
    // holds its entry.
    leaves.push_back(MakeRef<DrawnLeaf>(&drawn, name, width, height));
    return leaves.back().Get();
}

IGPWidgetSeatImpl* LayoutBoxTest::Add(const std::string& name, int32_t width, int32_t height)
{
    return box->InsertChild(Leaf(name, width, height), false);
}

std::vector<IGPWidgetSeatImpl*> LayoutBoxTest::AddThree(int16_t spacing)
{
    box->SetSpacing(spacing);
    return {Add("A", 10, 5), Add("B", 20, 8), Add("C", 30, 6)};
}

void LayoutBoxTest::Arrange(const CGPRect& rect)
{
    ArrangeWidget(box.Get(), &rect, 0, nullptr);
}

void LayoutBoxTest::MakeBox(uint8_t direction)
{
    box = MakeRef<CLKLayoutBox>(direction, 1u);
}

std::vector<std::pair<int32_t, int32_t>> LayoutBoxTest::Spans(uint8_t axis)
{
    std::vector<std::pair<int32_t, int32_t>> spans;
    for (IGPWidgetSeatImpl* seat = box->GetFirstSeat(); seat != nullptr; seat = box->GetNextSeat(seat))
        spans.push_back(SpanOf(seat, axis));
    return spans;
}
