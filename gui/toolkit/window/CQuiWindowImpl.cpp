#include "gui/toolkit/window/CQuiWindowImpl.h"

#include <cctype>
#include <new>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPWindow.h"
#include "GP/IGPWindowObject.h"
#include "GP/QuiCreateParam.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiConfiger.h"
#include "QUI/IQuiWindowEvent.h"
#include "common/graphics/CGPRect.h"
#include "common/text/LQText.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/focus/CLQPopupSash.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/layouts/splitter/CLKLayoutSplitter.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/popuppers/CQuiWindowPopupper.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/toolkit/registry/CQuiConfiger.h"
#include "gui/toolkit/window/WindowTables.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/ArrangeRunObjects.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/registry/CGPOverlayManager.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

// note [window object]
// The window object owns one activity (the widget tree) and the native windows it asks the
// platform for; it hears the platform through its IGPWindowNotifier part and forwards
// to the activity, tells its event objects about the life cycle, and turns clicks on
// widgets with command ids into window commands through its IQuiControlEvent part, which
// the activity asks with priority 2.
//
// Life of a native window: Show makes one (PrepareCreateWindow, then the platform's
// OnBeforeCreate / OnAfterCreate inside IGPWindow::Create) and binds it for every use.
// From Create until OnClosed the native window holds one reference to this object, so
// that OnClosed, which the platform sends after OnAfterDestroy (where an event object may
// release the last outside reference), still reaches a live object. Close (and the end of
// a modal Show) forgets the window for every use at once, but keeps it to hand back with
// ICOPlatform::ReleaseNativeWindow in OnClosed, the platform's last call on its owner;
// the reference it held goes last.
//
// Walks over the event objects: the window holds a reference to itself for the walk and
// every notifier callback, and an entry removed during a walk is only marked, its node
// freed once no walk runs. An event object may therefore remove itself or any other,
// add new ones (not told in the walk under way), or release the window.
//
// Commands by widget id (click events):
//
//   1, 2, 15   Close with the id as code
//   11         Minimize; "disable_mouse_state" true in the event data
//   12         Restore
//   13 / 14    the main sash's seat maximised / restored on both axes
//   19         ToggleRunning
//
// A phony window answers every id true and does nothing.

namespace {

constexpr const char* kPopupperName = "popuper@" GP_WINDOW_QUERY_DOMAIN;
constexpr const char* kPluginNameName = "plugin_name@" GP_WINDOW_QUERY_DOMAIN;
constexpr const char* kWindowNameName = "window_name@" GP_WINDOW_QUERY_DOMAIN;
constexpr const char* kDomName = "dom@" GP_WINDOW_QUERY_DOMAIN;
constexpr const char* kRunningSplitterName = "splitter_running@" QUI_TABLE_DOMAIN;
constexpr int8_t kWindowCommandPriority = 2;
constexpr uint8_t kBothAxes = 7;
constexpr int kHitClient = 1;
constexpr uint32_t kAccessKeyModifier = 0x10; // Alt

bool NameIs(const char* name, const char* expected)
{
    return name != nullptr && StrEqualNoCase(name, expected);
}

} // namespace

// Counts a walk over the event objects; removed entries are freed when the last walk ends.
class CQuiWindowImpl::EventWalk
{
public:
    explicit EventWalk(CQuiWindowImpl* window) : m_window(window) { ++m_window->m_walkDepth; }
    ~EventWalk()
    {
        if (--m_window->m_walkDepth == 0 && m_window->m_eventsRemoved)
            m_window->PurgeRemovedEvents();
    }
    EventWalk(const EventWalk&) = delete;
    EventWalk& operator=(const EventWalk&) = delete;

private:
    CQuiWindowImpl* m_window;
};

template <typename Function> void CQuiWindowImpl::ForEachEvent(Function function)
{
    if (m_phony)
        return;
    RefPtr<CQuiWindowImpl> protector(this); // released after the walk's count
    EventWalk walk(this);
    for (EventNode* node = m_events; node != nullptr; node = node->next) {
        if (node->event != nullptr)
            function(node->event);
    }
}

// Input for the activity: false for a phony window; the window lives through the call.
template <typename Function> bool CQuiWindowImpl::ToActivity(Function function)
{
    if (m_phony)
        return false;
    RefPtr<CQuiWindowImpl> protector(this);
    return function(m_activity.Get());
}

