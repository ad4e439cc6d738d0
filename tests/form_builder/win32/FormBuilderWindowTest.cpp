#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPResource.h"
#include "QXV/IQXVData.h"
#include "common/object/RefPtr.h"
#include "form_builder/win32/DesignerSteps.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"
#include "platform_win32/win32/support/ScreenCapture.h"

namespace {

using namespace designer_steps;

// As captured: red in bits 16-23.
constexpr uint32_t kLeftBandColour = 0xa4c3ee;

// The number of records of "TForm" in the root's store, read through the data library.
int StoredEntryCount()
{
    IQXVData* data = DataFactory();
    if (data == nullptr)
        return -1;
    RefPtr<IBDDataAccess> access = RefPtr<IBDDataAccess>::Adopt(data->GetDataAccess("qxvdb"));
    if (!access->Open(Utf8Of(Host().Root() + L"Data\\form_builder.qxvdb").c_str()) ||
        access->LoadTableByName("TForm") < 0)
        return -1;
    IBDTableData* table = access->FindTable("TForm");
    const int count = table != nullptr ? table->GetRecordCount() : -1;
    access->Close();
    return count;
}

std::wstring WindowTitle(HWND window)
{
    wchar_t title[128] = {};
    ::GetWindowTextW(window, title, 128);
    return title;
}

TEST(FormBuilderWindowTest, TheDesignerStartsFromTheHostOnAnEmptyStore)
{
    ASSERT_TRUE(Host().IsReady());
    std::wstring title;
    int width = 0;
    int height = 0;
    const int status = Host().RunDesigner([&](HWND window) {
        title = WindowTitle(window);
        CaptureDesigner(window, "form_builder_welcome", &width, &height);
    });
    EXPECT_EQ(status, 0);
    EXPECT_EQ(title, L"Form Designer");
    EXPECT_TRUE(std::filesystem::exists(Host().Root() + L"Data\\form_builder.qxvdb"));
    EXPECT_EQ(StoredEntryCount(), 0);
}

TEST(FormBuilderWindowTest, StoredEntriesSurviveTwoRuns)
{
    ASSERT_TRUE(Host().IsReady());
    StoreEntries({{"aaaaaaaaaaaaaaaaaaaaa1", "0", "Alpha", "0"},
                  {"aaaaaaaaaaaaaaaaaaaaa2", "aaaaaaaaaaaaaaaaaaaaa1", "Beta", "1"},
                  {"aaaaaaaaaaaaaaaaaaaaa3", "0", "Gamma", "1"}});
    for (int run = 0; run < 2; ++run) {
        SCOPED_TRACE(run);
        int width = 0;
        int height = 0;
        const char* name = run == 0 ? "form_builder_tree" : "form_builder_tree_again";
        std::vector<uint32_t> pixels;
        EXPECT_EQ(
            Host().RunDesigner([&](HWND window) { pixels = CaptureDesigner(window, name, &width, &height); }),
            0);
        EXPECT_EQ(StoredEntryCount(), 3);
        // Below the pane's toolbar band: the stored folder's row and its picture. A designer
        // run after another in this process once listed the records the first run had read.
        EXPECT_GT(
            CountColour(pixels, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom, kFolderYellow), 20)
            << "client " << width << " x " << height << ", folder yellow anywhere in it: "
            << CountColour(pixels, width, 0, 0, width, height, kFolderYellow);
    }
}

struct StoredRecord
{
    std::string id;
    std::string parent;
    std::string name;
    int type;
};

// The id, parent id, name and type (FID, FPID, FName, FType: columns 0 to 3) of each record
// of "TForm" in the root's store.
std::vector<StoredRecord> StoredRecords()
{
    std::vector<StoredRecord> records;
    IQXVData* data = DataFactory();
    if (data == nullptr)
        return records;
    RefPtr<IBDDataAccess> access = RefPtr<IBDDataAccess>::Adopt(data->GetDataAccess("qxvdb"));
    if (!access->Open(Utf8Of(Host().Root() + L"Data\\form_builder.qxvdb").c_str()) ||
        access->LoadTableByName("TForm") < 0)
        return records;
    if (IBDTableData* table = access->FindTable("TForm")) {
        for (int position = 0; position < table->GetRecordCount(); ++position) {
            IBDRecordData* record = table->GetRecord(position);
            if (record == nullptr)
                continue;
            const char* id = record->GetText(0);
            const char* parent = record->GetText(1);
            const char* name = record->GetText(2);
            records.push_back(StoredRecord{id != nullptr ? id : "", parent != nullptr ? parent : "",
                                           name != nullptr ? name : "", record->GetInt(3)});
        }
    }
    access->Close();
    return records;
}

std::vector<std::string> StoredParents()
{
    std::vector<std::string> parents;
    for (const StoredRecord& record : StoredRecords())
        parents.push_back(record.parent);
    return parents;
}

// The rows' folder pictures below the pane's toolbar band, top to bottom.
std::vector<POINT> FolderRowPoints(const std::vector<uint32_t>& pixels, int width, int height)
{
    std::vector<POINT> rows;
    const int bottom = std::min(height, kLeftTreeBottom);
    int x = 0;
    int y = 0;
    for (int top = kBelowPaneBand;
         FindColourPoint(pixels, width, 0, top, kLeftTreeRight, bottom, kFolderYellow, &x, &y); top = y + 24)
        rows.push_back(POINT{x, y});
    return rows;
}

// The welcome page and a folder's page draw alike; what tells them apart is where their
// first big button puts a new folder: at the top level, or under the chosen folder. The
// stored first row is chosen at start; a click on another row chooses that one.
struct RowPageCase
{
    const char* name;
    int rowClicked; // -1: none, the start's choice stands
    const char* expectedParent;
};

class FormBuilderRowPageTest : public testing::TestWithParam<RowPageCase>
{
};

TEST_P(FormBuilderRowPageTest, TheChosenFolderOwnsTheNewFolder)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries(
        {{"bbbbbbbbbbbbbbbbbbbbb1", "0", "Alpha", "0"}, {"bbbbbbbbbbbbbbbbbbbbb2", "0", "Gamma", "0"}});
    int width = 0;
    int height = 0;
    size_t rowCount = 0;
    bool buttonFound = false;
    Host().RunDesigner([&](HWND window) {
        std::vector<uint32_t> pixels = CaptureDesigner(window, GetParam().name, &width, &height);
        const std::vector<POINT> rows = FolderRowPoints(pixels, width, height);
        rowCount = rows.size();
        if (GetParam().rowClicked >= 0 && static_cast<size_t>(GetParam().rowClicked) < rows.size())
            // On the row's picture: a press on its title edits the title.
            ClickClientPoint(window, rows[GetParam().rowClicked].x + 4, rows[GetParam().rowClicked].y + 4);
        pixels = CaptureDesigner(window, (std::string(GetParam().name) + "_chosen").c_str(), &width, &height);
        int x = 0;
        int y = 0;
        buttonFound = FindColourPoint(pixels, width, kLeftPaneWidth, 0, width, height, kFolderYellow, &x, &y);
        if (buttonFound)
            ClickClientPoint(window, x + 8, y + 8);
        CaptureDesigner(window, (std::string(GetParam().name) + "_added").c_str(), &width, &height);
    });
    EXPECT_EQ(rowCount, 2u);
    ASSERT_TRUE(buttonFound);
    const std::vector<std::string> parents = StoredParents();
    ASSERT_EQ(parents.size(), 3u);
    EXPECT_EQ(std::count(parents.begin(), parents.end(), GetParam().expectedParent), 1);
}

