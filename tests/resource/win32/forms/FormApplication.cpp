// An application library whose windows are filled by forms: for each form named on its
// command line (after the results folder) it makes a window, has the resource manager load
// the form from the root's Resource/Forms into it, shows it, reads its pixels back from a
// timer, keeps them as a PNG in the results folder and closes the window. A box form must
// show its static's text inside the box, and every box form the same pixels; a page must
// show its heading's text taller than its list's, its picture below the list and text below
// the picture. Every step prints a line.
//
// A window draws nothing of its own behind its controls, and neither box nor static paints,
// so the application lays white paper (a background control) behind whatever control a box
// form gave the main sash, as an application would.
#include <windows.h>

#include <shellapi.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "GP/IGPResource.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWindow.h"
#include "GP/QuiCreateParam.h"
#include "QUI/CQuiWindowBase.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQXVGuiPlugin.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiPopupSash.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPRect.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ScreenCapture.h"

namespace {

constexpr char kPluginName[] = "QXVTestFormApp";

class FormApplicationPlugin final : public IQXVGuiPlugin
{
public:
    const char* GetPluginName() override { return kPluginName; }
    IQXVObject* ReservedA() override { return nullptr; }
    IQuiControl* CreateControl(const char*, uintptr_t) override { return nullptr; }
    void ReservedB(uintptr_t, uintptr_t, uintptr_t) override {}
    void AttachControl(IQXVObject*, const char*) override {}
};

FormApplicationPlugin g_formPlugin;

void Say(const std::string& line)
{
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

bool IsPage(const std::string& form)
{
    const size_t dot = form.find_last_of('.');
    return dot != std::string::npos && (form.substr(dot) == ".htm" || form.substr(dot) == ".html");
}

// The window's pixels as COLORREF values (no alpha), row by row.
struct Capture
{
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;

    uint32_t At(int x, int y) const
    {
        return pixels[static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)];
    }
};

// The most frequent colour: the window's background behind the form's drawing.
uint32_t BackgroundOf(const Capture& capture)
{
    std::map<uint32_t, size_t> counts;
    for (uint32_t pixel : capture.pixels)
        ++counts[pixel];
    uint32_t best = 0;
    size_t most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) {
            most = count;
            best = colour;
        }
    }
    return best;
}

// The rectangle of a control's seat in its window; empty without a seat.
CGPRect SeatRect(IQuiControl* control)
{
    CGPRect rect;
    auto* placer = control != nullptr ? dynamic_cast<IGPWidgetPlacer*>(control->GetSeat()) : nullptr;
    if (placer != nullptr)
        placer->GetRectInWindow(nullptr, &rect);
    return rect;
}

bool Contains(const CGPRect& outer, const CGPRect& inner)
{
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

std::string Describe(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + ")-(" +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

// The box form: the main sash holds the box "b", the box the static "s"; the text's ink
// lies inside the static, the static inside the box, and there is ink.
void CheckBoxForm(IQuiWindow* window, const Capture& capture, const std::string& form)
{
    auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetParent());
    auto* paper = sash != nullptr ? dynamic_cast<IQuiBuddy*>(sash->GetControl()) : nullptr;
    IQuiControl* box = paper != nullptr ? paper->GetControl() : nullptr;
    IQuiControl* label = box != nullptr ? box->GetChildByName("s") : nullptr;
    if (box == nullptr || label == nullptr) {
        Say(form + ": the window holds NO box with the static");
        return;
    }
    const CGPRect boxRect = SeatRect(box);
    const CGPRect labelRect = SeatRect(label);
    const uint32_t background = BackgroundOf(capture);
    CGPRect ink(capture.width, capture.height, -1, -1);
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            if (capture.At(x, y) == background)
                continue;
            ink.left = std::min(ink.left, x);
            ink.top = std::min(ink.top, y);
            ink.right = std::max(ink.right, x + 1);
            ink.bottom = std::max(ink.bottom, y + 1);
        }
    }
    const bool drawn = ink.right > ink.left && ink.bottom > ink.top;
    Say(form + ": box " + Describe(boxRect) + ", static " + Describe(labelRect) + ", text ink " +
        (drawn ? Describe(ink) : std::string("none")));
    Say(form + (drawn && Contains(labelRect, ink) && Contains(boxRect, labelRect)
                    ? ": the text is drawn inside the box"
                    : ": the text is NOT drawn inside the box"));
}

// The page's picture is a plain green square, told apart from text.
bool IsPicture(uint32_t pixel)
{
    const uint32_t red = pixel & 0xFF;
    const uint32_t green = (pixel >> 8) & 0xFF;
    const uint32_t blue = (pixel >> 16) & 0xFF;
    return green > 120 && red < 40 && blue < 40;
}

// Text and bullets: dark pixels, inside the frame's border.
bool IsPageInk(const Capture& capture, int x, int y)
{
    constexpr int kBorder = 4;
    if (x < kBorder || y < kBorder || x >= capture.width - kBorder || y >= capture.height - kBorder)
        return false;
    const uint32_t pixel = capture.At(x, y);
    return !IsPicture(pixel) && (pixel & 0xFF) + ((pixel >> 8) & 0xFF) + ((pixel >> 16) & 0xFF) < 3 * 160;
}