CQuiWindowImpl::CQuiWindowImpl(bool phony, IQXVGuiPlugin* plugin) : m_phony(phony), m_plugin(plugin)
{
    CControlKindRegistry* registry = GetControlKindRegistry();
    IQuiConfiger* configer = registry != nullptr ? registry->FindConfiger(kQuiWindowTable) : nullptr;
    m_configer = RefPtr<IQuiConfiger>(configer);
    m_activity = RefPtr<CQuiActivity>::Adopt(new CQuiActivity(this, nullptr));
    m_activity->AddEventHandler(this, 0, kWindowCommandPriority, false);
}

CQuiWindowImpl::~CQuiWindowImpl()
{
    if (m_popupper) {
        m_popupper->Detach();
        m_popupper = nullptr;
    }
    m_activity->RemoveEventHandler(this);
    m_activity = nullptr;
    while (m_events != nullptr) {
        EventNode* next = m_events->next;
        delete m_events;
        m_events = next;
    }
    m_dom = nullptr;
    m_attachments.Clear();
    m_configer = nullptr;
    m_transparence.SetObject(nullptr, 0, 0);
}

ICOPlatform* CQuiWindowImpl::Platform() const
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr ? gui->GetPlatform() : nullptr;
}

// IQXVObject

int CQuiWindowImpl::Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*, uintptr_t)
{
    return CallMethod(name, arguments, result, 0);
}

bool CQuiWindowImpl::IsKindOf(const char* kind)
{
    return NameIs(kind, kGPWindowSizeableKind) && m_arrange.IsSizeable();
}

const char* CQuiWindowImpl::PluginName() const
{
    const char* name = m_plugin != nullptr ? m_plugin->GetPluginName() : nullptr;
    return name != nullptr ? name : "";
}

void CQuiWindowImpl::SetName(const char* name)
{
    m_base.SetBaseName(name);
    CGPOverlayManager::NoteLocationChange();
}

IQXVObject* CQuiWindowImpl::GetAttachment(const char* name)
{
    if (name == nullptr)
        return nullptr;
    if (StrEqualNoCase(name, kPopupperName))
        return m_popupper.Get(); // not made here
    if (StrEqualNoCase(name, kPluginNameName) || StrEqualNoCase(name, kWindowNameName)) {
        const bool plugin = StrEqualNoCase(name, kPluginNameName);
        RefPtr<CLQValue>& value = plugin ? m_pluginNameValue : m_windowNameValue;
        const char* text = plugin ? PluginName() : GetName();
        if (!value)
            value = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(text, CLQValue::Flag::Clear));
        else
            value->SetString(text);
        return value.Get();
    }
    if (StrEqualNoCase(name, kDomName))
        return m_dom.Get();
    return m_attachments.Get(name);
}

void CQuiWindowImpl::SetAttachment(const char* name, IQXVObject* object)
{
    if (name != nullptr && StrEqualNoCase(name, kDomName))
        m_dom = object; // takes the new reference before the old one goes
    else
        m_attachments.Set(name, object);
}

// IGPWindowObject

const char* CQuiWindowImpl::QueryText(const char* name)
{
    if (NameIs(name, kPluginNameName))
        return PluginName();
    if (NameIs(name, kWindowNameName))
        return GetName();
    return nullptr;
}

IGPPopupper* CQuiWindowImpl::QueryPopupper(const char* name)
{
    // Only one made already: the window's own popupper comes with its popups.
    return NameIs(name, kPopupperName) ? m_popupper.Get() : nullptr;
}

IGPPopupper* CQuiWindowImpl::GetPopupper()
{
    if (!m_popupper)
        m_popupper = RefPtr<CQuiWindowPopupper>::Adopt(new (std::nothrow) CQuiWindowPopupper(this));
    return m_popupper.Get();
}

// IQuiBase: the window's own identity, the rest from the activity.

void CQuiWindowImpl::AddEventHandler(IQuiControlEvent* handler, uintptr_t context, int8_t priority,
                                     bool always)
{
    m_activity->AddEventHandler(handler, context, priority, always);
}

void CQuiWindowImpl::RemoveEventHandler(IQuiControlEvent* handler)
{
    m_activity->RemoveEventHandler(handler);
}

void CQuiWindowImpl::RaiseEvent(IBDPropBag* parameters)
{
    m_activity->RaiseEvent(parameters);
}

IQXVGui* CQuiWindowImpl::GetGui()
{
    return GetToolkitObject();
}

