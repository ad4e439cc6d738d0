#include <windows.h>

#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <mutex>
#include <string>
#include <vector>

#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlIterator.h"
#include "common/object/RefPtr.h"
#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// note [long run]
// One cycle: a palette tool dragged below the control tree's roots, which puts a control of
// its kind into the body's box and a row under the body root; then the box tool dragged onto
// the body root. The designer has no command that deletes a placed control (no key and no
// menu does): a drop onto the body root replaces what the body seat holds, and the replaced
// control's rows go with it, so that drop is how a user takes the control off the form
// again. The form is then as it started: an empty box in the body seat. The tools are taken
// in palette order, each group opened in turn with the layouts kept open for the box.
// Each drop is waited for by polling the thread at idle moments until the control tree's
// first row under the body root shows (or is gone again); every 100 cycles the page is left,
// which saves the form, and the saved body is read back: it must hold as many controls as
// at the start and be the same bytes.

namespace {

using namespace designer_steps;

// The palette's tools as it lists them, group after group (the designer's own table is private
// to the plug-in; only the kinds' names are taken from here, for the messages); a group opens
// and shuts at a click on its header.
constexpr int kGroupTools[] = {8, 13, 12, 14, 19, 15, 7, 7, 1};
constexpr int kGroupCount = static_cast<int>(std::size(kGroupTools));
constexpr const char* kToolKinds[] = {
    "anchoret",    "wordbox",       "static",       "picture",      "edit",       "shape",
    "separator",   "sitter_in",     "mouser",       "clicker",      "selector",   "dragger",
    "dropper",     "scroller",      "flash",        "animator",     "popup",      "positioner",
    "changer",     "emerger",       "focuser",      "box",          "table",      "flip",
    "layer",       "form",          "panel",        "scroll",       "pages",      "link",
    "viewport",    "picture_pile",  "fore",         "background",   "border",     "cover",
    "shadow",      "board",         "transparence", "gray",         "magician",   "tooltip",
    "style_sheet", "cursor_supply", "state_supply", "hyper_link",   "fold",       "button",
    "check",       "radio",         "radio_group",  "bullet",       "combo",      "splitter",
    "menu",        "state_bundle",  "progress",     "group",        "modular",    "slider",
    "scrollarrow", "scrollslider",  "scrollbar",    "openshut",     "spin",       "paper",
    "tree",        "list",          "treelist",     "tabpages",     "task_panel", "outbar",
    "toolbar",     "calendar",      "date",         "frame",        "sash",       "money",
    "ruler",       "media_player",  "doodle",       "multi_seater", "demander",   "supplier",
    "supply_room", "namespace",     "refrence",     "overlay",      "rich_box",   "graph_plotter",
    "rich_edit",   "rich_table",    "chart",        "gantt",        "custom",     "addin",
};
constexpr int kToolCount = static_cast<int>(std::size(kToolKinds));

constexpr int SumOfGroups()
{
    int sum = 0;
    for (int tools : kGroupTools)
        sum += tools;
    return sum;
}
static_assert(SumOfGroups() == kToolCount, "every tool belongs to one group");

// The palette: group headers 26 high from the first header's middle down, tool rows 22 high
// below an open group's header; presses on a tool's row right of its icon.
constexpr int kFirstHeaderMiddle = 76;
constexpr int kHeaderHeight = 26;
constexpr int kToolRowHeight = 22;
constexpr int kHeaderX = 60;
constexpr int kToolX = 40;
constexpr int kLayoutGroup = 2;
constexpr int kBoxToolInGroup = 0;
// The control tree's first row under the body root, inside its edges.
constexpr RECT kFirstChildRow{248, 145, 430, 167};
// A row shows in at least this many pixels (its icon and its name); a band within the
// smaller count of the empty one is empty.
constexpr int kRowShownPixels = 40;
constexpr int kRowGonePixels = 8;
// The steps of a drag after the press, each taken by the designer before the next is sent.
constexpr int kDragSteps = 6;
constexpr int kCheckEvery = 100;
constexpr int kDefaultReportEvery = 1000;
// Every wait only stops a hang: a drop is drawn within a second on a loaded machine under
// Wine, and the designer's thread answers a probe within a few.
constexpr DWORD kDropLimitMs = 20000;
constexpr DWORD kProbeLimitMs = 120000;

// note [idle probe] in FormBuilderTestHost.cpp: a task for the designer's thread runs from a
// message hook there at its next idle moment, when the thread takes a thread timer's
// WM_TIMER, which comes only when no sent, posted, input or paint message waits. The hook
// stays for the whole run; the probe message is this program's own, beside the host's.
constexpr UINT kProbeMessage = WM_APP + 0x1c3;
std::recursive_mutex g_probeLock;
std::function<void()> g_probeTask;
UINT_PTR g_probeTimer = 0;
HANDLE g_probeDone = ::CreateEventW(nullptr, FALSE, FALSE, nullptr);

LRESULT CALLBACK TakeProbe(int code, WPARAM removed, LPARAM message)
{
    const auto* taken = reinterpret_cast<const MSG*>(message);
    if (code == HC_ACTION && removed == PM_REMOVE && taken->hwnd == nullptr) {
        std::lock_guard<std::recursive_mutex> guard(g_probeLock);
        if (taken->message == kProbeMessage && g_probeTimer == 0) {
            g_probeTimer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, nullptr);
        } else if (taken->message == WM_TIMER && g_probeTimer != 0 && taken->wParam == g_probeTimer) {
            ::KillTimer(nullptr, g_probeTimer);
            g_probeTimer = 0;
            std::function<void()> task = std::move(g_probeTask);
            g_probeTask = nullptr;
            if (task)
                task();
            ::SetEvent(g_probeDone);
        }
    }
    return ::CallNextHookEx(nullptr, code, removed, message);
}

