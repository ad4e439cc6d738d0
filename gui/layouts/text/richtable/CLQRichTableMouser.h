#pragma once

#include <cstdint>

#include "BD/IBDPropBag.h"
#include "GP/IGPCursorSupplier.h"
#include "common/graphics/CGPCursor.h"
#include "common/graphics/CGPPoint.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/text/richtable/CLQRichTable.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/cursor/CWidgetCursorPlayer.h"

// The mouse behaviour around a rich table: it turns presses and drags into the grid's
// selection and cell drag-and-drop. See note [rich table mouser] below.
//
// note [rich table mouser]
// Button input whose detail is 2 goes to the grid's pointer handling with the window, the
// point in the table's coordinates and the input, with a deferred redraw of the table when
// the grid asks; other input goes to the mouser base. A tracked press runs the drag steps,
// their points in the table's coordinates:
//   start  a bag with "param" (the drag's value: its track record) is attached to the
//          track record and the grid's drag start runs with it
//   move   the grid's drag move with the record's bag, then the table plays the grid's
//          feedback step (see note [drag feedback piece] in CLQRichTable.h)
//   end    the grid's drag end with the record's bag and the feedback step (erasing);
//          the record lets the bag go
// each with a deferred redraw when the grid reports a change. The track record holds the
// bag, so a drag that ends because the window lost the capture (no end step) releases it
// with the record all the same.
// A pointer move over the table sets the window's cursor, unless the hover cursor is
// suppressed: the grid maps the point to the code of its area there (a border, a header,
// a handle; 0 over the cells); the window's cursor supplier is asked first under (0, code,
// the mouser's id), and without its answer the grid gives the area's cursor (the arrow
// where it has none); the window's cursor player shows it. Counted as the widget base;
// user-interface thread only.
template <typename Grid> class CLQRichTableMouser : public CLQMouser
{
public:
    // The table is the inner widget (referenced); presses are taken.
    CLQRichTableMouser(CLQRichTable<Grid>* table, uint32_t initialCount)
        : CLQMouser(table, initialCount, kMouserEnabled), m_table(table)
    {
        SetIgnorePresses(false);
    }

    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override
    {
        if (point != nullptr && event != nullptr && event->kind == kInputButton && event->detail == 2) {
            CLQRichTable<Grid>* table = Table();
            if (table == nullptr)
                return false;
            RefPtr<IGPWidgetImpl> protector(table);
            bool redraw = false;
            const bool handled = table->GetGrid().HandlePointer(
                WindowOf(event), CLQRichTable<Grid>::ToWidget(*point, event), event, &redraw);
            if (redraw)
                table->RedrawLater();
            return handled;
        }
        return CLQMouser::OnMouse(point, captureSlot, event);
    }

    bool Begin(IGPWindow* window, const CGPPoint& start, uintptr_t value1, uintptr_t value2) override
    {
        RefPtr<IGPWidgetImpl> protector(this);
        if (!CLQMouser::Begin(window, start, value1, value2))
            return false;
        CMouserTrackInfo* record = TrackRecord(value1);
        CLQRichTable<Grid>* table = Table();
        RefPtr<IBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        if (record == nullptr || table == nullptr || !bag)
            return true;
        const int64_t param = static_cast<int64_t>(value1);
        bag->SetInt64("param", &param);
        record->objects[kDragBagSlot] = bag;
        bool redraw = false;
        table->GetGrid().DragStart(window, InSeat(start, record), bag.Get(), &redraw);
        if (redraw)
            table->RedrawLater();
        return true;
    }

    void OnDragMove(IGPWindow* window, const CGPPoint&, const CGPPoint& point, const CGPPoint&,
                    CMouserTrackInfo* record) override
    {
        CLQRichTable<Grid>* table = Table();
        IBDPropBag* bag = DragBag(record);
        if (table == nullptr || bag == nullptr)
            return;
        RefPtr<IGPWidgetImpl> protector(table);
        bool redraw = false;
        table->GetGrid().DragMove(window, InSeat(point, record), bag, &redraw);
        table->PlayDragFeedback(bag);
        if (redraw)
            table->RedrawLater();
    }

    bool OnDragEnd(IGPWindow* window, const CGPPoint&, const CGPPoint& end, const CGPPoint&,
                   CMouserTrackInfo* record) override
    {
        CLQRichTable<Grid>* table = Table();
        RefPtr<IBDPropBag> bag(DragBag(record));
        if (table == nullptr || !bag)
            return false;
        record->objects[kDragBagSlot] = nullptr;
        bool redraw = false;
        table->GetGrid().DragEnd(window, InSeat(end, record), bag.Get(), &redraw);
        table->PlayDragFeedback(bag.Get());
        if (redraw)
            table->RedrawLater();
        // The grid took the press: no selection step.
        return true;
    }

    void OnPointerMove(const CGPPoint* point, CWidgetInputEvent* event, uint8_t, uint8_t) override
    {
        CLQRichTable<Grid>* table = Table();
        if (point == nullptr || event == nullptr || table == nullptr || IsCursorSuppressed(0, kCursorHover))
            return;
        const int32_t code = table->GetGrid().CursorCodeAt(CLQRichTable<Grid>::ToWidget(*point, event));
        CGPCursor cursor;
        const bool supplied =
            event->cursorSupplier != nullptr &&
            event->cursorSupplier->FindCursorEx(0, static_cast<int8_t>(code), GetId(), &cursor);
        if (!supplied)
            table->GetGrid().SetCursorFor(code, &cursor);
        if (event->windowContext != nullptr && event->windowContext->cursorPlayer)
            event->windowContext->cursorPlayer->Play(WindowOf(event), cursor);
    }

protected:
    ~CLQRichTableMouser() override = default;

private:
    static constexpr int kDragBagSlot = 0;

    // The table while it is still the inner widget; null once another took its place.
    CLQRichTable<Grid>* Table()
    {
        return GetInnerWidget() == static_cast<IGPWidgetImpl*>(m_table) ? m_table : nullptr;
    }
    static IBDPropBag* DragBag(CMouserTrackInfo* record)
    {
        return record != nullptr ? static_cast<IBDPropBag*>(record->objects[kDragBagSlot].Get()) : nullptr;
    }
    // A point of the drag in the table's coordinates: the record's seat rectangle is the
    // mouser's, which the table fills.
    static CGPPoint InSeat(const CGPPoint& point, const CMouserTrackInfo* record)
    {
        if (record == nullptr)
            return point;
        return CGPPoint(CLQRichTable<Grid>::SaturatedDifference(point.x, record->seatRect.left),
                        CLQRichTable<Grid>::SaturatedDifference(point.y, record->seatRect.top));
    }
    static IGPWindow* WindowOf(const CWidgetInputEvent* event)
    {
        return event->windowContext != nullptr ? event->windowContext->gpWindow : nullptr;
    }

    CLQRichTable<Grid>* m_table; // not counted: the inner widget holds it
};
