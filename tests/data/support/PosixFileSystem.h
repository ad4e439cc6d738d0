#pragma once

#include <cstdint>
#include <string>

#include "CO/ICOFileSystem.h"
#include "common/support/FakePlatform.h"
#include "common/support/NullFileSystem.h"

// The file operations the failure switch can make fail.
enum class FileOperation : uint8_t
{
    Open,
    Write,
    Rename,
    Delete,
};

// The file system of the data tests: real files through the C runtime, with what the
// Windows file system does that matters here (Rename refuses an existing target, like the
// C runtime's rename there) and a switch that fails the Nth operation of one kind: an open
// answers a file that is not open, a write writes half its items, a rename or delete does
// nothing and answers false.
class PosixFileSystem final : public NullFileSystem
{
public:
    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override;
    bool Rename(const char* oldPath, const char* newPath) override;
    bool DeleteFile(const char* path) override;
    bool GetFileInfo(const char* path, COFileInfo* info) override;
    bool Exists(const char* path) override;
    // Copies the bytes whole; false when the source cannot be read or, with Fail, the
    // destination exists.
    bool CopyFile(const char* source, const char* destination, COExisting existing) override;
    // As the Windows file system rotates them: older copies first, then the path over
    // path + suffix; answers that last copy's result.
    bool RotateBackups(const char* path, const char* suffix, uint8_t count) override;

    // From now on the nth operation of the kind (counted from 1) fails; 0 switches it off.
    void FailNth(FileOperation operation, int nth);
    // Whether the switched failure happened.
    bool HasFailed() const { return m_failed; }
    // Operations of the switched kind since FailNth.
    int GetCount() const { return m_count; }

    // Whether this operation of the kind fails; counts it.
    bool ShouldFail(FileOperation operation);

private:
    FileOperation m_operation = FileOperation::Open;
    int m_nth = 0;
    int m_count = 0;
    bool m_failed = false;
};

// The platform of the data tests, offering the POSIX file system. The library keeps the
// first platform it is given, so every test shares this one (SharedDataPlatform).
class PosixPlatform final : public FakePlatform
{
public:
    PosixFileSystem files;
    ICOFileSystem* GetFileSystem() override { return &files; }
};

PosixPlatform& SharedDataPlatform();

// A fresh empty folder under the system's temporary folder, removed with its files when
// the object goes. The path ends in '/'.
class TemporaryFolder
{
public:
    TemporaryFolder();
    ~TemporaryFolder();
    TemporaryFolder(const TemporaryFolder&) = delete;
    TemporaryFolder& operator=(const TemporaryFolder&) = delete;

    const std::string& Path() const { return m_path; }
    std::string operator/(const std::string& name) const { return m_path + name; }

private:
    std::string m_path;
};

// The bytes of a file; "" when it is missing.
std::string ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);
