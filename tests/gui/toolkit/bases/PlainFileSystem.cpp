/*
 * Opens plain paths through the C runtime for tests, and can fake a file's size or cut its writes
 * short. OpenFile logs the request and makes a PlainFile, which opens at once and asks its owner
 * for the faults on each call. The owner must therefore outlive its files.
 */
#include "gui/toolkit/bases/PlainFileSystem.h"

#include <algorithm>
#include <filesystem>
#include <new>
#include <random>
#include <system_error>

ICOFile* PlainFileSystem::OpenFile(const char* path, const char* mode, COFileLife)
{
    opened += std::string(path != nullptr ? path : "(null)") + "\n";
    // A failed open still yields an object, so callers have to ask IsOpen.
    return new (std::nothrow) PlainFile(this, path != nullptr ? path : "", mode);
}

std::string MakeTemporaryFolder(const char* prefix)
{
    std::random_device seed;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::filesystem::path candidate =
            std::filesystem::temp_directory_path() / (prefix + std::to_string(seed()));
        std::error_code failed;
        // An existing folder gives false without an error, so a name in use leads to another
        // number.
        if (std::filesystem::create_directory(candidate, failed))
            return candidate.generic_string() + "/";
    }
    return "";
}

bool PlainFileSystem::Exists(const char* path)
{
    std::error_code failed;
    return path != nullptr && path[0] != '\0' && std::filesystem::exists(path, failed);
}

PlainFile::PlainFile(PlainFileSystem* owner, const char* path, const char* mode)
    : m_owner(owner), m_path(path)
{
    if (mode != nullptr && !m_path.empty())
        m_file = std::fopen(m_path.c_str(), mode);
}

PlainFile::~PlainFile()
{
    Close(nullptr, COCloseAction::Keep);
}

int64_t PlainFile::GetSize()
{
    // The faked size is answered even when no file is open.
    if (m_owner->reportSize)
        return m_owner->reportedSize;
    if (m_file == nullptr)
        return -1;
    const long at = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long size = std::ftell(m_file);
    std::fseek(m_file, at, SEEK_SET);
    return size;
}

int64_t PlainFile::Tell()
{
    return m_file != nullptr ? std::ftell(m_file) : -1;
}

uint32_t PlainFile::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    return m_file != nullptr ? static_cast<uint32_t>(std::fread(buffer, itemSize, itemCount, m_file)) : 0;
}

uint32_t PlainFile::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    if (m_file == nullptr)
        return 0;
    uint64_t count = itemCount;
    // Only whole items are written: a limit of 10 with items of 4 bytes lets 2 through.
    if (m_owner->writeLimit >= 0 && itemSize > 0)
        count = std::min<uint64_t>(count, static_cast<uint64_t>(m_owner->writeLimit) / itemSize);
    return static_cast<uint32_t>(std::fwrite(data, itemSize, count, m_file));
}

void PlainFile::Close(const char*, COCloseAction)
{
    if (m_file != nullptr)
        std::fclose(m_file);
    // Lets the destructor close again without effect.
    m_file = nullptr;
}