INSTANTIATE_TEST_SUITE_P(Rows, FormBuilderRowPageTest,
                         testing::Values(RowPageCase{"form_builder_start_row", -1, "bbbbbbbbbbbbbbbbbbbbb1"},
                                         RowPageCase{"form_builder_second_row", 1, "bbbbbbbbbbbbbbbbbbbbb2"}),
                         [](const testing::TestParamInfo<RowPageCase>& info) {
                             return info.param.rowClicked < 0 ? std::string("ChosenAtStart")
                                                              : std::string("ClickedSecond");
                         });

// A click on a form's row opens the form page: the design surface with its rulers, the control
// tree and the property grid take the page area, where the folder page's buttons were.
TEST(FormBuilderWindowTest, AClickedFormRowOpensTheFormPage)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries(
        {{"ccccccccccccccccccccc1", "0", "Alpha", "0"}, {"ccccccccccccccccccccc2", "0", "Gamma", "1"}});
    int width = 0;
    int height = 0;
    std::vector<uint32_t> before;
    std::vector<uint32_t> after;
    bool rowFound = false;
    Host().RunDesigner([&](HWND window) {
        before = CaptureDesigner(window, "form_builder_before_form", &width, &height);
        // The form's row is the one not chosen: the only one in the plain row fill.
        int x = 0;
        int y = 0;
        rowFound = FindColourPoint(before, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom,
                                   kRowFillColour, &x, &y);
        if (rowFound)
            ClickClientPoint(window, x + 4, y + 4);
        after = CaptureDesigner(window, "form_builder_form_page", &width, &height);
    });
    ASSERT_TRUE(rowFound);
    EXPECT_GT(CountColour(before, width, kLeftPaneWidth, 0, width, height, kFolderYellow), 20);
    EXPECT_LT(CountColour(after, width, kLeftPaneWidth, 0, width, height, kFolderYellow), 20);
    // The top ruler's ticks and numbers over the surface; its seat once had a line's height.
    EXPECT_GT(CountColour(after, width, 470, 92, width, 112, kRulerBlue), 500);
}

// The control tree's rows, where the end-to-end runs look for the controls' icons.
constexpr int kControlTreeLeft = 248;
constexpr int kControlTreeRight = 430;
constexpr int kControlTreeTop = 90;
constexpr int kControlTreeBottom = 150;
// A shade of the palette's group headers.
constexpr uint32_t kGroupHeaderPeach = 0xe0a781;

// A user's run: the form chosen, the palette opened, the "static" tool dragged onto the body
// root; the folder chosen, which leaves the form page and saves the form. A second run on the
// same root chooses the form again: the control tree shows the loaded static, and leaving
// the unchanged form writes nothing.
TEST(FormBuilderEndToEndTest, AToolDroppedOnTheControlTreeIsSavedAndLoadedByTheNextRun)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('e');
    const std::wstring bodyPath = formPath + L".body";
    const std::wstring captionPath = formPath + L".caption";
    int width = 0;
    int height = 0;
    std::vector<uint32_t> emptyForm;
    std::vector<uint32_t> palette;
    std::vector<uint32_t> dropped;
    bool formChosen = false;
    bool saved = false;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickPlainRow(window, "form_builder_e2e_start");
        emptyForm = CaptureDesigner(window, "form_builder_e2e_form", &width, &height);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        palette = CaptureDesigner(window, "form_builder_e2e_palette", &width, &height);
        DragClientPoint(window, kStaticTool, kBodyRoot);
        dropped = CaptureDesigner(window, "form_builder_e2e_dropped", &width, &height);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        std::vector<uint32_t> tree = CaptureDesigner(window, "form_builder_e2e_tree", &width, &height);
        int x = 0;
        int y = 0;
        // The folder's row: its picture, the first yellow below the pane's band (a press on
        // its title edits the title).
        if (FindColourPoint(tree, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom, kFolderYellow,
                            &x, &y))
            ClickClientPoint(window, x + 4, y + 4);
        saved = std::filesystem::exists(bodyPath);
        CaptureDesigner(window, "form_builder_e2e_left", &width, &height);
    });
    ASSERT_TRUE(formChosen);
    // The eight closed groups' headers go down the pane below the open first group.
    EXPECT_GT(CountColour(palette, width, 0, 300, kLeftPaneWidth, height, kGroupHeaderPeach), 500);
    EXPECT_EQ(CountColour(emptyForm, width, kControlTreeLeft, kControlTreeTop, kControlTreeRight,
                          kControlTreeBottom, kStaticIconBlue),
              0);
    EXPECT_GT(CountColour(dropped, width, kControlTreeLeft, kControlTreeTop, kControlTreeRight,
                          kControlTreeBottom, kStaticIconBlue),
              10);
    EXPECT_TRUE(saved) << "the form is saved when its page is left";
    const std::vector<char> body = FileBytes(bodyPath);
    const std::vector<char> caption = FileBytes(captionPath);
    EXPECT_FALSE(body.empty());
    EXPECT_FALSE(caption.empty());

    std::vector<uint32_t> loaded;
    Host().RunDesigner([&](HWND window) {
        ClickPlainRow(window, "form_builder_e2e_again");
        loaded = CaptureDesigner(window, "form_builder_e2e_loaded", &width, &height);
    });
    EXPECT_GT(CountColour(loaded, width, kControlTreeLeft, kControlTreeTop, kControlTreeRight,
                          kControlTreeBottom, kStaticIconBlue),
              10);
    EXPECT_EQ(FileBytes(bodyPath), body);
    EXPECT_EQ(FileBytes(captionPath), caption);
    EXPECT_FALSE(std::filesystem::exists(bodyPath + L".bak")) << "an unchanged form is not written again";
}

// A form of 500 controls of the palette's kinds, nested in boxes, a splitter, a background and a
// border, chosen from the folder: the surface draws its texts, the control tree lists its rows
// down the pane, and leaving the page for the folder writes nothing, as nothing changed.
TEST(FormBuilderEndToEndTest, AFormOfFiveHundredControlsOpensWholeAndIsNotWrittenAgain)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('m');
    ASSERT_TRUE(WriteMixedForm(Host(), formPath, 500, 7));
    const std::vector<char> body = FileBytes(formPath + L".body");
    const std::vector<char> caption = FileBytes(formPath + L".caption");
    int width = 0;
    int height = 0;
    std::vector<uint32_t> opened;
    bool formChosen = false;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickPlainRow(window, "form_builder_big_form_folder");
        opened = CaptureDesigner(window, "form_builder_big_form", &width, &height);
        ClickFolderRow(window, "form_builder_big_form_left");
    });
    ASSERT_TRUE(formChosen);
    // Inside the surface's frame, below and right of the rulers.
    EXPECT_GT(CountColour(opened, width, 500, 150, width - 40, height - 80, 0x000000), 300)
        << "the form's texts on the surface";
    EXPECT_GT(
        CountColour(opened, width, kControlTreeLeft, 300, kControlTreeRight, height - 80, kStaticIconBlue),
        200)
        << "the control tree's rows down the pane";
    EXPECT_EQ(FileBytes(formPath + L".body"), body);
    EXPECT_EQ(FileBytes(formPath + L".caption"), caption);
    EXPECT_FALSE(std::filesystem::exists(formPath + L".body.bak"));
}

