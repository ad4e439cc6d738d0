#include "gui/widgets/lists/CListHitFilter.h"

#include <limits>
#include <typeinfo>

#include "common/graphics/CGPRect.h"
#include "gui/widgets/arrange/CSeatRecorderNormal.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

// note [passing nodes over]
// A layout's hit walk offers the point to each node's hit test in turn, and in a long row
// most nodes lie far from the point. A node's hit test (see note [seat hit test] in
// IGPWidgetSeatBaseInput.cpp) hits only inside the seat's rectangle through the event's
// recorders, moved by the event's origin, less the widget's margins, and inside the
// painter's shape within that. So a node answers false, and records only itself and
// whether the point lies before it, when
// - it is hit within its stored rectangle (CWidgetSeatListNode::HitsInStoredRect),
// - the event's recorders, if any, are normal ones, which read the stored rectangle,
// - no widget of the process holds insets that grow the rectangle
//   (IGPWidgetImpl::InsetsMayReachOut), and
// - the stored rectangle moved by the origin does not hold the point.
// Such a node is passed over without a call, and what the walk and its hit test would
// record in the event is owed: the walk's last seat (and no floating seat), the tested
// seat, and the before byte, which a test that stops early leaves as it was. Before the
// next node is offered the point, and when the walk ends, the owed nodes are tested for
// real from the last one back until one writes the before byte, and the last one passed
// over becomes the walk's last seat and the tested seat: the event then reads as if every
// node had been tested. That is one real test per offer instead of one per node.

namespace {

// Not a before byte any hit test writes.
constexpr uint8_t kBeforeUnwritten = 0xFF;

bool ReadsStoredRect(const IGPSeatRecorder* recorder)
{
    return recorder == nullptr || typeid(*recorder) == typeid(CSeatRecorderNormal);
}

} // namespace

CListHitFilter::CListHitFilter(const CGPPoint* point, CWidgetInputEvent* event, bool enabled)
    : m_point(point), m_event(event),
      m_enabled(enabled && point != nullptr && event != nullptr &&
                ReadsStoredRect(event->recorders.horizontal) && ReadsStoredRect(event->recorders.vertical) &&
                !IGPWidgetImpl::InsetsMayReachOut())
{
}

void CListHitFilter::Refresh()
{
    m_stale = false;
    if (!m_enabled)
        return;
    // The hit test moves the rectangle by the origin with each edge clamped to the
    // coordinate range; the point less the origin compares the same with the stored edges,
    // except at the largest coordinate, where a clamped edge would meet the point.
    constexpr int32_t kLargest = std::numeric_limits<int32_t>::max();
    if (m_point->x == kLargest || m_point->y == kLargest) {
        m_enabled = false;
        return;
    }
    m_x = static_cast<int64_t>(m_point->x) - m_event->origin.x;
    m_y = static_cast<int64_t>(m_point->y) - m_event->origin.y;
}

void CListHitFilter::Settle()
{
    m_stale = true;
    if (m_lastPassed == nullptr)
        return;
    CWidgetSeatListNode* const last = m_lastPassed;
    CWidgetSeatListNode* const first = m_firstPassed;
    m_firstPassed = m_lastPassed = nullptr;
    // What the walk records of a seat that missed (CLKLayoutBox::HitAt, HitTestChildSeats).
    m_event->floatingSeat = nullptr;
    m_event->lastSeat = last;
    const uint8_t before = m_event->beforeSeat;
    m_event->beforeSeat = kBeforeUnwritten;
    // The nodes passed over lie together in the ring, and their tests change nothing but the
    // event's record.
    for (CWidgetSeatListNode* node = last;; node = node->Prev()) {
        node->HitTest(m_point, m_event, nullptr);
        if (m_event->beforeSeat != kBeforeUnwritten || node == first)
            break;
    }
    if (m_event->beforeSeat == kBeforeUnwritten)
        m_event->beforeSeat = before;
    m_event->testedSeat = last;
}