int32_t CQuiWindowImpl::GetID()
{
    return m_activity->GetID();
}

void CQuiWindowImpl::SetID(int32_t id)
{
    m_activity->SetID(id);
}

IQXVObject* CQuiWindowImpl::FindWidgetAt(const CGPPoint* point, uintptr_t a, uintptr_t b)
{
    return m_activity->FindWidgetAt(point, a, b);
}

IQuiControl* CQuiWindowImpl::FindControlAt(const CGPPoint* point, uintptr_t word)
{
    return m_activity->FindControlAt(point, word);
}

IQuiControl* CQuiWindowImpl::FindControlByPath(const char* path, bool numeric)
{
    return m_activity->FindControlByPath(path, numeric);
}

IQuiControl* CQuiWindowImpl::FindControl(const char* name, const char* path, bool includeSelf)
{
    return m_activity->FindControl(name, path, includeSelf);
}

IQuiControl* CQuiWindowImpl::FindControlById(int32_t id, uint32_t flag)
{
    return m_activity->FindControlById(id, flag);
}

bool CQuiWindowImpl::TestWidget(uint32_t value)
{
    return m_activity->TestWidget(value);
}

IQuiControl* CQuiWindowImpl::GetParent()
{
    return m_activity->GetParent();
}

IQXVObject* CQuiWindowImpl::GetWindow()
{
    return m_activity->GetWindow();
}

// IQuiContent

IQuiPopupSash* CQuiWindowImpl::CreateSash(bool show)
{
    return m_activity->CreateSash(show);
}

void CQuiWindowImpl::RemoveSash(IQuiPopupSash* sash)
{
    m_activity->RemoveSash(sash);
}

IQuiControl* CQuiWindowImpl::GetMinimizeBar()
{
    return m_activity->GetMinimizeBar();
}

void CQuiWindowImpl::SetMinimizeBar(IQuiControl* bar)
{
    m_activity->SetMinimizeBar(bar);
}

IQuiPopupSash* CQuiWindowImpl::FindSash(IQuiControl* icon)
{
    return m_activity->FindSash(icon);
}

void CQuiWindowImpl::Close(uint32_t code)
{
    RefPtr<CQuiWindowImpl> protector(this);
    IGPWindow* window = m_nativeWindow;
    ForEachEvent([window, code](IQuiWindowEvent* event) { event->OnWillClose(window, code); });
    // An event object may have closed the window already.
    if (m_nativeWindow == nullptr || m_nativeWindow != window)
        return;
    m_closeCode = code;
    m_activity->Finish();
    m_nativeWindow = nullptr;
    window->Close(); // still held in m_madeWindows until OnClosed
}

bool CQuiWindowImpl::IsActive()
{
    return m_activity->IsActive();
}

IGPWidgetSeat* CQuiWindowImpl::SetActive(bool active)
{
    return m_activity->SetActive(active);
}

void CQuiWindowImpl::AddKeyHandler(const char* keys, IQuiControl* control)
{
    m_activity->AddKeyHandler(keys, control);
}

void CQuiWindowImpl::RemoveKeyHandler(const char* keys, IQuiControl* control)
{
    m_activity->RemoveKeyHandler(keys, control);
}

void CQuiWindowImpl::AddNamedKeyHandler(const char* names, IQuiControl* control)
{
    m_activity->AddNamedKeyHandler(names, control);
}

void CQuiWindowImpl::RemoveNamedKeyHandler(const char* names, IQuiControl* control)
{
    m_activity->RemoveNamedKeyHandler(names, control);
}

IQuiControl* CQuiWindowImpl::GetTopControl()
{
    return m_activity->GetTopControl();
}

bool CQuiWindowImpl::SetFrameControl(IQuiControl* frame, IQuiControl* container)
{
    return m_activity->SetFrameControl(frame, container);
}

IGPResource* CQuiWindowImpl::GetResource()
{
    return m_activity->GetResource();
}

IQuiControl* CQuiWindowImpl::CreateControl(const char* kind, const char* name, IBDValueList* arguments)
{
    return m_activity->CreateControl(kind, name, arguments);
}

void CQuiWindowImpl::BeginUpdate()
{
    if (!m_phony)
        m_activity->BeginUpdate();
}

void CQuiWindowImpl::EndUpdate()
{
    if (!m_phony)
        m_activity->EndUpdate();
}