// One change of the form as a user makes it: the form chosen, a "static" dragged from the
// palette onto the body root, the palette shut and the folder chosen, which saves the form.
bool ChangeTheFormAndLeave(HWND window, const char* captureName)
{
    if (!ClickPlainRow(window, captureName))
        return false;
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    DragClientPoint(window, kStaticTool, kBodyRoot);
    ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
    return ClickFolderRow(window, captureName);
}

// A change still open when the window is closed by the system (the host's close message, as
// Alt+F4 or the window manager send it) is saved: the window is destroyed without passing
// through its own close, which hides the page.
TEST(FormBuilderEndToEndTest, AFormChangedAndLeftOpenIsSavedWhenTheSystemClosesTheWindow)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('w');
    ASSERT_TRUE(FileBytes(formPath + L".body").empty()) << "a new form has no files yet";
    bool formChosen = false;
    int width = 0;
    int height = 0;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickPlainRow(window, "form_builder_closed_changed");
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        DragClientPoint(window, kStaticTool, kBodyRoot);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        CaptureDesigner(window, "form_builder_closed_changed", &width, &height);
    });
    ASSERT_TRUE(formChosen);
    EXPECT_FALSE(FileBytes(formPath + L".body").empty()) << "the dropped static saved";
    EXPECT_FALSE(FileBytes(formPath + L".caption").empty());
}

// A byte that tells one file on disk from another: the designer writes from what it holds
// and moves the file on disk into the backups, so the mark shows where each file went.
void MarkFile(const std::wstring& path, char mark)
{
    if (FILE* file = _wfopen(path.c_str(), L"ab")) {
        fputc(mark, file);
        fclose(file);
    }
}

std::wstring BackupPath(const std::wstring& path, int generation)
{
    return path + L".bak" + (generation == 0 ? std::wstring() : std::to_wstring(generation));
}

// The backups of the file that exist, as their suffixes joined by spaces, up to one past
// the five numbered ones.
std::string BackupsPresent(const std::wstring& path)
{
    std::string present;
    for (int generation = 0; generation <= 6; ++generation) {
        if (std::filesystem::exists(BackupPath(path, generation)))
            present +=
                (present.empty() ? "" : " ") + Utf8Of(BackupPath(path, generation).substr(path.size()));
    }
    return present;
}

// Each save of a changed form keeps the files it replaces: none at the first, a ".bak" at the
// second and, from the seventh, ".bak" and ".bak1" to ".bak5" newest first, the eighth
// dropping the first save's.
TEST(FormBuilderEndToEndTest, EachSaveOfAChangedFormRotatesItsBackups)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('k');
    const std::wstring bodyPath = formPath + L".body";
    const std::wstring captionPath = formPath + L".caption";
    std::vector<std::vector<char>> bodies;
    std::vector<std::string> bodyBackups;
    std::vector<std::string> captionBackups;
    Host().RunDesigner([&](HWND window) {
        for (int save = 0; save < 8; ++save) {
            if (!ChangeTheFormAndLeave(window, "form_builder_backups"))
                return;
            MarkFile(bodyPath, static_cast<char>('A' + save));
            bodies.push_back(FileBytes(bodyPath));
            bodyBackups.push_back(BackupsPresent(bodyPath));
            captionBackups.push_back(BackupsPresent(captionPath));
        }
    });
    ASSERT_EQ(bodies.size(), 8u);
    const char* const expected[8] = {
        "",
        ".bak",
        ".bak .bak1",
        ".bak .bak1 .bak2",
        ".bak .bak1 .bak2 .bak3",
        ".bak .bak1 .bak2 .bak3 .bak4",
        ".bak .bak1 .bak2 .bak3 .bak4 .bak5",
        ".bak .bak1 .bak2 .bak3 .bak4 .bak5",
    };
    for (size_t save = 0; save < bodies.size(); ++save) {
        SCOPED_TRACE(save + 1);
        EXPECT_EQ(bodyBackups[save], expected[save]);
        EXPECT_EQ(captionBackups[save], expected[save]);
        EXPECT_GT(bodies[save].size(), 1u);
    }
    EXPECT_FALSE(FileBytes(captionPath).empty());
    // After the eighth: ".bak" holds the seventh save, ".bak5" the second; the first is gone.
    for (int generation = 0; generation <= 5; ++generation) {
        SCOPED_TRACE(generation);
        EXPECT_EQ(FileBytes(BackupPath(bodyPath, generation)), bodies[6 - generation]);
    }
}

// The alert's fill as captured.
constexpr uint32_t kAlertFill = 0xe0ffff;

// Another program holding the body file open without sharing makes the save fail: both files
// stay as they were, with no backup and no temporary left, an alert says so, and the change
// is kept, so leaving the form again once the file is free saves it. The tests run as root
// under Wine, whom a read-only attribute does not stop, so the test holds the file instead.
TEST(FormBuilderEndToEndTest, AFormWhoseFileIsHeldKeepsItsChangeUntilTheNextLeave)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('m');
    const std::wstring bodyPath = formPath + L".body";
    const std::wstring captionPath = formPath + L".caption";
    int width = 0;
    int height = 0;
    bool firstSaved = false;
    bool held = false;
    bool leftHeld = false;
    bool leftFreed = false;
    bool temporaryLeft = true;
    std::vector<char> firstBody;
    std::vector<char> firstCaption;
    std::vector<char> heldBody;
    std::vector<char> heldCaption;
    std::string heldBackups = "?";
    std::vector<uint32_t> quiet;
    std::vector<uint32_t> alerted;
    Host().RunDesigner([&](HWND window) {
        firstSaved = ChangeTheFormAndLeave(window, "form_builder_held_first");
        quiet = CaptureDesigner(window, "form_builder_held_saved", &width, &height);
        MarkFile(bodyPath, 'M');
        firstBody = FileBytes(bodyPath);
        firstCaption = FileBytes(captionPath);
        HANDLE file = ::CreateFileW(bodyPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        held = file != INVALID_HANDLE_VALUE;
        if (!held)
            return;
        // The alert shows for a few seconds; the steps after the leave may take longer.
        int alertShown = 0;
        WatchDesignerViews([&](const std::vector<uint32_t>& view, int viewWidth, int viewHeight) {
            const int shown = CountColour(view, viewWidth, 0, 0, viewWidth, viewHeight, kAlertFill);
            if (shown > alertShown) {
                alertShown = shown;
                alerted = view;
                width = viewWidth;
                height = viewHeight;
            }
        });
        leftHeld = ChangeTheFormAndLeave(window, "form_builder_held");
        WatchDesignerViews({});
        if (!alerted.empty())
            SavePngToTestResults("form_builder_held_alert", alerted.data(), width, height);
        temporaryLeft =
            std::filesystem::exists(bodyPath + L".tmp") || std::filesystem::exists(captionPath + L".tmp");
        heldBackups = BackupsPresent(bodyPath) + BackupsPresent(captionPath);
        ::CloseHandle(file);
        heldBody = FileBytes(bodyPath);
        heldCaption = FileBytes(captionPath);
        // The alert closes itself after a few seconds; a press while it shows only closes it.
        PollUntil([&] {
            return CountColour(CaptureDesigner(window, "form_builder_held_waited", &width, &height), width, 0,
                               0, width, height, kAlertFill) == 0;
        });
        // The form chosen again and left with no change of this visit.
        leftFreed = ClickPlainRow(window, "form_builder_held_again") &&
                    ClickFolderRow(window, "form_builder_held_freed");
    });
    ASSERT_TRUE(firstSaved);
    ASSERT_TRUE(held);
    ASSERT_TRUE(leftHeld);
    ASSERT_FALSE(firstBody.empty());
    EXPECT_EQ(heldBody, firstBody);
    EXPECT_EQ(heldCaption, firstCaption);
    EXPECT_EQ(heldBackups, "");
    EXPECT_FALSE(temporaryLeft);
    EXPECT_EQ(CountColour(quiet, width, 0, 0, width, height, kAlertFill), 0);
    EXPECT_GT(CountColour(alerted, width, 0, 0, width, height, kAlertFill), 500) << "the alert shows";
    ASSERT_TRUE(leftFreed);
    EXPECT_NE(FileBytes(bodyPath), firstBody) << "the kept change is saved";
    EXPECT_EQ(FileBytes(BackupPath(bodyPath, 0)), firstBody);
}