// The probe's hook on the designer's thread for the life of the object.
class IdleProbe
{
public:
    explicit IdleProbe(HWND window)
        : m_thread(::GetWindowThreadProcessId(window, nullptr)),
          m_hook(::SetWindowsHookExW(WH_GETMESSAGE, TakeProbe, nullptr, m_thread))
    {
    }
    ~IdleProbe()
    {
        if (m_hook != nullptr)
            ::UnhookWindowsHookEx(m_hook);
    }
    IdleProbe(const IdleProbe&) = delete;
    IdleProbe& operator=(const IdleProbe&) = delete;

    // Runs the task on the designer's thread at its next idle moment; false when the thread
    // did not get there within the limit, and then the task never runs.
    bool RunAtIdle(std::function<void()> task)
    {
        {
            std::lock_guard<std::recursive_mutex> guard(g_probeLock);
            g_probeTask = std::move(task);
            ::ResetEvent(g_probeDone);
        }
        const bool ran = m_hook != nullptr && ::PostThreadMessageW(m_thread, kProbeMessage, 0, 0) &&
                         ::WaitForSingleObject(g_probeDone, kProbeLimitMs) == WAIT_OBJECT_0;
        std::lock_guard<std::recursive_mutex> guard(g_probeLock);
        g_probeTask = nullptr;
        return ran;
    }
    // Waits until the thread has taken everything queued before: one idle moment.
    bool WaitForTaken()
    {
        return RunAtIdle([] {});
    }

private:
    DWORD m_thread;
    HHOOK m_hook;
};

POINT g_lastDragPress{-1, -1};
DWORD g_lastDragPressTick = 0;

// A press where the last one was waits out the double-click time: a double click would start
// no drag. Only the box's tool, pressed for the tool's own cycle and for every take-off, is
// pressed twice in a row at one point.
void PressForDrag(POINT at)
{
    if (std::abs(at.x - g_lastDragPress.x) <= ::GetSystemMetrics(SM_CXDOUBLECLK) &&
        std::abs(at.y - g_lastDragPress.y) <= ::GetSystemMetrics(SM_CYDOUBLECLK)) {
        // The margin covers the tick counter's steps.
        const DWORD apart = ::GetDoubleClickTime() + 50;
        const DWORD passed = ::GetTickCount() - g_lastDragPressTick;
        if (passed < apart)
            ::Sleep(apart - passed);
    }
    SendDesignerMouse(MOUSEEVENTF_LEFTDOWN, at);
    g_lastDragPress = at;
    g_lastDragPressTick = ::GetTickCount();
}

