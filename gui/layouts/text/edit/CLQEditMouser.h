#pragma once

#include <climits>
#include <cstdint>

#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/layouts/text/base/CBaseEdit.h"

// The mouse behaviour around an edit: right-button input and the selection drags of a left
// press go to the edit's engine, which reports whether the view changed (then the mouser
// asks for a deferred redraw). Besides the edit's operations the Engine offers:
//   bool PointerInput(IGPWindow*, const CGPPoint&, CWidgetInputEvent*, bool* redraw)
//   void SelectionDrag(const char* step, const CGPPoint& start, const CGPPoint& current, bool* redraw)
//        (step "start", "move" or "end")
// Counted as the widget base; user-interface thread only.
template <typename Engine> class CLQEditMouser : public CLQMouser
{
public:
    // The input whose button detail is this goes to the engine directly.
    static constexpr uint8_t kEngineButton = 2;

    // edit: the inner widget (referenced; may be null). Presses are taken: a left press
    // places the edit's caret through the selection steps.
    CLQEditMouser(CBaseEdit<Engine>* edit, uint32_t initialCount)
        : CLQMouser(edit, initialCount, kMouserEnabled)
    {
        SetIgnorePresses(false);
    }

    IQXVObject* Clone(uint32_t) override { return new CLQEditMouser(*this); }

    // Into the edit's coordinates (the input rectangle's corner taken off) for the engine;
    // any other input is the mouser's.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override
    {
        CBaseEdit<Engine>* edit = GetEdit();
        if (point == nullptr || event == nullptr || event->button != kEngineButton || edit == nullptr)
            return CLQMouser::OnMouse(point, captureSlot, event);
        const CGPPoint local(Offset(point->x, event->rect.left), Offset(point->y, event->rect.top));
        bool redraw = false;
        const bool taken = edit->GetTexter()->PointerInput(GetGPWindow(), local, event, &redraw);
        if (redraw)
            RedrawLater();
        return taken;
    }

    // The margins are the edit's.
    void SetMargins(int8_t left, int8_t top, int8_t right, int8_t bottom) override
    {
        if (IGPWidgetImpl* inner = GetInnerWidget())
            inner->SetMargins(left, top, right, bottom);
    }

    // The value is the edit's: a behaviour put around an edit that already stands in a
    // layout leaves the edit's readers and writers working through it.
    void ReportState(uint32_t flag, IBDValue* value) override
    {
        if (CBaseEdit<Engine>* edit = GetEdit())
            edit->ReportState(flag, value);
    }
    void AcceptState(uint32_t flag, IBDValue* value) override
    {
        if (CBaseEdit<Engine>* edit = GetEdit())
            edit->AcceptState(flag, value);
    }

    // The selector steps of a left press. The window tracks in its own coordinates: with
    // the press's track record the points go to the engine in the edit's, as pointer input
    // does; without one they go as they are.
    bool Begin(IGPWindow*, const CGPPoint& start, uintptr_t record, uintptr_t) override
    {
        const CGPPoint local = ToEdit(start, record);
        Drag("start", local, local);
        return true;
    }
    bool Move(IGPWindow*, const CGPPoint&, const CGPPoint& point, const CGPPoint& start, uintptr_t record,
              uintptr_t) override
    {
        Drag("move", ToEdit(start, record), ToEdit(point, record));
        // The selection follows the pointer until the release: true would end the drag.
        return false;
    }
    void End(IGPWindow*, const CGPPoint&, const CGPPoint& end, const CGPPoint& start, uintptr_t record,
             uintptr_t) override
    {
        Drag("end", ToEdit(start, record), ToEdit(end, record));
    }
    bool OnDragEnd(IGPWindow*, const CGPPoint&, const CGPPoint&, const CGPPoint&, CMouserTrackInfo*) override
    {
        return false;
    }

    CBaseEdit<Engine>* GetEdit() { return dynamic_cast<CBaseEdit<Engine>*>(GetInnerWidget()); }

protected:
    CLQEditMouser(CLQEditMouser& source) : CLQMouser(source, 1) {}
    ~CLQEditMouser() override = default;

private:
    static int32_t Offset(int32_t value, int32_t corner)
    {
        const int64_t moved = int64_t{value} - corner;
        return static_cast<int32_t>(moved < INT_MIN ? INT_MIN : (moved > INT_MAX ? INT_MAX : moved));
    }

    static CGPPoint ToEdit(const CGPPoint& point, uintptr_t value)
    {
        const CMouserTrackInfo* record = TrackRecord(value);
        if (record == nullptr)
            return point;
        return CGPPoint(Offset(point.x, record->seatRect.left), Offset(point.y, record->seatRect.top));
    }

    void Drag(const char* step, const CGPPoint& start, const CGPPoint& current)
    {
        CBaseEdit<Engine>* edit = GetEdit();
        if (edit == nullptr)
            return;
        bool redraw = false;
        edit->GetTexter()->SelectionDrag(step, start, current, &redraw);
        if (redraw)
            RedrawLater();
    }
};
