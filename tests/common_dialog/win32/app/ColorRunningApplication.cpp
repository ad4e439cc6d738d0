// An application library built on its own against the toolkit's and the common dialogs'
// exports, started by the host. From a test window it drives the colour panel with real
// input (SendInput): "120" typed into the hue's edit, a click in the hue field, a drag on the
// lightness strip, a click on a recent colour; then opens the colour dialog modally, closed
// with OK and again with Cancel; then the palette popupper of a colour button and the dialog
// its button opens; then the default running panel with tasks in three sections, one section
// shut and opened by a click; last the file dialog, measured, then driven to Open two files. Every step
// prints a line the test matches, and every screen is saved as a PNG in the results folder.
#include <windows.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "GP/QuiCreateParam.h"
#include "QCD/CQcdColor.h"
#include "QCD/CQcdColorDialog.h"
#include "QCD/CQcdColorPanel.h"
#include "QCD/CQcdFileDialog.h"
#include "QCD/CQcdRunnable.h"
#include "QCD/CQcdRunningPanel.h"
#include "QCD/IQcdEvent.h"
#include "QCD/QXVCommonDialogExports.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiAnchoret.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControlIterator.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiFrame.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiPopup.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiPopupper.h"
#include "QUI/IQuiPositioner.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiTree.h"
#include "QUI/IQuiWindow.h"
#include "QXV/IQXVData.h"
#include "QXV/IQXVSerializer.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/values/CLQValue.h"
#include "common_dialog/win32/QcdRealInput.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"
#include "platform_win32/win32/support/ScreenPointer.h"

extern "C" __declspec(dllimport) IQXVData* GetQXVDataPtr();
extern "C" __declspec(dllimport) IQXVSerializer* GetQXVSerializerPtr();
extern "C" __declspec(dllimport) IGPResource* GPResourceInstance();

namespace {

// What the toolkit asks of an application: here it answers with a name, while the hooks that could
// create or attach controls return null or do nothing. The window and its controls are built in
// QXVUI_Main instead.
class ColorAppPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return "QXVTestColorRunningApp"; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

ColorAppPlugin g_plugin;
IQXVGui* g_gui = nullptr;
// The recent colours' file. QXVUI_Main sets the path before any step runs; the dialog steps read
// the file before and after a run to see whether the run changed it.
std::string g_recentPath;

// The line goes in as an argument, not as the format, so a percent sign in a path prints as
// itself. The flush sends the line out at once, so a reader at the other end of a pipe has it even
// if a later step hangs or crashes.
void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Eight digits with leading zeros, so that colours line up and compare as text: 0xff123456 gives
// "ff123456" and 0x78 gives "00000078". The buffer needs nine characters with the final zero.
std::string Hex(uint32_t value)
{
    char text[16];
    std::snprintf(text, sizeof text, "%08x", value);
    return text;
}

// Binary mode keeps the "\r\n" pairs as they stand, so two readings can be compared byte for byte.
// A file that does not open reads as an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// A task of the test: a bar of its colour across the section, 18 high. An empty background
// measures nothing, so its seat in a box of its own adds the height.
class SwatchTask final : public CQcdRunnable
{
public:
    explicit SwatchTask(uint32_t color) : m_color(color) {}
    const char* GetClassNameW() override { return "SwatchTask"; }
    bool NeedSave() override { return false; }
    IQuiControl* CreateControl(IQXVGui* gui) override
    {
        IQuiControl* box = gui->CreateBox("", 0);
        IQuiControl* face = gui->CreateBackground("task");
        if (auto* background = dynamic_cast<IQuiBackground*>(face)) {
            if (auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter())) {
                painter->GetNormalBrush()->SetKind(1);
                painter->GetNormalBrush()->SetColor(m_color);
            }
        }
        auto* items = dynamic_cast<IQuiBoxBase*>(box);
        if (auto* placer =
                items != nullptr ? dynamic_cast<IGPWidgetPlacer*>(items->AddItem(face, false)) : nullptr) {
            placer->SetHorzMode(7, 0);
            placer->SetVertMode(8, 18);
        }
        // The box has the face in a seat by now, so the reference from the creation is given up
        // here. The box itself goes to the caller with its reference still held.
        face->Release();
        return box;
    }

private:
    uint32_t m_color;
};

// Null until the window is made, which is why the steps ask for the handle when they run and not
// when they are queued.
HWND HandleOf(CQuiWindowBase& window)
{
    return window.GetGPWindow() != nullptr ? static_cast<HWND>(window.GetGPWindow()->GetHandle()) : nullptr;
}

// The control's rectangle in its window's client area.
RECT ClientRectOf(IQuiControl* control)
{
    CGPRect rect;
    // The position is kept by the control's seat, not by the control. For a null control, or a
    // seat that is no placer, the rectangle stays as CGPRect constructs it.
    auto* placer = control != nullptr ? dynamic_cast<IGPWidgetPlacer*>(control->GetSeat()) : nullptr;
    if (placer != nullptr)
        placer->GetRectInWindow(nullptr, &rect);
    return RECT{rect.left, rect.top, rect.right, rect.bottom};
}

