/*
 * Implements the file system interface for the data tests on top of POSIX calls and C streams,
 * with a switch that makes one chosen operation fail. FailNth arms the switch, and Open, Write,
 * Rename and DeleteFile ask ShouldFail before they touch the disk. Files made by OpenFile keep a
 * pointer to their file system and share its single counter, so the nth write is counted over all
 * of them. The helpers at the end manage temporary folders and read or write whole files past the
 * switch.
 */
#include "data/support/PosixFileSystem.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "CO/COFileInfo.h"
#include "CO/ICOFile.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

namespace {

// One file through the C runtime's stream.
class PosixFile final : public CLQRefCountImpl<PosixFile, CLQObjectImpl<ICOFile>>
{
public:
    PosixFile(PosixFileSystem* files, const char* path) : m_files(files), m_path(path != nullptr ? path : "")
    {
    }

    bool IsOpen() override { return m_file != nullptr; }
    const char* GetFileName() override { return m_path.c_str(); }
    const char* GetExtension() override { return ""; }
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override
    {
        struct stat status
        {
        };
        // fstat asks the system, so bytes still in the stream's buffer are not counted until
        // Flush. A closed file answers 0.
        return m_file != nullptr && fstat(fileno(m_file), &status) == 0 ? status.st_size : 0;
    }
    int64_t Tell() override { return m_file != nullptr ? std::ftell(m_file) : 0; }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override
    {
        if (m_file == nullptr || itemSize == 0)
            return 0;
        return static_cast<uint32_t>(std::fread(buffer, itemSize, itemCount, m_file));
    }
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override
    {
        if (m_file == nullptr || itemSize == 0)
            return 0;
        // The short count is also the return value, which is how the caller learns of the failure.
        // Half is counted in items and rounded down: 5 items write 2, and a single item of any
        // size writes nothing.
        if (m_files->ShouldFail(FileOperation::Write))
            itemCount /= 2; // the disk filled up half way
        return static_cast<uint32_t>(std::fwrite(data, itemSize, itemCount, m_file));
    }
    void Flush() override
    {
        if (m_file != nullptr)
            std::fflush(m_file);
    }
    void Seek(int64_t offset) override
    {
        if (m_file != nullptr)
            std::fseek(m_file, static_cast<long>(offset), SEEK_SET);
    }
    void SeekEnd() override
    {
        if (m_file != nullptr)
            std::fseek(m_file, 0, SEEK_END);
    }
    void SeekRelative(int64_t offset) override
    {
        if (m_file != nullptr)
            std::fseek(m_file, static_cast<long>(offset), SEEK_CUR);
    }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
    bool IsFolder() override { return false; }
    bool Open(const char* mode) override
    {
        // An open file stays as it is: the new mode is ignored and the call is not counted by the
        // failure switch.
        if (m_file != nullptr)
            return true;
        if (mode == nullptr || m_files->ShouldFail(FileOperation::Open))
            return false;
        m_file = std::fopen(m_path.c_str(), mode);
        return m_file != nullptr;
    }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override
    {
        if (m_file != nullptr)
            std::fclose(m_file);
        // Cleared so that a second Close, including the one in the destructor, does nothing, and
        // so that Open can be used again.
        m_file = nullptr;
    }
    // Takes effect at the next Open; a stream that is already open stays on its old file.
    void SetPath(const char* path) override { m_path = path != nullptr ? path : ""; }

private:
    // The destructor is private, so a file ends through its reference count; the base needs this
    // access to destroy it.
    friend CLQRefCountImpl;
    ~PosixFile() override { Close(nullptr, COCloseAction::Keep); }

    // Starts with the creator's reference, which OpenFile hands to its caller.
    int m_count = 1;
    PosixFileSystem* m_files; // outlives its files
    std::string m_path;
    FILE* m_file = nullptr;
};

} // namespace

bool PosixFileSystem::ShouldFail(FileOperation operation)
{
    // Operations of another kind are not counted, and nth 0 turns the switch off.
    if (m_nth == 0 || operation != m_operation)
        return false;
    // Fails exactly one call: with nth 3 the first two pass, the third fails, and the fourth
    // passes again because the count has moved beyond 3.
    if (++m_count != m_nth)
        return false;
    m_failed = true;
    return true;
}

// There is one switch for all kinds, so arming it for one operation disarms the previous one and
// restarts the count.
void PosixFileSystem::FailNth(FileOperation operation, int nth)
{
    m_operation = operation;
    m_nth = nth;
    m_count = 0;
    m_failed = false;
}

