#include <windows.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDRecordEditor.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "QXV/IQXVData.h"
#include "QXV/QXVDataExports.h"
#include "common/object/RefPtr.h"
#include "form_builder/win32/FormBuilderTestHost.h"
#include "platform_win32/win32/support/ProgramFolder.h"

namespace {

// As captured: red in bits 16-23.
constexpr uint32_t kLeftBandColour = 0xa4c3ee;
constexpr uint32_t kRowFillColour = 0xefefef;
constexpr uint32_t kFolderYellow = 0xf5c542;
constexpr int kLeftPaneWidth = 243;
constexpr int kBelowPaneBand = 96;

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

// Writes the entries into the root's store as the designer defines it: (id, parent, name, type).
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
        EXPECT_GT(CountColour(pixels, width, 0, kBelowPaneBand, kLeftPaneWidth, height, kFolderYellow), 20);
    }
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
    EXPECT_EQ(CountColour(pixels, width, 0, 0, kLeftPaneWidth, height, kRowFillColour), 0);
    EXPECT_GT(CountColour(pixels, width, kLeftPaneWidth, 0, width, height, kFolderYellow), 20);
}

} // namespace
