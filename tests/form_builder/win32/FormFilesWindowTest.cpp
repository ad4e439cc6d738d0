#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"

// The designer's form files through its window: "Save as" and "Open" through the file
// dialog, whose path bar steps back, up and makes a folder, and a save cut short that the
// next opening of the form finishes. A named namespace: the window tests of this folder are
// built as one unit, whose other files use the same short names in their unnamed ones.

namespace form_files_window_test {

using namespace designer_steps;

// The form page's "Open" button in its header, and the control tree's rows.
constexpr POINT kOpenButton{528, 77};
constexpr RECT kControlTree{248, 90, 430, 150};
// The control tree's pane near its foot, right of the page's dark edge: the rows of a form of
// 300 controls reach it and those of a form of 10 do not.
constexpr RECT kControlTreeFoot{262, 800, 425, 960};
// The form page's bottom band right of its "Controls" check, where the status line's text
// runs; empty without it, as the "Properties" check ends before.
constexpr RECT kStatusLine{520, 992, 900, 1014};

// More of the file dialog, in its client area: the expander left of its "Documents" node,
// the path bar's back, up and new-folder buttons and the file list's first row.
constexpr POINT kDialogDocumentsExpander{33, 96};
constexpr POINT kDialogBack{635, 49};
constexpr POINT kDialogUp{654, 49};
constexpr POINT kDialogNewFolder{673, 49};
constexpr POINT kDialogFirstRow{300, 92};
// The dialog's tree rows of "Documents" and of the first folder under it, and its file list;
// the fills of the chosen tree row and of the chosen file row.
constexpr RECT kDialogDocumentsRow{45, 86, 135, 106};
constexpr RECT kDialogFirstChildRow{60, 108, 150, 128};
constexpr RECT kDialogList{236, 80, 680, 445};
constexpr uint32_t kChosenNodeFill = 0xfae593;
constexpr uint32_t kChosenFileFill = 0xe77e07;

// A fresh root whose store holds the folder "Alpha", then the forms "Gamma" and "Delta" at the
// top level, their ids made of the letter; answers each form's file path without its suffix.
std::vector<std::wstring> FreshRootWithForms(char letter)
{
    Host().UseFreshRoot();
    const std::vector<std::vector<std::string>> entries = {
        {std::string(21, letter) + "1", "0", "Alpha", "0"},
        {std::string(21, letter) + "2", "0", "Gamma", "1"},
        {std::string(21, letter) + "3", "0", "Delta", "1"}};
    StoreEntries(entries);
    if (testing::Test::HasFatalFailure())
        return {};
    std::vector<std::wstring> forms;
    for (const std::vector<std::string>& entry : entries) {
        if (entry[3] == "1")
            forms.push_back(Host().Root() + L"Data\\" + std::wstring(entry[0].begin(), entry[0].end()));
    }
    return forms;
}

// The rows below the pane's band that show the colour, top to bottom: a point of each.
std::vector<POINT> RowsShowing(const std::vector<uint32_t>& pixels, int width, int height, uint32_t colour)
{
    std::vector<POINT> rows;
    const int bottom = std::min(height, kLeftTreeBottom);
    int x = 0;
    int y = 0;
    for (int top = kBelowPaneBand;
         FindColourPoint(pixels, width, 0, top, kLeftTreeRight, bottom, colour, &x, &y); top = y + 24)
        rows.push_back(POINT{x, y});
    return rows;
}

// Presses the last row in the plain row fill (the pane lists Alpha, Gamma, Delta; the chosen
// row has another fill); false when there is none.
bool ClickLastPlainRow(HWND window, const char* captureName)
{
    // Away from the rows: a row under the pointer shows the hover fill.
    MoveClientPoint(window, 700, 700);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> pixels = CaptureDesigner(window, captureName, &width, &height);
    const std::vector<POINT> rows = RowsShowing(pixels, width, height, kRowFillColour);
    if (rows.empty())
        return false;
    ClickClientPoint(window, rows.back().x + 4, rows.back().y + 4);
    return true;
}

void WriteBytes(const std::wstring& path, const std::vector<char>& bytes)
{
    if (FILE* file = _wfopen(path.c_str(), L"wb")) {
        fwrite(bytes.data(), 1, bytes.size(), file);
        fclose(file);
    }
}

// The names of the folder's sub-folders.
std::set<std::wstring> SubFolders(const std::wstring& folder)
{
    std::set<std::wstring> names;
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ignored)) {
        if (entry.is_directory())
            names.insert(entry.path().filename().wstring());
    }
    return names;
}

std::wstring DocumentsFolder()
{
    wchar_t profile[MAX_PATH] = {};
    ::GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH);
    return std::wstring(profile) + L"\\Documents";
}

