#pragma once

#include <cstdint>

#include "GP/IGPBrushDrawing.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class IGPWidgetSeatImpl;

// The brush drawing through which rich text carries an embedded control: it draws nothing
// (the control's widget draws itself through its seat) and hands the engine the seat that
// holds that widget as its "placer" attachment, so the engine places the widget where the
// element falls. It holds the seat from construction to destruction. Starts with the count
// it is made with. User-interface thread only.
class CBrushDrawingControl final
    : public CLQRefCountImpl<CBrushDrawingControl, CLQObjectImpl<IGPBrushDrawing>>
{
public:
    // seat: referenced; may be null.
    CBrushDrawingControl(IGPWidgetSeatImpl* seat, uint32_t count);

    // The seat for "placer" without regard to case; null for any other name. Borrowed.
    IQXVObject* GetAttachment(const char* name) override;

    uint8_t GetFlag() override { return 0; }
    // The flag of this drawing is not kept.
    void SetFlag(uint8_t) override {}
    // The seat's measured size on the surface, a fixed axis at its fixed size; 0 by 0
    // without a seat.
    void GetSize(IGPSurface* surface, int* width, int* height) override;
    void DrawAt(IGPSurface*, int, int) override {}
    void DrawInRect(IGPSurface*, const CGPRect*) override {}

    IGPWidgetSeatImpl* GetSeat() const { return m_seat.Get(); }

private:
    friend CLQRefCountImpl;
    ~CBrushDrawingControl();

    CLQRefCount m_count;
    RefPtr<IGPWidgetSeatImpl> m_seat;
};
