#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "GP/QuiCreateParam.h"
#include "QUI/CQuiWindowBase.h"
#include "common/graphics/CGPRect.h"
#include "common/support/FakePlatform.h"
#include "gui/widgets/support/RootDoubles.h"

// Doubles for the window object's tests: a platform that makes scripted native windows,
// the scripted window itself and an application window class that logs its events.

class ScriptedPlatform;

// A native window on a script: Create tells its owner OnBeforeCreate (with a 1280 x 1024
// work area) and OnAfterCreate as the platform does; Close only posts (closePosted) until
// the test calls Destroy, which sends the three destroy notices; ShowModal runs the
// test's modal step and then destroys a closed window, as the loop level would end.
class ScriptedWindow final : public RootWindow
{
public:
    ScriptedWindow(ScriptedPlatform* platform, IGPWindowNotifier* owner)
        : m_platform(platform), m_owner(owner)
    {
    }

    ICOPlatform* GetPlatform() override;
    bool Create(tagQuiCreateParam* record, IGPWindow* parent) override;
    int Show(int command) override;
    int ShowModal() override;
    void SetTitle(const char* text) override { titles.push_back(text != nullptr ? text : "(null)"); }
    void SetIconFile(const char* path) override { icons.push_back(path != nullptr ? path : "(null)"); }
    void Minimize() override { ++minimized; }
    void Restore() override { ++restored; }
    void Close() override { closePosted = true; }
    // The scripted cursor, in screen coordinates (client: less the (100, 100) offset).
    void GetCursorPos(CGPPoint* point, bool client) override
    {
        *point = cursor;
        if (client)
            point->Offset(-100, -100);
    }
    void ClientToScreenPoint(CGPPoint* point) override { point->Offset(100, 100); }
    void GetMonitorWorkArea(int* left, int* top, int* right, int* bottom) override
    {
        *left = 0;
        *top = 0;
        *right = 1280;
        *bottom = 1024;
    }

    // OnBeforeDestroy, OnAfterDestroy, OnClosed.
    void Destroy();

    IGPWindowNotifier* GetOwner() const { return m_owner; }

    bool failCreate = false;
    bool closePosted = false;
    bool destroyed = false;
    int minimized = 0;
    int restored = 0;
    int shows = 0;
    int modalResult = 0;
    CGPPoint cursor;
    std::function<void(ScriptedWindow*)> modalStep;
    tagQuiCreateParam created;
    std::string createdTitle;
    std::string createdIcon;
    std::vector<std::string> titles;
    std::vector<std::string> icons;

private:
    ScriptedPlatform* m_platform;
    IGPWindowNotifier* m_owner;
};

// Makes scripted windows unless makeNone; a released window is kept (not freed) until
// Reset, so that a test can ask it afterwards.
class ScriptedPlatform final : public FakePlatform
{
public:
    IGPWindow* CreateNativeWindow(IGPWindowNotifier* owner, CGPTransparence* transparence) override;
    void ReleaseNativeWindow(IGPWindow* window) override;

    void Reset();
    ScriptedWindow* Last() const { return windows.empty() ? nullptr : windows.back().get(); }
    int ReleaseCount(const IGPWindow* window) const;

    bool makeNone = false;
    bool failCreate = false;
    CGPTransparence* lastTransparence = nullptr;
    std::vector<std::unique_ptr<ScriptedWindow>> windows;
    std::vector<IGPWindow*> released;
    // Told each release, after it is recorded.
    std::function<void(IGPWindow*)> onRelease;
};

// The process's platform for the window tests (the first platform set stays).
ScriptedPlatform& WindowPlatform();

// An application window that adds itself to its window object and logs every event into
// a shared log: "Prepare", "Load", "Before", "After:<user data>", "Rearrange", "Activate",
// "Inactivate", "Leave", "SizeBefore", "SizeAfter0/1", "BeforeDestroy", "AfterDestroy",
// "WillClose:<window null or set>:<code>", "Close", "Running". Each log line starts with
// the window's tag.
class LoggingWindow : public CQuiWindowBase
{
public:
    LoggingWindow(std::vector<std::string>* log, std::string tag, IQXVGuiPlugin* plugin = nullptr);
    ~LoggingWindow() override;

    void OnLoadFromConfig(ICOPlatform* platform) override;
    void PrepareCreateWindow(ICOPlatform* platform, void** userData) override;
    void OnBeforeCreateWindow(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record,
                              ICOPlatform* platform) override;
    void OnAfterCreateWindow(IGPWindow* window, ICOPlatform* platform, void* userData) override;
    void OnWindowRearrange(IGPWindow* window, const CGPRect& rect, tagQuiCreateParam& record) override;
    void OnWindowActivate(IGPWindow* window) override;
    void OnWindowInactivate(IGPWindow* window) override;
    bool OnWindowLeave() override;
    void OnBeforeSizeChange(const CGPRect& oldRect, const CGPRect& newRect) override;
    void OnAfterSizeChange(const CGPRect& oldRect, const CGPRect& newRect, bool drawn) override;
    void OnBeforeDestroy() override;
    void OnAfterDestroy() override;
    void OnWillClose(IGPWindow* window, uint32_t code) override;
    void OnClose() override;
    void OnRunning() override;

    void Log(const std::string& what) { m_log->push_back(m_tag + what); }

    // What OnBeforeCreateWindow saw, and what it writes back into the record.
    CGPRect beforeRect;
    tagQuiCreateParam beforeRecord;
    std::function<void(tagQuiCreateParam&)> editRecord;
    // Replaces the user data in PrepareCreateWindow when set.
    void* preparedData = nullptr;
    bool leaveAnswer = false;
    std::vector<CGPRect> sizeRects;
    // Run inside the named events (after logging).
    std::function<void()> onClose;
    std::function<void()> onAfterDestroy;

private:
    std::vector<std::string>* m_log;
    std::string m_tag;
};
