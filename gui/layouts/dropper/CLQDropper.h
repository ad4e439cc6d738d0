#pragma once

#include <cstdint>
#include <memory>

#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/behaviours/CLQMouser.h"
#include "gui/widgets/painters/CGPPainterManager.h"
#include "gui/widgets/pieces/CWidgetPiece.h"

class IBDDragData;
class IBDPropBag;

// Events of the drop target: the drag is over a place (also once more at the drop), and
// the data was dropped. Both carry "point", "type", "button", "key_states", "data", "seat",
// "seat_parent", "near_prev" and "near_next".
inline constexpr uint32_t kEventDragOver = 24;
inline constexpr uint32_t kEventDrop = 25;

// The drop target of the platform's drag-and-drop: while data is dragged over it, it finds
// the child seat of its inner widget under the pointer or the place between two seats,
// raises event 24, and draws an insertion marker with its painter (type "") into a window
// drawing piece; a drop raises event 25. It holds the root's drag capture slot while the
// drag is over it (see note [dropper] in CLQDropper.cpp). Counted as the widget base;
// user-interface thread only.
class CLQDropper : public CLQMouser, public CGPPainterManager
{
public:
    // inner: referenced, may be null. Drop effect 1.
    CLQDropper(IGPWidgetImpl* inner, uint32_t initialCount);

    // IQXVObject
    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    using IGPWidgetImpl::GetPainter;
    CLQPainterManager* GetPainterManager() override { return this; }
    // Drag-and-drop input (kind 5) is the dropper's; every other input the mouser's.
    bool OnMouse(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    // The drag data's effect becomes 0 and the marker goes; false.
    bool OnDragLeave(const CGPPoint* point, CWidgetInputEvent* event) override;
    // Makes the window a drop target, then the mouser's pass.
    void DoHorzArrange(ArrangeContext* context, ArrangeContext* parent) override;

    // IGPPainterManager
    const char* GetPainterType() override { return ""; }

    // The effect offered to data that does not refuse the drop (1 copy, 2 move).
    void SetDropEffect(uint16_t effect) { m_dropEffect = effect; }
    uint16_t GetDropEffect() const { return m_dropEffect; }
    // The marker's piece; null until the first marker.
    CWidgetPiece* GetMarkerPiece() const { return m_marker.get(); }

protected:
    CLQDropper(CLQDropper& source, uint32_t initialCount);
    // Clears the drag capture slot when it still names this dropper.
    ~CLQDropper() override;

private:
    struct DropRecord;

    // Fills the record's seats for the point and raises event 24; answers its bag.
    RefPtr<IBDPropBag> Locate(const CGPPoint& point, DropRecord& record);
    void FindSeats(const CGPPoint& point, DropRecord& record);
    // The seats of the widget around the point, into the record.
    void FindSeatsIn(IGPWidgetImpl* holder, const CGPPoint& point, DropRecord& record);
    RefPtr<IBDPropBag> MakeDropBag(const CGPPoint& point, const DropRecord& record);
    void Mark(const DropRecord& record);
    CGPRect MarkerRect(const DropRecord& record);
    void EraseMarker(WindowWidgetContext* context);
    void TakeSlot(IGPWidgetImpl** slot);
    void ClearSlot(IGPWidgetImpl** slot);

    uint16_t m_dropEffect = 1;
    std::unique_ptr<CWidgetPiece> m_marker;
    // The drag capture slot this dropper put itself in; not owned (the window root's).
    IGPWidgetImpl** m_dropSlot = nullptr;
};