// DragClientPoint's gesture with a single idle moment after each step instead of a view
// that stays the same, and fewer steps: what the drop changes is waited for by its row (see
// DropTaken).
bool DragQuickly(HWND window, IdleProbe& probe, POINT from, POINT to)
{
    // Input goes to the window under the pointer: something that took the front is sent back.
    if (::GetForegroundWindow() == nullptr ||
        ::GetAncestor(::GetForegroundWindow(), GA_ROOTOWNER) != window) {
        ::SetForegroundWindow(window);
        WaitForIdle(window);
    }
    ::ClientToScreen(window, &from);
    ::ClientToScreen(window, &to);
    SendDesignerMouse(0, from);
    bool taken = probe.WaitForTaken();
    PressForDrag(from);
    taken = taken && probe.WaitForTaken();
    for (int step = 1; step <= kDragSteps && taken; ++step) {
        SendDesignerMouse(0, POINT{from.x + (to.x - from.x) * step / kDragSteps,
                                   from.y + (to.y - from.y) * step / kDragSteps});
        taken = probe.WaitForTaken();
    }
    SendDesignerMouse(MOUSEEVENTF_LEFTUP, to);
    return taken && probe.WaitForTaken();
}

// The band of the control tree's first row under the body root, as the window holds it.
std::vector<uint32_t> FirstChildRow(HWND window)
{
    const std::vector<uint32_t> corner = CaptureClient(window, kFirstChildRow.right, kFirstChildRow.bottom);
    std::vector<uint32_t> band;
    if (corner.size() != static_cast<size_t>(kFirstChildRow.right) * kFirstChildRow.bottom)
        return band;
    for (int y = kFirstChildRow.top; y < kFirstChildRow.bottom; ++y) {
        const uint32_t* row = corner.data() + static_cast<size_t>(y) * kFirstChildRow.right;
        band.insert(band.end(), row + kFirstChildRow.left, row + kFirstChildRow.right);
    }
    return band;
}

int CountDiffering(const std::vector<uint32_t>& one, const std::vector<uint32_t>& other)
{
    if (one.size() != other.size())
        return static_cast<int>(one.size() > other.size() ? one.size() : other.size());
    int count = 0;
    for (size_t index = 0; index < one.size(); ++index)
        count += ((one[index] ^ other[index]) & 0xffffff) != 0 ? 1 : 0;
    return count;
}

enum class RowAfterDrop
{
    Shown,
    Gone,
};

// Polls the designer's thread at idle moments until the first row under the body root shows
// (or is gone again, as in the empty band); false when the limit passed first.
bool DropTaken(HWND window, IdleProbe& probe, const std::vector<uint32_t>& emptyBand, RowAfterDrop expected)
{
    const DWORD start = ::GetTickCount();
    do {
        std::vector<uint32_t> band;
        if (!probe.RunAtIdle([&] { band = FirstChildRow(window); }))
            return false;
        const int differing = CountDiffering(band, emptyBand);
        if (expected == RowAfterDrop::Shown ? differing >= kRowShownPixels : differing <= kRowGonePixels)
            return true;
    } while (::GetTickCount() - start < kDropLimitMs);
    return false;
}

// Which palette groups are open, and where their headers and tools stand: a header moves
// down by the rows of every open group above it.
class PaletteLayout
{
public:
    PaletteLayout() { m_open[0] = true; }

    int HeaderMiddle(int group) const
    {
        int middle = kFirstHeaderMiddle + group * kHeaderHeight;
        for (int above = 0; above < group; ++above)
            middle += m_open[above] ? kGroupTools[above] * kToolRowHeight : 0;
        return middle;
    }
    int ToolMiddle(int group, int tool) const
    {
        return HeaderMiddle(group) + kHeaderHeight / 2 + kToolRowHeight / 2 + tool * kToolRowHeight;
    }
    // A click on the group's header opens or shuts it.
    void Toggle(HWND window, int group)
    {
        ClickClientPoint(window, kHeaderX, HeaderMiddle(group));
        m_open[group] = !m_open[group];
    }
    // Shuts the other groups but the layouts, and opens the group.
    void OpenAlongTheLayouts(HWND window, int group)
    {
        for (int other = 0; other < kGroupCount; ++other) {
            if (other != group && other != kLayoutGroup && m_open[other])
                Toggle(window, other);
        }
        for (int wanted : {kLayoutGroup, group}) {
            if (!m_open[wanted])
                Toggle(window, wanted);
        }
    }

private:
    bool m_open[kGroupCount] = {};
};

struct PaletteTool
{
    int group;
    int inGroup;
    const char* kind;
};

