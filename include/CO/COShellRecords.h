#pragma once

#include <cstdint>

#include "CO/ForwardCO.h"

class IGPImage;

// An item of the shell namespace: an opaque handle of the platform, counted through
// ICOFileSystem::AddRefShellItem and ReleaseShellItem; it lives until its last release.
struct COShellItem;

// Which icons a shell listing makes for each item.
enum COShellIcon : uint8_t
{
    kShellIconSmall = 0,
    kShellIconLarge = 1,
    kShellIconSmallOpen = 2,
    kShellIconLargeOpen = 3,
    kShellIconCount = 4,
};

// What ICOFileSystem::EnumerateShellItems and EnumerateShellNonFolders list: the folder of
// item (borrowed; null is the desktop), each listed folder again when recurse is set, the
// icons wished (indexed by COShellIcon), and whether folders tell if they have subfolders.
struct COShellListRequest
{
    COShellItem* item;
    uint8_t recurse;
    uint8_t icons[kShellIconCount];
    uint8_t askSubfolders;
};

// One item of a shell listing, zeroed for each item and valid during the receiver's call.
struct COShellItemRecord
{
    // The item's handle when it opens as a shell folder, else null; borrowed: a receiver
    // that keeps it adds a reference.
    COShellItem* item;
    uint8_t isFileSystem;                 // the item is part of the file system
    uint8_t hasSubfolders;                // asked for folders only
    int32_t iconIndices[kShellIconCount]; // the system image list's indices
    const char* displayName;              // UTF-8; null when it cannot be read
    const char* typeName;                 // UTF-8
    // The wished icons, one reference each handed to the receiver, who releases them;
    // null when not wished or not had.
    IGPImage* icons[kShellIconCount];
};
