#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDRecordEditor.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "GP/IGPResource.h"
#include "QXV/IQXVData.h"
#include "QXV/QXVDataExports.h"
#include "common/object/RefPtr.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/PngWriter.h"
#include "platform_win32/win32/support/ProgramFolder.h"
#include "platform_win32/win32/support/ScreenCapture.h"

// Named: the window tests of the folder are compiled as one unit.
namespace surface_window_test {

// As captured: red in bits 16-23.
constexpr uint32_t kRowFillColour = 0xefefef;
constexpr uint32_t kFolderYellow = 0xf5c542;
constexpr int kLeftPaneWidth = 243;
constexpr int kBelowPaneBand = 96;
// Where a user presses, in client coordinates of the 1280 x 1024 window the display gives.
constexpr POINT kToolboxCheck{280, 1003};
constexpr POINT kStaticTool{26, 144}; // the third tool of the first group, open at start
constexpr POINT kBodyRoot{280, 128};
// The bands of the top and the left ruler.
constexpr RECT kTopRuler{470, 92, 1240, 112};
constexpr RECT kLeftRuler{440, 120, 464, 960};
// The surface's ruler colour as captured (the toolkit's colours hold red in their low byte).
constexpr uint32_t kRulerColour = 0x5687d2;

FormBuilderTestHost& Host()
{
    static FormBuilderTestHost host;
    return host;
}

IQXVData* DataFactory()
{
    HMODULE library =
        ::LoadLibraryExW((ProgramFolder() + L"QXVData.dll").c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
    auto get = reinterpret_cast<GetQXVDataPtrFunction>(
        reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVDataPtr)));
    IQXVData* data = get != nullptr ? get() : nullptr;
    if (data != nullptr)
        data->SetPlatform(Host().Platform(), Host().Resource());
    return data;
}

// A fresh root whose store holds the folder "Alpha" and then the form "Gamma" at the top level.
void FreshRootWithAForm(char letter)
{
    Host().UseFreshRoot();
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
    const std::string folderId = std::string(21, letter) + "1";
    const std::string formId = std::string(21, letter) + "2";
    const std::vector<std::vector<std::string>> entries = {{folderId, "0", "Alpha", "0"},
                                                           {formId, "0", "Gamma", "1"}};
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

// Presses the first point below the pane's band that shows the colour.
bool ClickRowShowing(HWND window, uint32_t colour)
{
    // Away from the rows: a row under the pointer shows the hover fill.
    MoveClientPoint(window, 700, 700);
    WaitForIdle(window);
    RECT client{};
    ::GetClientRect(window, &client);
    const std::vector<uint32_t> pixels = CaptureClient(window, client.right, client.bottom);
    int x = 0;
    int y = 0;
    if (!FindColourPoint(pixels, client.right, 0, kBelowPaneBand, kLeftPaneWidth, client.bottom, colour, &x,
                         &y))
        return false;
    ClickClientPoint(window, x + 4, y + 4);
    return true;
}

// What the window shows once a step has settled, against what a full repaint of the same
// state draws: the number of pixels that differ, and the first of them.
struct PresentCheck
{
    std::string step;
    int differing = -1;
    POINT first{-1, -1};
    uint32_t shownPixel = 0;
    uint32_t repaintedPixel = 0;
};

PresentCheck ComparePresentedWithRepaint(HWND window, const std::string& step)
{
    PresentCheck check{step};
    WaitForIdle(window);
    RECT client{};
    ::GetClientRect(window, &client);
    // As the step left it: no repaint asked.
    const std::vector<uint32_t> shown = CaptureClient(window, client.right, client.bottom);
    if (!shown.empty())
        SavePngToTestResults(("surface_presented_" + step).c_str(), shown.data(), client.right,
                             client.bottom);
    int width = 0;
    int height = 0;
    const std::vector<uint32_t> repainted =
        CaptureDesigner(window, ("surface_repainted_" + step).c_str(), &width, &height);
    if (shown.size() != repainted.size() || shown.empty())
        return check;
    check.differing = 0;
    for (size_t index = 0; index < shown.size(); ++index) {
        if (((shown[index] ^ repainted[index]) & 0xffffff) == 0)
            continue;
        if (check.differing++ == 0) {
            check.first = POINT{static_cast<LONG>(index % width), static_cast<LONG>(index / width)};
            check.shownPixel = shown[index] & 0xffffff;
            check.repaintedPixel = repainted[index] & 0xffffff;
        }
    }
    return check;
}

// After each step a user takes (the form page shown, the palette opened, a tool dropped on the
// control tree again and again, the folder's page shown again), the window shows what a full
// repaint draws. A page flip once left the window drawn 6 pixels up and left, and one drop in
// about three left it drawn 56 pixels too high, until something repainted it.
TEST(SurfaceWindowTest, EachStepPresentsWhatAFullRepaintDraws)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('s');
    constexpr int kDrops = 9;
    std::vector<PresentCheck> checks;
    bool formChosen = false;
    bool folderChosen = false;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickRowShowing(window, kRowFillColour);
        checks.push_back(ComparePresentedWithRepaint(window, "form_page"));
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        checks.push_back(ComparePresentedWithRepaint(window, "palette"));
        for (int drop = 0; drop < kDrops; ++drop) {
            DragClientPoint(window, kStaticTool, kBodyRoot);
            checks.push_back(ComparePresentedWithRepaint(window, "drop_" + std::to_string(drop)));
        }
        ClickClientPoint(window, kToolboxCheck.x, kToolboxCheck.y);
        checks.push_back(ComparePresentedWithRepaint(window, "tree"));
        folderChosen = ClickRowShowing(window, kFolderYellow);
        checks.push_back(ComparePresentedWithRepaint(window, "folder_page"));
    });
    EXPECT_TRUE(formChosen);
    EXPECT_TRUE(folderChosen);
    for (const PresentCheck& check : checks) {
        SCOPED_TRACE(check.step);
        EXPECT_EQ(check.differing, 0)
            << "first differing pixel at (" << check.first.x << ", " << check.first.y << ")";
    }
}

// The form page's rulers draw their ticks, numbers and base lines in the surface's ruler
// colour, which also edges the surface beside them, and not in the default black.
TEST(SurfaceWindowTest, TheRulersDrawInTheSurfacesRulerColour)
{
    ASSERT_TRUE(Host().IsReady());
    FreshRootWithAForm('r');
    bool formChosen = false;
    std::vector<uint32_t> page;
    int width = 0;
    int height = 0;
    Host().RunDesigner([&](HWND window) {
        formChosen = ClickRowShowing(window, kRowFillColour);
        MoveClientPoint(window, 700, 990);
        page = CaptureDesigner(window, "surface_rulers", &width, &height);
    });
    ASSERT_TRUE(formChosen);
    EXPECT_GT(CountColour(page, width, kTopRuler.left, kTopRuler.top, kTopRuler.right, kTopRuler.bottom,
                          kRulerColour),
              500);
    EXPECT_GT(CountColour(page, width, kLeftRuler.left, kLeftRuler.top, kLeftRuler.right, kLeftRuler.bottom,
                          kRulerColour),
              500);
    EXPECT_EQ(
        CountColour(page, width, kTopRuler.left, kTopRuler.top, kTopRuler.right, kTopRuler.bottom, 0x000000),
        0);
}

} // namespace surface_window_test
