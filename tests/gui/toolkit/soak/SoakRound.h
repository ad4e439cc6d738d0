#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "QUI/ForwardQUI.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

// note [soak round]
// One round of an application's life, repeated by the soak programs to show that memory
// stays flat: in a window the caller opened, every control kind made by its kind name
// through the toolkit object, named and numbered, placed in a cell of the window; one window
// of each form syntax read into the window; the window arranged and drawn; a press, a release and a move at
// the centre of each control, a key to the edit; every control saved as a GUI object tree and read back; the
// window closed; everything released. The window is the caller's: natively the control kit's window root, on
// Windows a real window, so the round itself is portable; the caller frees it after the round, and only then
// has everything gone.

// What a round asks of its window. Controls are placed by their widgets, which the window's
// seats hold until it closes.
class SoakWindow
{
public:
    virtual ~SoakWindow() = default;

    // The client area the controls share.
    virtual CGPRect GetArea() = 0;
    // Seats the control at the rectangle; false when the window takes no more controls.
    virtual bool Place(IQuiControl* control, const CGPRect& rect) = 0;
    virtual void ArrangeAndDraw() = 0;
    virtual void Press(CGPPoint point) = 0;
    virtual void Release(CGPPoint point) = 0;
    virtual void MoveTo(CGPPoint point) = 0;
    // A key-down (the virtual-key code) to the control, as the window offers it to the focus.
    virtual void KeyDown(IQuiControl* control, uint32_t virtualKey) = 0;
    // Closes the window: its seats let go of every control placed.
    virtual void Close() = 0;
};

// Runs one round in the caller's open window (see note [soak round]), closes the window and
// releases what the round made, and answers what went wrong, one line each; nothing when
// the round ran as it should. The toolkit object and the window are borrowed for the call;
// the window's seats may keep the controls until the caller frees the window.
std::vector<std::string> RunSoakRound(IQXVGui* gui, SoakWindow& window);

// The counts of live objects a finished round must leave as it found them.
struct SoakLiveCounts
{
    int32_t controls;
    int32_t widgets;
    int32_t seats;
    int32_t popuppers;
};
SoakLiveCounts ReadSoakLiveCounts();
// "controls 5 -> 7, seats 3 -> 4" for each count that differs; "" when none does.
std::string DescribeSoakCountChanges(const SoakLiveCounts& before, const SoakLiveCounts& after);