// Returns a file object even when opening failed, so the caller checks IsOpen rather than null,
// and has a reference to release either way.
ICOFile* PosixFileSystem::OpenFile(const char* path, const char* mode, COFileLife)
{
    auto* file = new PosixFile(this, path);
    (void)file->Open(mode);
    return file;
}

bool PosixFileSystem::Rename(const char* oldPath, const char* newPath)
{
    // POSIX rename silently replaces an existing target, so the refusal has to be made here. A
    // rename refused for that reason does not count towards the nth failure.
    if (Exists(newPath) || ShouldFail(FileOperation::Rename))
        return false;
    return std::rename(oldPath, newPath) == 0;
}

bool PosixFileSystem::DeleteFile(const char* path)
{
    if (ShouldFail(FileOperation::Delete))
        return false;
    return unlink(path) == 0;
}

bool PosixFileSystem::GetFileInfo(const char* path, COFileInfo* info)
{
    struct stat status
    {
    };
    if (path == nullptr || stat(path, &status) != 0)
        return false;
    *info = COFileInfo{};
    info->size = status.st_size;
    return true;
}

bool PosixFileSystem::Exists(const char* path)
{
    struct stat status
    {
    };
    // True for folders as well, since any successful stat is enough.
    return path != nullptr && *path != '\0' && stat(path, &status) == 0;
}

bool PosixFileSystem::CopyFile(const char* source, const char* destination, COExisting existing)
{
    if (source == nullptr || destination == nullptr || !Exists(source))
        return false;
    if (existing == COExisting::Fail && Exists(destination))
        return false;
    // The whole source is in memory before "wb" empties the destination, so copying a file onto
    // itself keeps its content.
    const std::string bytes = ReadFileBytes(source);
    std::FILE* out = std::fopen(destination, "wb");
    if (out == nullptr)
        return false;
    const bool whole = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
    // fclose comes first in the condition, so the stream is closed after a short write too. It
    // also writes out the buffer, so a full disk may show up just here.
    return std::fclose(out) == 0 && whole;
}

bool PosixFileSystem::RotateBackups(const char* path, const char* suffix, uint8_t count)
{
    if (path == nullptr || suffix == nullptr)
        return false;
    const std::string backup = std::string(path) + suffix;
    // Works from the oldest backup down, so each one is copied on before it is overwritten. With
    // suffix ".bak" and count 3: .bak2 to .bak3, .bak1 to .bak2, then .bak to .bak1, and last the
    // file itself to .bak. Missing backups are skipped, and with count 0 just the last copy is
    // made.
    for (int n = count; n >= 2; --n) {
        const std::string older = backup + std::to_string(n - 1);
        if (Exists(older.c_str()))
            (void)CopyFile(older.c_str(), (backup + std::to_string(n)).c_str(), COExisting::Overwrite);
    }
    if (count > 0 && Exists(backup.c_str()))
        (void)CopyFile(backup.c_str(), (backup + "1").c_str(), COExisting::Overwrite);
    return CopyFile(path, backup.c_str(), COExisting::Overwrite);
}

PosixPlatform& SharedDataPlatform()
{
    // One platform for the whole test process, made at the first call. An armed failure switch
    // would therefore carry over into the next test unless it is reset.
    static PosixPlatform platform;
    SetPlatform(&platform);
    return platform;
}

TemporaryFolder::TemporaryFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "qxvdb-XXXXXX").string();
    // mkdtemp replaces the six X in place and returns the same buffer, so pattern has to live
    // until m_path has been built.
    char* made = mkdtemp(pattern.data());
    m_path = std::string(made != nullptr ? made : ".") + "/";
}

TemporaryFolder::~TemporaryFolder()
{
    // With an error code remove_all reports a failed deletion there instead of throwing out of the
    // destructor.
    std::error_code ignored;
    std::filesystem::remove_all(m_path, ignored);
}

// A file that cannot be opened gives an empty string, the same as an empty file; FileExists tells
// the two apart.
std::string ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void WriteFileBytes(const std::string& path, const std::string& bytes)
{
    // Old content is dropped, so a shorter text leaves no tail of the previous one. The bytes are
    // written out at the latest when the stream closes at the end of the function.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

bool FileExists(const std::string& path)
{
    return std::filesystem::exists(path);
}
