/*
 * Keeps a native window of the platform's addin service in step with a widget: drawing moves it to
 * the seat's rectangle, measuring reads its size, and a display change can hide it. Drawing and
 * measuring may make the window through EnsureWindow. Hold changes the handle together with its
 * destroy notice; only the notice itself clears the handle directly. The service is fetched anew
 * for each operation and may be null.
 */
#include "gui/widgets/addin/CLQAddin.h"

#include "CO/ICOPlatform.h"
#include "GP/IGPAddinWindow.h"
#include "common/graphics/CGPRect.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/seats/IGPWidgetSeatBase.h"

namespace {

inline constexpr uint32_t kStateDisplay = 8;

IGPAddinWindow* AddinService()
{
    ICOPlatform* platform = GetPlatform();
    return platform != nullptr ? platform->GetAddinWindow() : nullptr;
}

} // namespace

CLQAddin::CLQAddin(bool makeOnFirstUse) : IGPWidgetImpl(1), m_makeOnFirstUse(makeOnFirstUse ? 1 : 0) {}

CLQAddin::~CLQAddin()
{
    // The widget took the window it made from nobody: left alone it would stay on screen,
    // parented to the window.
    SetWindow(nullptr);
    m_parameter = nullptr;
}

void CLQAddin::SetWindow(void* window)
{
    IGPAddinWindow* service = AddinService();
    // Handing the widget's own made window back in skips this branch. The Hold below then clears
    // m_madeHere, so from there on the window is the caller's to destroy.
    if (m_madeHere != 0 && m_window != nullptr && m_window != window) {
        void* made = m_window;
        // Forgotten before it goes, so that its destruction raises no notice here.
        Hold(service, nullptr, 0);
        if (service != nullptr)
            service->DestroyWindow(made);
    }
    Hold(service, window, 0);
}

void CLQAddin::ReplaceWindow(void* window)
{
    // Hiding comes before SetWindow, which forgets the old handle and may destroy it.
    if (m_window != nullptr && m_window != window) {
        if (IGPAddinWindow* service = AddinService())
            service->Hide(m_window);
    }
    SetWindow(window);
}

void CLQAddin::Hold(IGPAddinWindow* service, void* window, uint8_t madeHere)
{
    // For an unchanged handle the notice stays registered and only the ownership byte changes.
    if (window != m_window && service != nullptr) {
        if (m_window != nullptr)
            service->SetDestroyNotice(m_window, nullptr, this);
        if (window != nullptr)
            service->SetDestroyNotice(window, &CLQAddin::OnWindowDestroyed, this);
    }
    m_window = window;
    m_madeHere = madeHere;
}

void CLQAddin::OnWindowDestroyed(void* context, void* window)
{
    auto* addin = static_cast<CLQAddin*>(context);
    // A notice for another handle must not drop the current window.
    if (addin->m_window == window) {
        addin->m_window = nullptr;
        addin->m_madeHere = 0;
    }
}

void* CLQAddin::EnsureWindow(IGPAddinWindow* service)
{
    // The service must not be null here. When creation fails nothing is held, so the next draw or
    // measure tries again.
    if (m_window == nullptr && m_makeOnFirstUse != 0)
        if (void* made = service->CreateWindow(m_parameter))
            Hold(service, made, 1);
    return m_window;
}

bool CLQAddin::Draw(IGPSurface*, WidgetDrawContext* context)
{
    IGPAddinWindow* service = AddinService();
    // Placing shows the window: one the state hid stays hidden while the widget is drawn.
    if (service == nullptr || context == nullptr || m_stateHidden != 0)
        return true;
    // Works on a copy: a seat at (10, 20) with origin (100, 50) puts the window at (110, 70).
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    void* window = EnsureWindow(service);
    if (window == nullptr)
        return true;
    IGPWindow* owner = context->windowContext != nullptr ? context->windowContext->gpWindow : nullptr;
    if (owner != nullptr)
        service->SetParent(window, owner);
    service->MoveTo(window, owner, &rect);
    return true;
}

void CLQAddin::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    // Measuring can make the window before the first draw, even while the state hides it.
    IGPAddinWindow* service = AddinService();
    CGPRect rect;
    if (service != nullptr)
        service->GetRect(EnsureWindow(service), &rect);
    if (width != nullptr)
        *width = rect.Width();
    if (height != nullptr)
        *height = rect.Height();
}

void CLQAddin::OnStateChanged(uint32_t code, uint32_t, uint32_t newValue)
{
    if (code != kStateDisplay)
        return;
    // Recorded even without a window, so that Draw does not place one later while hidden. Turning
    // display back on shows nothing here; the next Draw does.
    m_stateHidden = newValue == kDisplayHidden ? 1 : 0;
    if (m_stateHidden == 0 || m_window == nullptr)
        return;
    if (IGPAddinWindow* service = AddinService())
        service->Hide(m_window);
}
