// The kit's portable headers come before <windows.h>, whose GetObject macro would rename
// the value and bag operations they declare.
#include "gui/controls/richtext/CQuiRichEdit.h"
#include "gui/controls/richtext/CQuiRichStatic.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/controls/text/CQuiStatic.h"
#include "gui/richtext/document/CExParagraphFormat.h"
#include "gui/richtext/elements/RowHeaders.h"

#include <windows.h>

#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiRichEdit.h"
#include "QUI/IQuiRichStatic.h"
#include "QUI/IQuiStatic.h"
#include "WindowTestSupport.h"
#include "common/graphics/CGPRect.h"
#include "gui/controls/win32/ControlKitWindow.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/registry/CWidgetRegistry.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Real clicks in a real window on the links and section markers of rich texts: a document
// link in a rich static opens its document through the shell, whose handler (registered
// for the document's extension in the test's own Wine prefix) writes what it received to a
// file, which a label then shows; a press on a paragraph's section marker in a rich edit
// expands the section, wherever the marker's row stands.

namespace rich_text_clicks_window_test {

constexpr int32_t kHeight = 80;
constexpr int32_t kStaticWidth = 170;
constexpr int32_t kEditLeft = kStaticWidth;
constexpr int32_t kEditWidth = 150;
constexpr int32_t kLabelLeft = kEditLeft + kEditWidth;
constexpr int32_t kLabelWidth = 300;
constexpr int32_t kWidth = kLabelLeft + kLabelWidth;
constexpr const wchar_t* kExtension = L".qxvclicked";
constexpr const wchar_t* kFileType = L"QxvClickedDocument";

std::wstring TempFile(const wchar_t* name)
{
    wchar_t folder[MAX_PATH] = {};
    ::GetTempPathW(MAX_PATH, folder);
    return std::wstring(folder) + name;
}

std::string Narrow(const std::wstring& text)
{
    std::string narrow;
    for (wchar_t c : text)
        narrow += static_cast<char>(c < 0x80 ? c : '?');
    return narrow;
}

// The document type's "open" command writes the document it is handed to the answer file.
class ShellHandler
{
public:
    ShellHandler(const std::wstring& answer)
    {
        ::DeleteFileW(answer.c_str());
        SetValue(kExtension, kFileType);
        // A handler of ours that shows no window: a console program's console would take the
        // activation, and keep it from the next test's window once it closed.
        const std::wstring command =
            L"\"" + ProgramFolder() + L"qxv_test_link_handler.exe\" \"" + answer + L"\" \"%1\"";
        SetValue(std::wstring(kFileType) + L"\\shell\\open\\command", command);
    }
    ~ShellHandler()
    {
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kExtension);
        ::RegDeleteTreeW(HKEY_CLASSES_ROOT, kFileType);
    }
    ShellHandler(const ShellHandler&) = delete;
    ShellHandler& operator=(const ShellHandler&) = delete;

private:
    static void SetValue(const std::wstring& key, const std::wstring& value)
    {
        HKEY handle = nullptr;
        if (::RegCreateKeyExW(HKEY_CLASSES_ROOT, key.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &handle,
                              nullptr) != ERROR_SUCCESS)
            return;
        ::RegSetValueExW(handle, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                         static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
        ::RegCloseKey(handle);
    }
};

// The first line of the file, without its line end and trailing blanks; "" while it has none.
std::string FirstLine(const std::wstring& path)
{
    std::ifstream file(Narrow(path));
    std::string line;
    std::getline(file, line);
    while (!line.empty() && (line.back() == '\r' || line.back() == ' '))
        line.pop_back();
    return line;
}

// The control on a ground of its own, as on a form (the window itself draws no ground);
// the ground is the control to place.
RefPtr<IQuiControl> OnGround(IQuiControl* control)
{
    RefPtr<IQuiControl> ground = MakeKitControl("background", "");
    if (auto* buddy = dynamic_cast<IQuiBuddy*>(ground.Get()))
        buddy->SetControl(control);
    return ground;
}

// Pixels of the rectangle that differ from the colour of its top-left pixel.
size_t InkIn(const std::vector<uint32_t>& pixels, const CGPRect& rect)
{
    const COLORREF ground = CapturedColourAt(pixels, kWidth, rect.left, rect.top);
    size_t count = 0;
    for (int32_t y = rect.top; y < rect.bottom; ++y)
        for (int32_t x = rect.left; x < rect.right; ++x)
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground))
                ++count;
    return count;
}