void CQuiWindowImpl::AddTimer(uint16_t timerId, uint32_t interval, IQXVObject* target)
{
    m_activity->AddTimer(timerId, interval, target);
}

void CQuiWindowImpl::RemoveTimer(uint16_t timerId, IQXVObject* target)
{
    m_activity->RemoveTimer(timerId, target);
}

// IQuiWindow

void CQuiWindowImpl::AddWindowEvent(IQuiWindowEvent* event)
{
    if (event == nullptr)
        return;
    auto* node = new (std::nothrow) EventNode{event, m_events};
    if (node != nullptr)
        m_events = node;
}

void CQuiWindowImpl::RemoveWindowEvent(IQuiWindowEvent* event)
{
    if (event == nullptr)
        return;
    for (EventNode** link = &m_events; *link != nullptr; link = &(*link)->next) {
        EventNode* node = *link;
        if (node->event != event)
            continue;
        if (m_walkDepth > 0) {
            node->event = nullptr; // a walk may stand on this node: freed when it ends
            m_eventsRemoved = true;
        } else {
            *link = node->next;
            delete node;
        }
        return;
    }
}

void CQuiWindowImpl::PurgeRemovedEvents()
{
    m_eventsRemoved = false;
    for (EventNode** link = &m_events; *link != nullptr;) {
        EventNode* node = *link;
        if (node->event == nullptr) {
            *link = node->next;
            delete node;
        } else {
            link = &node->next;
        }
    }
}

void CQuiWindowImpl::Minimize()
{
    if (m_nativeWindow != nullptr)
        m_nativeWindow->Minimize();
}

void CQuiWindowImpl::Restore()
{
    if (m_nativeWindow != nullptr)
        m_nativeWindow->Restore();
}

void CQuiWindowImpl::ToggleRunning()
{
    CQuiPopupSash* sash = m_activity->GetMainSash();
    IGPWidgetImpl* found =
        sash != nullptr ? sash->GetSashWidget()->FindByName(kRunningSplitterName, nullptr) : nullptr;
    if (auto* splitter = dynamic_cast<CLKLayoutSplitter*>(found)) {
        splitter->TogglePane(0); // flag 0 is the second side
        return;
    }
    ForEachEvent([](IQuiWindowEvent* event) { event->OnRunning(); });
}

void CQuiWindowImpl::SetWindowText(const char* text)
{
    m_title = text != nullptr ? text : "";
    if (m_nativeWindow != nullptr)
        m_nativeWindow->SetTitle(m_title.c_str());
}

void CQuiWindowImpl::SetWindowIcon(const char* path)
{
    m_icon = path != nullptr ? path : "";
    if (m_nativeWindow != nullptr)
        m_nativeWindow->SetIconFile(m_icon.c_str());
}

void CQuiWindowImpl::GetContentRect(CGPRect* rect)
{
    if (rect == nullptr)
        return;
    if (IGPWidgetSeatImpl* seat = m_activity->GetForeLayout()->GetSeat(false))
        seat->GetOwnRect(rect);
}

void CQuiWindowImpl::MeasureFore(int32_t* width, int32_t* height)
{
    CLKLayoutFore* fore = m_activity->GetForeLayout();
    fore->DropSizeCache(false);
    // Measured as an arrangement measures, with a style-sheet stack: the sizes cached now
    // serve the arrangement that follows, so text under a style sheet must be measured in
    // the sheet's font, not the plain one.
    ArrangeRunObjects run;
    ArrangeContext context;
    run.Bind(&context);
    context.windowContext = fore->GetWindowContext();
    context.gpWindow = context.windowContext != nullptr ? context.windowContext->gpWindow : nullptr;
    context.surface = fore->GetSurface();
    fore->MeasureSize(&context, width, height);
}