POINT ToScreen(HWND window, int x, int y)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    return point;
}

bool g_post = false; // post mouse messages to the window under the point instead of SendInput

// Stands in for SendInput's mouse: the target is found under the screen point at each call, and
// the message carries the point in that window's client coordinates. Flags with neither a press
// nor a release become a move.
void PostMouse(DWORD flags, POINT at)
{
    HWND window = ::WindowFromPoint(at);
    if (window == nullptr)
        return;
    POINT client = at;
    ::ScreenToClient(window, &client);
    const LPARAM where = MAKELPARAM(client.x, client.y);
    // Kept between the calls, because the moves of a drag must say that the button is held. Press,
    // move, release post WM_LBUTTONDOWN and WM_MOUSEMOVE with MK_LBUTTON, then WM_LBUTTONUP with
    // 0, as the state is changed before the message is made.
    static bool down = false;
    if ((flags & MOUSEEVENTF_LEFTDOWN) != 0)
        down = true;
    if ((flags & MOUSEEVENTF_LEFTUP) != 0)
        down = false;
    const UINT message = (flags & MOUSEEVENTF_LEFTDOWN) != 0 ? WM_LBUTTONDOWN
                         : (flags & MOUSEEVENTF_LEFTUP) != 0 ? WM_LBUTTONUP
                                                             : WM_MOUSEMOVE;
    ::PostMessageW(window, message, down ? MK_LBUTTON : 0, where);
}

// The one place where the choice between posted and real mouse input is made. It covers the mouse
// alone: the keys go through the QcdSendKey functions in either mode.
void SendMouse(DWORD flags, POINT at)
{
    if (g_post) {
        PostMouse(flags, at);
        return;
    }
    SendScreenPointer(at, flags);
}

// The steps run from a thread timer, one after another, inside whatever loop level runs.
std::vector<std::function<void()>> g_steps;
// Index of the next step to run. It moves on before the step is called, so a RunStep nested in a
// modal loop takes the following step and not the same one again.
size_t g_nextStep = 0;

void CALLBACK RunStep(HWND, UINT, UINT_PTR timer, DWORD)
{
    ::KillTimer(nullptr, timer);
    // With the steps used up no new timer is set, which ends the chain.
    if (g_nextStep >= g_steps.size())
        return;
    // The next timer is set before the step is called, and this order carries the modal runs: a
    // step that opens a dialog stays inside Popup until it closes, and the timer fires in the
    // dialog's own loop to run the steps that drive and close it. Set after the call, the timer
    // would not start until the dialog had closed, and nothing would close it.
    std::function<void()> step = g_steps[g_nextStep++];
    ::SetTimer(nullptr, 0, 400, &RunStep);
    step();
}

// The colour is read back from the normal brush of the background's painter. A null control, or
// one that is no background, gives 0, printed as "00000000".
uint32_t SwatchColour(IQuiControl* control)
{
    auto* background = dynamic_cast<IQuiBackground*>(control);
    auto* painter =
        background != nullptr ? dynamic_cast<IGPPainterBackground*>(background->GetPainter()) : nullptr;
    return painter != nullptr ? painter->GetNormalBrush()->GetColor() : 0;
}

// The marker's offset as "x,y". A control that is missing or no positioner leaves both at -1, so
// the line reads "-1,-1" and the test still gets its full set of fields.
std::string MarkerOf(IQuiControl* control)
{
    int32_t x = -1;
    int32_t y = -1;
    if (auto* positioner = dynamic_cast<IQuiPositioner*>(control))
        positioner->GetOffset(&x, &y);
    return std::to_string(x) + "," + std::to_string(y);
}

void Capture(HWND window, const char* name)
{
    RECT client{};
    if (window == nullptr || !::GetClientRect(window, &client)) {
        Say(std::string("no window for ") + name);
        return;
    }
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // A client rectangle starts at 0,0, so its right and bottom are the width and height. The
    // window was repainted just before, at once and not by a later message, so the picture shows
    // the state the step left.
    const std::vector<uint32_t> pixels = CaptureClient(window, client.right, client.bottom);
    Say(std::string(SavePngToTestResults(name, pixels.data(), client.right, client.bottom) ? "saved "
                                                                                           : "NOT saved ") +
        name);
}

class TestWindow final : public CQuiWindowBase
{
public:
    explicit TestWindow(IQXVGuiPlugin* plugin) : CQuiWindowBase(plugin)
    {
        // The window registers itself for its own events; OnBeforeCreateWindow and
        // OnAfterCreateWindow below are the ones it answers.
        if (IQuiWindow* window = GetQuiWindow()) {
            window->AddWindowEvent(this);
            window->SetWindowText("Colour and running test window");
        }
    }
    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 20;
        record.top = 20;
        record.width = 600;
        record.height = 900;
    }
    // Starts the chain of steps once the window exists, 600 ms later. The steps must be queued
    // before Show, since RunStep ends the chain when it finds none left.
    void OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) override
    {
        ::SetTimer(nullptr, 0, 600, &RunStep);
    }
};

