/*
 * Turns a listed directory entry into the caller's records: separate date-times, or one flat
 * record with Unix seconds and a UTF-8 name.
 */
#include "platform_win32/files/QFSEntry.h"

#include <cstring>

#include "CO/COFileInfo.h"
#include "common/text/LQFileTime.h"
#include "common/text/LQText.h"
#include "common/text/LQUnicode.h"

void FillTimes(const QFSEntry& entry, CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess)
{
    if (lastWrite != nullptr)
        FileTimeToDateTime(&entry.lastWrite, lastWrite);
    if (creation != nullptr)
        FileTimeToDateTime(&entry.creation, creation);
    if (lastAccess != nullptr)
        FileTimeToDateTime(&entry.lastAccess, lastAccess);
}

void FillFileInfo(const QFSEntry& entry, COFileInfo* info)
{
    // Zeroing first leaves the name empty and terminated if the conversion below yields null.
    std::memset(info, 0, sizeof *info);
    info->folder = entry.attributes & QFSEntry::kFolder;
    info->size = static_cast<int64_t>(entry.size);
    info->creation = FileTimeToUnixSeconds(&entry.creation);
    info->lastWrite = FileTimeToUnixSeconds(&entry.lastWrite);
    info->lastAccess = FileTimeToUnixSeconds(&entry.lastAccess);
    // A name of at most 255 units takes at most 765 bytes, so it always fits whole.
    char* name = Utf16ToUtf8(entry.name.c_str(), static_cast<int>(entry.name.size()), 0);
    // Strictly less, because strcpy also writes the terminator.
    if (name != nullptr && std::strlen(name) < sizeof info->name)
        std::strcpy(info->name, name);
    // The converted text belongs to this function and is released whether or not it was copied.
    FreeAndNull(name);
}