// The save dialog's cancel button, right of its first.
constexpr POINT kDialogCancel{655, 460};

// Types the name into the save dialog's field in the chosen folder and presses the button;
// answers whether the dialog showed and then went.
bool AnswerSaveDialog(HWND window, const char* name, POINT button, const char* captureName)
{
    ClickClientPoint(window, kSaveAsButton.x, kSaveAsButton.y);
    HWND dialog = WaitForOtherWindow(window);
    if (dialog == nullptr)
        return false;
    ClickClientPoint(dialog, kDialogDocuments.x, kDialogDocuments.y);
    ClickClientPoint(dialog, kDialogFileName.x, kDialogFileName.y);
    TypeText(dialog, name);
    int width = 0;
    int height = 0;
    CaptureDesigner(dialog, captureName, &width, &height);
    ClickClientPoint(dialog, button.x, button.y);
    WaitForIdle(window);
    return PollUntil([&] { return FindOtherWindow(window) == nullptr; });
}

// "Save as" writes the form's two files at the path the save dialog answers, the same bytes
// the form's own save writes; a cancelled dialog writes nothing.
TEST(FormBuilderEndToEndTest, SaveAsWritesTheFormWhereTheDialogSays)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('n');
    wchar_t profile[MAX_PATH] = {};
    ASSERT_GT(::GetEnvironmentVariableW(L"USERPROFILE", profile, MAX_PATH), 0u);
    const std::string suffix = std::to_string(::GetCurrentProcessId());
    const std::string savedName = "qxv-saved-" + suffix;
    const std::string cancelledName = "qxv-cancelled-" + suffix;
    const std::wstring documents = std::wstring(profile) + L"\\Documents\\";
    const std::wstring savedPath = documents + std::wstring(savedName.begin(), savedName.end());
    const std::wstring cancelledPath = documents + std::wstring(cancelledName.begin(), cancelledName.end());
    // A name left by an earlier run of the same process id would pass for this run's.
    std::error_code ignored;
    for (const wchar_t* ending : {L".body", L".caption"})
        std::filesystem::remove(savedPath + ending, ignored);
    bool changed = false;
    bool saved = false;
    bool cancelled = false;
    bool left = false;
    Host().RunDesigner([&](HWND window) {
        changed = ClickPlainRow(window, "form_builder_saveas_start");
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        DragClientPoint(window, kStaticTool, kBodyRoot);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        saved = AnswerSaveDialog(window, savedName.c_str(), kDialogOk, "form_builder_saveas_dialog");
        cancelled =
            AnswerSaveDialog(window, cancelledName.c_str(), kDialogCancel, "form_builder_saveas_cancel");
        left = ClickFolderRow(window, "form_builder_saveas_left");
    });
    ASSERT_TRUE(changed);
    EXPECT_TRUE(saved);
    EXPECT_TRUE(cancelled);
    ASSERT_TRUE(left);
    const std::vector<char> body = FileBytes(formPath + L".body");
    const std::vector<char> caption = FileBytes(formPath + L".caption");
    ASSERT_FALSE(body.empty());
    ASSERT_FALSE(caption.empty());
    EXPECT_EQ(FileBytes(savedPath + L".body"), body);
    EXPECT_EQ(FileBytes(savedPath + L".caption"), caption);
    EXPECT_FALSE(std::filesystem::exists(cancelledPath + L".body"));
    EXPECT_FALSE(std::filesystem::exists(cancelledPath + L".caption"));
    for (const wchar_t* ending : {L".body", L".caption"})
        std::filesystem::remove(savedPath + ending, ignored);
}