// The colour panel in the test window, driven by real input.
struct PanelRun
{
    // Both are set by the first step of QueuePanelRun. Find answers null while the root is null,
    // and Click needs neither field, so the other runs use it with screen points of their own
    // windows.
    HWND window = nullptr;
    IQuiControl* root = nullptr;
    IQuiControl* Find(const char* name)
    {
        return root != nullptr ? root->FindControl(name, nullptr, false) : nullptr;
    }
    // Measures the control afresh at each call, so the point holds even if the layout moved since
    // the last step. dx and dy count from the control's top left corner.
    POINT At(const char* name, int dx, int dy)
    {
        const RECT rect = ClientRectOf(Find(name));
        return ToScreen(window, rect.left + dx, rect.top + dy);
    }
    void Click(POINT at)
    {
        SendMouse(0, at);
        SendMouse(MOUSEEVENTF_LEFTDOWN, at);
        SendMouse(MOUSEEVENTF_LEFTUP, at);
    }
    // "(none)" tells a missing control from one whose text is empty, which gives "".
    std::string Text(const char* name)
    {
        IQuiControl* control = Find(name);
        if (control == nullptr)
            return "(none)";
        CLQValue value(CLQValue::Flag::Clear, kValueString);
        control->GetValue(&value);
        return value.GetString() != nullptr ? value.GetString() : "";
    }
    // One line of the panel's state: the swatch's colour and the offsets of five markers. Printed
    // after each change, it shows whether the markers and the swatch followed the input.
    std::string Fields()
    {
        return "sc=" + Hex(SwatchColour(Find("sc"))) + " hsp=" + MarkerOf(Find("hsp")) +
               " lp=" + MarkerOf(Find("lp")) + " rp=" + MarkerOf(Find("rp")) + " gp=" + MarkerOf(Find("gp")) +
               " bp=" + MarkerOf(Find("bp"));
    }
};

PanelRun g_run;

// Input and result are in separate steps throughout. What SendInput queues is handled when the
// thread gets back to its message loop, so a step that clicked and read at once would print the
// old values; the 400 ms between the steps leave time for the change.
void QueuePanelRun(TestWindow& main, IQuiControl* root)
{
    g_steps.push_back([&main, root] {
        // The handle is taken here and not when the step is queued, as the window is not yet made
        // then.
        g_run.window = HandleOf(main);
        g_run.root = root;
        Say("panel shown: " + g_run.Fields());
    });
    // The hue typed: a click at the end of the "h" edit, its "239" taken back, "120" typed.
    g_steps.push_back([] {
        const RECT edit = ClientRectOf(g_run.Find("h"));
        ::SetForegroundWindow(g_run.window);
        g_run.Click(ToScreen(g_run.window, edit.right - 2, (edit.top + edit.bottom) / 2));
    });
    // End puts the caret behind the text wherever the click left it. Four Backspaces are one more
    // than the three digits need; the spare one finds an empty edit.
    g_steps.push_back([] {
        QcdSendKey(VK_END);
        for (int count = 0; count < 4; ++count)
            QcdSendKey(VK_BACK);
        QcdSendText("120");
    });
    g_steps.push_back([] {
        Say("after typing 120 into h: " + g_run.Fields() + " h=" + g_run.Text("h") + " s=" + g_run.Text("s") +
            " g=" + g_run.Text("g"));
    });
    g_steps.push_back([] { g_run.Click(g_run.At("hsp", 120, 200)); });
    g_steps.push_back([] {
        Say("after the field click: " + g_run.Fields() + " h=" + g_run.Text("h") + " s=" + g_run.Text("s"));
    });
    g_steps.push_back([] {
        const POINT from = g_run.At("lp", 8, 40);
        SendMouse(0, from);
        SendMouse(MOUSEEVENTF_LEFTDOWN, from);
        // Moves at y 44, 50, 56 and so on to 86; the next would be 92, past the limit, so the
        // release brings the pointer to the final 90. The moves in between make it a drag and not
        // two far points.
        for (int y = 44; y <= 90; y += 6)
            SendMouse(0, g_run.At("lp", 8, y));
        SendMouse(MOUSEEVENTF_LEFTUP, g_run.At("lp", 8, 90));
    });
    g_steps.push_back([] { Say("after the strip drag: " + g_run.Fields()); });
    g_steps.push_back([] { g_run.Click(g_run.At("r3", 10, 10)); });
    g_steps.push_back([&main] {
        Say("after recent 3: " + g_run.Fields());
        Capture(HandleOf(main), "ColorPanelWindowTest_Driven");
    });
}