IGPWindow* CQuiWindowImpl::MakeNativeWindow(IGPWindow* parent, void* userData)
{
    if (m_phony)
        return nullptr;
    ICOPlatform* platform = Platform();
    // Before the record takes the user data, so that a handler's change reaches it.
    ForEachEvent(
        [platform, &userData](IQuiWindowEvent* event) { event->PrepareCreateWindow(platform, &userData); });
    IGPWindow* window =
        platform != nullptr
            ? platform->CreateNativeWindow(static_cast<IGPWindowNotifier*>(this), &m_transparence)
            : nullptr;
    if (window == nullptr)
        return nullptr;
    tagQuiCreateParam record;
    record.userData = userData;
    record.kind = m_kind;
    record.title = m_title.empty() ? nullptr : m_title.c_str();
    record.icon = m_icon.empty() ? nullptr : m_icon.c_str();
    record.activates = m_showFlag ? 1 : 0;
    record.topmost = 0;
    record.canOwnWindows = 1;
    record.parent = nullptr;
    m_activity->GetRoot()->SetGPWindow(window);
    m_nativeWindow = window;
    m_madeWindows.push_back(window);
    AddRef(); // the native window's reference, released in OnClosed
    if (!window->Create(&record, parent)) {
        m_activity->Finish();
        if (m_nativeWindow == window)
            m_nativeWindow = nullptr;
        HandBackNativeWindow();
        return nullptr;
    }
    return window;
}

void CQuiWindowImpl::HandBackNativeWindow()
{
    if (m_madeWindows.empty())
        return;
    IGPWindow* window = m_madeWindows.front();
    m_madeWindows.erase(m_madeWindows.begin());
    if (ICOPlatform* platform = Platform())
        platform->ReleaseNativeWindow(window);
    Release(); // may delete this object: the last thing done here
}

int32_t CQuiWindowImpl::Show(IGPWindow* parent, void* userData)
{
    if (m_phony)
        return 0;
    RefPtr<CQuiWindowImpl> protector(this);
    if (m_modal) {
        IGPWindow* window = MakeNativeWindow(parent, userData);
        if (window == nullptr)
            return -1;
        m_closeCode = 0;
        const int result = window->ShowModal();
        // The platform answers no close code: the code of the Close that ended the level
        // is the modal result.
        m_activity->Finish();
        if (m_nativeWindow == window)
            m_nativeWindow = nullptr;
        return m_closeCode != 0 ? static_cast<int32_t>(m_closeCode) : result;
    }
    if (m_nativeWindow != nullptr)
        return 0;
    IGPWindow* window = MakeNativeWindow(parent, userData);
    if (window == nullptr)
        return -1;
    return window->Show(1);
}

void CQuiWindowImpl::SetAccessKey(const char* key, IQuiControl* control)
{
    if (key != nullptr)
        m_accessKeys.File(key, WidgetFromControl(control));
}

void CQuiWindowImpl::SetControlClass(const char* className, IQuiControl* control)
{
    if (className != nullptr)
        m_controlClasses.File(className, WidgetFromControl(control));
}

bool CQuiWindowImpl::HasMethod(const char* name)
{
    IQuiConfiger* configer = Configer();
    return configer != nullptr && name != nullptr && configer->HasMethod(name);
}

IQuiConfiger* CQuiWindowImpl::Configer()
{
    if (m_configer) {
        if (m_configer->IsMethodTableEmpty())
            RegisterWindowMethods(m_configer.Get());
        if (m_configer->IsPropertyTableEmpty())
            RegisterWindowProperties(m_configer.Get());
    }
    return m_configer.Get();
}

int CQuiWindowImpl::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    IQuiConfiger* configer = Configer();
    if (configer == nullptr || name == nullptr)
        return kCallNoProperty;
    RefPtr<CQuiWindowImpl> protector(this);
    return configer->SetProperty(name, WindowAsHandlerControl(this), value, extra);
}

int CQuiWindowImpl::CallMethod(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    IQuiConfiger* configer = Configer();
    if (configer == nullptr || name == nullptr)
        return kCallNoMethod;
    RefPtr<CQuiWindowImpl> protector(this);
    return configer->CallMethod(name, WindowAsHandlerControl(this), arguments, result, extra);
}

// IGPWindowNotifier

void CQuiWindowImpl::OnRearrange(IGPWindow* window, const CGPRect& monitor, tagQuiCreateParam& record)
{
    if (m_phony)
        return;
    RefPtr<CQuiWindowImpl> protector(this);
    int32_t width = 0;
    int32_t height = 0;
    MeasureFore(&width, &height);
    m_arrange.ComputeWindowRect(&monitor, width, height, &record);
    const CGPRect rect(record.left, record.top, record.left + record.width, record.top + record.height);
    ForEachEvent([&](IQuiWindowEvent* event) { event->OnWindowRearrange(window, rect, record); });
    m_arrange.ApplyArrangeMargins(&record);
}

