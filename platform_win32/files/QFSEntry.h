#pragma once

#include <cstdint>
#include <string>

struct CODateTime;
struct COFileInfo;

// One directory entry as the system lists it. Times are file times (100-nanosecond
// intervals since 1601-01-01 00:00 UTC); all zero for a missing path.
struct QFSEntry
{
    // The system's attribute bits the walks look at.
    static constexpr uint32_t kFolder = 0x10;
    static constexpr uint32_t kReparsePoint = 0x400; // a link or junction

    std::u16string name;
    std::u16string shortName; // empty when the system keeps no 8.3 name
    uint32_t attributes = 0;
    uint64_t size = 0;
    uint64_t creation = 0;
    uint64_t lastAccess = 0;
    uint64_t lastWrite = 0;

    bool IsFolder() const { return (attributes & kFolder) != 0; }
    bool IsLink() const { return (attributes & kReparsePoint) != 0; }
    // A folder a tree walk enters: a real folder, not a link to one.
    bool IsWalkedFolder() const { return IsFolder() && !IsLink(); }
    double GetKilobytes() const { return static_cast<double>(size) / 1024.0; }
};

// The record of ICOFileSystem::GetFileInfo for an entry, zeroed first.
void FillFileInfo(const QFSEntry& entry, COFileInfo* info);
// Fills the records that are given (year to second) with the entry's last write, creation
// and last access times.
void FillTimes(const QFSEntry& entry, CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess);