// The dialog's modal run over the real libraries, closed by its window with the code, as
// OK (1) and Cancel (2) close it.
void QueueDialogRun(TestWindow& main, uint32_t color, uint32_t code)
{
    // Points at the dialog on the opening step's stack while Popup runs, and is null otherwise.
    // Being static, it is shared by both calls of this function; that works because the first
    // dialog is closed before the second is opened.
    static CQcdColorDialog* open = nullptr;
    g_steps.push_back([&main, color, code] {
        const std::string before = ReadBytes(g_recentPath);
        CQcdColorDialog dialog(color);
        open = &dialog;
        dialog.CenterWindow();
        // Stays here until the step queued next closes the dialog. The lines below therefore run
        // after that step, though they belong to the earlier one.
        const int32_t shown = dialog.Popup(main.GetGPWindow(), nullptr);
        const std::string after = ReadBytes(g_recentPath);
        // Text after the last line break is the newest entry when a run appended one: a file
        // ending "\r\n18.52.86" gives "18.52.86". Without a line break rfind gives npos, npos + 1
        // is 0, and the whole text is shown.
        Say("dialog run " + std::to_string(code) + ": Popup answered " + std::to_string(shown) +
            ", GetColor " + Hex(dialog.GetColor()) +
            (after == before ? ", file untouched" : ", file ends " + after.substr(after.rfind('\n') + 1)));
        open = nullptr;
    });
    g_steps.push_back([code] {
        if (open == nullptr)
            return;
        // Pictured in the OK run alone, as the Cancel run would write over the same picture.
        if (code == 1)
            Capture(HandleOf(*open), "ColorDialogWindowTest_Dialog");
        open->GetQuiWindow()->Close(code);
    });
}

// What the file dialog reports, one line.
class FileDialogEvents final : public IQcdEvent
{
public:
    void OnReserved(IQuiWindow*, void*) override {}
    void OnFolderSelected(const char* folder, IQuiWindow*, void*) override
    {
        said += std::string(" folder ") + (folder != nullptr ? folder : "(null)");
    }
    void OnFilesSelected(IBDStringArray* paths, IQuiWindow*, void*) override
    {
        said += " files";
        for (int index = 0; paths != nullptr && index < paths->GetCount(); ++index)
            said += std::string(" ") + paths->GetAt(index);
        // The data library's array: a path is found in any letter case.
        std::string capitals = paths != nullptr && paths->GetCount() > 0 ? paths->GetAt(0) : "";
        // The cast to unsigned char is needed for paths with letters outside ASCII: toupper is
        // undefined for negative values, which a plain char may hold.
        for (char& letter : capitals)
            letter = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
        foundInCapitals = !capitals.empty() && paths->Find(capitals.c_str(), BDFindMode::Equal) == 0;
    }
    void OnCancel(IQuiWindow*, void*) override { said += " cancel"; }

    // The events are added in the order they come, each with a space before it, so two files read
    // " files A B". The run compares the whole text, so an extra folder or cancel event shows up
    // too.
    std::string said;
    bool foundInCapitals = false;
};

// The first control at or below the root that is a T. A child iterator passes over the
// widgets of a control that are no controls, so wrapped controls are asked of their
// wrappers too.
template <typename T> T* FindKind(IQuiControl* root)
{
    // A list of controls still to look at instead of recursion. The last one added is looked at
    // first, so among several matches the later children of a parent come before the earlier ones.
    std::vector<IQuiControl*> pending{root};
    // A control can be reached both through a child iterator and through its wrapper. The set lets
    // it through once, which saves work and keeps the loop finite if controls lead back to each
    // other.
    std::set<IQuiControl*> seen;
    while (!pending.empty()) {
        IQuiControl* at = pending.back();
        pending.pop_back();
        if (at == nullptr || !seen.insert(at).second)
            continue;
        if (auto* found = dynamic_cast<T*>(at))
            return found;
        if (auto* frame = dynamic_cast<IQuiFrame*>(at))
            pending.push_back(frame->GetBodyControl());
        if (auto* scroll = dynamic_cast<IQuiScrollFrame*>(at))
            pending.push_back(scroll->GetControl());
        if (auto* buddy = dynamic_cast<IQuiBuddy*>(at))
            pending.push_back(buddy->GetControl());
        if (auto* single = dynamic_cast<IQuiControlY*>(at))
            pending.push_back(single->GetControl());
        if (IQuiControlIterator* children = at->CreateChildIterator(0)) {
            for (children->Begin(); !children->IsAtEnd(); children->Next())
                pending.push_back(children->GetCurrent());
            // The iterator belongs to the caller and is given back with Destroy, not Release.
            children->Destroy();
        }
    }
    return nullptr;
}

// The file list's row whose "path" control holds the path, or null.
IQuiControl* RowOfPath(IQuiList* list, const std::string& path)
{
    // The list is walked until GetRow answers null, so no count is needed. A null list gives no
    // turn at all and the answer is null.
    for (int index = 0; list != nullptr && list->GetRow(index) != nullptr; ++index) {
        auto* anchoret =
            dynamic_cast<IQuiAnchoret*>(g_gui->SeatFindControl(list->GetRow(index), "path", nullptr, true));
        IBDValue* value = anchoret != nullptr ? anchoret->GetValue() : nullptr;
        // The comparison is exact, letter case included, so the path must be spelled as the list
        // holds it.
        if (value != nullptr && value->GetString() != nullptr && path == value->GetString())
            return g_gui->GetSeatControl(list->GetRow(index));
    }
    return nullptr;
}

