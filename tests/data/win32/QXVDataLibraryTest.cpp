// The data library as a host loads it: by name, its factory handed a platform over the real
// Windows file system, a file database made through it, then detached and unloaded.
#include <windows.h>

#include <string>

#include <gtest/gtest.h>

#include "BD/IBDDataAccess.h"
#include "BD/IBDWorkflow.h"
#include "QXV/IQXVData.h"
#include "QXV/QXVDataExports.h"
#include "common/object/RefPtr.h"
#include "common/support/FakePlatform.h"
#include "data/support/DatabaseTestKit.h"
#include "platform_win32/win32/files/CQXVFileSystem.h"
#include "platform_win32/win32/files/TempFolder.h"

namespace {

// Supplies the real file system to the loaded library, which reaches files through the platform it
// is handed.
class DataLibraryFilePlatform final : public FakePlatform
{
public:
    CQXVFileSystem files;
    ICOFileSystem* GetFileSystem() override { return &files; }
};

// GetProcAddress answers a generic function pointer; the export's own type is restored
// through a plain pointer, as the host does.
template <typename Function> Function FindDataExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

// Follows the whole life of the library in the order a host must keep: load, find the exports, set
// the platform, use and release the objects, detach, unload.
TEST(QXVDataLibraryTest, FileDatabaseThroughTheLoadedLibrary)
{
    HMODULE library = ::LoadLibraryW(L"QXVData.dll");
    ASSERT_NE(library, nullptr);
    auto getFactory = FindDataExport<GetQXVDataPtrFunction>(library, kGetQXVDataPtr);
    auto detach = FindDataExport<QXVDataProcessDetachFunction>(library, kQXVDataProcessDetach);
    // Fatal checks, since calling a missing export through its null pointer would crash the test
    // run.
    ASSERT_NE(getFactory, nullptr);
    ASSERT_NE(detach, nullptr);
    IQXVData* factory = getFactory();
    ASSERT_NE(factory, nullptr);
    // Asking again must give the same factory, not a second one.
    EXPECT_EQ(getFactory(), factory);
    // Static, so the address stays valid through the detach and unload below.
    static DataLibraryFilePlatform platform;
    factory->SetPlatform(&platform, nullptr);
    EXPECT_EQ(factory->GetPlatform(), &platform);
    {
        // This block ends before the detach, so the references to library objects are released
        // while their code is still loaded. The folder is declared first and therefore goes last,
        // after the databases that use its files.
        TempFolder temp;
        const std::string path = temp.Path("db.qxvdb");
        RefPtr<IBDDataAccess> database = RefPtr<IBDDataAccess>::Adopt(factory->GetDataAccess("QXVDB"));
        ASSERT_TRUE(database);
        ASSERT_TRUE(database->Open(path.c_str()));
        IBDTableData* table =
            DefineTable(database.Get(), "T", {{"id", BDFieldKind::Int}, {"name", BDFieldKind::Text}},
                        {{"ix", true, {"id"}}});
        ASSERT_NE(table, nullptr);
        EXPECT_EQ(database->Save(), kBDWriteDone);
        EXPECT_EQ(database->Insert(table, MakeRecord(table, {"1", "one"}).Get(), BDOnDuplicate::Keep,
                                   BDOnNewKey::Add),
                  kBDWriteDone);
        EXPECT_TRUE(temp.IsThere("db.qxvdb"));
        EXPECT_TRUE(temp.IsThere("T.tab"));

        // A second object reads the files back from disk; the lower-case name must choose the same
        // kind of database.
        RefPtr<IBDDataAccess> reopened = RefPtr<IBDDataAccess>::Adopt(factory->GetDataAccess("qxvdb"));
        ASSERT_TRUE(reopened->Open(path.c_str()));
        EXPECT_EQ(reopened->LoadTableByName("T"), 1);
        EXPECT_EQ(DumpRecords(reopened->FindTable("T")), "1,'one'\n");

        // An unknown name still gives an object, not null, but one whose Open answers false and
        // whose Query finds nothing.
        RefPtr<IBDDataAccess> none = RefPtr<IBDDataAccess>::Adopt(factory->GetDataAccess("other"));
        ASSERT_TRUE(none);
        EXPECT_FALSE(none->Open(path.c_str()));
        EXPECT_EQ(none->Query("T", nullptr), nullptr);

        RefPtr<IBDWorkflow> workflow = RefPtr<IBDWorkflow>::Adopt(factory->NewWorkflow());
        EXPECT_STREQ(workflow->GetNodeName(workflow->GetSecondNode()), "end");
    }
    detach();
    // After a detach the factory must be available again. It is not compared with the old pointer,
    // as a new object may get the same address.
    IQXVData* again = getFactory();
    ASSERT_NE(again, nullptr);
    detach();
    // Last, because the two export pointers may lead to unmapped code once the library is freed.
    EXPECT_TRUE(::FreeLibrary(library));
}

} // namespace
