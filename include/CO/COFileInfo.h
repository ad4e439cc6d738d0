#pragma once

#include <cstdint>

// What ICOFileSystem::GetFileInfo reports of a path.
struct COFileInfo
{
    static constexpr int kNameSize = 1024;

    uint32_t folder; // the directory attribute bit (0x10) for a folder, else 0
    int64_t size;    // bytes
    // Seconds since 1970-01-01 00:00 UTC.
    int64_t creation;
    int64_t lastWrite;
    int64_t lastAccess;
    char name[kNameSize]; // UTF-8, terminated; the entry's own name
};