PaletteTool ToolAt(int index)
{
    int inGroup = index;
    int group = 0;
    while (inGroup >= kGroupTools[group])
        inGroup -= kGroupTools[group++];
    return PaletteTool{group, inGroup, kToolKinds[index]};
}

int CountControls(IQuiControl* control)
{
    int count = 1;
    IQuiControlIterator* walk = control->CreateChildIterator(0);
    if (walk == nullptr)
        return count;
    for (walk->Begin(); !walk->IsAtEnd(); walk->Next()) {
        if (IQuiControl* child = walk->GetCurrent())
            count += CountControls(child);
    }
    walk->Destroy();
    return count;
}

// The controls of the form's saved body, read by the toolkit into a seat of its own, as the
// designer loads a form: the box and everything under it. 0 for no file, -1 when the file
// does not read. Runs on the designer's thread.
int CountSavedControls(const std::wstring& bodyPath)
{
    IQXVGui* gui = Host().Gui();
    RefPtr<IQuiControl> holder = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
    RefPtr<IQuiControl> previous = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 1));
    IGPWidgetSeat* seat = holder && previous ? holder->AddChild(previous.Get(), false) : nullptr;
    if (seat == nullptr)
        return -1;
    gui->SetSeatControl(seat, nullptr);
    RefPtr<ICOFile> file = RefPtr<ICOFile>::Adopt(
        Host().Platform()->GetFileSystem()->OpenFile(Utf8Of(bodyPath).c_str(), "rb", COFileLife::Kept));
    if (!file || !file->IsOpen())
        return 0;
    RefPtr<IQXVObject> root = RefPtr<IQXVObject>::Adopt(gui->LoadGuiObject(file.Get(), seat));
    file->Close(nullptr, COCloseAction::Keep);
    IQuiControl* loaded = gui->GetSeatControl(seat);
    return root && loaded != nullptr ? CountControls(loaded) : -1;
}

struct SavedForm
{
    std::vector<char> body;
    int controls = -1;
};

// The palette shut, the folder's row chosen, which leaves the form page and saves the
// changed form; its body read; the form's row chosen again (the same form is not loaded
// again) and the palette shown. False when a row did not show.
bool SaveAndComeBack(HWND window, IdleProbe& probe, const std::wstring& formPath, SavedForm* saved)
{
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    if (!ClickFolderRow(window, nullptr))
        return false;
    saved->body = FileBytes(formPath + L".body");
    if (!probe.RunAtIdle([&] { saved->controls = CountSavedControls(formPath + L".body"); }))
        return false;
    if (!ClickPlainRow(window, nullptr))
        return false;
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    return true;
}

struct Figures
{
    int cycle = 0;
    double workingSetMb = 0;
    double pagefileMb = 0;
    DWORD gdiObjects = 0;
    DWORD userObjects = 0;
    int controls = 0;
    double cyclesPerSecond = 0;
    double processHeapMb = 0;
    double otherHeapsMb = 0;
    double heapsCommittedMb = 0;
    int windows = 0;
};

// One entry of the process's GDI handle table as Wine keeps it (the process block's
// GdiSharedHandleTable): 65,536 entries, a type of 0 for a free one, bit 7 of the unique word
// marking a stock object.
struct WineGdiHandleEntry
{
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
};
static_assert(sizeof(WineGdiHandleEntry) == 24);

// The GDI objects the process holds. Windows answers GetGuiResources; Wine answers 0 there,
// so its handle table is counted instead (its layout is Wine's own, the same at both word
// sizes); 0 when neither answers.
DWORD ProcessGdiObjects()
{
    if (const DWORD counted = ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS))
        return counted;
    HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
    if (ntdll == nullptr || ::GetProcAddress(ntdll, "wine_get_version") == nullptr)
        return 0;
    using QueryProcess = LONG(WINAPI*)(HANDLE, PROCESSINFOCLASS, void*, ULONG, ULONG*);
    const auto query = reinterpret_cast<QueryProcess>(
        reinterpret_cast<void*>(::GetProcAddress(ntdll, "NtQueryInformationProcess")));
    PROCESS_BASIC_INFORMATION basic{};
    if (query == nullptr ||
        query(::GetCurrentProcess(), ProcessBasicInformation, &basic, sizeof basic, nullptr) != 0)
        return 0;
    const auto* block = reinterpret_cast<const char*>(basic.PebBaseAddress);
    constexpr size_t kTableOffset = sizeof(void*) == 8 ? 0xF8 : 0x94;
    const auto* table = *reinterpret_cast<const WineGdiHandleEntry* const*>(block + kTableOffset);
    if (table == nullptr)
        return 0;
    DWORD count = 0;
    for (size_t index = 0; index < 0x10000; ++index)
        count += table[index].type != 0 && (table[index].unique & 0x80) == 0 ? 1 : 0;
    return count;
}

