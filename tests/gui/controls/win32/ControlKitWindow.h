#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "QUI/CQuiWindowBase.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/box/CLKLayoutBox.h"

class CQuiWindowImpl;

// The Windows half of the control test kit: an application window on the GDI back end
// whose main sash holds a row of the controls under test, each at a fixed width and the
// full height. The tests post mouse and key messages to its native window, run the real
// message loop, read its pixels back and save them as a PNG named after the test.
class ControlKitWindow final : public CQuiWindowBase
{
public:
    // A popup window of the place.
    explicit ControlKitWindow(RECT place);
    ~ControlKitWindow() override;

    // Appends the control's widget to the row, width pixels wide.
    void Add(IQuiControl* control, int32_t width);
    HWND Handle();
    CQuiWindowImpl* Impl();

    // Posts a left click at the client point, and a key press of the virtual key.
    void ClickAt(int32_t x, int32_t y);
    void PressKey(WPARAM key);
    // Redraws the window now and reads its client area back.
    std::vector<uint32_t> Capture();
    // Shows the window modally, captures it once it has settled (see RunStepsWhenSettled) and
    // closes it; answers the modal result (0 when the capture's close ended it).
    int32_t ShowAndCapture(std::vector<uint32_t>* shown);

    // The window keeps its place when it is made and whenever it rearranges.
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override;
    void OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam& record) override;

private:
    RECT m_place;
    RefPtr<CLKLayoutBox> m_row;
};

// The platform of the process, real windows and their classes; once.
void UseKitPlatform();

// Posts a left-button drag to the window: a press at from, moves in steps of at most 10
// pixels with the button down, and the release at to.
void PostKitDrag(HWND window, POINT from, POINT to);
