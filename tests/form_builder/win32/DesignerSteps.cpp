/*
 * Drives the designer's window from outside: it prepares a store on disk, posts input, waits for
 * windows and reads the result back from captured pixels. FreshRootWithAForm comes before the
 * designer opens its data, since it switches the host to a new root and fills the store there. The
 * click helpers find their target by colour or by a list's rectangle, and answer false when there
 * is nothing to press. Steps that read pixels wait for the window to go idle first, because posted
 * input is handled later than the call that posts it.
 */
#include "form_builder/win32/DesignerSteps.h"

#include <cstdio>

#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDRecordEditor.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "QXV/IQXVData.h"
#include "QXV/QXVDataExports.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"
#include "platform_win32/win32/support/ScreenCapture.h"

namespace designer_steps {

FormBuilderTestHost& Host()
{
    static FormBuilderTestHost host;
    return host;
}

IQXVData* DataFactory()
{
    // With a full path, this flag makes Windows look for the library's own dependencies beside the
    // library instead of beside the program.
    HMODULE library =
        ::LoadLibraryExW((ProgramFolder() + L"QXVData.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    auto get = reinterpret_cast<GetQXVDataPtrFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVDataPtr)));
    IQXVData* data = get != nullptr ? get() : nullptr;
    if (data != nullptr)
        data->SetPlatform(Host().Platform(), Host().Resource());
    return data;
}

// Each entry needs four strings, the last a decimal number, since std::stoi throws on other text.
// The table's definition is saved before the first record is added. A failed ASSERT only leaves
// this function, so callers have to check for a fatal failure themselves.
void StoreEntries(const std::vector<std::vector<std::string>>& entries)
{
    IQXVData* data = DataFactory();
    ASSERT_NE(data, nullptr);
    RefPtr<IBDDataAccess> access = RefPtr<IBDDataAccess>::Adopt(data->GetDataAccess("qxvdb"));
    const std::string path = Utf8Of(Host().Root() + L"Data\\form_builder.qxvdb");
    ASSERT_TRUE(access->Open(path.c_str()));
    IBDTableData* table = access->CreateTable("TForm");
    IBDFieldList* fields = table->GetFieldList();
    for (const char* name : {"FID", "FPID", "FName"})
        fields->AddField(name, BDFieldKind::Text, BDFieldNames::Unique);
    fields->AddField("FType", BDFieldKind::Int, BDFieldNames::Unique);
    fields->AddField("FDesc", BDFieldKind::Text, BDFieldNames::Unique);
    table->AddIndex("index1", IBDTableIndex::kUniqueKind)->AddKeyField("FID");
    table->AddIndex("index2", 0)->AddKeyField("FName");
    table->AddIndex("index3", 0)->AddKeyField("FPID");
    ASSERT_EQ(access->Save(), kBDWriteDone);
    for (const std::vector<std::string>& entry : entries) {
        RefPtr<IBDRecordEditor> editor =
            RefPtr<IBDRecordEditor>::Adopt(access->NewRecordEditorByName("TForm", nullptr));
        editor->SetString("FID", entry[0].c_str());
        editor->SetString("FPID", entry[1].c_str());
        editor->SetString("FName", entry[2].c_str());
        editor->SetInt("FType", std::stoi(entry[3]));
        editor->SetString("FDesc", "");
        ASSERT_EQ(editor->Commit(BDOnDuplicate::Keep, nullptr), kBDWriteDone);
    }
    access->Close();
}

std::wstring FreshRootWithAForm(char letter)
{
    Host().UseFreshRoot();
    // Twenty-one letters and a digit make the 22 characters that a form file id must have; for 'a'
    // the form's id is 21 times 'a' and then "2".
    const std::string folderId = std::string(21, letter) + "1";
    const std::string formId = std::string(21, letter) + "2";
    StoreEntries({{folderId, "0", "Alpha", "0"}, {formId, "0", "Gamma", "1"}});
    if (testing::Test::HasFatalFailure())
        return {};
    return Host().Root() + L"Data\\" + std::wstring(formId.begin(), formId.end());
}

bool PollUntil(const std::function<bool()>& condition)
{
    const DWORD start = ::GetTickCount();
    while (!condition()) {
        // The unsigned difference stays right when the tick count wraps: from 0xFFFFFFF0 to 0x10
        // it gives 32 ms.
        if (::GetTickCount() - start >= 120000)
            return false;
        ::Sleep(10);
    }
    return true;
}

// Carries the window to skip into the enumeration callback and the match back out.
struct OtherWindowSearch
{
    HWND main;
    HWND found;
};

// TRUE continues the enumeration and FALSE ends it, so the first match is kept. The owner compared
// here is the process id, which leaves out other programs' windows.
BOOL CALLBACK KeepOtherWindow(HWND window, LPARAM value)
{
    auto* wanted = reinterpret_cast<OtherWindowSearch*>(value);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (window == wanted->main || owner != ::GetCurrentProcessId() || !::IsWindowVisible(window))
        return TRUE;
    wanted->found = window;
    return FALSE;
}

HWND FindOtherWindow(HWND main)
{
    OtherWindowSearch search{main, nullptr};
    ::EnumWindows(KeepOtherWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

HWND WaitForOtherWindow(HWND main)
{
    HWND found = nullptr;
    // The lambda stores each result in found, so after a timeout it still holds null.
    PollUntil([&] { return (found = FindOtherWindow(main)) != nullptr; });
    return found;
}

RECT OpenListRect(HWND main)
{
    HWND shown = FindShownPopupOf(main);
    RECT rect{};
    if (shown == nullptr || !::GetWindowRect(shown, &rect))
        return RECT{};
    // Moves the rectangle from screen to client coordinates: with the client corner at (100, 50),
    // a list at screen (300, 250) becomes (200, 200).
    POINT corner{0, 0};
    ::ClientToScreen(main, &corner);
    ::OffsetRect(&rect, -corner.x, -corner.y);
    return rect;
}

bool ClickRowShowing(HWND window, const char* captureName, uint32_t colour)
{
    // Away from the rows: a row under the pointer shows the hover fill.
    MoveClientPoint(window, 700, 700);
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    if (captureName != nullptr) {
        pixels = CaptureDesigner(window, captureName, &width, &height);
    } else {
        WaitForIdle(window);
        RECT client{};
        ::GetClientRect(window, &client);
        width = client.right;
        height = client.bottom;
        pixels = CaptureClient(window, width, height);
    }
    int x = 0;
    int y = 0;
    // The search covers x from 0 to 228 and y from 96 to 1003, which keeps the pane's scroll bars
    // from matching.
    if (!FindColourPoint(pixels, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom, colour, &x, &y))
        return false;
    // The found point may lie on the very edge of the coloured area, so the press goes 4 pixels
    // further in.
    ClickClientPoint(window, x + 4, y + 4);
    return true;
}

bool ClickPlainRow(HWND window, const char* captureName)
{
    return ClickRowShowing(window, captureName, kRowFillColour);
}

bool ClickFolderRow(HWND window, const char* captureName)
{
    return ClickRowShowing(window, captureName, kFolderYellow);
}

std::vector<uint32_t> CaptureScreenOf(HWND window, const char* name, int width, int height)
{
    WaitForIdle(window);
    POINT corner{0, 0};
    ::ClientToScreen(window, &corner);
    std::vector<uint32_t> pixels =
        CaptureScreenArea(RECT{corner.x, corner.y, corner.x + width, corner.y + height});
    // An empty capture is returned without being saved, so callers can tell it by the empty
    // vector.
    if (!pixels.empty())
        SavePngToTestResults(name, pixels.data(), width, height);
    return pixels;
}

// The count must be the number of rows the open list shows, as the row height is the list's height
// divided by it. A list 340 high with 17 items has rows of 20, so item 6 is pressed 130 below the
// top, in the middle of its row. No open list gives an empty rectangle, hence height 0 and false.
bool ChooseListItem(HWND window, POINT arrow, int item, int count)
{
    ClickClientPoint(window, arrow.x, arrow.y);
    const RECT list = OpenListRect(window);
    const int itemHeight = count > 0 ? (list.bottom - list.top) / count : 0;
    if (itemHeight <= 0)
        return false;
    ClickClientPoint(window, list.left + 20, list.top + item * itemHeight + itemHeight / 2);
    return true;
}

// The low word of the message parameter is the repeat count 1, and scanBits holds the scan code
// from bit 16 up. The release also sets bits 30 and 31, as Windows does for a key going up: Return
// goes down with 0x001C0001 and up with 0xC01C0001.
void PostKey(HWND window, WPARAM key, LPARAM scanBits)
{
    ::PostMessageW(window, WM_KEYDOWN, key, scanBits | 1);
    ::PostMessageW(window, WM_KEYUP, key, static_cast<LPARAM>(0xC0000001u | static_cast<DWORD>(scanBits)));
}

void PressReturn(HWND window)
{
    PostKey(window, VK_RETURN, 0x001C0000);
    WaitForIdle(window);
}

// End, then Backspace more often than any text here is long.
void ReplaceFieldText(HWND window, POINT field, const char* text)
{
    constexpr int kLongestText = 40;
    ClickClientPoint(window, field.x, field.y);
    // Backspace deletes to the left, so the caret has to stand behind the last character first;
    // wherever the click put it, text to its right would survive.
    PostKey(window, VK_END, 0x014F0000);
    for (int key = 0; key < kLongestText; ++key)
        PostKey(window, VK_BACK, 0x000E0000);
    WaitForIdle(window);
    TypeText(window, text);
    PressReturn(window);
}

// An empty file and one that cannot be opened give the same empty result.
std::vector<char> FileBytes(const std::wstring& path)
{
    std::vector<char> bytes;
    if (FILE* file = _wfopen(path.c_str(), L"rb")) {
        char buffer[4096];
        for (size_t read; (read = fread(buffer, 1, sizeof buffer, file)) > 0;)
            bytes.insert(bytes.end(), buffer, buffer + read);
        fclose(file);
    }
    return bytes;
}

int CountIn(const std::vector<uint32_t>& pixels, int width, const RECT& area, uint32_t colour)
{
    return CountColour(pixels, width, area.left, area.top, area.right, area.bottom, colour);
}

// Dark means the three channels add up to less than 288, an average below 96; the top byte is
// ignored. 0x404040 adds up to 192 and counts, while the ruler blue 0x5687d2 adds up to 431 and
// does not.
bool IsDark(uint32_t pixel)
{
    return ((pixel & 0xff) + ((pixel >> 8) & 0xff) + ((pixel >> 16) & 0xff)) < 3 * 96;
}

// The right and bottom edges are exclusive, and the area has to lie inside the captured picture,
// since pixels are indexed without a range check.
int CountDark(const std::vector<uint32_t>& pixels, int width, const RECT& area)
{
    int count = 0;
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x)
            count += IsDark(pixels[static_cast<size_t>(y) * width + x]) ? 1 : 0;
    }
    return count;
}

} // namespace designer_steps