// The bytes of a heap's blocks in use and of its committed regions. The C runtime's malloc,
// which the libraries' new reaches, keeps a heap of its own beside the process heap that the
// system's libraries use, so the two figures tell whose allocations grow; committed bytes
// growing while the blocks in use stay show fragmentation. Memory outside the heaps (the
// display driver's, the Wine server's mappings) shows only in the working set.
struct HeapBytes
{
    size_t inUse = 0;
    size_t committed = 0;
};

HeapBytes MeasureHeap(HANDLE heap)
{
    HeapBytes bytes;
    if (!::HeapLock(heap))
        return bytes;
    PROCESS_HEAP_ENTRY entry{};
    while (::HeapWalk(heap, &entry)) {
        if ((entry.wFlags & PROCESS_HEAP_REGION) != 0)
            bytes.committed += entry.Region.dwCommittedSize;
        else if ((entry.wFlags & PROCESS_HEAP_ENTRY_BUSY) != 0)
            bytes.inUse += entry.cbData;
    }
    ::HeapUnlock(heap);
    return bytes;
}

double Megabytes(size_t bytes)
{
    return static_cast<double>(bytes) / (1024.0 * 1024.0);
}

BOOL CALLBACK CountChildWindow(HWND, LPARAM count)
{
    ++*reinterpret_cast<int*>(count);
    return TRUE;
}

// A top-level window of the process with every window under it (EnumChildWindows walks the
// descendants itself).
BOOL CALLBACK CountWindow(HWND window, LPARAM count)
{
    DWORD process = 0;
    ::GetWindowThreadProcessId(window, &process);
    if (process == ::GetCurrentProcessId()) {
        ++*reinterpret_cast<int*>(count);
        ::EnumChildWindows(window, CountChildWindow, count);
    }
    return TRUE;
}

// The process's windows, top-level and child: a window left behind by a cycle would keep its
// display driver's memory too, and Wine answers no USER object count.
int ProcessWindows()
{
    int count = 0;
    ::EnumWindows(CountWindow, reinterpret_cast<LPARAM>(&count));
    return count;
}

Figures TakeFigures(int cycle, int controls, double cyclesPerSecond)
{
    Figures figures{cycle, 0, 0, 0, 0, controls, cyclesPerSecond};
    std::vector<HANDLE> heaps(64);
    const DWORD heapCount = ::GetProcessHeaps(static_cast<DWORD>(heaps.size()), heaps.data());
    heaps.resize(std::min<size_t>(heapCount, heaps.size()));
    size_t committed = 0;
    for (HANDLE heap : heaps) {
        const HeapBytes bytes = MeasureHeap(heap);
        (heap == ::GetProcessHeap() ? figures.processHeapMb : figures.otherHeapsMb) += Megabytes(bytes.inUse);
        committed += bytes.committed;
    }
    figures.heapsCommittedMb = Megabytes(committed);
    figures.windows = ProcessWindows();
    PROCESS_MEMORY_COUNTERS memory{};
    memory.cb = sizeof memory;
    if (::GetProcessMemoryInfo(::GetCurrentProcess(), &memory, sizeof memory)) {
        figures.workingSetMb = Megabytes(memory.WorkingSetSize);
        figures.pagefileMb = Megabytes(memory.PagefileUsage);
    }
    figures.gdiObjects = ProcessGdiObjects();
    figures.userObjects = ::GetGuiResources(::GetCurrentProcess(), GR_USEROBJECTS);
    return figures;
}

