#include "gui/widgets/requests/CRedrawBatch.h"

#include <utility>
#include <vector>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/drawing/CGPEmergerDrawer.h"
#include "gui/widgets/requests/CWidgetRequest.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatPathImpl.h"

// note [redraw batch]
// A redraw asked now (request 11 with argument 0) while the lock count is 0 is drawn at
// once: the dirty rectangle is cleared on the window surface, an opaque layer opened over
// it, the target's seat drawn clipped to it with the state its ancestors give, the layer
// closed, the widgets queued meanwhile replayed, and the rectangle presented at once.
// Anything else merges into the pending redraw: the first target brings its seat and
// rectangles, later ones make the target the common ancestor and set the merged mark.
// When the lock count returns to 0 (or on the root tick outside a lock), a merged pending
// redraw asks its target an immediate redraw of its own, which climbs again and is drawn
// with the ancestor's seat and rectangle; an unmerged one is drawn as it stands.

namespace {

IGPWidgetImpl* AsRedrawnWidget(IGPWidget2* widget)
{
    return static_cast<IGPWidgetImpl*>(widget);
}

} // namespace

CRedrawBatch::CRedrawBatch(CLKLayoutRooter* owner) : m_owner(owner) {}

CRedrawBatch::~CRedrawBatch() = default;

bool CRedrawBatch::Add(IGPSurface* surface, CWidgetRequest* request)
{
    if (request->argument == 0 && m_lockCount <= 0) {
        DrawRecord record;
        record.rect = request->rect;
        record.seatRect = request->seatRect;
        record.target = request->target;
        record.mouser = request->mouser;
        record.seat = request->seat;
        Draw(surface, record, false);
        return true;
    }
    if (m_pending.target) {
        m_pending.merged = true;
    } else {
        m_pending.seat = request->seat;
        m_pending.rect = request->rect;
        m_pending.seatRect = request->seatRect;
    }
    m_pending.target = CommonAncestorWidget(m_pending.target.Get(), request->target);
    m_pending.mouser = request->mouser;
    return true;
}

void CRedrawBatch::Unlock(IGPSurface* surface, IGPWidgetImpl* mouser, bool nested, bool force)
{
    if (--m_lockCount > 0)
        return;
    if (mouser != nullptr)
        m_pending.mouser = mouser;
    DrawPending(surface, nested, force);
    m_lockCount = 0;
}

void CRedrawBatch::Queue(IGPWidgetImpl* widget)
{
    (void)m_queue.Insert(widget);
}

void CRedrawBatch::TimerFlush(IGPSurface* surface)
{
    if (m_lockCount > 0 || !m_pending.target)
        return;
    DrawPending(surface, false, false);
}

void CRedrawBatch::FlushQueue(IGPSurface* surface)
{
    // The redraws made here end in a draw that flushes again; a widget queued by them (a
    // sitter-in whose sitter the redraw covered) waits for the next flush instead of
    // recursing without end.
    if (m_queue.IsEmpty() || m_flushing)
        return;
    m_flushing = true;
    Lock();
    for (const RefPtr<IGPWidgetImpl>& widget : m_queue.TakeAll())
        widget->Redraw(true);
    Unlock(surface, nullptr, true, true);
    m_flushing = false;
}

void CRedrawBatch::DropPending()
{
    // Released only once the batch is empty: a widget freed here may ask again.
    PendingRedraw pending;
    std::swap(pending, m_pending);
    std::vector<RefPtr<IGPWidgetImpl>> queued = m_queue.TakeAll();
    m_lockCount = 0;
}

void CRedrawBatch::DrawPending(IGPSurface* surface, bool nested, bool force)
{
    // The pending redraw is let go first: drawing it may merge new wishes.
    PendingRedraw pending;
    std::swap(pending, m_pending);
    m_pending.rect = pending.rect;
    m_pending.seatRect = pending.seatRect;
    if (!pending.target)
        return;
    if (pending.merged && !force) {
        AsRedrawnWidget(pending.target.Get())->Redraw(false);
        return;
    }
    DrawRecord record;
    record.rect = pending.rect;
    record.seatRect = pending.seatRect;
    record.target = pending.target.Get();
    record.seat = pending.seat.Get();
    Draw(surface, record, nested);
}

void CRedrawBatch::DrawSeat(IGPSurface* surface, const DrawRecord& record)
{
    WindowWidgetContext* window = m_owner->GetWindowContext();
    ArrangeRunObjects run;
    RefPtr<IGPWidgetSeatPathImpl> path = MakeRef<IGPWidgetSeatPathImpl>();
    WidgetDrawContext context;
    IGPWidgetImpl* mouser = record.mouser != nullptr ? record.mouser : window->currentMouser;
    m_owner->InitDrawContext(&context, &run, surface, &record.rect, mouser);
    context.seatPath = path.Get();
    if (IGPWidget2* owner = record.seat->GetOwner())
        owner->NotifyParent(kNoticeArrangeSettings, &context.state, nullptr, 0);
    // The seat draws from its owner's origin: the request's seat rectangle is where the owner
    // stands in the window (the seat above replaced it by its own, and the root by the
    // window's), so a seat inset in its owner lands inset, as a full paint draws it.
    context.origin = CGPPoint(record.seatRect.left, record.seatRect.top);
    record.seat->Draw(surface, &record.rect, &context, false);
    if (window->emergerDrawer)
        window->emergerDrawer->DrawAll(surface, &context);
}

// note [redraw placement]
// A request adds up the origins of the seats it passes on its way to the root, but the rows
// of lists and trees are not among them: a seat inside a row would be drawn where the row's
// offset is missing, over another row. Where the seat's widget stands in the window is the
// truth, so both rectangles move by the difference.
CRedrawBatch::DrawRecord CRedrawBatch::PlacedInWindow(const DrawRecord& record)
{
    DrawRecord placed = record;
    IGPWidgetImpl* widget = record.seat->GetWidget();
    if (widget == nullptr)
        return placed;
    CGPRect own;
    record.seat->GetOwnRect(&own);
    CGPRect inWindow;
    widget->GetRectInWindow(nullptr, &inWindow);
    const int32_t dx = inWindow.left - (record.seatRect.left + own.left);
    const int32_t dy = inWindow.top - (record.seatRect.top + own.top);
    placed.rect.Offset(dx, dy);
    placed.seatRect.Offset(dx, dy);
    return placed;
}

void CRedrawBatch::Draw(IGPSurface* surface, const DrawRecord& requested, bool nested)
{
    if (surface == nullptr || requested.target == nullptr || requested.seat == nullptr)
        return;
    const DrawRecord record = PlacedInWindow(requested);
    RefPtr<IGPWidget2> target(record.target);
    RefPtr<IGPWidgetSeatImpl> seat(record.seat);
    if (IGPSurfacePieces* pieces = surface->GetPieces())
        pieces->ZeroPiece(&record.rect);
    (void)surface->BeginAlpha1(&record.rect, 255);
    DrawSeat(surface, record);
    surface->EndAlpha();
    FlushQueue(surface);
    if (!nested) {
        m_owner->RedrawPieces(surface, &record.rect);
        surface->Flush(&record.rect, true);
    }
}
