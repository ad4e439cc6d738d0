#pragma once

#include <cstdint>

// <windows.h> defines these names as macros for its own functions; the operations below
// keep them. A file that includes <windows.h> after this header undefines them again.
#undef CopyFile
#undef MoveFile
#undef DeleteFile

#include "CO/ForwardCO.h"

class IBDStringArray;
class IGPImage;

// Whether OpenFile's file is removed when its object goes.
enum class COFileLife : uint8_t
{
    Kept,
    Temporary, // deleted (when it still exists) when the object is released
};

// What a copy does when the destination exists.
enum class COExisting : uint8_t
{
    Overwrite,
    Fail,
};

enum class COLinkKind : uint8_t
{
    Symbolic,
    Hard,
};

// Whether a tree walk enters the folders it meets. Walks never enter links or junctions
// (entries with the reparse-point attribute): they act on the link itself.
enum class CODepth : uint8_t
{
    TopOnly,
    Recursive,
};

// Told about each file a copy or move handled. Paths are UTF-8, valid during the call;
// the user values are those given to the walk.
using COTransferCallback = void (*)(const char* source, const char* destination, bool success,
                                    uintptr_t user1, uintptr_t user2);
// Told about each file and folder DeleteTree is about to remove.
using COPathCallback = void (*)(const char* path, uintptr_t user1, uintptr_t user2);
// Told about each file (its size) and each folder (its total) GetTreeSize counted.
using COSizeCallback = void (*)(const char* path, uintptr_t user1, uintptr_t user2, double kilobytes);

