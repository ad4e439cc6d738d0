#pragma once

#include <cstdint>

#include "CO/ForwardCO.h"

// Receives the entries of ICOFileSystem::EnumerateFolder and of the shell listings.
// Implemented by the callers (the common dialogs); every argument is borrowed for the
// call and the texts and records are valid only during it.
class ICOFileEnumerator
{
public:
    // path: the entry's full path, UTF-8.
    virtual void OnEntry(const char* path, const COFolderEntry* entry, ICOFileSystem* fileSystem,
                         uintptr_t userValue) = 0;
    // A folder item of a shell listing; path: its file-system path, "" when it has none.
    virtual void OnShellFolder(const char* path, const COShellItemRecord* item, ICOFileSystem* fileSystem,
                               uintptr_t userValue) = 0;
    // Any other item of a shell listing.
    virtual void OnShellItem(const char* path, const COShellItemRecord* item, ICOFileSystem* fileSystem,
                             uintptr_t userValue) = 0;

protected:
    ~ICOFileEnumerator() = default;
};
