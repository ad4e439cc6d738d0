/*
 * Runs arrangement passes over simple widgets and records what they saw. A leaf's pass entry logs
 * itself, saves the context's state and forwards to CLQWidgetRect; its layout hooks capture the
 * content and measured values and return preset answers. A line replaces those hooks with Arrange,
 * which places each participating seat and runs its pass at once, so passes nest down through the
 * seats. The line logs its own hook only after that loop, hence after entries its children write
 * to the same log.
 */
#include "gui/widgets/support/TestLayouts.h"

#include <algorithm>

#include "GP/IGPSeatRecorder.h"
#include "common/object/MakeRef.h"

bool FixedLeaf::GetContentSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    Log("measure");
    *width = m_size[0];
    *height = m_size[1];
    return m_scalable;
}

void FixedLeaf::Log(const char* what)
{
    if (m_log != nullptr)
        m_log->push_back(m_name + "." + what);
}

void FixedLeaf::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    Log("h");
    // Copied before the base pass runs, so it shows the state on entry; without a context or state
    // the previous copy remains.
    if (context != nullptr && context->state != nullptr)
        m_stateInEntry = *context->state;
    CLQWidgetRect::DoHorzArrange(context, parent);
}

void FixedLeaf::DoVertArrange(ArrangeContext* context, ArrangeContext* parent)
{
    Log("v");
    if (context != nullptr && context->state != nullptr)
        m_stateInEntry = *context->state;
    CLQWidgetRect::DoVertArrange(context, parent);
}

int32_t FixedLeaf::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*)
{
    m_content = *content;
    std::copy_n(context->measured, 2, m_measuredInHook);
    m_optionsInHook = context->widgetOptions;
    return m_hookAnswer[0];
}

int32_t FixedLeaf::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*)
{
    // Both hooks write the same fields, so they describe whichever hook ran last.
    m_content = *content;
    std::copy_n(context->measured, 2, m_measuredInHook);
    m_optionsInHook = context->widgetOptions;
    return m_hookAnswer[1];
}

LineSeat::LineSeat(TestLine* line, uint32_t count) : IGPWidgetSeatImpl(line, count), m_line(line) {}

IGPWidgetSeatImpl* LineSeat::GetNextSeat(bool)
{
    return m_line->After(this);
}

LineSeat* TestLine::Add(IGPWidgetImpl* widget)
{
    RefPtr<LineSeat> seat = MakeRef<LineSeat>(this, 1u);
    m_seats.emplace_back(seat);
    if (widget != nullptr)
        seat->SetWidget(widget);
    return seat.Get();
}

IGPWidgetSeatImpl* TestLine::After(IGPWidgetSeatImpl* seat)
{
    // Stopping before the last seat keeps index + 1 in range, and writing the test as a sum avoids
    // unsigned wraparound on an empty line. The last seat and a seat of another line both answer
    // null.
    for (size_t index = 0; index + 1 < m_seats.size(); ++index) {
        if (m_seats[index].Get() == seat)
            return m_seats[index + 1].Get();
    }
    return nullptr;
}

int32_t TestLine::Arrange(const CGPRect* content, ArrangeContext* context, bool vertical)
{
    const uint8_t axis = vertical ? 1 : 0;
    IGPSeatRecorder* recorder = vertical ? context->recorders.vertical : context->recorders.horizontal;
    const int32_t start = vertical ? content->top : content->left;
    const int32_t length = vertical ? content->Height() : content->Width();
    int32_t position = start;
    // A repeat run along the horizontal axis that skips seat 1 of three is recorded as "h+:02".
    std::string run = std::string(vertical ? "v" : "h") + (context->repeatFlag != 0 ? "+" : "") + ":";
    for (size_t index = 0; index < m_seats.size(); ++index) {
        LineSeat* seat = m_seats[index].Get();
        if (!seat->TakesPartInFlow(axis, content, context, true))
            continue;
        run += std::to_string(index);
        // Along the line, each seat starts where the recorder says the previous one ended: from
        // 10, extents 20 and 30 move the position to 30 and then 60, so the answer is 50. Across
        // it, every participating seat gets the full content length.
        if (vertical == m_vertical)
            position = recorder->PlaceNext(seat, position, 0);
        else
            recorder->Place(seat, start, length);
        // Placement comes first so that the seat's pass runs with its new span.
        if (vertical)
            seat->DoVertArrange(context, context);
        else
            seat->DoHorzArrange(context, context);
    }
    m_runs.push_back(run);
    Log(context->repeatFlag != 0 ? "hook+" : "hook");
    // Assigned after the seats' passes, so it replaces any request count they left.
    if (m_forcesRepeat)
        context->repeatRequests = 1;
    return vertical == m_vertical ? position - start : length;
}

int32_t TestLine::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*)
{
    return Arrange(content, context, false);
}

int32_t TestLine::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext*)
{
    return Arrange(content, context, true);
}

TestLine::~TestLine()
{
    // The seats are still alive here, since members are destroyed after the destructor body; each
    // child is detached before it is cleared.
    for (const RefPtr<LineSeat>& seat : m_seats) {
        seat->DetachChild();
        seat->ClearChild();
    }
}

CGPRect RectOf(IGPWidgetSeatImpl* seat)
{
    CGPRect rect;
    seat->GetOwnRect(&rect);
    return rect;
}