// The palette's third group, shut at start, and its first tool.
constexpr POINT kLayoutsHeader{60, 306};
constexpr POINT kBoxTool{40, 331};
// The layout tools' icon green, in the palette and on the control tree's rows.
constexpr uint32_t kLayoutIconGreen = 0x38a25a;
constexpr RECT kLayoutToolIcons{18, 326, 34, 584};
constexpr RECT kBodyRootRow{kControlTreeLeft, 118, kControlTreeRight, 140};
constexpr RECT kFirstChildRow{kControlTreeLeft, 140, kControlTreeRight, 175};
// The property grid's pane: its header row, and the caption column below the first class row.
constexpr RECT kGridHeaderRow{1100, 90, 1280, 108};
constexpr RECT kGridCaptions{kGridValuesLeft - 90, 140, kGridValuesLeft - 5, 240};
// The static's node under the body root, once dropped there: its picture (a press on its
// name goes to the name's edit).
constexpr POINT kStaticNode{285, 157};
// The grid's value cells of the id and the width mode.
constexpr POINT kIdValue{kGridValuesRight - 24, 211};
constexpr POINT kWidthValue{1225, 142};
constexpr RECT kNameValueRow{kGridValuesLeft, 226, kGridValuesRight, 244};
// Right of the static's name ("Static", 30 pixels from the field's left) in its field,
// where the caret stands after a press there.
constexpr RECT kNameCaretArea{kGridValuesLeft + 31, 226, kGridValuesRight - 2, 244};
constexpr RECT kWidthValueRow{kGridValuesLeft, 134, kGridValuesRight, 152};
// A user's run past the first group: a click on the shut "Layouts" header opens it; its "box"
// is dragged onto the body root and a "static" below the roots, which puts it into the box;
// the property check shows the grid with its column headers and the captions of its four
// property rows under their classes, and a click on the static's node shows its values there.
// A click right of the name's text focuses it and typed text goes there; a click on the id
// moves the focus on, which commits the name, and the width's arrow opens its list under the
// field, where "Fill" is chosen.
// Leaving the page saves the form, the name in the body and not in the caption, and a second run shows the
// box on the body root with the static under it.
TEST(FormBuilderEndToEndTest, ABoxFromAGroupOpenedByItsHeaderTakesAStaticAndTheGridShowsItsRows)
{
    ASSERT_TRUE(Host().IsReady());
    const std::wstring formPath = FreshRootWithAForm('f');
    const std::wstring bodyPath = formPath + L".body";
    const std::wstring captionPath = formPath + L".caption";
    const std::string kTyped = "Title";
    // The press right of the static's name puts the caret after it.
    const std::string kNamed = "StaticTitle";
    int width = 0;
    int height = 0;
    std::vector<uint32_t> shut;
    std::vector<uint32_t> opened;
    std::vector<uint32_t> boxed;
    std::vector<uint32_t> filled;
    std::vector<uint32_t> grid;
    std::vector<uint32_t> chosen;
    std::vector<uint32_t> named;
    std::vector<uint32_t> filledMode;
    bool modesOpen = false;
    RECT modesList{};
    RECT fillItem{};
    bool formChosen = false;
    int caret = 0;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickPlainRow(window, "form_builder_e2e_box_start");
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        shut = CaptureDesigner(window, "form_builder_e2e_box_groups", &width, &height);
        ClickClientPoint(window, kLayoutsHeader.x, kLayoutsHeader.y);
        opened = CaptureDesigner(window, "form_builder_e2e_box_layouts", &width, &height);
        DragClientPoint(window, kBoxTool, kBodyRoot);
        boxed = CaptureDesigner(window, "form_builder_e2e_box_dropped", &width, &height);
        DragClientPoint(window, kStaticTool, kBelowRoots);
        filled = CaptureDesigner(window, "form_builder_e2e_box_static", &width, &height);
        ClickClientPoint(window, kPropertyCheck.x, kPropertyCheck.y);
        grid = CaptureDesigner(window, "form_builder_e2e_box_grid", &width, &height);
        ClickClientPoint(window, kStaticNode.x, kStaticNode.y);
        chosen = CaptureDesigner(window, "form_builder_e2e_box_chosen", &width, &height);
        ClickClientPoint(window, kNameValue.x, kNameValue.y);
        // The caret blinks on the screen between paints (a paint draws none while it blinks):
        // of a few pictures of the screen one shows it, after the static's name.
        POINT origin{0, 0};
        ::ClientToScreen(window, &origin);
        for (int picture = 0; picture < 10 && caret == 0; ++picture) {
            ::Sleep(120);
            const std::vector<uint32_t> screen =
                CaptureScreenArea(RECT{origin.x, origin.y, origin.x + width, origin.y + height});
            caret = screen.empty() ? 0 : CountDark(screen, width, kNameCaretArea);
            if (caret > 0)
                SavePngToTestResults("form_builder_e2e_box_caret", screen.data(), width, height);
        }
        TypeText(window, "Title");
        named = CaptureDesigner(window, "form_builder_e2e_box_named", &width, &height);
        // The id field takes the focus, and the name leaves it with its text.
        ClickClientPoint(window, kIdValue.x, kIdValue.y);
        ClickClientPoint(window, kWidthArrow.x, kWidthArrow.y);
        // The open list is a window of its own: the screen shows it.
        POINT corner{0, 0};
        ::ClientToScreen(window, &corner);
        const std::vector<uint32_t> modes =
            CaptureScreenArea(RECT{corner.x, corner.y, corner.x + width, corner.y + height});
        if (!modes.empty())
            SavePngToTestResults("form_builder_e2e_box_modes", modes.data(), width, height);
        modesList = OpenListRect(window);
        const int itemHeight = (modesList.bottom - modesList.top) / kModeCount;
        fillItem = RECT{modesList.left, modesList.top + kFillIndex * itemHeight, modesList.right,
                        modesList.top + (kFillIndex + 1) * itemHeight};
        modesOpen = itemHeight > 0 && !modes.empty() && CountDark(modes, width, fillItem) > 10;
        if (modesOpen)
            ClickClientPoint(window, fillItem.left + 20, (fillItem.top + fillItem.bottom) / 2);
        filledMode = CaptureDesigner(window, "form_builder_e2e_box_fill", &width, &height);
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        std::vector<uint32_t> tree = CaptureDesigner(window, "form_builder_e2e_box_tree", &width, &height);
        int x = 0;
        int y = 0;
        if (FindColourPoint(tree, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom, kFolderYellow,
                            &x, &y))
            ClickClientPoint(window, x + 4, y + 4);
    });
    ASSERT_TRUE(formChosen);
    EXPECT_EQ(CountIn(shut, width, kLayoutToolIcons, kLayoutIconGreen), 0);
    EXPECT_GT(CountIn(opened, width, kLayoutToolIcons, kLayoutIconGreen), 500)
        << "the header opened its group";
    EXPECT_GT(CountIn(boxed, width, kBodyRootRow, kLayoutIconGreen), 50) << "the box on the body root";
    EXPECT_EQ(CountIn(boxed, width, kFirstChildRow, kStaticIconBlue), 0);
    EXPECT_GT(CountIn(filled, width, kFirstChildRow, kStaticIconBlue), 50) << "the static under the box";
    EXPECT_GT(CountIn(filled, width, kBodyRootRow, kLayoutIconGreen), 50) << "the box stays";
    EXPECT_GT(CountDark(grid, width, kGridHeaderRow), 100) << "the column headers";
    EXPECT_GT(CountDark(grid, width, kGridCaptions), 150) << "the property rows under the first class";
    EXPECT_EQ(CountDark(grid, width, kGridValues), 0) << "no node chosen";
    EXPECT_GT(CountDark(chosen, width, kGridValues), 100) << "the chosen static's modes, id and name";
    EXPECT_GT(CountDark(named, width, kNameValueRow), CountDark(chosen, width, kNameValueRow) + 30)
        << "the typed name shows in its field";
    EXPECT_TRUE(modesOpen) << "a click on the width's arrow opens its list";
    // The list opens right under the width's field, across it, and no wider than its modes.
    EXPECT_GT(modesList.top, kWidthArrow.y);
    EXPECT_LE(modesList.top, kWidthArrow.y + 10);
    EXPECT_LE(modesList.left, kWidthValue.x);
    EXPECT_GT(modesList.right, kWidthArrow.x);
    EXPECT_LT(modesList.right - modesList.left, 300);
    EXPECT_NE(CountDark(filledMode, width, kWidthValueRow), CountDark(named, width, kWidthValueRow))
        << "the width shows the chosen mode";
    EXPECT_TRUE(std::filesystem::exists(bodyPath));
    const std::vector<char> body = FileBytes(bodyPath);
    const std::vector<char> caption = FileBytes(captionPath);
    EXPECT_GT(caret, 0) << "the caret shows after the name";
    EXPECT_NE(std::search(body.begin(), body.end(), kNamed.begin(), kNamed.end()), body.end())
        << "the typed name is saved with the body, after the name the field showed";
    EXPECT_EQ(std::search(caption.begin(), caption.end(), kTyped.begin(), kTyped.end()), caption.end());

    std::vector<uint32_t> loaded;
    Host().RunDesigner([&](HWND window) {
        ClickPlainRow(window, "form_builder_e2e_box_again");
        loaded = CaptureDesigner(window, "form_builder_e2e_box_loaded", &width, &height);
    });
    EXPECT_GT(CountIn(loaded, width, kFirstChildRow, kStaticIconBlue), 50)
        << "the loaded static under the box";
}

// The left pane's toolbar buttons; the page title's band, right of the pane.
constexpr POINT kNewFolderButton{50, 77};
constexpr POINT kNewFormButton{150, 77};
constexpr RECT kPageTitleBand{kLeftPaneWidth + 6, 62, 700, 82};
// The delete button's red cross.
constexpr uint32_t kDeleteRed = 0xbd2e2e;

// Parts of a folder row, from the top left of its picture's yellow: the delete button at the
// row's right end, the "add form" link under the title, and the expander under the picture.
RECT RowDeleteButton(POINT picture)
{
    return RECT{picture.x + 146, picture.y - 6, picture.x + 168, picture.y + 8};
}
POINT RowAddFormLink(POINT picture)
{
    return POINT{picture.x + 110, picture.y + 19};
}
RECT RowExpander(POINT picture)
{
    return RECT{picture.x, picture.y + 14, picture.x + 12, picture.y + 26};
}

