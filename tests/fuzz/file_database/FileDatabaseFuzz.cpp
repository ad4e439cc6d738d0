// The file database over bad bytes: the input is split into a database file and the table
// file of its first table, both in memory. The database is opened, every table loaded and
// saved, and a fresh data access opens it again: it must load what the first one held.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>

#include "BD/IBDFieldList.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "CO/COFileInfo.h"
#include "CO/ICOFile.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "data/database/CLQSQL.h"
#include "data/database/LQTableFile.h"
#include "data/support/DatabaseTestKit.h"
#include "support/FuzzCheck.h"
#include "support/FuzzMemoryFiles.h"

namespace {

using Files = std::map<std::string, std::string>;

// A file of the memory file system opened with a C mode.
class MemoryFile final : public CLQRefCountImpl<MemoryFile, CLQObjectImpl<ICOFile>>
{
public:
    // The map belongs to the file system and is held by reference, so the file system must outlive
    // the files it opened. A null path becomes the empty string, which serves as an ordinary key
    // of the map.
    MemoryFile(Files& files, const char* path) : m_files(files), m_path(path != nullptr ? path : "") {}

    bool IsOpen() override { return m_open; }
    const char* GetFileName() override { return m_path.c_str(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_path.c_str(); }
    // The bytes are looked up by path at each call, so the size follows what other files open on
    // the same path have written. A closed file answers 0, whatever the map holds.
    int64_t GetSize() override { return m_open ? static_cast<int64_t>(m_files[m_path].size()) : 0; }
    int64_t Tell() override { return static_cast<int64_t>(m_position); }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override
    {
        if (!m_open || itemSize == 0)
            return 0;
        const std::string& bytes = m_files[m_path];
        // Whole items only, as with fread: with 10 bytes, the position at 4 and items of 4 bytes,
        // (10 - 4) / 4 gives 1 item, and the last 2 bytes stay unread. The item size was checked
        // against zero above, as it is the divisor here.
        const size_t items = std::min<size_t>(itemCount, (bytes.size() - m_position) / itemSize);
        std::memcpy(buffer, bytes.data() + m_position, items * itemSize);
        m_position += items * itemSize;
        return static_cast<uint32_t>(items);
    }
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override
    {
        if (!m_open || itemSize == 0)
            return 0;
        // Writes go to the end of the bytes and leave m_position alone. A file opened with "w"
        // starts from empty bytes, so its writes line up from the start.
        m_files[m_path].append(static_cast<const char*>(data), static_cast<size_t>(itemSize) * itemCount);
        return itemCount;
    }
    void Flush() override {}
    // The seeks do nothing: reading runs on from m_position and writing appends, so this file
    // serves front-to-back use only.
    void Seek(int64_t) override {}
    void SeekEnd() override {}
    void SeekRelative(int64_t) override {}
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char* mode) override
    {
        if (mode == nullptr)
            return false;
        // Only the first letter of the mode counts. "r" needs an existing entry, "w" empties it,
        // and other modes keep the bytes. The lookup further down makes the entry, so a file
        // opened for writing exists even if nothing is written to it.
        if (mode[0] == 'r' && m_files.count(m_path) == 0)
            return false;
        if (mode[0] == 'w')
            m_files[m_path].clear();
        (void)m_files[m_path];
        m_open = true;
        return true;
    }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    // Closing drops only the open flag. The bytes stay in the map, which is how a later open of
    // the same path finds them.
    void Close(const char*, COCloseAction) override { m_open = false; }
    void SetPath(const char* path) override { m_path = path != nullptr ? path : ""; }

private:
    // The destructor and the count are private, so the counting base has to be a friend to reach
    // them.
    friend CLQRefCountImpl;
    ~MemoryFile() override = default;

    // Starts at one, the reference of whoever created the file.
    int m_count = 1;
    Files& m_files;
    std::string m_path;
    size_t m_position = 0;
    bool m_open = false;
};

class MemoryFileSystem final : public NullFileSystem
{
public:
    Files files;