// The platform's file system (ICOPlatform::GetFileSystem): owned by the platform, not
// counted. Paths are UTF-8, borrowed for the call; an empty path counts as missing. Sizes
// and positions are 64-bit. Failures are silent: false, 0 or null. A path is never cut to
// fit: one the system cannot take makes the operation fail. Used from one thread at a
// time; the files and folders it hands out belong to the caller's thread. The order of
// the operations is part of the contract between separately built libraries.
class ICOFileSystem
{
public:
    // The executable's folder (ending in a separator) unless a home was set before it was
    // first asked for; owned by the file system.
    virtual const char* GetHomeFolder() = 0;
    // The folder above the home folder, ending in a separator; owned by the file system.
    virtual const char* GetHomeParent() = 0;
    // The drive roots ("C:\" ...), listed once and kept; borrowed.
    virtual IBDStringArray* GetDrives() = 0;
    // The total size of the folder's volume; *freeBytes (may be null) gets its free bytes.
    // 0 and 0 on failure.
    virtual uint64_t GetDiskSpace(const char* folder, uint64_t* freeBytes) = 0;
    // The drive root with the most free space (a later drive wins a tie; the first when
    // none has any); owned by the drive list; null when there are no drives.
    virtual const char* GetRoomiestDrive() = 0;
    // A new folder object with one reference for the caller; the directory is created
    // when missing. mode (borrowed, copied): the C open mode its file children are opened
    // with. Null only when memory runs out.
    virtual ICOFolder* OpenFolder(const char* path, const char* mode) = 0;
    // A new file object with one reference for the caller, opened at once when a mode
    // ("rb", "wb", "ab", "r+b", "a+b"; borrowed, copied) is given; a file that cannot be
    // opened is answered closed. Null only when memory runs out.
    virtual ICOFile* OpenFile(const char* path, const char* mode, COFileLife life) = 0;
    virtual bool CopyFile(const char* source, const char* destination, COExisting existing) = 0;
    virtual bool MoveFile(const char* source, const char* destination) = 0;
    // Keeps older copies of path: for n from count down to 2, path + suffix + (n - 1), when
    // it exists, is copied over path + suffix + n; with a count above 0, path + suffix over
    // path + suffix + "1"; then path over path + suffix. Answers that last copy's result.
    virtual bool RotateBackups(const char* path, const char* suffix, uint8_t count) = 0;
    virtual bool Rename(const char* oldPath, const char* newPath) = 0;
    // Makes link point at target; true only when the link exists afterwards.
    virtual bool CreateLink(const char* link, const char* target, COLinkKind kind) = 0;
    // True when the file existed and was deleted.
    virtual bool DeleteFile(const char* path) = 0;
    // Creates one folder level; true when it was made.
    virtual bool CreateFolder(const char* path) = 0;
    // Copies every file of source into destination, each reported to callback (may be
    // null); with Recursive each folder is made in destination and copied the same way.
    // The destination root is not created. Null paths do nothing.
    virtual void CopyTree(const char* source, const char* destination, CODepth depth, COExisting existing,
                          uintptr_t user1, uintptr_t user2, COTransferCallback callback) = 0;
    // As CopyTree, moving the files; the folders emptied by the move stay.
    virtual void MoveTree(const char* source, const char* destination, CODepth depth, uintptr_t user1,
                          uintptr_t user2, COTransferCallback callback) = 0;
    // Deletes the files of path (with Recursive its folders too, depth first), then path
    // itself when it is left empty; each is announced to callback (may be null) first.
    virtual void DeleteTree(const char* path, CODepth depth, uintptr_t user1, uintptr_t user2,
                            COPathCallback callback) = 0;
    // The shell icon of the path judged by its name (flags 1: the small one), a new image
    // owned by the caller; null when there is none.
    virtual IGPImage* GetFileIcon(const char* path, uint32_t flags) = 0;
    // The entry's times in seconds since 1970-01-01 00:00 UTC; 0 when the path is missing.
    virtual int64_t GetCreationTime(const char* path) = 0;
    virtual int64_t GetWriteTime(const char* path) = 0;
    virtual int64_t GetAccessTime(const char* path) = 0;
    // Fills the caller's records (each may be null) with the last write, creation and last
    // access times; false, with nothing written, when the path is missing.
    virtual bool GetFileTimes(const char* path, CODateTime* lastWrite, CODateTime* creation,
                              CODateTime* lastAccess) = 0;
    // Sets the times (folders too) from the records borrowed for the call; a null record,
    // or one that is no valid date, leaves that time. False when the path cannot be opened
    // for writing.
    virtual bool SetFileTimes(const char* path, const CODateTime* lastWrite, const CODateTime* creation,
                              const CODateTime* lastAccess) = 0;
    // Fills the caller's record; false when the path is missing.
    virtual bool GetFileInfo(const char* path, COFileInfo* info) = 0;
    // The kilobytes of every file under path, walking every folder; callback (may be null)
    // hears each file and, last, path with its total.
    virtual double GetTreeSize(const char* path, uintptr_t user1, uintptr_t user2,
                               COSizeCallback callback) = 0;
    virtual bool Exists(const char* path) = 0;
    // Hands enumerator (borrowed) each entry of folder matching pattern ("" or null: "*.*");
    // with Recursive, each matching folder is enumerated the same way after its entry.
    virtual void EnumerateFolder(const char* folder, const char* pattern, CODepth depth, uintptr_t userValue,
                                 ICOFileEnumerator* enumerator) = 0;
    // The shell's display name of the desktop (owned by the file system); when buffer is
    // given, the desktop folder's path is copied into it (size bytes).
    virtual const char* GetDesktopFolder(char* buffer, uint32_t size) = 0;
    // Lists the folders, respectively the other items, of the request's shell folder into
    // enumerator's OnShellFolder and OnShellItem.
    virtual void EnumerateShellItems(const COShellListRequest* request, uintptr_t userValue,
                                     ICOFileEnumerator* enumerator) = 0;
    virtual void EnumerateShellNonFolders(const COShellListRequest* request, uintptr_t userValue,
                                          ICOFileEnumerator* enumerator) = 0;
    // The file-system path of a shell item copied into buffer (size bytes); answers buffer.
    virtual char* GetShellItemPath(COShellItem* item, char* buffer, uint32_t size) = 0;
    // Count a shell item handle up or down; null is ignored.
    virtual void AddRefShellItem(COShellItem* item) = 0;
    virtual void ReleaseShellItem(COShellItem* item) = 0;
    // Deletes the file system; only the platform calls it.
    virtual void Release() = 0;

    virtual ~ICOFileSystem() = default;

    // As EnumerateShellNonFolders, without what the shell reads for each item on its own to
    // show it: every record's displayName and icons are null and its iconIndices -1, and its
    // item is the listed item's handle (borrowed as there), through which DescribeShellItem
    // answers those when they are wanted.
    virtual void EnumerateShellNonFoldersBrief(const COShellListRequest* request, uintptr_t userValue,
                                               ICOFileEnumerator* enumerator) = 0;
    // Hands enumerator's OnShellItem the path and record EnumerateShellNonFolders hands for the
    // listed item (borrowed), with the icons request wishes (its item is not read), the item
    // as its record's item and no type name. Nothing for a null item, the desktop or a null
    // enumerator.
    virtual void DescribeShellItem(COShellItem* item, const COShellListRequest* request, uintptr_t userValue,
                                   ICOFileEnumerator* enumerator) = 0;
};