// On an empty store the pane's "New folder" and "New form" add a folder and a form at the top
// level. The folder's row shows its delete button and no expander while it has no child; its
// "add form" link puts a form under it, after which the row hides the button and shows the
// expander. Choosing the folder's row shows the folder page, titled with the folder's name.
TEST(FormBuilderWindowTest, ThePanesButtonsAndAFolderRowsLinkAddEntriesAndTheRowFollowsItsChildren)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    int width = 0;
    int height = 0;
    std::vector<POINT> foldersBefore;
    std::vector<uint32_t> before;
    std::vector<uint32_t> after;
    std::vector<uint32_t> chosen;
    std::vector<StoredRecord> topLevel;
    Host().RunDesigner([&](HWND window) {
        ClickClientPoint(window, kNewFolderButton.x, kNewFolderButton.y);
        ClickClientPoint(window, kNewFormButton.x, kNewFormButton.y);
        MoveClientPoint(window, 700, 700);
        before = CaptureDesigner(window, "form_builder_pane_added", &width, &height);
        topLevel = StoredRecords();
        foldersBefore = FolderRowPoints(before, width, height);
        if (foldersBefore.size() != 1)
            return;
        const POINT link = RowAddFormLink(foldersBefore[0]);
        ClickClientPoint(window, link.x, link.y);
        MoveClientPoint(window, 700, 700);
        after = CaptureDesigner(window, "form_builder_link_added", &width, &height);
        // On the row's picture: a press on its title edits the title.
        ClickClientPoint(window, foldersBefore[0].x + 4, foldersBefore[0].y + 4);
        MoveClientPoint(window, 700, 700);
        chosen = CaptureDesigner(window, "form_builder_folder_chosen", &width, &height);
    });
    ASSERT_EQ(topLevel.size(), 2u);
    EXPECT_EQ(topLevel[0].parent, "0");
    EXPECT_EQ(topLevel[1].parent, "0");
    EXPECT_EQ(topLevel[0].type, 0) << "the folder first";
    EXPECT_EQ(topLevel[1].type, 1);
    ASSERT_EQ(foldersBefore.size(), 1u) << "one folder row; the form's row has no folder picture";
    const POINT folder = foldersBefore[0];
    EXPECT_GT(CountIn(before, width, RowDeleteButton(folder), kDeleteRed), 10) << "shown without a child";
    EXPECT_EQ(CountDark(before, width, RowExpander(folder)), 0) << "no expander without a child";

    const std::vector<StoredRecord> records = StoredRecords();
    ASSERT_EQ(records.size(), 3u);
    EXPECT_EQ(records[2].parent, topLevel[0].id) << "the link adds under its folder";
    EXPECT_EQ(records[2].type, 1);
    ASSERT_FALSE(after.empty());
    EXPECT_EQ(CountIn(after, width, RowDeleteButton(folder), kDeleteRed), 0) << "hidden once it has a child";
    EXPECT_GT(CountDark(after, width, RowExpander(folder)), 3) << "the expander shows";

    ASSERT_FALSE(chosen.empty());
    EXPECT_GT(CountDark(chosen, width, kPageTitleBand), 20) << "the folder's name as the page title";
    EXPECT_GT(CountColour(chosen, width, kLeftPaneWidth, 0, width, height, kFolderYellow), 20)
        << "the folder page's big buttons";
}

// Deleting the only entry empties the tree and brings back the welcome page under the
// welcome title; the store is empty.
TEST(FormBuilderWindowTest, DeletingTheLastEntryShowsTheWelcomePageUnderItsTitle)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries({{"ddddddddddddddddddddd1", "0", "Alpha", "0"}});
    int width = 0;
    int height = 0;
    std::vector<POINT> folders;
    std::vector<uint32_t> shown;
    std::vector<uint32_t> deleted;
    Host().RunDesigner([&](HWND window) {
        MoveClientPoint(window, 700, 700);
        shown = CaptureDesigner(window, "form_builder_last_entry", &width, &height);
        folders = FolderRowPoints(shown, width, height);
        if (folders.size() != 1)
            return;
        const RECT button = RowDeleteButton(folders[0]);
        ClickClientPoint(window, (button.left + button.right) / 2, (button.top + button.bottom) / 2);
        MoveClientPoint(window, 700, 700);
        deleted = CaptureDesigner(window, "form_builder_last_deleted", &width, &height);
    });
    ASSERT_EQ(folders.size(), 1u);
    ASSERT_FALSE(deleted.empty());
    EXPECT_EQ(StoredEntryCount(), 0);
    EXPECT_TRUE(FolderRowPoints(deleted, width, height).empty()) << "no row left";
    EXPECT_EQ(CountColour(deleted, width, 0, kBelowPaneBand, kLeftTreeRight, kLeftTreeBottom, kRowFillColour),
              0);
    EXPECT_GT(CountColour(deleted, width, kLeftPaneWidth, 0, width, height, kFolderYellow), 20)
        << "the welcome page's big buttons";
    // The folder's name gave way to the welcome title: the title band still shows a text,
    // now another one.
    EXPECT_GT(CountDark(deleted, width, kPageTitleBand), 20);
    EXPECT_NE(CountDark(deleted, width, kPageTitleBand), CountDark(shown, width, kPageTitleBand));
}

POINT RowExpanderCentre(POINT picture)
{
    const RECT expander = RowExpander(picture);
    return POINT{(expander.left + expander.right) / 2, (expander.top + expander.bottom) / 2};
}

// How wide the dark text of the area runs, from its first dark column to its last; 0 without.
int DarkTextWidth(const std::vector<uint32_t>& pixels, int width, const RECT& area)
{
    int first = -1;
    int last = -1;
    for (int x = area.left; x < area.right; ++x) {
        if (CountDark(pixels, width, RECT{x, area.top, x + 1, area.bottom}) > 0) {
            first = first < 0 ? x : first;
            last = x;
        }
    }
    return first < 0 ? 0 : last - first + 1;
}

// The form F in the folder B in the folder A: A is opened at start, B by its expander, and
// choosing F's row shows the form page under the path title "A / B / F", far wider than A's.
TEST(FormBuilderWindowTest, AFormRowTwoFoldersDownShowsItsPathAsThePageTitle)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries({{"ggggggggggggggggggggg1", "0", "A", "0"},
                  {"ggggggggggggggggggggg2", "ggggggggggggggggggggg1", "B", "0"},
                  {"ggggggggggggggggggggg3", "ggggggggggggggggggggg2", "F", "1"}});
    int width = 0;
    int height = 0;
    std::vector<uint32_t> start;
    std::vector<uint32_t> page;
    bool formFound = false;
    Host().RunDesigner([&](HWND window) {
        MoveClientPoint(window, 700, 700);
        start = CaptureDesigner(window, "form_builder_path_start", &width, &height);
        const std::vector<POINT> folders = FolderRowPoints(start, width, height);
        if (folders.size() != 2)
            return;
        const POINT expander = RowExpanderCentre(folders[1]);
        ClickClientPoint(window, expander.x, expander.y);
        MoveClientPoint(window, 700, 700);
        const std::vector<uint32_t> opened =
            CaptureDesigner(window, "form_builder_path_opened", &width, &height);
        // F's row: the plain row fill below B's row (A's row is the chosen one).
        int x = 0;
        int y = 0;
        formFound = FindColourPoint(opened, width, 0, folders[1].y + 30, kLeftTreeRight, kLeftTreeBottom,
                                    kRowFillColour, &x, &y);
        if (formFound)
            ClickClientPoint(window, x + 4, y + 4);
        page = CaptureDesigner(window, "form_builder_path_page", &width, &height);
    });
    ASSERT_EQ(FolderRowPoints(start, width, height).size(), 2u) << "A and, under it, B";
    ASSERT_TRUE(formFound) << "F listed once B opened";
    EXPECT_GT(CountColour(page, width, 470, 92, width, 112, kRulerBlue), 500) << "the form page's top ruler";
    const int folderTitle = DarkTextWidth(start, width, kPageTitleBand);
    EXPECT_GT(folderTitle, 0);
    EXPECT_GT(DarkTextWidth(page, width, kPageTitleBand), folderTitle + 30);
}

