#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <utility>

#include "CO/COShellRecords.h"
#include "common/object/RefPtr.h"
#include "resource/images/CLQImageData.h"

class CQFSHandle;
class ICOFileEnumerator;
class ICOFileSystem;
class IGPImage;

// The shell namespace as the common dialogs see it: listings of shell folders with display
// names, type names and icons, item paths, the desktop and icons judged by file names.
// Texts are UTF-8. Runs on a thread that initialised COM.

enum class QFSShellMode : uint8_t
{
    Folders,         // the folder items (compressed archives left out)
    NonFolders,      // every other item
    BriefNonFolders, // the other items without display names and icons, each with its handle
};

// The icons' pixels read from the shell by system index and kind (COShellIcon), each read
// once for a run of asks; see note [listing icons]. A listing has its own; the file system
// keeps one for the items it describes one by one.
struct QFSShellIcons
{
    std::map<std::pair<int, int>, RefPtr<CLQImageData>> read;
};

// Lists the request's shell folder (the desktop without one) into the enumerator's
// OnShellFolder or OnShellItem, with fileSystem handed on to it. Items that are neither
// part of the file system nor have a property sheet are left out.
void ListShellItems(const COShellListRequest* request, uintptr_t userValue, ICOFileEnumerator& enumerator,
                    ICOFileSystem* fileSystem, QFSShellMode mode);
// Hands the enumerator's OnShellItem what a NonFolders listing hands for the item, with the
// icons the request wishes (its item is not read), the item's handle and no type name;
// nothing for the desktop. See note [described when wanted].
void DescribeShellItem(CQFSHandle& item, const COShellListRequest* request, uintptr_t userValue,
                       ICOFileEnumerator& enumerator, ICOFileSystem* fileSystem, QFSShellIcons& icons);
// The reads of an item's display name or icon index made so far, each of which the shell
// answers for that item alone (under Wine from the registry). Safe from any thread.
int64_t GetShellItemReads();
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
