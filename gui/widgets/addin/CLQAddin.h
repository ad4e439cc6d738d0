#pragma once

#include <cstdint>

#include "gui/widgets/core/IGPWidgetImpl.h"

class IGPAddinWindow;

// Places a native addin window of the platform (ICOPlatform::GetAddinWindow) at the
// widget's rectangle, so that a foreign native control lives inside the widget tree. The
// window is either handed in (SetWindow: it stays the caller's) or made on first use with
// the creation parameter (then the widget destroys it with itself). Whoever destroys the
// window, the widget hears of it from the platform and forgets it. Without an addin
// service nothing is made or placed. User-interface thread only.
class CLQAddin final : public IGPWidgetImpl
{
public:
    // makeOnFirstUse: drawing or measuring makes the window when there is none. Made with
    // one reference, the caller's.
    explicit CLQAddin(bool makeOnFirstUse);

    // window: an addin window handle, not owned. A window the widget made itself is
    // destroyed first, since nobody else knows it. The widget watches the window it holds
    // for its destruction and stops watching when it lets it go.
    void SetWindow(void* window);
    // SetWindow after hiding the window shown before, so that a window handed in goes back
    // to its caller hidden rather than standing over a place the widget no longer shows.
    void ReplaceWindow(void* window);
    void* GetWindow() const { return m_window; }
    // The procedure handed to CreateWindow; not owned.
    void SetCreationParameter(void* parameter) { m_parameter = parameter; }
    void* GetCreationParameter() const { return m_parameter; }
    void SetMakeOnFirstUse(bool make) { m_makeOnFirstUse = make ? 1 : 0; }
    bool GetMakeOnFirstUse() const { return m_makeOnFirstUse != 0; }

    // IGPWidgetImpl
    // Places the window at the seat rectangle moved by the origin, in the context's
    // platform window when there is one, unless the state hid it; always true.
    bool Draw(IGPSurface* surface, WidgetDrawContext* context) override;
    // The width and height of the window's rectangle.
    void MeasureSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // Display (code 8) turning to 2 hides the window until display turns to another value.
    void OnStateChanged(uint32_t code, uint32_t oldValue, uint32_t newValue) override;

private:
    ~CLQAddin() override;

    // The window, made when the byte asks for it and there is none; null without one.
    void* EnsureWindow(IGPAddinWindow* service);
    // Takes the window and watches it; null forgets the window held.
    void Hold(IGPAddinWindow* service, void* window, uint8_t madeHere);
    // The platform's notice that the window is gone: its handle is stale from here on.
    static void OnWindowDestroyed(void* context, void* window);

    uint8_t m_makeOnFirstUse;
    uint8_t m_madeHere = 0;      // 1 when m_window was made by EnsureWindow
    uint8_t m_stateHidden = 0;   // 1 while the state's display says not displayed
    void* m_parameter = nullptr; // not owned
    void* m_window = nullptr;    // owned only when m_madeHere
};
