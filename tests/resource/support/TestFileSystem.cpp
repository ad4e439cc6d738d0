#include "resource/support/TestFileSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "CO/ICOFile.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

namespace {

// A C runtime file with the stream operations the resource library uses.
class TestFile final : public CLQRefCountImpl<TestFile, CLQObjectImpl<ICOFile>>
{
    friend CLQRefCountImpl<TestFile, CLQObjectImpl<ICOFile>>;

public:
    TestFile(std::string path, std::string realPath, const char* mode)
        : m_path(std::move(path)), m_realPath(std::move(realPath))
    {
        if (mode != nullptr && !m_realPath.empty())
            m_file = std::fopen(m_realPath.c_str(), mode);
        const size_t slash = m_path.find_last_of('/');
        m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
        const size_t dot = m_name.find_last_of('.');
        m_extension = dot == std::string::npos ? "" : m_name.substr(dot + 1);
    }

    bool IsOpen() override { return m_file != nullptr; }
    const char* GetFileName() override { return m_name.c_str(); }
    const char* GetExtension() override { return m_extension.c_str(); }
    const char* GetPath() override { return m_path.c_str(); }
    int64_t GetSize() override
    {
        if (m_file == nullptr)
            return 0;
        const long at = std::ftell(m_file);
        std::fseek(m_file, 0, SEEK_END);
        const long size = std::ftell(m_file);
        std::fseek(m_file, at, SEEK_SET);
        return size;
    }
    int64_t Tell() override { return m_file != nullptr ? std::ftell(m_file) : 0; }
    void GetTimes(CODateTime*, CODateTime*, CODateTime*) override {}
    void SetTimes(const CODateTime*, const CODateTime*, const CODateTime*) override {}
    int64_t GetWriteSeconds() override { return 0; }
    uint32_t Read(void* buffer, uint32_t itemSize, uint32_t itemCount) override
    {
        return m_file != nullptr ? static_cast<uint32_t>(std::fread(buffer, itemSize, itemCount, m_file)) : 0;
    }
    uint32_t Write(const void* data, uint32_t itemSize, uint32_t itemCount) override
    {
        return m_file != nullptr ? static_cast<uint32_t>(std::fwrite(data, itemSize, itemCount, m_file)) : 0;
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
        if (m_file == nullptr && mode != nullptr && !m_realPath.empty())
            m_file = std::fopen(m_realPath.c_str(), mode);
        return m_file != nullptr;
    }
    ICOByteStream* CreateChild(const char*, COChildKind) override { return nullptr; }
    void Close(const char*, COCloseAction) override
    {
        if (m_file != nullptr)
            std::fclose(m_file);
        m_file = nullptr;
    }
    void SetPath(const char*) override {}

private:
    ~TestFile() override
    {
        if (m_file != nullptr)
            std::fclose(m_file);
    }

    int m_count = 1;
    std::string m_path;
    std::string m_realPath;
    std::string m_name;
    std::string m_extension;
    std::FILE* m_file = nullptr;
};

} // namespace

TestFileSystem::TestFileSystem()
{
    static int made = 0;
    const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("qxv-resource-" + std::to_string(stamp) + "-" + std::to_string(++made));
    m_folder = folder.generic_string() + "/";
    std::filesystem::create_directories(m_folder + "app");
    std::filesystem::create_directories(m_folder + "cwd");
}

TestFileSystem::~TestFileSystem()
{
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string TestFileSystem::Map(const char* path) const
{
    if (path == nullptr || *path == '\0')
        return "";
    if (std::strncmp(path, "C:/app/", 7) == 0)
        return m_folder + "app/" + (path + 7);
    if (std::strchr(path, ':') != nullptr || path[0] == '/' || path[0] == '\\')
        return "";
    return m_folder + "cwd/" + path;
}

void TestFileSystem::WriteFile(const char* path, const std::string& bytes) const
{
    const std::filesystem::path real(Map(path));
    std::filesystem::create_directories(real.parent_path());
    std::ofstream(real, std::ios::binary) << bytes;
}

ICOFile* TestFileSystem::OpenFile(const char* path, const char* mode, COFileLife)
{
    return new TestFile(path != nullptr ? path : "", Map(path), mode);
}

bool TestFileSystem::Exists(const char* path)
{
    probes += std::string(path != nullptr ? path : "(null)") + "\n";
    const std::string real = Map(path);
    std::error_code ignored;
    return !real.empty() && std::filesystem::is_regular_file(real, ignored);
}

ResourceTestPlatform& SharedResourcePlatform()
{
    static ResourceTestPlatform platform;
    SetPlatform(&platform);
    return platform;
}