void CQuiWindowImpl::OnPaint(IGPWindow* window, uintptr_t, const CGPRect&, const CGPRect& area)
{
    if (m_phony || window == nullptr)
        return;
    RefPtr<CQuiWindowImpl> protector(this);
    // The monitor rectangle is not the window's: the client area is both the window and
    // the arrange rectangle.
    m_activity->OnPaint(window, window->GetSurface(), &area, &area);
}

bool CQuiWindowImpl::OnClickOutside(IGPWindow* window, const CGPPoint& point, int button)
{
    return ToActivity([&](CQuiActivity* activity) {
        return activity->OnClickOutside(window, &point, static_cast<uint8_t>(button));
    });
}

bool CQuiWindowImpl::OnMouseDown(IGPWindow* window, const CGPPoint& point, int button)
{
    return ToActivity([&](CQuiActivity* activity) {
        return activity->OnMouseDown(window, &point, static_cast<uint8_t>(button));
    });
}

bool CQuiWindowImpl::OnMouseUp(IGPWindow* window, const CGPPoint& point, int button)
{
    return ToActivity([&](CQuiActivity* activity) {
        return activity->OnMouseUp(window, &point, static_cast<uint8_t>(button));
    });
}

bool CQuiWindowImpl::OnMouseDoubleClick(IGPWindow* window, const CGPPoint& point, int button)
{
    return ToActivity([&](CQuiActivity* activity) {
        return activity->OnMouseDoubleClick(window, &point, static_cast<uint8_t>(button));
    });
}

bool CQuiWindowImpl::OnMouseEnter(IGPWindow* window, const CGPPoint& point)
{
    return ToActivity([&](CQuiActivity* activity) { return activity->OnMouseEnter(window, &point); });
}

bool CQuiWindowImpl::OnMouseMove(IGPWindow* window, const CGPPoint& point)
{
    return ToActivity([&](CQuiActivity* activity) { return activity->OnMouseMove(window, &point); });
}

bool CQuiWindowImpl::OnMouseLeave(IGPWindow* window, const CGPPoint& point)
{
    return ToActivity([&](CQuiActivity* activity) { return activity->OnMouseLeave(window, &point); });
}

bool CQuiWindowImpl::OnMouseWheel(IGPWindow* window, const CGPPoint& point, int delta)
{
    // The platform hands the wheel's point on in screen coordinates; the widgets hit-test
    // in the client area's.
    CGPPoint origin(0, 0);
    if (window != nullptr)
        window->ClientToScreenPoint(&origin);
    const CGPPoint client(point.x - origin.x, point.y - origin.y);
    return ToActivity([&](CQuiActivity* activity) { return activity->OnMouseWheel(window, &client, delta); });
}

bool CQuiWindowImpl::OnDragDrop(IGPWindow* window, const CGPPoint& point, GPDragRecord* record)
{
    return ToActivity([&](CQuiActivity* activity) { return activity->OnDragDrop(window, &point, record); });
}

// Alt and a character are offered first to the widgets filed under the character as an
// access key, written in either case; a key none takes goes on to the activity.
bool CQuiWindowImpl::OnKey(IGPWindow* window, uint32_t code, uint32_t modifiers, int state)
{
    return ToActivity([&](CQuiActivity* activity) {
        const auto keyState = static_cast<uint32_t>(state);
        return OfferAccessKey(activity, window, code, modifiers, keyState) ||
               activity->OnKey(window, code, modifiers, keyState);
    });
}

bool CQuiWindowImpl::OfferAccessKey(CQuiActivity* activity, IGPWindow* window, uint32_t code,
                                    uint32_t modifiers, uint32_t state)
{
    if ((modifiers & kAccessKeyModifier) == 0 || code > 0x7F)
        return false;
    const int character = static_cast<int>(code);
    const char lower = static_cast<char>(std::tolower(character));
    const char upper = static_cast<char>(std::toupper(character));
    std::vector<IGPWidgetImpl*> filed = m_accessKeys.GetFiled(std::string(1, lower));
    if (upper != lower) {
        for (IGPWidgetImpl* widget : m_accessKeys.GetFiled(std::string(1, upper)))
            filed.push_back(widget);
    }
    return activity->GetRoot()->OfferAccessKey(window, code, modifiers, state, filed);
}

bool CQuiWindowImpl::OnText(IGPWindow* window, const char* text)
{
    return ToActivity([&](CQuiActivity* activity) { return activity->OnText(window, text); });
}

