/*
 * Plays the native side of the window tests. The platform double makes scripted windows and owns
 * them, a scripted window reports its creation and destruction to the notifier it was given, and
 * the logging window turns the events it receives into tagged lines of one log. A test sets flags
 * and hooks before the step that reads them, then looks at the counters, copies and log. Reset
 * frees the windows, so a pointer a test kept must not be used after it.
 */
#include "gui/toolkit/window/support/WindowScript.h"

#include <algorithm>

#include "GP/IGPWindowNotifier.h"
#include "QUI/IQuiWindow.h"

ICOPlatform* ScriptedWindow::GetPlatform()
{
    return m_platform;
}

bool ScriptedWindow::Create(tagQuiCreateParam* record, IGPWindow*)
{
    // A refused creation sends the owner no notice and leaves the earlier created copy as it was.
    if (failCreate || record == nullptr)
        return false;
    m_owner->OnBeforeCreate(this, CGPRect(0, 0, 1280, 1024), *record);
    // Copied after OnBeforeCreate, so a change the owner makes to the record there is in the copy.
    // The two texts are kept as strings and their pointers cleared, because the caller's text may
    // not outlive this call.
    created = *record;
    createdTitle = record->title != nullptr ? record->title : "(null)";
    createdIcon = record->icon != nullptr ? record->icon : "(null)";
    created.title = nullptr;
    created.icon = nullptr;
    m_owner->OnAfterCreate(this, record->userData);
    return true;
}

int ScriptedWindow::Show(int)
{
    ++shows;
    return 0;
}

int ScriptedWindow::ShowModal()
{
    ++shows;
    if (modalStep)
        modalStep(this);
    // The step may already have destroyed the window; the second test keeps the destroy notices
    // from going out twice.
    if (closePosted && !destroyed)
        Destroy();
    return modalResult;
}

void ScriptedWindow::Destroy()
{
    destroyed = true;
    // The local copy lets the later notices go out without reading this window again, even if a
    // handler frees it.
    IGPWindowNotifier* owner = m_owner;
    owner->OnBeforeDestroy();
    owner->OnAfterDestroy();
    owner->OnClosed();
}

IGPWindow* ScriptedPlatform::CreateNativeWindow(IGPWindowNotifier* owner, CGPTransparence* transparence)
{
    lastTransparence = transparence;
    if (makeNone || owner == nullptr)
        return nullptr;
    windows.push_back(std::make_unique<ScriptedWindow>(this, owner));
    // Taken over once, so changing the platform's flag later does not reach windows already made.
    windows.back()->failCreate = failCreate;
    return windows.back().get();
}

void ScriptedPlatform::ReleaseNativeWindow(IGPWindow* window)
{
    released.push_back(window);
    if (onRelease)
        onRelease(window);
}

void ScriptedPlatform::Reset()
{
    makeNone = false;
    failCreate = false;
    lastTransparence = nullptr;
    windows.clear();
    // Emptied together with the windows, since a new window could get a freed one's address and
    // inherit its release count.
    released.clear();
    onRelease = nullptr;
}

int ScriptedPlatform::ReleaseCount(const IGPWindow* window) const
{
    return static_cast<int>(std::count(released.begin(), released.end(), window));
}

ScriptedPlatform& WindowPlatform()
{
    static ScriptedPlatform platform;
    return platform;
}

LoggingWindow::LoggingWindow(std::vector<std::string>* log, std::string tag, IQXVGuiPlugin* plugin)
    : CQuiWindowBase(plugin), m_log(log), m_tag(std::move(tag))
{
    if (IQuiWindow* window = GetQuiWindow())
        window->AddWindowEvent(this);
}

LoggingWindow::~LoggingWindow() = default;

void LoggingWindow::OnLoadFromConfig(ICOPlatform*)
{
    Log("Load");
}

void LoggingWindow::PrepareCreateWindow(ICOPlatform*, void** userData)
{
    Log("Prepare");
    if (preparedData != nullptr && userData != nullptr)
        *userData = preparedData;
}

void LoggingWindow::OnBeforeCreateWindow(IGPWindow*, const CGPRect& rect, tagQuiCreateParam& record,
                                         ICOPlatform*)
{
    Log("Before");
    beforeRect = rect;
    // Copied before the edit, so it shows the record as it arrived.
    beforeRecord = record;
    if (editRecord)
        editRecord(record);
}

void LoggingWindow::OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void* userData)
{
    Log("After:" + std::string(userData != nullptr ? static_cast<const char*>(userData) : "(null)"));
}

void LoggingWindow::OnWindowRearrange(IGPWindow*, const CGPRect&, tagQuiCreateParam&)
{
    Log("Rearrange");
}

void LoggingWindow::OnWindowActivate(IGPWindow*)
{
    Log("Activate");
}

void LoggingWindow::OnWindowInactivate(IGPWindow*)
{
    Log("Inactivate");
}

bool LoggingWindow::OnWindowLeave()
{
    Log("Leave");
    return leaveAnswer;
}

void LoggingWindow::OnBeforeSizeChange(const CGPRect&, const CGPRect& newRect)
{
    Log("SizeBefore");
    sizeRects.push_back(newRect);
}

void LoggingWindow::OnAfterSizeChange(const CGPRect&, const CGPRect&, bool drawn)
{
    Log(drawn ? "SizeAfter1" : "SizeAfter0");
}

void LoggingWindow::OnBeforeDestroy()
{
    Log("BeforeDestroy");
}

void LoggingWindow::OnAfterDestroy()
{
    Log("AfterDestroy");
    if (onAfterDestroy)
        onAfterDestroy();
}

void LoggingWindow::OnWillClose(IGPWindow* window, uint32_t code)
{
    Log(std::string("WillClose:") + (window != nullptr ? "window" : "null") + ":" + std::to_string(code));
}

void LoggingWindow::OnClose()
{
    Log("Close");
    if (onClose)
        onClose();
}

void LoggingWindow::OnRunning()
{
    Log("Running");
}