// The page: rows holding ink fall into bands between blank rows, and each band into words
// between runs of blank columns; a word's height is that of its ink. The first word is the
// heading; the words of the next band (the bullets and the list's words) must be lower, and
// stand below it, since a list begins on a line of its own. The picture shows its colour,
// below the list's band, since the list ends its line, and ink (the paragraph) follows below
// the picture.
void CheckPage(const Capture& capture, const std::string& form)
{
    constexpr int kWordGap = 6; // wider than a gap between two letters of the heading
    int pictureTop = capture.height;
    int pictureBottom = -1;
    for (int y = 0; y < capture.height; ++y) {
        for (int x = 0; x < capture.width; ++x) {
            if (IsPicture(capture.At(x, y))) {
                pictureTop = std::min(pictureTop, y);
                pictureBottom = y + 1;
            }
        }
    }
    const bool picture = pictureBottom > pictureTop;
    std::vector<int> heights;     // of the words, band by band, left to right
    std::vector<int> bands;       // the band of each word
    std::vector<int> bandTops;    // of each band
    std::vector<int> bandBottoms; // past each band
    int band = 0;
    int top = -1;
    for (int y = 0; y <= capture.height; ++y) {
        bool inked = false;
        for (int x = 0; y < capture.height && x < capture.width && !inked; ++x)
            inked = IsPageInk(capture, x, y);
        if (inked && top < 0)
            top = y;
        if (inked || top < 0)
            continue;
        // The band [top, y): its words' ink heights.
        bool inWord = false;
        int gap = 0, wordTop = y, wordBottom = top;
        for (int x = 0; x <= capture.width; ++x) {
            int columnTop = y, columnBottom = top;
            for (int row = top; x < capture.width && row < y; ++row) {
                if (IsPageInk(capture, x, row)) {
                    columnTop = std::min(columnTop, row);
                    columnBottom = std::max(columnBottom, row + 1);
                }
            }
            if (columnBottom > columnTop) {
                inWord = true;
                gap = 0;
                wordTop = std::min(wordTop, columnTop);
                wordBottom = std::max(wordBottom, columnBottom);
            } else if (inWord && (++gap >= kWordGap || x == capture.width)) {
                heights.push_back(wordBottom - wordTop);
                bands.push_back(band);
                inWord = false;
                wordTop = y;
                wordBottom = top;
            }
        }
        bandTops.push_back(top);
        bandBottoms.push_back(y);
        top = -1;
        ++band;
    }
    std::string list;
    for (int height : heights)
        list += " " + std::to_string(height);
    Say(form + ": word heights" + list + (picture ? ", the picture shows" : ", NO picture"));
    bool larger = heights.size() >= 2 && bands[1] == 1;
    for (size_t k = 1; k < heights.size() && bands[k] == 1; ++k)
        larger = larger && heights[0] > heights[k];
    Say(form + (larger ? ": the heading is drawn larger than the list"
                       : ": the heading is NOT drawn larger than the list"));
    const bool below = bands.size() >= 2 && std::count(bands.begin(), bands.end(), bands[0]) == 1;
    Say(form +
        (below ? ": the list stands below the heading" : ": the list does NOT stand below the heading"));
    const bool pictureBelow = picture && bandBottoms.size() >= 2 && pictureTop >= bandBottoms[1];
    Say(form + (pictureBelow ? ": the picture stands below the list"
                             : ": the picture does NOT stand below the list"));
    const bool inkAfter = picture && !bandTops.empty() && bandTops.back() >= pictureBottom;
    Say(form + (inkAfter ? ": text follows below the picture" : ": NO text follows below the picture"));
}

// White paper behind the control the form gave the main sash; the caller releases it.
IQuiControl* LayPaper(IQuiWindow* window, IQXVGui* gui)
{
    auto* sash = dynamic_cast<IQuiPopupSash*>(window->GetParent());
    IQuiControl* form = sash != nullptr ? sash->GetControl() : nullptr;
    IQuiControl* paper = gui->CreateControlByKind("background", "paper", nullptr);
    auto* buddy = dynamic_cast<IQuiBuddy*>(paper);
    if (form == nullptr || buddy == nullptr) {
        Say("no control to lay paper behind");
        return paper;
    }
    // The sash lets the form's control go before the paper takes it.
    form->AddRef();
    sash->SetControl(paper);
    buddy->SetControl(form);
    form->Release();
    return paper;
}

class FormWindow;
FormWindow* g_shown = nullptr;

class FormWindow final : public CQuiWindowBase
{
public:
    FormWindow(IQXVGuiPlugin* plugin, std::string form, std::string results)
        : CQuiWindowBase(plugin), m_form(std::move(form)), m_results(std::move(results))
    {
        if (IQuiWindow* window = GetQuiWindow()) {
            window->AddWindowEvent(this);
            window->SetWindowText("Form application window");
        }
    }

