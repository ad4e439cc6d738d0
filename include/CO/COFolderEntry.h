#pragma once

#include <cstdint>

// One entry of ICOFileSystem::EnumerateFolder, valid during the OnEntry call.
struct COFolderEntry
{
    uint8_t isFolder; // 1 for a folder
    double kilobytes; // size / 1024
    // Seconds since 1970-01-01 00:00 UTC.
    double lastWrite;
    double creation;
    double lastAccess;
    const char* name;      // UTF-8, the entry's own name
    const char* shortName; // UTF-8, the 8.3 name; "" when the system keeps none
};
