#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/ICOPlatform.h"
#include "QCD/CQcdRunnable.h"
#include "QUI/IQXVGui.h"
#include "common/support/FakePlatform.h"
#include "data/support/PosixFileSystem.h"
#include "gui/toolkit/object/NullResource.h"

// The process's platform of the storage tests: real files through the POSIX test file
// system and ids "id" + a counter, 22 characters. The libraries keep the first platform they
// are given, so every test shares this one (StoragePlatform).
class QcdStoragePlatform final : public FakePlatform
{
public:
    ICOFileSystem* GetFileSystem() override { return &files; }
    const char* MakeUniqueIdBase64(char* buffer, uint32_t size) override;

    PosixFileSystem files;
    int madeIds = 0;
};

// Hands the storage platform over on first use.
QcdStoragePlatform& StoragePlatform();

// A resource manager over one folder: the data folder and the Documents folder are both
// the folder (with "CommonDialog/" created under it); strings answer their keys.
class QcdFolderResource final : public NullResource
{
public:
    explicit QcdFolderResource(std::string folder) : m_folder(std::move(folder)) {}
    const char* GetDataPath(const char* name, char* buffer) override;
    ICOByteStream* OpenDocumentFile(const char* name, const char* mode) override;
    const char* LoadString(const char*, const char* key, bool) override { return key; }
    void SetTheme(const char* theme) override { themes += std::string(theme != nullptr ? theme : "") + ";"; }

    std::string themes; // every theme set, each followed by ";"
    bool dataPathFails = false;

private:
    std::string m_folder;
};

// The toolkit, the data and serializer factories and a folder resource manager over a fresh
// temporary folder, handed to the library for the test's length; the library's panels and
// store are freed at the end, so every test starts without them.
class QcdStorageTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;
    // Frees the panels and the store, as a restarting program would find them.
    static void Restart();

    TemporaryFolder folder;
    IQXVGui* gui = nullptr;
    QcdFolderResource* resource = nullptr; // one reference, the test's
};

// Hands the library its factory sources (the static libraries' getters).
void UseStaticFactories();

// A task class of the tests, registered as "QcdTestTask": its key and script are the test's,
// its control a box named after its script. Counts the tasks alive.
class QcdTestTask final : public CQcdRunnable
{
public:
    static constexpr const char* kClassName = "QcdTestTask";

    QcdTestTask() { ++s_alive; }
    QcdTestTask(const QcdTestTask& other)
        : CQcdRunnable(other), key(other.key), script(other.script), save(other.save)
    {
        ++s_alive;
    }
    ~QcdTestTask() override { --s_alive; }

    const char* GetUniqueKey(char* buffer) override;
    bool NeedSave() override { return save; }
    const char* GetScript(CLQString&) override { return script.c_str(); }
    const char* GetClassNameW() override { return kClassName; }
    // A task made again is keyed "k:" and its script.
    void Parse(const char* text) override
    {
        script = text != nullptr ? text : "(null)";
        key = "k:" + script;
    }
    IQuiControl* CreateControl(IQXVGui* gui) override;

    static int s_alive;
    std::string key;
    std::string script;
    bool save = true;
};

// The references a task holds, read through a balanced AddRef and Release.
int QcdCountOf(CQcdRunnable* task);

// The texts of every stored row, "id|class|type|script" joined by ";", as a fresh database
// reads them from the folder's "runnable.qxvdb"; "" when none.
std::string QcdStoredRows(const std::string& folder);

// Stores the rows ("id", "class", "type", "script" each) in the folder's "runnable.qxvdb",
// whose table a running panel made before.
struct QcdStoredRow
{
    std::string id;
    std::string className;
    std::string type;
    std::string script;
};
void QcdStoreRows(const std::string& folder, const std::vector<QcdStoredRow>& rows);
