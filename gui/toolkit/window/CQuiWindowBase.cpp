#include "QUI/CQuiWindowBase.h"

#include "QUI/IQXVGui.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPTransparence.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"

// Emits the interface's virtual table here, in the toolkit library that exports it.
IQuiWindowEvent::~IQuiWindowEvent() = default;

namespace {

IQuiWindow* MakeWindowObject(IQXVGuiPlugin* plugin)
{
    IQXVGui* gui = GetToolkitObject();
    IQuiWindow* window = gui != nullptr ? gui->CreateWindowObject(plugin) : nullptr;
    if (window != nullptr)
        window->GetTransparence()->SetObject(nullptr, 0, 0);
    return window;
}

} // namespace

CQuiWindowBase::CQuiWindowBase() : m_window(MakeWindowObject(nullptr)) {}

CQuiWindowBase::CQuiWindowBase(IQXVGuiPlugin* plugin) : m_window(MakeWindowObject(plugin)) {}

CQuiWindowBase::CQuiWindowBase(IQuiControl*, IQuiControl*, IQXVGuiPlugin* plugin)
    : m_window(MakeWindowObject(plugin))
{
}

// A copy takes a reference of its own: every destructor releases one.
CQuiWindowBase::CQuiWindowBase(const CQuiWindowBase& other) : IQuiWindowEvent(other), m_window(other.m_window)
{
    if (m_window != nullptr)
        m_window->AddRef();
}

// The base leaves the event list of a window it no longer holds, as its destructor would:
// that window may live on and would call this object after it is freed. Like a copy, it is
// no event object of the window it takes; a window it keeps keeps it listed.
CQuiWindowBase& CQuiWindowBase::operator=(const CQuiWindowBase& other)
{
    IQuiWindow* old = m_window;
    if (old == other.m_window)
        return *this;
    m_window = other.m_window;
    if (m_window != nullptr)
        m_window->AddRef();
    if (old != nullptr) {
        old->RemoveWindowEvent(this);
        old->Release();
    }
    return *this;
}

// Leaves the event list first: the window object may outlive this base (another copy, or
// its native window until it closes) and would call a freed object.
CQuiWindowBase::~CQuiWindowBase()
{
    if (m_window == nullptr)
        return;
    m_window->RemoveWindowEvent(this);
    m_window->Release();
}

void CQuiWindowBase::OnLoadFromConfig(ICOPlatform*) {}
void CQuiWindowBase::PrepareCreateWindow(ICOPlatform*, void**) {}
void CQuiWindowBase::OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) {}
void CQuiWindowBase::OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&) {}
void CQuiWindowBase::OnWindowActivate(IGPWindow*) {}
void CQuiWindowBase::OnWindowInactivate(IGPWindow*) {}
bool CQuiWindowBase::OnWindowLeave()
{
    return false;
}
void CQuiWindowBase::OnBeforeSizeChange(const CGPRect&, const CGPRect&) {}
void CQuiWindowBase::OnAfterSizeChange(const CGPRect&, const CGPRect&, bool) {}
void CQuiWindowBase::OnBeforeDestroy() {}
void CQuiWindowBase::OnAfterDestroy() {}
void CQuiWindowBase::OnWillClose(IGPWindow*, uint32_t) {}
void CQuiWindowBase::OnClose() {}
void CQuiWindowBase::OnRunning() {}

int32_t CQuiWindowBase::Show(IGPWindow* parent, void* userData, bool activate)
{
    if (m_window == nullptr)
        return -1;
    m_window->SetDoModal(false);
    m_window->SetShowFlag(activate);
    return m_window->Show(parent, userData);
}

int32_t CQuiWindowBase::Popup(IGPWindow* parent, void* userData)
{
    if (m_window == nullptr)
        return -1;
    m_window->SetDoModal(true);
    m_window->SetShowFlag(true);
    return m_window->Show(parent, userData);
}

void CQuiWindowBase::Close()
{
    if (m_window != nullptr)
        m_window->Close(0);
}

void CQuiWindowBase::CenterWindow()
{
    auto* window = dynamic_cast<CQuiWindowImpl*>(m_window);
    CQuiPopupSash* sash = window != nullptr ? window->GetActivity()->GetMainSash() : nullptr;
    if (sash != nullptr)
        sash->SetAlignment(7, true);
}

IGPWindow* CQuiWindowBase::GetGPWindow()
{
    return m_window != nullptr ? m_window->GetGPWindow() : nullptr;
}

int32_t CQuiWindowBase::GetID()
{
    return m_window != nullptr ? m_window->GetID() : 0;
}

void CQuiWindowBase::SetID(int32_t id)
{
    if (m_window != nullptr)
        m_window->SetID(id);
}

IGPPopupper* CQuiWindowBase::GetPopupper()
{
    return m_window != nullptr ? m_window->GetPopupper() : nullptr;
}

IQuiControl* CQuiWindowBase::GetTopControl()
{
    return m_window != nullptr ? m_window->GetTopControl() : nullptr;
}

CGPTransparence* CQuiWindowBase::GetTransparence()
{
    return m_window != nullptr ? m_window->GetTransparence() : nullptr;
}

IQuiWindow* CQuiWindowBase::GetQuiWindow()
{
    return m_window;
}

IQXVGui* CQuiWindowBase::GetQXVGui()
{
    return GetToolkitObject();
}

IQuiControl* CQuiWindowBase::GetBodyControl()
{
    return nullptr;
}

IQuiControl* CQuiWindowBase::GetCaptionControl()
{
    return nullptr;
}

void CQuiWindowBase::SetBodyControl(IQuiControl*) {}

void CQuiWindowBase::SetCaptionControl(IQuiControl*) {}