// The file list's columns as the window placed them: the name and type headers side by side,
// the name column's width and the grip at position 1 of its header, and whether every made
// row's name and type cells stand exactly under their headers.
std::string ColumnsOf(IQuiList* list)
{
    // Builds a line such as "name 200 wide, type beside it, 5 rows under them, grip 6x16 centred".
    // Cells are compared with their headers in the same client coordinates, edge by edge and
    // without tolerance.
    if (list == nullptr)
        return "no list";
    const RECT name = ClientRectOf(list->GetColumnControl(0));
    const RECT type = ClientRectOf(list->GetColumnControl(1));
    int rows = 0;
    bool under = true;
    for (int index = 0; list->GetRow(index) != nullptr; ++index) {
        IQuiControl* nameCell = list->GetCellControl(index, 0);
        IQuiControl* typeCell = list->GetCellControl(index, 1);
        if (nameCell == nullptr && typeCell == nullptr)
            continue; // not made: out of view
        const RECT a = ClientRectOf(nameCell);
        const RECT b = ClientRectOf(typeCell);
        // Once false it stays false, so a single cell out of place marks the whole list. The top
        // is tested too: a row that slid up behind the header counts as astray.
        under = under && a.left == name.left && a.right == name.right && b.left == type.left &&
                b.right == type.right && a.top >= name.bottom;
        ++rows;
    }
    // The way to the grip: the name header is a buddy, the control it wraps is a box, and the grip
    // sits at position 1 of that box. A break on the way gives ClientRectOf a null.
    auto* header = dynamic_cast<IQuiBuddy*>(list->GetColumnControl(0));
    auto* area = dynamic_cast<IQuiBoxBase*>(header != nullptr ? header->GetControl() : nullptr);
    const RECT grip = ClientRectOf(area != nullptr ? area->GetSeatControl(area->GetSeatAt(1)) : nullptr);
    // Compares the gap above the grip with the gap below. In a header from 0 to 24 a grip from 4
    // to 19 has gaps of 4 and 5; the difference of 1 is allowed because an odd rest cannot be
    // halved.
    const bool centred = std::abs((grip.top - name.top) - (name.bottom - grip.bottom)) <= 1;
    return "name " + std::to_string(name.right - name.left) + " wide, type " +
           (type.left == name.right ? "beside it" : "apart") + ", " + std::to_string(rows) + " rows " +
           (rows > 0 && under ? "under them" : "astray") + ", grip " +
           std::to_string(grip.right - grip.left) + "x" + std::to_string(grip.bottom - grip.top) +
           (centred ? " centred" : " off centre");
}