int CQuiWindowImpl::HitTest(IGPWindow*, const CGPPoint&)
{
    return m_phony ? 0 : kHitClient;
}

void CQuiWindowImpl::OnActivation(IGPWindow* window, bool active)
{
    if (m_phony)
        return;
    RefPtr<CQuiWindowImpl> protector(this);
    m_activity->OnActivation(window, active);
}

void CQuiWindowImpl::OnActivated(IGPWindow* window)
{
    ForEachEvent([window](IQuiWindowEvent* event) { event->OnWindowActivate(window); });
}

void CQuiWindowImpl::OnDeactivated(IGPWindow* window)
{
    ForEachEvent([window](IQuiWindowEvent* event) { event->OnWindowInactivate(window); });
}

bool CQuiWindowImpl::QueryLeave()
{
    bool swallowed = false;
    ForEachEvent([&swallowed](IQuiWindowEvent* event) {
        if (!swallowed)
            swallowed = event->OnWindowLeave();
    });
    return swallowed;
}

void CQuiWindowImpl::OnBeforeCreate(IGPWindow* window, const CGPRect& workArea, tagQuiCreateParam& record)
{
    if (m_phony)
        return;
    RefPtr<CQuiWindowImpl> protector(this);
    int32_t width = 0;
    int32_t height = 0;
    MeasureFore(&width, &height);
    m_arrange.ComputeWindowRect(&workArea, width, height, &record);
    ICOPlatform* platform = Platform();
    ForEachEvent([platform](IQuiWindowEvent* event) { event->OnLoadFromConfig(platform); });
    const CGPRect rect(record.left, record.top, record.left + record.width, record.top + record.height);
    ForEachEvent(
        [&](IQuiWindowEvent* event) { event->OnBeforeCreateWindow(window, rect, record, platform); });
    m_arrange.ApplyArrangeMargins(&record);
}

void CQuiWindowImpl::OnAfterCreate(IGPWindow* window, void* userData)
{
    ICOPlatform* platform = Platform();
    ForEachEvent([&](IQuiWindowEvent* event) { event->OnAfterCreateWindow(window, platform, userData); });
}

void CQuiWindowImpl::OnBeforeDestroy()
{
    ForEachEvent([](IQuiWindowEvent* event) { event->OnBeforeDestroy(); });
}

void CQuiWindowImpl::OnAfterDestroy()
{
    ForEachEvent([](IQuiWindowEvent* event) { event->OnAfterDestroy(); });
}

void CQuiWindowImpl::OnClosed()
{
    if (m_phony)
        return;
    RefPtr<CQuiWindowImpl> protector(this);
    IGPWindow* closing = m_madeWindows.empty() ? nullptr : m_madeWindows.front();
    m_activity->Finish();
    if (m_nativeWindow == closing)
        m_nativeWindow = nullptr;
    ForEachEvent([](IQuiWindowEvent* event) { event->OnClose(); });
    HandBackNativeWindow();
}

// IQuiControlEvent

bool CQuiWindowImpl::OnClick(int32_t value, QuiEventRecord*, IBDPropBag* data)
{
    if (m_phony)
        return true;
    RefPtr<CQuiWindowImpl> protector(this);
    switch (value) {
    case 1:
    case 2:
    case 15:
        Close(static_cast<uint32_t>(value));
        return true;
    case 11:
        Minimize();
        if (data != nullptr) {
            const bool disable = true;
            data->SetBool("disable_mouse_state", &disable);
        }
        return true;
    case 12:
        Restore();
        return true;
    case 13:
    case 14:
        if (CQuiPopupSash* sash = m_activity->GetMainSash()) {
            if (IGPWidgetSeatImpl* seat = sash->GetSeat()) {
                if (value == 13)
                    m_activity->GetForeLayout()->MaximizeSeat(seat, kBothAxes);
                else
                    m_activity->GetForeLayout()->RestoreSeat(seat, kBothAxes);
            }
        }
        return true;
    case 19:
        ToggleRunning();
        return true;
    default:
        return false;
    }
}

// QuiContentWindow

void CQuiWindowImpl::OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect)
{
    ForEachEvent([&](IQuiWindowEvent* event) { event->OnBeforeSizeChange(oldRect, newRect); });
}

void CQuiWindowImpl::OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn)
{
    ForEachEvent([&](IQuiWindowEvent* event) { event->OnAfterSizeChange(oldRect, newRect, drawn); });
}
