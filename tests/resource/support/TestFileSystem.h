#pragma once

#include <cstdint>
#include <string>

#include "common/support/FakePlatform.h"
#include "common/support/NullFileSystem.h"

// A file system over a fresh temporary folder: paths that begin with "C:/app/" lie in its
// "app" folder, relative paths in its "cwd" folder; any other path is missing. Files are
// real C runtime files, folders real folders. Everything else answers nothing.
class TestFileSystem final : public NullFileSystem
{
public:
    TestFileSystem();
    ~TestFileSystem() override;

    // The real path of a path of this file system; "" for a path outside it.
    std::string Map(const char* path) const;
    // Writes the bytes to the path (its folders made), replacing what was there.
    void WriteFile(const char* path, const std::string& bytes) const;
    // Paths Exists was asked about, in order.
    mutable std::string probes;

    ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) override;
    bool Exists(const char* path) override;
    // Makes the folder and the folders above it; false outside the file system.
    bool CreateFolder(const char* path) override;

private:
    std::string m_folder; // the temporary folder, ending in '/'
};

// The resource tests' one platform (the library keeps the first platform it is given): its
// name is "win32", its file system and assembler the ones a test hands it, and its times UTC.
class ResourceTestPlatform final : public FakePlatform
{
public:
    ICOFileSystem* files = nullptr;
    ICOAssembler* assembler = nullptr; // the image decoders' transform, when a test sets one
    const char* GetName() override { return "win32"; }
    ICOFileSystem* GetFileSystem() override { return files; }
    ICOAssembler* GetAssembler() override { return assembler; }
    void UnixTimeToDateTime(int64_t seconds, CODateTime* dateTime) override;
};

ResourceTestPlatform& SharedResourcePlatform();