    // A file object is returned even when the open was refused, for example "r" on a missing path.
    // The caller tells the two apart by IsOpen.
    ICOFile* OpenFile(const char* path, const char* mode, COFileLife) override
    {
        auto* file = new MemoryFile(files, path);
        (void)file->Open(mode);
        return file;
    }
    bool Rename(const char* oldPath, const char* newPath) override
    {
        if (files.count(newPath) != 0 || files.count(oldPath) == 0)
            return false; // as on Windows: an existing target is refused
        // The bytes are moved out before the old entry is erased; both paths were checked above,
        // so nothing is overwritten and no empty entry arises from a missing source.
        files[newPath] = std::move(files[oldPath]);
        files.erase(oldPath);
        return true;
    }
    bool DeleteFile(const char* path) override { return files.erase(path) != 0; }
    bool Exists(const char* path) override { return files.count(path) != 0; }
    bool GetFileInfo(const char* path, COFileInfo* info) override
    {
        // A missing path leaves the caller's info untouched. For a found one only the size is set,
        // and the rest stays value-initialized.
        const auto found = files.find(path);
        if (found == files.end())
            return false;
        *info = COFileInfo{};
        info->size = static_cast<int64_t>(found->second.size());
        return true;
    }
};

class MemoryPlatform final : public FakePlatform
{
public:
    MemoryFileSystem files;
    ICOFileSystem* GetFileSystem() override { return &files; }
};

const char kPath[] = "folder/db.qxvdb";

// Every table with fields (a save writes only those): its definition and records.
std::string LoadEverything(IBDDataAccess* database)
{
    // The table list is reached through the implementation interface. The unchecked casts hold
    // because the databases passed in here are made as CLQSQL.
    auto* access = static_cast<IBDDataAccessImpl*>(static_cast<CLQSQL*>(database));
    std::string dump;
    for (int t = 0; t < access->GetTableCount(); ++t) {
        IBDTableData* table = access->GetTableAt(t);
        // The table is loaded before its columns are counted, so the test below and the dump see
        // the loaded state.
        database->LoadTable(table);
        if (table->GetColumnCount() == 0)
            continue;
        dump += std::string(table->GetName()) + "\n" + table->GetTitle() + "\n";
        IBDFieldList* fields = table->GetFieldList();
        for (int f = 0; f < fields->GetCount(); ++f)
            dump += std::string(fields->GetName(f)) + "/" +
                    std::to_string(static_cast<int>(fields->GetKind(f))) + "\n";
        for (int i = 0; i < table->GetIndexCount(); ++i) {
            IBDTableIndex* index = table->GetIndex(i);
            dump += std::string(index->GetName()) + (index->IsUnique() ? " unique" : "") + "\n";
            for (int k = 0; k < index->GetKeyFieldCount(); ++k)
                dump += std::string(index->GetKeyField(k)) + "\n";
        }
        dump += DumpRecords(table);
    }
    return dump;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // One platform serves the whole process: the lambda runs at the first input only and installs
    // it, and its static storage keeps it valid for later inputs.
    static MemoryPlatform& platform = []() -> MemoryPlatform& {
        static MemoryPlatform made;
        SetPlatform(&made);
        return made;
    }();
    // The files of the last input would otherwise be seen by this one, and a failure could not be
    // repeated from its input alone.
    platform.files.files.clear();
    // The first two bytes give the database file's length, low byte first, cut to what is left.
    // With 10 bytes starting 5, 0 the database gets min(8, 5) = 5 bytes and the table file the
    // other 3. Starting 1, 2 asks for 513 and gets all 8. Inputs under 2 bytes make both files
    // empty.
    const size_t split = size >= 2 ? std::min<size_t>(size - 2, data[0] | data[1] << 8) : 0;
    const auto* bytes = reinterpret_cast<const char*>(data);
    platform.files.files[kPath] = size >= 2 ? std::string(bytes + 2, split) : std::string();
    const std::string tableBytes =
        size >= 2 ? std::string(bytes + 2 + split, size - 2 - split) : std::string();

    std::string loaded;
    {
        RefPtr<IBDDataAccess> database(MakeRef<CLQSQL>().Get());
        // Opening has to succeed whatever the bytes are, an empty file included.
        FuzzCheck(database->Open(kPath), "file_database", "the database did not open");
        auto* access = static_cast<IBDDataAccessImpl*>(static_cast<CLQSQL*>(database.Get()));
        // The table file can be placed only now, because its path is built from the first table's
        // name, which is known once the database is open. It has to be there before LoadEverything
        // loads that table.
        if (access->GetTableCount() > 0)
            platform.files.files[TableFilePath(kPath, access->GetTableAt(0)->GetName())] = tableBytes;
        (void)LoadEverything(database.Get());
        // Every table was loaded just above, so the save works on loaded tables. That first dump
        // is dropped because saving may change what is held, such as the indexes.
        FuzzCheck(database->Save() == kBDWriteDone, "file_database", "the save failed");
        // Taken after the save, this is the state the reopened database is compared with. The
        // block then ends and releases the first database, so the second works from the files.
        loaded = LoadEverything(database.Get());
    }
    RefPtr<IBDDataAccess> reopened(MakeRef<CLQSQL>().Get());
    FuzzCheck(reopened->Open(kPath), "file_database", "the database did not open again");
    (void)LoadEverything(reopened.Get());
    (void)reopened->Save(); // cleans the indexes as the first save did
    // The reopened database went through the same load, save and load, so both dumps are taken at
    // the same stage and can be compared as text.
    FuzzCheck(LoadEverything(reopened.Get()) == loaded, "file_database", "reopening loaded something else");
    return 0;
}