// A form added by the link of a folder whose children were never read: the folder's stored
// child is read first, so once the folder is shut by its expander and opened again each
// child has one row.
TEST(FormBuilderWindowTest, AChildAddedUnderANeverOpenedFolderIsListedOnce)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries({{"hhhhhhhhhhhhhhhhhhhhh1", "0", "A", "0"},
                  {"hhhhhhhhhhhhhhhhhhhhh2", "hhhhhhhhhhhhhhhhhhhhh1", "B", "0"},
                  {"hhhhhhhhhhhhhhhhhhhhh3", "hhhhhhhhhhhhhhhhhhhhh2", "C", "0"}});
    int width = 0;
    int height = 0;
    size_t foldersAtStart = 0;
    size_t foldersAdded = 0;
    size_t foldersShut = 0;
    size_t foldersReopened = 0;
    Host().RunDesigner([&](HWND window) {
        MoveClientPoint(window, 700, 700);
        std::vector<uint32_t> pixels = CaptureDesigner(window, "form_builder_unread_start", &width, &height);
        const std::vector<POINT> folders = FolderRowPoints(pixels, width, height);
        foldersAtStart = folders.size();
        if (foldersAtStart != 2)
            return;
        const POINT link = RowAddFormLink(folders[1]);
        ClickClientPoint(window, link.x, link.y);
        MoveClientPoint(window, 700, 700);
        pixels = CaptureDesigner(window, "form_builder_unread_added", &width, &height);
        foldersAdded = FolderRowPoints(pixels, width, height).size();
        const POINT expander = RowExpanderCentre(folders[1]);
        ClickClientPoint(window, expander.x, expander.y);
        MoveClientPoint(window, 700, 700);
        pixels = CaptureDesigner(window, "form_builder_unread_shut", &width, &height);
        foldersShut = FolderRowPoints(pixels, width, height).size();
        ClickClientPoint(window, expander.x, expander.y);
        MoveClientPoint(window, 700, 700);
        pixels = CaptureDesigner(window, "form_builder_unread_reopened", &width, &height);
        foldersReopened = FolderRowPoints(pixels, width, height).size();
    });
    ASSERT_EQ(foldersAtStart, 2u) << "A and, under it, B, whose child is not read yet";
    EXPECT_EQ(foldersAdded, 3u) << "B opened on its stored child C and the new form";
    EXPECT_EQ(foldersShut, 2u) << "the first click on B's expander shuts B";
    EXPECT_EQ(foldersReopened, 3u) << "C listed once";
    const std::vector<StoredRecord> records = StoredRecords();
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[3].parent, "hhhhhhhhhhhhhhhhhhhhh2");
}

// The stored name of the record with the id; empty when there is none.
std::string StoredName(const char* id)
{
    for (const StoredRecord& record : StoredRecords()) {
        if (record.id == id)
            return record.name;
    }
    return {};
}

// A row's title typed into and left for the next row's title is written as the entry's name;
// the other entry keeps its own.
TEST(FormBuilderWindowTest, ATitleLeftAfterTypingRenamesTheEntry)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries(
        {{"iiiiiiiiiiiiiiiiiiiii1", "0", "Alpha", "0"}, {"iiiiiiiiiiiiiiiiiiiii2", "0", "Gamma", "0"}});
    int width = 0;
    int height = 0;
    std::vector<POINT> folders;
    std::vector<uint32_t> before;
    std::vector<uint32_t> typed;
    std::vector<uint32_t> left;
    Host().RunDesigner([&](HWND window) {
        MoveClientPoint(window, 700, 700);
        before = CaptureDesigner(window, "form_builder_rename", &width, &height);
        folders = FolderRowPoints(before, width, height);
        if (folders.size() != 2)
            return;
        ClickClientPoint(window, folders[0].x + 60, folders[0].y + 2);
        TypeText(window, "Omega Prime");
        typed = CaptureDesigner(window, "form_builder_rename_typed", &width, &height);
        ClickClientPoint(window, folders[1].x + 60, folders[1].y + 2);
        MoveClientPoint(window, 700, 700);
        left = CaptureDesigner(window, "form_builder_rename_left", &width, &height);
    });
    ASSERT_EQ(folders.size(), 2u);
    const RECT title{folders[0].x + 16, folders[0].y - 8, folders[0].x + 140, folders[0].y + 10};
    EXPECT_GT(DarkTextWidth(typed, width, title), DarkTextWidth(before, width, title) + 30)
        << "typed into the title";
    EXPECT_EQ(DarkTextWidth(left, width, title), DarkTextWidth(typed, width, title))
        << "the typed name stays";
    const std::string renamed = StoredName("iiiiiiiiiiiiiiiiiiiii1");
    EXPECT_NE(renamed.find("Omega Prime"), std::string::npos) << renamed;
    EXPECT_EQ(StoredName("iiiiiiiiiiiiiiiiiiiii2"), "Gamma");
}

// A title typed over and left while another program holds the entries' table file open
// without sharing cannot be written: the row shows the stored name again and the store keeps
// it. Root under Wine is not stopped by a read-only attribute, so the test holds the file.
TEST(FormBuilderWindowTest, ATitleLeftWhileTheStoreIsHeldShowsTheStoredNameAgain)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    StoreEntries(
        {{"jjjjjjjjjjjjjjjjjjjjj1", "0", "Alpha", "0"}, {"jjjjjjjjjjjjjjjjjjjjj2", "0", "Gamma", "0"}});
    const std::wstring tablePath = Host().Root() + L"Data\\TForm.tab";
    int width = 0;
    int height = 0;
    std::vector<POINT> folders;
    std::vector<uint32_t> before;
    std::vector<uint32_t> typed;
    std::vector<uint32_t> left;
    bool held = false;
    Host().RunDesigner([&](HWND window) {
        MoveClientPoint(window, 700, 700);
        before = CaptureDesigner(window, "form_builder_rename_held", &width, &height);
        folders = FolderRowPoints(before, width, height);
        if (folders.size() != 2)
            return;
        HANDLE file = ::CreateFileW(tablePath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        held = file != INVALID_HANDLE_VALUE;
        if (!held)
            return;
        ClickClientPoint(window, folders[0].x + 60, folders[0].y + 2);
        TypeText(window, "Omega Prime");
        typed = CaptureDesigner(window, "form_builder_rename_held_typed", &width, &height);
        ClickClientPoint(window, folders[1].x + 60, folders[1].y + 2);
        MoveClientPoint(window, 700, 700);
        left = CaptureDesigner(window, "form_builder_rename_held_left", &width, &height);
        ::CloseHandle(file);
    });
    ASSERT_EQ(folders.size(), 2u);
    ASSERT_TRUE(held);
    const RECT title{folders[0].x + 16, folders[0].y - 8, folders[0].x + 140, folders[0].y + 10};
    EXPECT_GT(DarkTextWidth(typed, width, title), DarkTextWidth(before, width, title) + 30)
        << "typed into the title";
    EXPECT_EQ(DarkTextWidth(left, width, title), DarkTextWidth(before, width, title))
        << "the stored name is back in the row";
    EXPECT_EQ(StoredName("jjjjjjjjjjjjjjjjjjjjj1"), "Alpha");
    EXPECT_EQ(StoredName("jjjjjjjjjjjjjjjjjjjjj2"), "Gamma");
}

