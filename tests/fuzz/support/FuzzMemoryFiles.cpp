/*
 * Keeps written files as strings in the file system's map, keyed by path. A file object holds only
 * its path and open state; opening, writing and sizing go to the map.
 */
#include "support/FuzzMemoryFiles.h"

#include <cstring>

ICOFile* FuzzMemoryFileSystem::OpenFile(const char* path, const char* mode, COFileLife)
{
    auto* file = new FuzzMemoryFile(this, path != nullptr ? path : "");
    (void)file->Open(mode);
    // The file is returned even when the mode was refused; its writes then answer 0.
    return file;
}

int64_t FuzzMemoryFileSystem::GetBytesWritten() const
{
    int64_t total = 0;
    for (const auto& [path, bytes] : m_files)
        total += static_cast<int64_t>(bytes.size());
    return total;
}

int64_t FuzzMemoryFile::GetSize()
{
    const auto found = m_files->m_files.find(m_path);
    return found != m_files->m_files.end() ? static_cast<int64_t>(found->second.size()) : 0;
}

bool FuzzMemoryFile::Open(const char* mode)
{
    if (mode == nullptr || std::strchr(mode, 'w') == nullptr)
        return false;
    m_files->m_files[m_path].clear();
    m_open = true;
    return true;
}

uint32_t FuzzMemoryFile::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    if (!m_open || data == nullptr)
        return 0;
    // Multiplied in 64 bits, since 65536 items of 65536 bytes would wrap to 0 in 32.
    const uint64_t bytes = uint64_t{itemSize} * itemCount;
    m_files->m_files[m_path].append(static_cast<const char*>(data), static_cast<size_t>(bytes));
    return itemCount;
}
