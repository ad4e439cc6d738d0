#pragma once

#include <cstdint>
#include <string>

#include "CO/COShellRecords.h"
#include "common/object/RefPtr.h"

class CQFSHandle;
class ICOFileEnumerator;
class ICOFileSystem;
class IGPImage;

// The shell namespace as the common dialogs see it: listings of shell folders with display
// names, type names and icons, item paths, the desktop and icons judged by file names.
// Texts are UTF-8. Runs on a thread that initialised COM.

enum class QFSShellMode : uint8_t
{
    Folders,    // the folder items (compressed archives left out)
    NonFolders, // every other item
};

// Lists the request's shell folder (the desktop without one) into the enumerator's
// OnShellFolder or OnShellItem, with fileSystem handed on to it. Items that are neither
// part of the file system nor have a property sheet are left out.
void ListShellItems(const COShellListRequest* request, uintptr_t userValue, ICOFileEnumerator& enumerator,
                    ICOFileSystem* fileSystem, QFSShellMode mode);
// The shell calls made so far that name an item by its whole identifier list, each of which
// walks the namespace from the desktop; a listing makes a few per kind of item, not per item.
// Safe from any thread.
int64_t GetShellWholeListCalls();
// The file-system path of the handle's item; "" when it has none.
std::string ShellItemPath(const CQFSHandle& handle);
// The desktop's display name; "" when the shell has none.
std::string DesktopDisplayName();
// The desktop directory's path; "" when unknown.
std::string DesktopDirectory();
// The shell icon of a file name (flags 1: the small one) as a new image, one reference for
// the caller; null for an empty path or when the shell has none.
RefPtr<IGPImage> FileNameIcon(const char* path, uint32_t flags);
