/*
 * Sets up the surroundings in which the storage tests run the library and reads or writes what it
 * stores. The fixture hands over the shared platform and the factories, then points the toolkit
 * and the library at a resource manager over a temporary folder, so documents opened through it
 * are real files there. Test tasks are made through the registration below and carry plain
 * strings. Two helpers open the same folder's database directly, one to list its rows as a text
 * and one to add rows.
 */
#include "common_dialog/storage/StorageTestKit.h"

#include <cstdio>
#include <cstring>
#include <filesystem>

#include "BD/IBDDataAccess.h"
#include "BD/IBDRecordEditor.h"
#include "BD/IBDRecordSet.h"
#include "CO/ICOFile.h"
#include "GP/IGPResource.h"
#include "QUI/IQuiControl.h"
#include "QXV/IQXVData.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/running/RunningPanels.h"
#include "data/library/DataLibraryExports.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "serializer/SerializerExports.h"

// SetUp and TearDown do not reset this, so a task that one test leaks still counts in the next.
int QcdTestTask::s_alive = 0;

namespace {

// Registered as the library of a task class would.
CQcdRunnable* MakeQcdTestTask(CQcdRunnable*)
{
    return new QcdTestTask();
}

const CQcdRunnableObjReg g_qcdTestTaskRegistration(QcdTestTask::kClassName, MakeQcdTestTask);

} // namespace

const char* QcdStoragePlatform::MakeUniqueIdBase64(char* buffer, uint32_t size)
{
    if (buffer == nullptr)
        return nullptr;
    std::memset(buffer, 0, size);
    // "id" and 20 zero-padded digits make 22 characters, so the first id is
    // "id00000000000000000001". At most 22 bytes are copied, without a terminator; the memset
    // above supplies it when size is greater than 22.
    char made[32];
    std::snprintf(made, sizeof made, "id%020d", ++madeIds);
    std::memcpy(buffer, made, size < 22 ? size : 22);
    return buffer;
}

QcdStoragePlatform& StoragePlatform()
{
    static QcdStoragePlatform platform;
    SetPlatform(&platform);
    return platform;
}

const char* QcdFolderResource::GetDataPath(const char* name, char* buffer)
{
    if (dataPathFails || buffer == nullptr)
        return nullptr;
    // No separator is put between folder and name, so the folder must end with one. The buffer
    // comes without a size and is taken to hold 8192 bytes.
    std::snprintf(buffer, 8192, "%s%s", m_folder.c_str(), name != nullptr ? name : "");
    return buffer;
}

ICOByteStream* QcdFolderResource::OpenDocumentFile(const char* name, const char* mode)
{
    const std::string path = m_folder + (name != nullptr ? name : "");
    ICOFile* file = StoragePlatform().files.OpenFile(path.c_str(), mode, COFileLife::Kept);
    // A file object can come back without being open; it is released here so that callers need
    // only test for null.
    if (file != nullptr && !file->IsOpen()) {
        file->Release();
        return nullptr;
    }
    return file;
}

void UseStaticFactories()
{
    SetQcdDataSource(GetDataFactory);
    SetQcdSerializerSource(GetSerializerFactory);
    SetQcdToolkitSource(GetToolkitObject);
}

void QcdStorageTest::SetUp()
{
    StoragePlatform();
    UseStaticFactories();
    std::filesystem::create_directories(folder / "CommonDialog");
    gui = GetToolkitObject();
    ASSERT_NE(gui, nullptr);
    resource = new QcdFolderResource(folder.Path());
    gui->SetResource(resource);
    SetGPResource(resource);
}

void QcdStorageTest::TearDown()
{
    // Panels go first, while the resource manager is still set, and both pointers to it are
    // cleared before its release. The null checks matter because googletest runs TearDown even
    // after a failed assertion in SetUp.
    QcdFreeRunningPanels();
    SetGPResource(nullptr);
    if (gui != nullptr)
        gui->SetResource(nullptr);
    if (resource != nullptr)
        resource->Release();
}

void QcdStorageTest::Restart()
{
    QcdFreeRunningPanels();
}

const char* QcdTestTask::GetUniqueKey(char* buffer)
{
    if (key.empty() || buffer == nullptr)
        return nullptr;
    std::snprintf(buffer, 64, "%s", key.c_str());
    return buffer;
}

IQuiControl* QcdTestTask::CreateControl(IQXVGui* gui)
{
    if (gui == nullptr)
        return nullptr;
    IQuiControl* box = gui->CreateBox(script.c_str(), 0);
    return box;
}

int QcdCountOf(CQcdRunnable* task)
{
    // With two references held, AddRef makes three and Release answers two, the count before the
    // call. The task must not be null.
    task->AddRef();
    return task->Release();
}

std::string QcdStoredRows(const std::string& folder)
{
    RefPtr<IBDDataAccess> database = RefPtr<IBDDataAccess>::Adopt(GetDataFactory()->GetDataAccess("qxvdb"));
    // Each failure answers a text of its own, so a failed comparison shows which step went wrong.
    if (!database || !database->Open((folder + "runnable.qxvdb").c_str()))
        return "(no database)";
    RefPtr<IBDRecordSet> records = RefPtr<IBDRecordSet>::Adopt(database->Query("TRunnable", nullptr));
    if (!records)
        return "(no table)";
    std::string rows;
    for (int position = 0; position < records->GetCount(); ++position) {
        if (!rows.empty())
            rows += ";";
        rows += std::string(records->GetText(position, "FID")) + "|" + records->GetText(position, "FClass") +
                "|" + records->GetText(position, "FType") + "|" + records->GetText(position, "FScript");
    }
    return rows;
}

void QcdStoreRows(const std::string& folder, const std::vector<QcdStoredRow>& rows)
{
    RefPtr<IBDDataAccess> database = RefPtr<IBDDataAccess>::Adopt(GetDataFactory()->GetDataAccess("qxvdb"));
    // A failed ASSERT leaves only this function; the calling test goes on unless it checks for
    // fatal failures.
    ASSERT_TRUE(database && database->Open((folder + "runnable.qxvdb").c_str()));
    for (const QcdStoredRow& row : rows) {
        RefPtr<IBDRecordEditor> editor =
            RefPtr<IBDRecordEditor>::Adopt(database->NewRecordEditorByName("TRunnable", nullptr));
        ASSERT_TRUE(editor);
        editor->SetString("FID", row.id.c_str());
        editor->SetString("FClass", row.className.c_str());
        editor->SetString("FType", row.type.c_str());
        editor->SetString("FScript", row.script.c_str());
        editor->Commit(BDOnDuplicate::Keep, nullptr);
    }
    database->Close();
}