// The designer's frame reaches its window and draws: the left pane's band, no tree row on an
// empty store, and the welcome page's folder picture.
TEST(FormBuilderWindowTest, TheWelcomePageAndTheLeftPaneShow)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot(); // an empty store: the tests before stored entries
    int width = 0;
    int height = 0;
    std::vector<uint32_t> pixels;
    Host().RunDesigner(
        [&](HWND window) { pixels = CaptureDesigner(window, "form_builder_pixels", &width, &height); });
    ASSERT_FALSE(pixels.empty());
    EXPECT_GT(CountColour(pixels, width, 0, 0, kLeftPaneWidth, height, kLeftBandColour), 100);
    EXPECT_EQ(CountColour(pixels, width, 0, 0, kLeftTreeRight, kLeftTreeBottom, kRowFillColour), 0);
    EXPECT_GT(CountColour(pixels, width, kLeftPaneWidth, 0, width, height, kFolderYellow), 20);
}

// Every picture the designer's pages name is among its resources: read from a fresh root, each
// has its size (a missing one leaves its place empty, as the grid's expanders and the form
// page's checks were).
TEST(FormBuilderWindowTest, ThePicturesThePagesNameAreReadFromTheRoot)
{
    ASSERT_TRUE(Host().IsReady());
    Host().UseFreshRoot();
    struct Picture
    {
        const char* name;
        int size;
    };
    constexpr Picture kPictures[] = {
        {"folder.ico", 16},      {"form_edit.png", 16}, {"form_add.png", 16},       {"closetip.ico", 16},
        {"collapse2.png", 9},    {"expand2.png", 9},    {"add_folder32.png", 32},   {"add_form32.png", 32},
        {"pointer_add.ico", 32}, {"collapsed.bmp", 9},  {"expanded.bmp", 9},        {"combo_arrow.bmp", 9},
        {"grid.png", 16},        {"ruler.ico", 16},     {"saveas.png", 16},         {"toolbox.png", 16},
        {"tree.ico", 16},        {"prop.ico", 16},      {"tools/btn_plus.bmp", 11}, {"tools/box.png", 16},
    };
    // Read while the designer runs: the root is handed to the manager for each run, and the
    // manager goes when the designer unloads.
    std::vector<std::vector<int>> sizes;
    bool missingRead = true;
    Host().RunDesigner([&](HWND) {
        IGPResource* resource = Host().Resource();
        for (const Picture& picture : kPictures) {
            RefPtr<IGPBitmap> bitmap =
                RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(picture.name, true, nullptr));
            sizes.push_back(bitmap ? std::vector<int>{bitmap->GetWidth(), bitmap->GetHeight()}
                                   : std::vector<int>{});
        }
        missingRead =
            static_cast<bool>(RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap("no_such.png", true, nullptr)));
    });
    ASSERT_EQ(sizes.size(), std::size(kPictures));
    for (size_t index = 0; index < sizes.size(); ++index)
        EXPECT_EQ(sizes[index], (std::vector<int>{kPictures[index].size, kPictures[index].size}))
            << kPictures[index].name;
    EXPECT_FALSE(missingRead) << "a missing picture reads as none";
}

struct ProcessWindowSearch
{
    DWORD process;
    HWND found;
};

// Keeps the process's first visible top-level window in the search the value points to. A
// named procedure: the 32-bit build cannot turn a lambda into a stdcall callback.
BOOL CALLBACK KeepProcessWindow(HWND window, LPARAM value)
{
    auto* wanted = reinterpret_cast<ProcessWindowSearch*>(value);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != wanted->process || !::IsWindowVisible(window) || ::GetParent(window) != nullptr)
        return TRUE;
    wanted->found = window;
    return FALSE;
}

// The top-level window the process shows, once it shows; null after the wait.
HWND WaitForProcessWindow(DWORD process)
{
    ProcessWindowSearch search{process, nullptr};
    for (int wait = 0; wait < 1200 && search.found == nullptr; ++wait) {
        ::Sleep(50);
        ::EnumWindows(KeepProcessWindow, reinterpret_cast<LPARAM>(&search));
    }
    return search.found;
}

// The program as tools/run starts it: the host with the designer and a root of its own.
TEST(FormBuilderWindowTest, TheHostProgramRunsTheDesignerUntilItsWindowCloses)
{
    const std::filesystem::path root =
        std::filesystem::temp_directory_path() / ("qxv-host-" + std::to_string(::GetCurrentProcessId()));
    std::error_code ignored;
    std::filesystem::remove_all(root, ignored);
    std::filesystem::create_directories(root / "Data");
    std::filesystem::copy(std::filesystem::path(ProgramFolder()) / "Resource", root / "Resource",
                          std::filesystem::copy_options::recursive, ignored);
    // The root goes without a closing separator, which would quote the quote after it.
    std::wstring command =
        L"\"" + ProgramFolder() + L"QXVHost.exe\" --root \"" + root.wstring() + L"\" QXVFormBuilder";
    // The host reports each library it unloads on its output, read here through a pipe.
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE output = nullptr;
    HANDLE childOutput = nullptr;
    ASSERT_TRUE(::CreatePipe(&output, &childOutput, &inherited, 1 << 16));
    ::SetHandleInformation(output, HANDLE_FLAG_INHERIT, 0);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdOutput = childOutput;
    startup.hStdError = childOutput;
    PROCESS_INFORMATION process{};
    const BOOL started = ::CreateProcessW(nullptr, command.data(), nullptr, nullptr, TRUE, 0, nullptr,
                                          nullptr, &startup, &process);
    ::CloseHandle(childOutput);
    ASSERT_TRUE(started);
    HWND window = WaitForProcessWindow(process.dwProcessId);
    EXPECT_NE(window, nullptr);
    if (window != nullptr) {
        EXPECT_EQ(WindowTitle(window), L"Form Designer");
        WaitForIdle(window);
        RECT client{};
        ::GetClientRect(window, &client);
        const std::vector<uint32_t> pixels = CaptureClient(window, client.right, client.bottom);
        if (!pixels.empty())
            SavePngToTestResults("form_builder_host", pixels.data(), client.right, client.bottom);
        ::PostMessageW(window, WM_CLOSE, 0, 0);
    }
    const DWORD ended = ::WaitForSingleObject(process.hProcess, 30000);
    if (ended != WAIT_OBJECT_0)
        ::TerminateProcess(process.hProcess, 99);
    DWORD exitCode = 99;
    ::GetExitCodeProcess(process.hProcess, &exitCode);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    std::string reported;
    char buffer[4096];
    DWORD read = 0;
    while (::ReadFile(output, buffer, sizeof buffer, &read, nullptr) && read > 0)
        reported.append(buffer, read);
    ::CloseHandle(output);
    EXPECT_EQ(ended, WAIT_OBJECT_0);
    EXPECT_EQ(exitCode, 0u);
    EXPECT_NE(reported.find("The application library unloaded."), std::string::npos) << reported;
    EXPECT_NE(reported.find("The toolkit library unloaded."), std::string::npos) << reported;
    EXPECT_TRUE(std::filesystem::exists(root / "Data" / "form_builder.qxvdb"));
    std::filesystem::remove_all(root, ignored);
}

} // namespace
