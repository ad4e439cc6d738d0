#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/requests/CCountedWidgetSet.h"

class CLKLayoutRooter;

// The window's redraw: a redraw asked now while nothing is locked is drawn at once onto
// the window surface and presented; otherwise it is merged into one pending redraw of the
// common ancestor, drawn when the lock count returns to 0 or on the root tick. See note
// [redraw batch] in the .cpp. The pending redraw holds its target, seat and mouser with a
// reference; queued widgets are held too. User-interface thread only.
class CRedrawBatch
{
public:
    // owner: the window root, which owns the batch through its window context.
    explicit CRedrawBatch(CLKLayoutRooter* owner);
    ~CRedrawBatch();
    CRedrawBatch(const CRedrawBatch&) = delete;
    CRedrawBatch& operator=(const CRedrawBatch&) = delete;

    void Lock() { ++m_lockCount; }
    // The count drops by one; at 0 or below a non-null mouser joins the pending redraw,
    // which is drawn, and the count is set to 0.
    void Unlock(IGPSurface* surface, IGPWidgetImpl* mouser, bool nested, bool force);
    // A request 11 at the root; always true.
    bool Add(IGPSurface* surface, CWidgetRequest* request);
    // Nothing when listed; else the widget is held until the queue is replayed.
    void Queue(IGPWidgetImpl* widget);
    // The root tick: outside a lock, the pending redraw is carried out.
    void TimerFlush(IGPSurface* surface);
    // Each queued widget asks a deferred redraw within a lock; run at the end of every
    // root draw.
    void FlushQueue(IGPSurface* surface);
    // The pending redraw and the queue are let go undrawn and the lock count returns to 0: a
    // closed window draws nothing it was asked.
    void DropPending();

    int32_t GetLockCount() const { return m_lockCount; }
    IGPWidget2* GetPendingTarget() const { return m_pending.target.Get(); }
    bool IsMerged() const { return m_pending.merged; }
    bool IsQueued(const IGPWidgetImpl* widget) const { return m_queue.Contains(widget); }

private:
    // What a drawing of a request needs; the rectangles are in window coordinates.
    struct DrawRecord
    {
        CGPRect rect;
        CGPRect seatRect;
        IGPWidget2* target = nullptr;
        IGPWidgetImpl* mouser = nullptr;
        IGPWidgetSeatImpl* seat = nullptr;
    };
    struct PendingRedraw
    {
        CGPRect rect;
        CGPRect seatRect;
        RefPtr<IGPWidget2> target;
        RefPtr<IGPWidgetImpl> mouser;
        RefPtr<IGPWidgetSeatImpl> seat;
        // More than one target merged since the last draw.
        bool merged = false;
    };

    // The record with its rectangles where the seat stands in the window (see note
    // [redraw placement] in the .cpp).
    static DrawRecord PlacedInWindow(const DrawRecord& record);
    void Draw(IGPSurface* surface, const DrawRecord& requested, bool nested);
    void DrawSeat(IGPSurface* surface, const DrawRecord& record);
    void DrawPending(IGPSurface* surface, bool nested, bool force);

    int32_t m_lockCount = 0;
    bool m_flushing = false;
    CLKLayoutRooter* m_owner; // not counted: the root owns the batch
    PendingRedraw m_pending;
    CCountedWidgetSet m_queue;
};
