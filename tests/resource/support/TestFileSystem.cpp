/*
 * Backs the library's file operations with a real temporary folder that lives as long as the
 * object. Paths go through Map first, and its empty result marks a path outside the folder, which
 * Exists and CreateFolder answer with false. SharedResourcePlatform hands its callers one and the
 * same platform object.
 */
#include "resource/support/TestFileSystem.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "resource/support/TestDiskFile.h"

TestFileSystem::TestFileSystem()
{
    // The counter keeps objects of one process apart even when the clock gives them the same
    // stamp.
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
    // With an error code a failed removal is reported instead of thrown, and a destructor must not
    // throw.
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

std::string TestFileSystem::Map(const char* path) const
{
    if (path == nullptr || *path == '\0')
        return "";
    // Must come before the test for a colon, which this prefix would not pass. "C:/app/a.txt"
    // loses its 7 leading characters and becomes "a.txt" under "app/".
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
    return new TestDiskFile(path != nullptr ? path : "", Map(path), mode);
}

bool TestFileSystem::Exists(const char* path)
{
    probes += std::string(path != nullptr ? path : "(null)") + "\n";
    const std::string real = Map(path);
    std::error_code ignored;
    return !real.empty() && std::filesystem::is_regular_file(real, ignored);
}

bool TestFileSystem::CreateFolder(const char* path)
{
    const std::string real = Map(path);
    std::error_code ignored;
    // create_directories returns false for a folder that already exists; the second question turns
    // that case into success.
    return !real.empty() && (std::filesystem::create_directories(real, ignored) ||
                             std::filesystem::is_directory(real, ignored));
}

void ResourceTestPlatform::UnixTimeToDateTime(int64_t seconds, CODateTime* dateTime)
{
    if (dateTime != nullptr)
        *dateTime = DateTimeFromUnixSeconds(seconds);
}

ResourceTestPlatform& SharedResourcePlatform()
{
    static ResourceTestPlatform platform;
    SetPlatform(&platform);
    return platform;
}
