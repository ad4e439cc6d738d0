/*
 * Records how seats talk to their widgets and owners. Notifications become text entries holding
 * their arguments, and requests climbing through a seat are copied field by field. The layout owns
 * its seats through counted references, and both removal and destruction detach and clear a seat's
 * child before the layout lets go of the seat.
 */
#include "gui/widgets/support/TestSeats.h"

#include <algorithm>
#include <string>

#include "common/object/MakeRef.h"

namespace {

// Joins the values with commas, so {1, 2, -3} gives "1,2,-3"; an empty list gives an empty string.
// Booleans come out as 1 or 0.
std::string Args(std::initializer_list<long long> values)
{
    std::string text;
    for (long long value : values)
        text += (text.empty() ? "" : ",") + std::to_string(value);
    return text;
}

} // namespace

void RecordingWidget::OnSeatModeChanged(bool horizontal, uint8_t oldMode, int32_t oldValue, uint8_t newMode,
                                        int32_t newValue)
{
    m_log.push_back("mode(" + Args({horizontal, oldMode, oldValue, newMode, newValue}) + ")");
}

void RecordingWidget::OnSeatMinChanged(uint8_t axis, int32_t oldValue, int32_t newValue)
{
    m_log.push_back("min(" + Args({axis, oldValue, newValue}) + ")");
}

void RecordingWidget::OnSeatMaxChanged(uint8_t axis, int32_t oldValue, int32_t newValue)
{
    m_log.push_back("max(" + Args({axis, oldValue, newValue}) + ")");
}

void RecordingWidget::OnStateChanged(uint32_t code, uint32_t a, uint32_t b)
{
    m_log.push_back("state(" + Args({code, a, b}) + ")");
}

void RecordingWidget::OnSeatClamp(int32_t* value, uint8_t axis, bool flag)
{
    // Logs the value as it arrived: with doubling on, 10 is logged as 10 and goes back as 20.
    m_log.push_back("clamp(" + Args({*value, axis, flag}) + ")");
    if (m_doublesClamp)
        *value *= 2;
}

void RecordingWidget::SetWrappedWidget(IGPWidgetImpl* widget)
{
    m_log.push_back(widget != nullptr ? "wrapped" : "wrapped(null)");
}

void RecordingWidget::ResetSeatSizes(uintptr_t a, uintptr_t b, uintptr_t c, uintptr_t d)
{
    // The casts are required, since braces reject the narrowing from uintptr_t to long long.
    m_log.push_back("sizes(" +
                    Args({static_cast<long long>(a), static_cast<long long>(b), static_cast<long long>(c),
                          static_cast<long long>(d)}) +
                    ")");
}

void RecordingSeat::OnBubbled(uint8_t code, CWidgetRequest* request)
{
    m_bubbled.push_back(Bubbled{code, request->rect, request->point, request->value});
}

RecordingSeat* TestLayout::AddSeat(IGPWidgetImpl* widget)
{
    RefPtr<RecordingSeat> seat = MakeRef<RecordingSeat>(this, 1u);
    m_seats.emplace_back(seat);
    if (widget != nullptr)
        seat->SetWidget(widget);
    return seat.Get();
}

void TestLayout::RemoveSeat(IGPWidgetSeatImpl* seat)
{
    // Seats are matched by pointer, and one this layout does not hold is ignored.
    auto at = std::find_if(m_seats.begin(), m_seats.end(),
                           [seat](const RefPtr<IGPWidgetSeatImpl>& held) { return held.Get() == seat; });
    if (at == m_seats.end())
        return;
    // This reference keeps the seat alive past the erase. While its child is detached, the seat is
    // already gone from the layout's count and child walk.
    RefPtr<IGPWidgetSeatImpl> held = std::move(*at);
    m_seats.erase(at);
    held->DetachChild();
    held->ClearChild();
}

IQXVObjectIterator* NewSeatedWidgetIterator(const std::vector<RefPtr<IGPWidgetSeatImpl>>& seats)
{
    // Holds references to the widgets and skips empty seats, so the walk can be shorter than the
    // seat count.
    std::vector<RefPtr<IGPWidgetImpl>> seated;
    for (const RefPtr<IGPWidgetSeatImpl>& seat : seats) {
        if (seat->GetWidget() != nullptr)
            seated.emplace_back(seat->GetWidget());
    }
    return new SnapshotIterator(seated);
}

IQXVObjectIterator* TestLayout::NewChildIterator(uint32_t)
{
    return NewSeatedWidgetIterator(m_seats);
}

TestLayout::~TestLayout()
{
    // Runs before m_seats is destroyed, so a seat still referenced elsewhere does not keep its
    // child.
    for (const RefPtr<IGPWidgetSeatImpl>& seat : m_seats) {
        seat->DetachChild();
        seat->ClearChild();
    }
}