// Ctrl goes down before the click and comes up after it, and the release must stay paired with the
// press: a key left down would change the meaning of all later input.
void ClickCentreOf(HWND window, IQuiControl* control, bool withCtrl)
{
    const RECT rect = ClientRectOf(control);
    ::SetForegroundWindow(window);
    if (withCtrl)
        QcdSendKeyChange(VK_CONTROL, true);
    g_run.Click(ToScreen(window, (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    if (withCtrl)
        QcdSendKeyChange(VK_CONTROL, false);
}

// The file dialog's modal run: its window measured and saved; the desktop's node clicked in
// its tree, a file picked, a second added with Ctrl, and its Open button clicked, all with
// the mouse, which closes it with code 1 and reports both files.
void QueueFileDialogRun(TestWindow& main, ICOPlatform* platform)
{
    // Shared by the steps below, which run one by one inside the first step's Popup. When the
    // dialog is closed it is null again, and the steps that test it do nothing.
    static CQcdFileDialog* open = nullptr;
    // Static because the panel is given its address and the opening step reads the texts after
    // Popup has returned.
    static FileDialogEvents events;
    static std::string first;
    static std::string second;
    g_steps.push_back([&main, platform] {
        char desktop[1024] = {};
        if (platform != nullptr && platform->GetFileSystem() != nullptr)
            platform->GetFileSystem()->GetDesktopFolder(desktop, sizeof desktop);
        // The process id in the names keeps two runs at the same time from writing and removing
        // each other's files.
        const std::string tag = std::to_string(::GetCurrentProcessId());
        first = std::string(desktop) + "\\qcd dialog one " + tag + ".txt";
        second = std::string(desktop) + "\\qcd dialog two " + tag + ".txt";
        // Both files are written and closed before the dialog is made, so they are there when it
        // lists the folder. The streams are temporaries and close at the end of their statements.
        std::ofstream(first) << "1";
        std::ofstream(second) << "2";
        CQcdFileDialog dialog(false);
        dialog.GetPanel().SetEvent(&events, nullptr);
        open = &dialog;
        const int32_t shown = dialog.Popup(main.GetGPWindow(), nullptr);
        open = nullptr;
        // The second file stands first in the expected text because it is picked first, by a plain
        // click, and the first file is added after it. Anything else is printed as it was
        // reported.
        Say("file dialog: Popup answered " + std::to_string(shown) + "," +
            (events.said == " files " + second + " " + first ? " the two files picked" : events.said) +
            (events.foundInCapitals ? ", the first found in capitals" : ", the first not found in capitals"));
        std::remove(first.c_str());
        std::remove(second.c_str());
    });
    g_steps.push_back([] {
        if (open == nullptr)
            return;
        RECT area{};
        ::GetWindowRect(HandleOf(*open), &area);
        Say("file dialog window " + std::to_string(area.right - area.left) + "x" +
            std::to_string(area.bottom - area.top));
        Capture(HandleOf(*open), "FileDialogWindowTest_Dialog");
        IQuiTree* tree = FindKind<IQuiTree>(open->GetTopControl()->FindControl("frame", nullptr, false));
        auto* node = dynamic_cast<IQuiControlY*>(tree != nullptr ? tree->GetItemControl(tree->GetFirstItem())
                                                                 : nullptr);
        auto* row = dynamic_cast<IQuiBoxBase*>(node != nullptr ? node->GetControl() : nullptr);
        if (row == nullptr) {
            Say("file dialog: no desktop node");
            // The steps that follow still run, and the last one closes the dialog, so a missing
            // node does not leave Popup waiting.
            return;
        }
        // The node's name and icon, beside its expander.
        ClickCentreOf(HandleOf(*open), row->GetSeatControl(row->GetSeatAt(1)), false);
    });
    // A click on the file's row, with Ctrl held or not.
    auto clickRow = [](const std::string& path, bool withCtrl) {
        if (open == nullptr)
            return;
        IQuiControl* frame = open->GetTopControl()->FindControl("frame", nullptr, false);
        ClickCentreOf(HandleOf(*open), RowOfPath(FindKind<IQuiList>(frame), path), withCtrl);
    };
    // The plain click makes this file the selection; the Ctrl click of the next step adds to it.
    // The other way round the plain click would drop the first pick.
    g_steps.push_back([clickRow] { clickRow(second, false); });
    g_steps.push_back([clickRow] { clickRow(first, true); });
    g_steps.push_back([] {
        if (open == nullptr)
            return;
        Capture(HandleOf(*open), "FileDialogWindowTest_Picked");
        Say("file list: " +
            ColumnsOf(FindKind<IQuiList>(open->GetTopControl()->FindControl("frame", nullptr, false))));
        ClickCentreOf(HandleOf(*open), open->GetTopControl()->FindControlById(1, 0), false);
    });
    // Only when the Open button failed to close it.
    g_steps.push_back([] {
        if (open != nullptr)
            open->GetQuiWindow()->Close(2);
    });
}

struct WindowSearch
{
    // Windows to pass over, and the one the walk stopped at; found stays null when there is none.
    std::vector<HWND> known;
    HWND found = nullptr;
};

// A named callback: the 32-bit build's window walks take stdcall functions, which a lambda
// does not convert to.
BOOL CALLBACK NoteOtherWindow(HWND window, LPARAM value)
{
    auto* state = reinterpret_cast<WindowSearch*>(value);
    for (HWND known : state->known) {
        if (known == window)
            return TRUE;
    }
    RECT area{};
    // Hidden windows and the toolkit's screen-sized layers are not what is looked for.
    if (!::IsWindowVisible(window) || !::GetWindowRect(window, &area) ||
        area.right - area.left >= ::GetSystemMetrics(SM_CXSCREEN))
        return TRUE;
    state->found = window;
    // FALSE ends the walk, so the first window that passes the tests is the answer; TRUE above
    // goes on to the next.
    return FALSE;
}

// Every visible top-level window of the thread but the given ones.
HWND OtherWindow(std::vector<HWND> known)
{
    // EnumThreadWindows calls back before it returns, so a search record on the stack lives long
    // enough for its address to be passed along.
    WindowSearch search{std::move(known)};
    ::EnumThreadWindows(::GetCurrentThreadId(), &NoteOtherWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void QueuePaletteRun(TestWindow& main, IQuiControl* colorButton)
{
    // Set by the second step and used by the later ones: to place the click on the palette's foot,
    // and to tell the palette from the dialog it opens.
    static HWND palette = nullptr;
    g_steps.push_back([&main, colorButton] {
        const RECT rect = ClientRectOf(colorButton);
        g_run.Click(ToScreen(HandleOf(main), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2));
    });
    g_steps.push_back([&main, colorButton] {
        palette = OtherWindow({HandleOf(main)});
        RECT paletteArea{};
        RECT buttonArea = ClientRectOf(colorButton);
        POINT button = ToScreen(HandleOf(main), buttonArea.left, buttonArea.bottom);
        if (palette != nullptr)
            ::GetWindowRect(palette, &paletteArea);
        // The offset from the button's bottom left corner, both in screen coordinates: a foot at
        // 100,500 and a palette at 100,502 give "0,2".
        Say(palette != nullptr ? "palette shown at " + std::to_string(paletteArea.left - button.x) + "," +
                                     std::to_string(paletteArea.top - button.y) + " from the button's foot"
                               : "no palette shown");
        Capture(palette != nullptr ? palette : HandleOf(main), "ColorDialogWindowTest_Palette");
    });
    // Its more-colours button is the last row of the palette, its foot.
    g_steps.push_back([] {
        RECT area{};
        if (palette == nullptr || !::GetClientRect(palette, &area))
            return;
        g_run.Click(ToScreen(palette, area.right / 2, area.bottom - 8));
    });
    g_steps.push_back([&main] {
        // The dialog is known by being in front while being neither the test window nor the
        // palette. If one of those is still in front, the result is null and the step reports that
        // no dialog opened.
        HWND dialog = ::GetForegroundWindow() != HandleOf(main) && ::GetForegroundWindow() != palette
                          ? ::GetForegroundWindow()
                          : nullptr;
        RECT area{};
        MONITORINFO monitor{};
        monitor.cbSize = sizeof monitor;
        if (dialog != nullptr) {
            ::GetWindowRect(dialog, &area);
            ::GetMonitorInfoW(::MonitorFromWindow(dialog, MONITOR_DEFAULTTONEAREST), &monitor);
        }
        // Twice the distance of the dialog's centre from the screen's: 0 or 1 when centred.
        const long dx = (area.left + area.right) - (monitor.rcMonitor.left + monitor.rcMonitor.right);
        const long dy = (area.top + area.bottom) - (monitor.rcMonitor.top + monitor.rcMonitor.bottom);
        // Doubled values avoid half pixels: a dialog from 659 to 1260 on a screen 1920 wide gives
        // 1919 - 1920 = -1. The limit of 2 lets the centre lie one whole pixel off. The printed
        // distance is halved again.
        const bool centred = std::abs(dx) <= 2 && std::abs(dy) <= 2;
        Say(dialog == nullptr ? "palette dialog NOT open"
            : centred         ? "palette dialog open centred"
                              : "palette dialog open off centre by " + std::to_string(dx / 2) + "," +
                            std::to_string(dy / 2));
        Capture(dialog, "ColorDialogWindowTest_PaletteDialog");
        if (dialog != nullptr)
            ::PostMessageW(dialog, WM_CLOSE, 0, 0);
    });
}

void QueueRunningRun(TestWindow& main, CQcdRunningPanel* panel)
{
    g_steps.push_back([&main] { Capture(HandleOf(main), "RunningPanelWindowTest_Sections"); });
    g_steps.push_back([&main, panel] {
        IQuiControl* section = panel->GetControl()->FindControl("openshut", nullptr, false);
        auto* openshut = dynamic_cast<IQuiOpenshut*>(section);
        // A section that is not found prints as "shut" too, here and in the later steps; the
        // head's rectangle in the next line helps to tell the two apart.
        Say(std::string("first section ") + (openshut != nullptr && openshut->IsOpen() ? "open" : "shut"));
        const RECT head = ClientRectOf(openshut != nullptr ? openshut->GetHeadControl() : nullptr);
        Say("head at " + std::to_string(head.left) + "," + std::to_string(head.top) + "-" +
            std::to_string(head.right) + "," + std::to_string(head.bottom));
        // Seven pixels in from the head's left edge and halfway down, where the click flips the
        // section.
        g_run.Click(ToScreen(HandleOf(main), head.left + 7, (head.top + head.bottom) / 2));
    });
    g_steps.push_back([&main, panel] {
        // Looked up again in each step rather than kept from the last one, so no step relies on a
        // pointer from before a click.
        auto* openshut =
            dynamic_cast<IQuiOpenshut*>(panel->GetControl()->FindControl("openshut", nullptr, false));
        Say(std::string("after the flip click the first section is ") +
            (openshut != nullptr && openshut->IsOpen() ? "open" : "shut"));
        Capture(HandleOf(main), "RunningPanelWindowTest_Shut");
    });
    // A step later, so that the two clicks are no double click.
    g_steps.push_back([&main, panel] {
        auto* openshut =
            dynamic_cast<IQuiOpenshut*>(panel->GetControl()->FindControl("openshut", nullptr, false));
        const RECT head = ClientRectOf(openshut != nullptr ? openshut->GetHeadControl() : nullptr);
        g_run.Click(ToScreen(HandleOf(main), head.left + 7, (head.top + head.bottom) / 2));
    });
    g_steps.push_back([&main, panel] {
        auto* openshut =
            dynamic_cast<IQuiOpenshut*>(panel->GetControl()->FindControl("openshut", nullptr, false));
        Say(std::string("after the second click the first section is ") +
            (openshut != nullptr && openshut->IsOpen() ? "open" : "shut"));
    });
}

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui*)
{
    return &g_plugin;
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform* platform, IQXVGui* gui)
{
    g_gui = gui;
    // Any value of the variable turns posting on, even an empty-looking one such as "0"; what
    // counts is that it is set.
    g_post = std::getenv("QXV_QCD_POST_INPUT") != nullptr;
    IGPResource* resource = GPResourceInstance();
    if (gui == nullptr || resource == nullptr) {
        Say("no toolkit or resource manager");
        // The exit codes tell the failures apart: 3 for no toolkit or resource manager, 4 for a
        // test window that could not be built. Otherwise the answer is what Show returned.
        return 3;
    }
    if (gui->GetResource() == nullptr)
        gui->SetResource(resource);
    // The application hands the platform to the libraries it uses.
    QXVCommonDialogSetPlatform(platform);
    GetQXVDataPtr()->SetPlatform(platform, resource);
    GetQXVSerializerPtr()->SetPlatform(platform, resource);
    char folder[4096] = {};
    const char* documents = resource->ResolveDocumentPath("CommonDialog", folder);
    // A std::string must not be made from a null pointer, so an unresolved path becomes an empty
    // one.
    const std::string documentFolder = documents != nullptr ? documents : "";
    // With an error code passed in, create_directories reports a failure there instead of throwing
    // it. A folder that already exists is no failure.
    std::error_code ignored;
    std::filesystem::create_directories(std::filesystem::u8path(documentFolder), ignored);
    g_recentPath = documentFolder + "/recent_color.csv";
    int status = 0;
    {
        // The block ends the lives of the window and the colour panel before the common dialog
        // library is detached below it.
        TestWindow main(&g_plugin);
        CQcdRunningPanel* panel = GetRunningPanel();
        IQuiControl* column = gui->CreateBox("column", 1);
        CQcdColor::CPopupperParam param{0, 0xff808000};
        IQuiPopup* colorButton = CQcdColor::CreateButton(gui, 0xff2080ff, 2, 0xff808080);
        IQuiPopupper* palette = CQcdColor::CreatePopupper(gui, 4, 8, nullptr, param);
        if (colorButton != nullptr && palette != nullptr) {
            colorButton->SetPopupper(palette);
            gui->SetPopupAnchor(palette->GetPopupSetting(), colorButton, 6);
        }
        auto* items = dynamic_cast<IQuiBoxBase*>(column);
        auto* sash = dynamic_cast<IQuiPopupSash*>(main.GetQuiWindow()->GetWindow());
        if (items == nullptr || sash == nullptr || panel == nullptr || panel->GetControl() == nullptr) {
            Say("test window NOT built");
            return 4;
        }
        // The panel reads its recent colours when it is made.
        std::ofstream(g_recentPath, std::ios::binary | std::ios::trunc)
            << "255.0.0\r\n0.255.0\r\n255.255.0\r\n0.128.255\r\n128.0.128\r\n0.0.0\r\n128.128.128\r\n255.255."
               "255";
        CQcdColorPanel colorPanel;
        IQuiControl* panelRoot = colorPanel.CreatePanel(gui, 0xffff0000, true);
        items->AddItem(panelRoot, false);
        items->AddItem(colorButton, false);
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(items->AddItem(panel->GetControl(), false))) {
            placer->SetHorzMode(7, 0);
            placer->SetVertMode(7, 0);
        }
        // A white page behind the column, as the dialog has, so that black texts show.
        IQuiControl* page = gui->CreateBackground("page");
        if (auto* background = dynamic_cast<IQuiBackground*>(page)) {
            if (auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter())) {
                painter->GetNormalBrush()->SetKind(1);
                painter->GetNormalBrush()->SetColor(0xffffffff);
            }
            background->SetControl(column);
            if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(column->GetSeat())) {
                placer->SetHorzMode(7, 0);
                placer->SetVertMode(7, 0);
            }
        }
        sash->SetControl(page);
        // Four tasks for three sections: one waiting, two running, one with an error. Each is
        // released once the panel has been given it, which drops the reference held since its
        // creation.
        std::vector<CQcdRunnable*> tasks = {new SwatchTask(0xff3030c0), new SwatchTask(0xff30c030),
                                            new SwatchTask(0xffc03030), new SwatchTask(0xff30a0a0)};
        panel->AddWait(tasks[0]);
        panel->AddRunning(tasks[1]);
        panel->AddRunning(tasks[2]);
        panel->AddError(tasks[3]);
        for (CQcdRunnable* task : tasks)
            task->Release();
        // The order of these calls is the order of the run: colour panel, running panel, palette,
        // colour dialog closed with OK, then with Cancel, file dialog. The window, the panel and
        // the button are used by the steps later, so they must stay alive until Show returns.
        QueuePanelRun(main, panelRoot);
        QueueRunningRun(main, panel);
        QueuePaletteRun(main, colorButton);
        QueueDialogRun(main, 0xff123456, 1);
        QueueDialogRun(main, 0xff00ff00, 2);
        QueueFileDialogRun(main, platform);
        // Must be the last step queued, as it closes the window that the others work on and so
        // lets Show return.
        g_steps.push_back([&main] { main.GetQuiWindow()->Close(0); });
        main.CenterWindow();
        status = main.Show(nullptr, nullptr, true);
        Say("test window closed with " + std::to_string(status));
        // The references from the creation calls are given up after the window has closed. The
        // palette and the button are tested for null because the run goes on without them.
        if (palette != nullptr)
            palette->Release();
        if (colorButton != nullptr)
            colorButton->Release();
        column->Release();
        page->Release();
        if (panelRoot != nullptr)
            panelRoot->Release();
    }
    QXVCommonDialogProcessDetach();
    return status;
}