// The first and last columns of the rectangle that hold ink; -1, -1 without any.
std::pair<int32_t, int32_t> InkColumns(const std::vector<uint32_t>& pixels, const CGPRect& rect)
{
    const COLORREF ground = CapturedColourAt(pixels, kWidth, rect.left, rect.top);
    std::pair<int32_t, int32_t> columns{-1, -1};
    for (int32_t x = rect.left; x < rect.right; ++x) {
        for (int32_t y = rect.top; y < rect.bottom; ++y) {
            if (!IsNearScreenColour(CapturedColourAt(pixels, kWidth, x, y), ground)) {
                columns.first = columns.first < 0 ? x : columns.first;
                columns.second = x;
                break;
            }
        }
    }
    return columns;
}

POINT OnScreen(HWND window, int32_t x, int32_t y)
{
    POINT point{x, y};
    ::ClientToScreen(window, &point);
    return point;
}

// A click on the rich static's link, on a centred row, runs the handler the shell has for the linked
// document, which receives the document's path; a click on the rich edit's section marker shows the paragraph
// the section held hidden.
TEST(RichTextClicksWindowTest, ClickedLinksReachTheirHandlerAndClickedMarkersOpenTheirSection)
{
    UseKitPlatform();
    const std::wstring answer = TempFile(L"qxv_link_handler.txt");
    const std::wstring document = TempFile(L"manual.qxvclicked");
    std::ofstream(Narrow(document)) << "the manual\n";
    ShellHandler handler(answer);
    {
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> linked = MakeKitControl("rich_static", "linked");
        RefPtr<IQuiControl> sections = MakeKitControl("rich_edit", "sections");
        RefPtr<IQuiControl> label = MakeKitControl("static", "label");
        auto* linkedText = dynamic_cast<IQuiRichStatic*>(linked.Get());
        auto* sectionText = dynamic_cast<IQuiRichEdit*>(sections.Get());
        auto* labelText = dynamic_cast<IQuiStatic*>(label.Get());
        ASSERT_NE(linkedText, nullptr);
        ASSERT_NE(sectionText, nullptr);
        ASSERT_NE(labelText, nullptr);
        linkedText->AddHyperLink("The manual", 0, Narrow(document).c_str());
        linkedText->AppendText("\nor read all of it here", 0);
        // The link's paragraph is centred: its row, narrower than the next, stands shifted.
        auto* staticWidget = dynamic_cast<CLQRichStaticText*>(WidgetFromControl(linked.Get()));
        ASSERT_NE(staticWidget, nullptr);
        auto* linkParagraph = dynamic_cast<CExTextRowHeader*>(staticWidget->GetTexter()->GetFirstRowHeader());
        ASSERT_NE(linkParagraph, nullptr);
        linkParagraph->SetAlign(1, 2);
        sectionText->AppendText("Details\nshown once opened", 0);
        labelText->SetMultiLine(true);
        labelText->SetText("The handler has received nothing");
        auto* editWidget = dynamic_cast<CLQRichEditText*>(
            dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(sections.Get()))->GetEdit());
        ASSERT_NE(editWidget, nullptr);
        auto* marker = dynamic_cast<CExTextRowHeaderRichEx*>(editWidget->GetTexter()->GetFirstRowHeader());
        ASSERT_NE(marker, nullptr);
        marker->SetOpenshut(1); // a collapsed section after the first paragraph
        std::vector<RefPtr<IQuiControl>> grounds;
        for (const auto& [control, width] : {std::pair{linked.Get(), kStaticWidth},
                                             {sections.Get(), kEditWidth},
                                             {label.Get(), kLabelWidth}}) {
            grounds.push_back(OnGround(control));
            window.Add(grounds.back().Get(), width);
        }
        IGPWidgetSeatImpl* staticSeat = WidgetFromControl(linked.Get())->GetSeat(false);
        IGPWidgetSeatImpl* editSeat = WidgetFromControl(sections.Get())->GetSeat(false);
        ASSERT_NE(staticSeat, nullptr);
        ASSERT_NE(editSeat, nullptr);

        std::vector<uint32_t> before;
        std::vector<uint32_t> shown;
        std::string received;
        bool expanded = false;
        CGPRect editRect;
        CGPRect linkRow;
        std::pair<int32_t, int32_t> linkInk{-1, -1};
        const CGPRect labelRect(kLabelLeft, 0, kWidth, kHeight);
        // The label is arranged again on the window's timer: the window is captured until it
        // shows the answer.
        const auto finish = [&] {
            received = FirstLine(answer);
            labelText->SetText(("The link's handler received\n" + received).c_str());
            RunInLoopWhen(
                [&] {
                    shown = window.Capture();
                    return InkIn(shown, labelRect) != InkIn(before, labelRect);
                },
                [&] { window.GetQuiWindow()->Close(0); });
        };
        RunStepsWhenSettled({
            [&] {
                before = window.Capture();
                CGPRect staticRect;
                staticSeat->GetRectInWindow(nullptr, &staticRect);
                editSeat->GetRectInWindow(nullptr, &editRect);
                // The link's last letter on the centred first row (right of where the row
                // would stand unshifted), and the marker at the start of the edit's first row.
                linkRow = CGPRect(staticRect.left, staticRect.top + 1, staticRect.right, staticRect.top + 12);
                linkInk = InkColumns(before, linkRow);
                SendScreenClick(OnScreen(window.Handle(), editRect.left + 6, editRect.top + 8));
                SendScreenClick(OnScreen(window.Handle(), linkInk.second - 2, staticRect.top + 6));
            },
            [&] {
                expanded = (marker->GetOpenshut() & 8) != 0;
                RunInLoopWhen([&] { return !FirstLine(answer).empty(); }, finish);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults("RichTextClicksWindowTest", shown.data(), kWidth, kHeight));
        EXPECT_GT(linkInk.first, linkRow.left + 10) << "the link's row stands centred";
        EXPECT_EQ(received, Narrow(document)) << "the handler got the linked document";
        EXPECT_TRUE(expanded) << "the marker's click opened the section";
        const CGPRect lowerEdit(editRect.left + 2, editRect.top + 20, editRect.right - 2, editRect.top + 40);
        EXPECT_GT(InkIn(shown, lowerEdit), InkIn(before, lowerEdit) + 20) << "the opened section's paragraph";
        EXPECT_GT(InkIn(shown, labelRect), InkIn(before, labelRect)) << "the label shows the longer answer";
    }
    ::DeleteFileW(answer.c_str());
    ::DeleteFileW(document.c_str());
    FreeWidgetRegistry();
}

// The header of the texter's second paragraph, or null.
CExTextRowHeaderRichEx* SecondParagraph(CExTexter* texter)
{
    CSGPEntity* first = texter->GetFirstRowHeader();
    for (CSGPEntity* e = first->GetNext(); !texter->IsTerminator(e); e = e->GetNext())
        if (auto* header = dynamic_cast<CExTextRowHeaderRichEx*>(e))
            return header;
    return nullptr;
}

// A real click where a paragraph's section marker is drawn opens the section, whether the
// marker's row stands shifted right by its alignment or after a line-number gutter: the
// paragraph the section held hidden shows.
TEST(RichTextClicksWindowTest, AMarkerOpensItsSectionWhereItsRowStands)
{
    UseKitPlatform();
    struct Case
    {
        const char* name;
        int32_t align;  // of the marker's paragraph
        uint8_t gutter; // the line-number gutter's width, 0 for none
        const char* png;
    };
    const Case cases[] = {
        {"a right-aligned row", 3, 0, "RichTextClicksWindowTest_right_aligned_marker"},
        {"beside a line-number gutter", 1, 20, "RichTextClicksWindowTest_marker_beside_gutter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ControlKitWindow window(RECT{60, 60, 60 + kWidth, 60 + kHeight});
        RefPtr<IQuiControl> sections = MakeKitControl("rich_edit", "sections");
        auto* sectionText = dynamic_cast<IQuiRichEdit*>(sections.Get());
        ASSERT_NE(sectionText, nullptr);
        sectionText->AppendText("Wider paragraph\nDetails\nshown once opened", 0);
        auto* editWidget = dynamic_cast<CLQRichEditText*>(
            dynamic_cast<CLQRichEditMouser*>(WidgetFromControl(sections.Get()))->GetEdit());
        ASSERT_NE(editWidget, nullptr);
        CExTexter* texter = editWidget->GetTexter();
        CExTextRowHeaderRichEx* marker = SecondParagraph(texter);
        ASSERT_NE(marker, nullptr);
        marker->SetAlign(1, c.align);
        marker->SetOpenshut(1); // a collapsed section after the marker's paragraph
        CExParagraphFormat* numbers = texter->GetParagraphFormat();
        ASSERT_NE(numbers, nullptr);
        numbers->SetGap(c.gutter != 0 ? 4 : 0);
        numbers->SetWidth(c.gutter);
        RefPtr<IQuiControl> ground = OnGround(sections.Get());
        window.Add(ground.Get(), kEditWidth);
        IGPWidgetSeatImpl* editSeat = WidgetFromControl(sections.Get())->GetSeat(false);
        ASSERT_NE(editSeat, nullptr);

        std::vector<uint32_t> before;
        std::vector<uint32_t> shown;
        CGPRect editRect;
        CGPRect markerRow;
        std::pair<int32_t, int32_t> markerInk{-1, -1};
        bool expanded = false;
        RunStepsWhenSettled({
            [&] {
                before = window.Capture();
                editSeat->GetRectInWindow(nullptr, &editRect);
                // The second row, right of the gutter: its first ink is the marker's left edge.
                markerRow = CGPRect(editRect.left + numbers->GetTextOffset(), editRect.top + 15,
                                    editRect.right, editRect.top + 26);
                markerInk = InkColumns(before, markerRow);
                SendScreenClick(OnScreen(window.Handle(), markerInk.first + 3, editRect.top + 20));
            },
            [&] {
                expanded = (marker->GetOpenshut() & 8) != 0;
                shown = window.Capture();
                window.GetQuiWindow()->Close(0);
            },
        });
        RunInLoop([&] { window.GetQuiWindow()->Close(99); }, kLoopHangStopMs);
        EXPECT_EQ(window.Show(nullptr, nullptr, true), 0);

        ASSERT_EQ(shown.size(), static_cast<size_t>(kWidth) * kHeight);
        EXPECT_TRUE(SavePngToTestResults(c.png, shown.data(), kWidth, kHeight));
        EXPECT_TRUE(
            SavePngToTestResults((std::string(c.png) + "_shut").c_str(), before.data(), kWidth, kHeight));
        EXPECT_GT(markerInk.first, editRect.left + 10) << "the marker's row stands shifted";
        EXPECT_TRUE(expanded) << "the click on the marker opened the section";
        // Between the rows above and below, on the edit's own ground (the window beside it is black).
        const CGPRect thirdRow(markerRow.left + 1, editRect.top + 27, editRect.left + kEditWidth - 2,
                               editRect.top + 42);
        EXPECT_GT(InkIn(shown, thirdRow), InkIn(before, thirdRow) + 20) << "the opened section's paragraph";
    }
    FreeWidgetRegistry();
}

} // namespace rich_text_clicks_window_test
