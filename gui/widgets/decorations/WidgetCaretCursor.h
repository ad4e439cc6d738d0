#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "common/object/RefPtr.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/seats/CWidgetSeatCursor.h"

class CLQFlash;

// The blinking caret of an editing widget, held by value in its owner: a background
// painted opaque black through a painter of its own (see MakeCaretMark), the inner widget
// of the flash of a cursor seat that the owner places with Arrange and draws with Draw.
// The flash blinks while the caret is shown and its owner has the focus. User-interface
// thread only.
class WidgetCaretCursor
{
public:
    // Makes the background and the cursor seat for the owner (not counted: it holds the
    // caret); false when memory runs out.
    bool Create(IGPWidget2* owner);
    // The cursor seat's owner; null before Create.
    IGPWidget2* GetOwner();
    // Arranges the cursor seat alone in the rectangle (window coordinates of the owner's
    // drawing) with fresh normal recorders.
    void Arrange(const CGPRect* rect);
    // Nothing in children mode 3; otherwise the cursor seat draws.
    bool Draw(IGPSurface* surface, const CGPRect* clip, WidgetDrawContext* context);
    // Shown: the hidden bit clears and the flash blinks without end; hidden: the bit is set
    // and the flash stops.
    void Show(bool show);
    void OnStateChanged(uint32_t code, uint32_t previous, uint32_t current);
    void StopBlink();

    CLWBackground* GetBackground() const { return m_background.Get(); }
    CWidgetSeatCursor* GetSeat() const { return m_seat.Get(); }
    CLQFlash* GetFlash() const;

private:
    RefPtr<CLWBackground> m_background;
    RefPtr<CWidgetSeatCursor> m_seat;
};