// A user's run with two forms: Gamma is given a "static" from the palette and saved as
// <name> through the save dialog, whose path bar is used on the way: "Documents" chosen in its
// tree, "Up" shows the folder above it, "Back" brings "Documents" back and "New folder" makes
// a folder there and shows it, where the form goes. Then Delta, an empty form, is chosen and
// its "Open" goes through the open dialog to the new folder, whose list shows the two saved
// files; the body's row chosen and opened, Delta's control tree shows the static. Leaving
// Delta saves what it shows: the same bytes as the files saved as.
TEST(FormFilesWindowTest, SaveAsIntoANewFolderThroughBackAndUpThenOpenLoadsTheForm)
{
    ASSERT_TRUE(Host().IsReady());
    const std::vector<std::wstring> forms = FreshRootWithForms('s');
    ASSERT_EQ(forms.size(), 2u);
    const std::wstring documents = DocumentsFolder();
    const std::set<std::wstring> foldersBefore = SubFolders(documents);
    const std::string name = "qxv-form-" + std::to_string(::GetCurrentProcessId());
    int width = 0;
    int height = 0;
    bool gammaChosen = false;
    bool saveShown = false;
    bool saveClosed = false;
    bool deltaChosen = false;
    bool openShown = false;
    bool openClosed = false;
    bool left = false;
    std::vector<uint32_t> changed;
    std::vector<uint32_t> upShown;
    std::vector<uint32_t> backShown;
    std::vector<uint32_t> madeShown;
    std::vector<uint32_t> listed;
    std::vector<uint32_t> emptyDelta;
    std::vector<uint32_t> opened;
    int dialogWidth = 0;
    int dialogHeight = 0;
    Host().RunDesigner([&](HWND window) {
        gammaChosen = ClickPlainRow(window, "form_files_start");
        if (!gammaChosen)
            return;
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        DragClientPoint(window, kStaticTool, kBodyRoot);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        changed = CaptureDesigner(window, "form_files_changed", &width, &height);

        ClickClientPoint(window, kSaveAsButton.x, kSaveAsButton.y);
        HWND dialog = WaitForOtherWindow(window);
        saveShown = dialog != nullptr;
        if (!saveShown)
            return;
        ClickClientPoint(dialog, kDialogDocuments.x, kDialogDocuments.y);
        ClickClientPoint(dialog, kDialogUp.x, kDialogUp.y);
        upShown = CaptureDesigner(dialog, "form_files_dialog_up", &dialogWidth, &dialogHeight);
        ClickClientPoint(dialog, kDialogBack.x, kDialogBack.y);
        backShown = CaptureDesigner(dialog, "form_files_dialog_back", &dialogWidth, &dialogHeight);
        ClickClientPoint(dialog, kDialogNewFolder.x, kDialogNewFolder.y);
        ClickClientPoint(dialog, kDialogFileName.x, kDialogFileName.y);
        TypeText(dialog, name.c_str());
        madeShown = CaptureDesigner(dialog, "form_files_dialog_new_folder", &dialogWidth, &dialogHeight);
        ClickClientPoint(dialog, kDialogOk.x, kDialogOk.y);
        WaitForIdle(window);
        saveClosed = PollUntil([&] { return FindOtherWindow(window) == nullptr; });

        deltaChosen = ClickLastPlainRow(window, "form_files_gamma_saved");
        if (!deltaChosen)
            return;
        emptyDelta = CaptureDesigner(window, "form_files_delta", &width, &height);
        ClickClientPoint(window, kOpenButton.x, kOpenButton.y);
        dialog = WaitForOtherWindow(window);
        openShown = dialog != nullptr;
        if (!openShown)
            return;
        ClickClientPoint(dialog, kDialogDocuments.x, kDialogDocuments.y);
        ClickClientPoint(dialog, kDialogDocumentsExpander.x, kDialogDocumentsExpander.y);
        // The new folder, the only one in "Documents": the row under it.
        ClickClientPoint(dialog, kDialogDocuments.x + 20, kDialogDocuments.y + 22);
        ClickClientPoint(dialog, kDialogFirstRow.x, kDialogFirstRow.y);
        listed = CaptureDesigner(dialog, "form_files_open_dialog", &dialogWidth, &dialogHeight);
        ClickClientPoint(dialog, kDialogOk.x, kDialogOk.y);
        WaitForIdle(window);
        openClosed = PollUntil([&] { return FindOtherWindow(window) == nullptr; });
        MoveClientPoint(window, 700, 700);
        opened = CaptureDesigner(window, "form_files_opened", &width, &height);
        left = ClickFolderRow(window, "form_files_left");
    });
    ASSERT_TRUE(gammaChosen);
    EXPECT_GT(CountIn(changed, width, kControlTree, kStaticIconBlue), 10) << "the static dropped";
    ASSERT_TRUE(saveShown);
    EXPECT_EQ(CountIn(upShown, dialogWidth, kDialogDocumentsRow, kChosenNodeFill), 0) << "up left Documents";
    EXPECT_GT(CountIn(backShown, dialogWidth, kDialogDocumentsRow, kChosenNodeFill), 100)
        << "back went to Documents again";
    EXPECT_EQ(CountIn(madeShown, dialogWidth, kDialogDocumentsRow, kChosenNodeFill), 0);
    EXPECT_GT(CountIn(madeShown, dialogWidth, kDialogFirstChildRow, kChosenNodeFill), 100)
        << "the new folder shown under Documents";
    EXPECT_TRUE(saveClosed);
    std::set<std::wstring> made;
    for (const std::wstring& folder : SubFolders(documents)) {
        if (foldersBefore.count(folder) == 0)
            made.insert(folder);
    }
    ASSERT_EQ(made.size(), 1u) << "New folder made one folder";
    const std::wstring folder = documents + L"\\" + *made.begin();
    EXPECT_EQ(made.begin()->rfind(L"New folder", 0), 0u) << Utf8Of(*made.begin());
    const std::wstring saved = folder + L"\\" + std::wstring(name.begin(), name.end());
    const std::vector<char> savedBody = FileBytes(saved + L".body");
    const std::vector<char> savedCaption = FileBytes(saved + L".caption");
    EXPECT_FALSE(savedBody.empty()) << "saved into the new folder";
    EXPECT_FALSE(savedCaption.empty());
    for (const wchar_t* leftover : {L".body.tmp", L".body.part", L".caption.tmp", L".caption.part"})
        EXPECT_FALSE(std::filesystem::exists(saved + leftover)) << Utf8Of(leftover);

    ASSERT_TRUE(deltaChosen);
    EXPECT_EQ(CountIn(emptyDelta, width, kControlTree, kStaticIconBlue), 0) << "Delta starts empty";
    ASSERT_TRUE(openShown);
    EXPECT_GT(CountIn(listed, dialogWidth, kDialogList, kChosenFileFill), 1000)
        << "the new folder's files listed, the first one chosen";
    EXPECT_TRUE(openClosed);
    EXPECT_GT(CountIn(opened, width, kControlTree, kStaticIconBlue), 10) << "the opened static";
    EXPECT_EQ(CountDark(opened, width, kStatusLine), 0) << "a whole form opens without the recovered line";
    ASSERT_TRUE(left);
    EXPECT_EQ(FileBytes(forms[1] + L".body"), savedBody) << "Delta saved with the opened form";
    EXPECT_EQ(FileBytes(forms[1] + L".caption"), savedCaption);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

// The form files as a save killed while placing them leaves them: a whole ".tmp" beside each
// file, newer than it. Choosing the form shows the ".tmp" set's form, a big one whose control
// tree runs down the pane, and the recovered line in the band; the ".tmp" files have taken
// the files' places and the older form is the first backup.
TEST(FormFilesWindowTest, AFormLeftByAKilledSaveOpensRecoveredAndSaysSo)
{
    ASSERT_TRUE(Host().IsReady());
    const std::vector<std::wstring> forms = FreshRootWithForms('r');
    ASSERT_EQ(forms.size(), 2u);
    const std::wstring& form = forms[0];
    const std::wstring newer = Host().Root() + L"Data\\newer";
    ASSERT_TRUE(WriteMixedForm(Host(), form, 10, 3));
    ASSERT_TRUE(WriteMixedForm(Host(), newer, 300, 5));
    const std::vector<char> olderBody = FileBytes(form + L".body");
    const std::vector<char> olderCaption = FileBytes(form + L".caption");
    const std::vector<char> newerBody = FileBytes(newer + L".body");
    const std::vector<char> newerCaption = FileBytes(newer + L".caption");
    WriteBytes(form + L".caption" + L".tmp", newerCaption);
    WriteBytes(form + L".body" + L".tmp", newerBody);
    // The form files from a minute before the kill.
    FILETIME now{};
    ::GetSystemTimeAsFileTime(&now);
    ULARGE_INTEGER earlier{};
    earlier.LowPart = now.dwLowDateTime;
    earlier.HighPart = now.dwHighDateTime;
    earlier.QuadPart -= 60ull * 10000000ull;
    const FILETIME before{earlier.LowPart, earlier.HighPart};
    for (const wchar_t* suffix : {L".caption", L".body"}) {
        HANDLE file = ::CreateFileW((form + suffix).c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(file, INVALID_HANDLE_VALUE);
        EXPECT_TRUE(::SetFileTime(file, nullptr, nullptr, &before));
        ::CloseHandle(file);
    }
    int width = 0;
    int height = 0;
    bool chosen = false;
    std::vector<uint32_t> shown;
    Host().RunDesigner([&](HWND window) {
        chosen = ClickPlainRow(window, "form_files_recover_start");
        MoveClientPoint(window, 700, 700);
        shown = CaptureDesigner(window, "form_files_recovered", &width, &height);
    });
    ASSERT_TRUE(chosen);
    EXPECT_GT(CountDark(shown, width, kControlTreeFoot), 300)
        << "the newer form's rows down the control tree";
    EXPECT_GT(CountDark(shown, width, kStatusLine), 300) << "the recovered line";
    EXPECT_EQ(FileBytes(form + L".body"), newerBody);
    EXPECT_EQ(FileBytes(form + L".caption"), newerCaption);
    EXPECT_FALSE(std::filesystem::exists(form + L".body.tmp"));
    EXPECT_FALSE(std::filesystem::exists(form + L".caption.tmp"));
    EXPECT_EQ(FileBytes(form + L".body.bak"), olderBody) << "the older form kept";
    EXPECT_EQ(FileBytes(form + L".caption.bak"), olderCaption);
}

} // namespace form_files_window_test