    void OnBeforeCreateWindow(IGPWindow*, const CGPRect&, tagQuiCreateParam& record, ICOPlatform*) override
    {
        record.kind = tagQuiCreateParam::kPopup;
        record.left = 80;
        record.top = 80;
        record.width = IsPage(m_form) ? 320 : 240;
        record.height = IsPage(m_form) ? 240 : 120;
    }
    void OnAfterCreateWindow(IGPWindow*, ICOPlatform*, void*) override
    {
        g_shown = this;
        ::SetTimer(nullptr, 0, 800, &FormWindow::Step);
    }

    const Capture& GetCapture() const { return m_capture; }

private:
    static void CALLBACK Step(HWND, UINT, UINT_PTR timer, DWORD)
    {
        ::KillTimer(nullptr, timer);
        if (FormWindow* self = g_shown)
            self->ReadBack();
    }

    void ReadBack()
    {
        HWND handle = GetGPWindow() != nullptr ? static_cast<HWND>(GetGPWindow()->GetHandle()) : nullptr;
        RECT client{};
        if (handle != nullptr && ::GetClientRect(handle, &client)) {
            ::RedrawWindow(handle, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
            m_capture.width = client.right;
            m_capture.height = client.bottom;
            m_capture.pixels = CaptureClient(handle, client.right, client.bottom);
            for (uint32_t& pixel : m_capture.pixels)
                pixel &= 0xFFFFFFu;
        }
        if (m_capture.pixels.empty() || m_capture.width <= 0 || m_capture.height <= 0) {
            Say(m_form + ": no pixels read");
        } else {
            if (IsPage(m_form))
                CheckPage(m_capture, m_form);
            else
                CheckBoxForm(GetQuiWindow(), m_capture, m_form);
            const std::vector<uint8_t> png =
                EncodePng(m_capture.pixels.data(), m_capture.width, m_capture.height);
            std::ofstream file(m_results + "\\" + kPluginName + "_" + m_form + ".png",
                               std::ios::binary | std::ios::trunc);
            file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
            Say(m_form + (!png.empty() && file.flush() ? ": screenshot saved" : ": screenshot NOT saved"));
        }
        g_shown = nullptr;
        GetQuiWindow()->Close(0);
    }

    std::string m_form;
    std::string m_results;
    Capture m_capture;
};

// The arguments after the application's name: the results folder, then the forms.
std::vector<std::string> ApplicationArguments()
{
    int count = 0;
    LPWSTR* arguments = ::CommandLineToArgvW(::GetCommandLineW(), &count);
    std::vector<std::string> out;
    bool after = false;
    for (int k = 1; arguments != nullptr && k < count; ++k) {
        const int length = ::WideCharToMultiByte(CP_UTF8, 0, arguments[k], -1, nullptr, 0, nullptr, nullptr);
        std::string text(length > 1 ? static_cast<size_t>(length) : 1, '\0');
        if (length > 1)
            ::WideCharToMultiByte(CP_UTF8, 0, arguments[k], -1, text.data(), length, nullptr, nullptr);
        text.resize(length > 1 ? static_cast<size_t>(length - 1) : 0);
        if (after)
            out.push_back(text);
        after = after || text == kPluginName;
    }
    if (arguments != nullptr)
        ::LocalFree(arguments);
    return out;
}

} // namespace

extern "C" __declspec(dllexport) IQXVGuiPlugin* QXVUI_GetGuiPlugin(ICOPlatform*, IQXVGui*)
{
    return &g_formPlugin;
}

extern "C" __declspec(dllexport) int QXVUI_Main(ICOPlatform*, IQXVGui* gui)
{
    const std::vector<std::string> arguments = ApplicationArguments();
    IGPResource* resource = gui != nullptr ? gui->GetResource() : nullptr;
    if (arguments.size() < 2 || resource == nullptr) {
        Say("QXVUI_Main: no forms named or no resource manager");
        return 3;
    }
    const std::string& results = arguments[0];
    std::vector<Capture> boxForms;
    int failed = 0;
    for (size_t k = 1; k < arguments.size(); ++k) {
        const std::string& form = arguments[k];
        FormWindow window(&g_formPlugin, form, results);
        if (window.GetQuiWindow() == nullptr)
            return 4;
        Say(form + (resource->LoadForm(form.c_str(), window.GetQuiWindow(), 0) ? ": form loaded"
                                                                               : ": form NOT loaded"));
        IQuiControl* paper = IsPage(form) ? nullptr : LayPaper(window.GetQuiWindow(), gui);
        window.CenterWindow(); // the main sash fills the window
        if (window.Show(nullptr, nullptr, true) != 0)
            ++failed;
        if (paper != nullptr)
            paper->Release();
        Say(form + ": window closed");
        if (IsPage(form) || window.GetCapture().pixels.empty())
            continue;
        boxForms.push_back(window.GetCapture());
        if (boxForms.size() > 1)
            Say(form + (boxForms.back().pixels == boxForms.front().pixels
                            ? ": the same pixels as " + arguments[1]
                            : ": OTHER pixels than " + arguments[1]));
    }
    return failed == 0 ? 0 : 5;
}
