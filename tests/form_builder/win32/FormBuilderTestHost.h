#pragma once

#include <windows.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class ICOPlatform;
class IGPResource;
class IQXVGui;

// The designer started as the host starts it, with a root folder of its own: the test
// program loads the platform, the toolkit and the resource library, hands the manager the
// root (the resources beside the program copied into a fresh folder, and an empty Data/)
// and runs QXVUI_Main on the calling thread, the user-interface thread. A driver runs on a
// thread of its own meanwhile and closes the window when it is done.
class FormBuilderTestHost
{
public:
    FormBuilderTestHost();
    ~FormBuilderTestHost();
    FormBuilderTestHost(const FormBuilderTestHost&) = delete;
    FormBuilderTestHost& operator=(const FormBuilderTestHost&) = delete;

    // A new root (the resources and an empty Data/) for the runs that follow; the old one goes.
    void UseFreshRoot();
    bool IsReady() const { return m_gui != nullptr && m_resource != nullptr; }
    const std::wstring& Root() const { return m_root; }
    ICOPlatform* Platform() const { return m_platform; }
    IGPResource* Resource() const { return m_resource; }
    IQXVGui* Gui() const { return m_gui; }

    // Loads the designer, runs QXVUI_Main on the user-interface thread and, once its window
    // shows, the driver with it; then closes the window, waits for the entry's answer and
    // unloads the designer. Answers QXVUI_Main's result (-2 when the designer did not load,
    // -3 when no window showed in time).
    int RunDesigner(const std::function<void(HWND)>& driver);
    // The same for another application library beside the program, by its plug-in name.
    int RunApplication(const char* plugin, const std::function<void(HWND)>& driver);
    // The last run's time from the entry's call to the window's first answer, in
    // milliseconds (within the driver's 2 ms polling); -1 when no window showed.
    double GetStartMilliseconds() const { return m_startMilliseconds; }
    // The last run's time from the entry's call to the return of the main window's first
    // paint: a WM_PAINT, or a WM_SIZE or WM_ACTIVATE the window presents its drawing on,
    // caught by hooks of the user-interface thread and a procedure the host puts in front of
    // each top-level window's own; -1 when none was painted.
    double GetFirstPaintMilliseconds() const;
    // From now on, until the next call, notes each time the platform presents a drawing on a
    // top-level window of the process (the layered update or the copy onto the
    // window's device context the platform library imports, redirected by the host).
    static void WatchPresents();
    // The presents noted since WatchPresents, in milliseconds from that call.
    static std::vector<double> GetPresentMilliseconds();

private:
    void HandResourceManager();

    HMODULE m_platformLibrary = nullptr;
    HMODULE m_toolkitLibrary = nullptr;
    HMODULE m_resourceLibrary = nullptr;
    ICOPlatform* m_platform = nullptr;
    IQXVGui* m_gui = nullptr;
    IGPResource* m_resource = nullptr;
    std::wstring m_root;
    double m_startMilliseconds = -1;
};

// The window's client area as it drew it, saved as <name>.png in the test results; the
// pixels, top-down, blue in bits 0-7.
std::vector<uint32_t> CaptureDesigner(HWND window, const char* name, int* width, int* height);
// How many pixels of the area have the colour (alpha ignored), within 4 on each channel: the
// drawing path may round a channel down by a step or more.
int CountColour(const std::vector<uint32_t>& pixels, int width, int left, int top, int right, int bottom,
                uint32_t colour);
std::string Utf8Of(const std::wstring& text);
// Waits until the window's thread is idle and what it shows (the window's pixels, where its
// windows stand, the focus) stayed the same between two idle moments; for a window of another
// process, between two answers to a sent message. A limit only stops a hang.
void WaitForIdle(HWND window);
// Hands every view WaitForIdle takes of a window of this process (its client pixels, width
// and height) to the watcher, until another is set; an empty one stops the watch. For what
// shows only for a while, as an alert that closes itself after a few seconds: the first view
// after a step is taken at the thread's first idle moment, before a timer of the window's own
// can end what the step showed, however long the steps after it take on a loaded machine.
void WatchDesignerViews(
    std::function<void(const std::vector<uint32_t>& pixels, int width, int height)> watcher);
// The mouse event at the screen point through SendInput, as the host's drivers send input:
// absolute coordinates over the whole screen, the flags' buttons with a move.
void SendDesignerMouse(DWORD flags, POINT at);
// A left click through SendInput at a point of the window's client area, as a user makes it:
// the pointer moves there first so that the controls see it enter; then waits for idle.
void ClickClientPoint(HWND window, int x, int y);
// The same click, with the task run between the press and the release.
void ClickClientPoint(HWND window, int x, int y, const std::function<void()>& beforeRelease);
// Each character of the text posted to the window as WM_CHAR, as typing sends it; then waits
// for idle.
void TypeText(HWND window, const char* text);
// The pointer moved through SendInput to a point of the client area; then waits for idle.
void MoveClientPoint(HWND window, int x, int y);
// A drag through SendInput as a user makes it: pressed at one client point, moved there in
// steps (the drag starts once the pointer leaves the press), released at the other.
void DragClientPoint(HWND window, POINT from, POINT to);
// The first point, row by row, of the area that has the colour; false when none has.
bool FindColourPoint(const std::vector<uint32_t>& pixels, int width, int left, int top, int right, int bottom,
                     uint32_t colour, int* x, int* y);

// A form of the given number of controls, as the designer saves it: the body seat's tree
// (a box of containers of several kinds, nested, holding controls of the palette's kinds with
// names and texts drawn from the seed) and a caption seat holding a static, written by the
// designer's own form file writer to <path>.body and <path>.caption. False when a file could not be written
// whole.
bool WriteMixedForm(FormBuilderTestHost& host, const std::wstring& path, int controls, unsigned seed);