void PrintFigures(const char* when, const Figures& figures, int startControls)
{
    std::printf(
        "%s (cycle %d): working set %.1f MB, pagefile usage %.1f MB, GDI objects %lu, USER objects "
        "%lu, controls on the form %d (%d at the start), %.2f cycles/s over the last %d cycles; heap "
        "blocks in use: process heap %.2f MB, other heaps %.2f MB, all heaps committed %.2f MB; windows "
        "%d\n",
        when, figures.cycle, figures.workingSetMb, figures.pagefileMb,
        static_cast<unsigned long>(figures.gdiObjects), static_cast<unsigned long>(figures.userObjects),
        figures.controls, startControls, figures.cyclesPerSecond, kCheckEvery, figures.processHeapMb,
        figures.otherHeapsMb, figures.heapsCommittedMb, figures.windows);
    std::fflush(stdout);
}

double Ratio(double end, double start)
{
    return start > 0 ? end / start : 0.0;
}

void PrintRatios(const Figures& start, const Figures& end)
{
    std::printf("ratios end / after cycle %d: working set %.3f, pagefile usage %.3f, GDI objects %.3f, USER "
                "objects %.3f, cycles/s %.3f, process heap %.3f, other heaps %.3f, heaps committed %.3f\n",
                start.cycle, Ratio(end.workingSetMb, start.workingSetMb),
                Ratio(end.pagefileMb, start.pagefileMb), Ratio(end.gdiObjects, start.gdiObjects),
                Ratio(end.userObjects, start.userObjects), Ratio(end.cyclesPerSecond, start.cyclesPerSecond),
                Ratio(end.processHeapMb, start.processHeapMb), Ratio(end.otherHeapsMb, start.otherHeapsMb),
                Ratio(end.heapsCommittedMb, start.heapsCommittedMb));
    std::fflush(stdout);
}

double Seconds(const LARGE_INTEGER& from, const LARGE_INTEGER& to)
{
    LARGE_INTEGER frequency{};
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(to.QuadPart - from.QuadPart) / static_cast<double>(frequency.QuadPart);
}

// What the run needs across its steps: the window, the probe, where the form's files are,
// the empty row band and the form as saved at the start.
struct LongRun
{
    HWND window;
    IdleProbe& probe;
    std::wstring formPath;
    PaletteLayout palette;
    std::vector<uint32_t> emptyBand;
    SavedForm start;
};

// The failure said, with the window as it shows in the test results.
bool Fail(const LongRun& run, const std::string& what)
{
    std::printf("FAILED: %s\n", what.c_str());
    std::fflush(stdout);
    int width = 0;
    int height = 0;
    CaptureDesigner(run.window, "form_builder_longrun_failure", &width, &height);
    return false;
}

// The band's pixels are nearly all of one colour: the tree's ground, no row.
bool IsPlainBand(const std::vector<uint32_t>& band)
{
    if (band.empty())
        return false;
    int same = 0;
    for (uint32_t pixel : band)
        same += ((pixel ^ band.front()) & 0xffffff) == 0 ? 1 : 0;
    return same * 10 >= static_cast<int>(band.size()) * 9;
}

// The form page with the palette, the layouts opened beside the first group, a box dropped
// on the body root; the form saved once, which is the start every cycle comes back to.
bool SetUp(LongRun& run)
{
    if (!ClickPlainRow(run.window, nullptr))
        return Fail(run, "the form's row did not show");
    ClickClientPoint(run.window, kToolboxCheck.x, kToolboxCheck.y);
    run.palette.OpenAlongTheLayouts(run.window, 0);
    if (!DragQuickly(run.window, run.probe,
                     POINT{kToolX, run.palette.ToolMiddle(kLayoutGroup, kBoxToolInGroup)}, kBodyRoot))
        return Fail(run, "the designer's thread did not take the box's drag");
    WaitForIdle(run.window);
    if (!SaveAndComeBack(run.window, run.probe, run.formPath, &run.start) || run.start.body.empty())
        return Fail(run, "the form with its box was not saved");
    if (run.start.controls < 1)
        return Fail(run, "the saved start holds no box (" + std::to_string(run.start.controls) + ")");
    WaitForIdle(run.window);
    if (!run.probe.RunAtIdle([&] { run.emptyBand = FirstChildRow(run.window); }) ||
        !IsPlainBand(run.emptyBand))
        return Fail(run, "the control tree shows something under the body root at the start");
    return true;
}

// One cycle: the tool dropped into the body's box, then the box dropped on the body root,
// which takes the tool's control off the form (see note [long run]).
bool RunCycle(LongRun& run, int cycle)
{
    const PaletteTool tool = ToolAt(cycle % kToolCount);
    if (tool.inGroup == 0)
        run.palette.OpenAlongTheLayouts(run.window, tool.group);
    const std::string which = "cycle " + std::to_string(cycle + 1) + ", tool \"" + tool.kind + "\"";
    if (!DragQuickly(run.window, run.probe, POINT{kToolX, run.palette.ToolMiddle(tool.group, tool.inGroup)},
                     kBelowRoots) ||
        !DropTaken(run.window, run.probe, run.emptyBand, RowAfterDrop::Shown))
        return Fail(run, which + ": the dropped control's row did not show under the body root");
    if (!DragQuickly(run.window, run.probe,
                     POINT{kToolX, run.palette.ToolMiddle(kLayoutGroup, kBoxToolInGroup)}, kBodyRoot) ||
        !DropTaken(run.window, run.probe, run.emptyBand, RowAfterDrop::Gone))
        return Fail(run, which + ": the row stayed after the box replaced the body's control");
    return true;
}

// Every check: the form saved and read back holds the start's controls, in the same bytes.
bool FormIsAtItsStart(LongRun& run, int cycles, SavedForm* saved)
{
    if (!SaveAndComeBack(run.window, run.probe, run.formPath, saved))
        return Fail(run,
                    "after cycle " + std::to_string(cycles) + " the form could not be left and chosen again");
    if (saved->controls != run.start.controls)
        return Fail(run, "after cycle " + std::to_string(cycles) + " the saved form holds " +
                             std::to_string(saved->controls) + " controls, " +
                             std::to_string(run.start.controls) + " at the start");
    // A fresh box named as the first one is saved byte for byte as it was.
    if (saved->body != run.start.body)
        return Fail(run,
                    "after cycle " + std::to_string(cycles) + " the saved body differs from the start's");
    return true;
}

// The cycles, timed without the checks; the figures after the first check and at the end.
bool RunCycles(LongRun& run, int cycles, int reportEvery)
{
    Figures first;
    Figures last;
    for (int done = 0; done < cycles;) {
        const int segment = std::min(kCheckEvery, cycles - done);
        LARGE_INTEGER from{};
        LARGE_INTEGER to{};
        ::QueryPerformanceCounter(&from);
        for (int cycle = done; cycle < done + segment; ++cycle) {
            if (!RunCycle(run, cycle))
                return false;
        }
        ::QueryPerformanceCounter(&to);
        done += segment;
        SavedForm saved;
        if (!FormIsAtItsStart(run, done, &saved))
            return false;
        last = TakeFigures(done, saved.controls, segment / Seconds(from, to));
        if (first.cycle == 0) {
            first = last;
            PrintFigures("after the first check", first, run.start.controls);
        } else if (done % reportEvery == 0 && done < cycles) {
            PrintFigures("progress", last, run.start.controls);
        }
        if (done == cycles)
            PrintFigures("at the end", last, run.start.controls);
    }
    if (last.cycle > first.cycle)
        PrintRatios(first, last);
    return true;
}

} // namespace

// form_builder_longrun [cycles [report every]]: 10,000 cycles unless a count is given, figures
// every 1,000 unless another multiple of 100 is given.
int main(int argc, char** argv)
{
    const int cycles = argc > 1 ? std::max(1, std::atoi(argv[1])) : 10000;
    // A multiple of the checks: figures are taken at a check.
    const int reportEvery =
        argc > 2 ? std::max(1, std::atoi(argv[2]) / kCheckEvery) * kCheckEvery : kDefaultReportEvery;
    if (!Host().IsReady()) {
        std::printf("The designer's libraries did not load.\n");
        return 1;
    }
    const std::wstring formPath = FreshRootWithAForm('l');
    if (formPath.empty()) {
        std::printf("The store of the run could not be written.\n");
        return 1;
    }
    std::printf("form_builder_longrun: %d cycles of a palette tool dropped into the form's box and taken off "
                "again, over the %d tools in palette order\n",
                cycles, kToolCount);
    std::fflush(stdout);
    bool passed = false;
    const int status = Host().RunDesigner([&](HWND window) {
        ::SetForegroundWindow(window);
        WaitForIdle(window);
        IdleProbe probe(window);
        LongRun run{window, probe, formPath, {}, {}, {}};
        passed = SetUp(run) && RunCycles(run, cycles, reportEvery);
    });
    if (status != 0)
        std::printf("The designer ended with %d.\n", status);
    return passed && status == 0 ? 0 : 1;
}
