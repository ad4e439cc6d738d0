/*
 * Serves file system requests by turning UTF-8 paths into UTF-16 and passing them to the system,
 * the folder access, the tree walks or the shell helpers. Single-file copies, deletions and folder
 * creation go through m_access, which is also handed to the tree walks; copies and moves of trees
 * add a sink that transfers the files. Shell items travel as opaque pointers that are CQFSHandle
 * objects underneath. The drive list, the desktop name and the icons for described items stay in
 * the object between calls.
 */
#include "platform_win32/win32/files/CQXVFileSystem.h"

#include <windows.h>

#include <cstdio>
#include <new>

#include "CO/CODateTime.h"
#include "GP/IGPImage.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/tables/CLQStringArray.h"
#include "common/text/LQFileTime.h"
#include "platform_win32/files/QFSBufferText.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/files/QFSTreeWalks.h"
#include "platform_win32/win32/QXVHomeFolder.h"
#include "platform_win32/win32/files/CQFSHandle.h"
#include "platform_win32/win32/files/CQFSOutputCopy.h"
#include "platform_win32/win32/files/CQFSOutputMove.h"
#include "platform_win32/win32/files/CQXVFile.h"
#include "platform_win32/win32/files/CQXVFolder.h"
#include "platform_win32/win32/files/QFSShellNamespace.h"
#include "platform_win32/win32/files/QFSWin32Files.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// Counted in UTF-16 units: 26 roots such as "C:\" take 4 units each with their terminators, 104 in
// all, plus the closing null.
constexpr DWORD kDriveListUnits = 1024;

// A text for the trace: "(null)" for null.
const char* Shown(const char* text)
{
    return text != nullptr ? text : "(null)";
}

// The entry's time in Unix seconds; 0 when the path is missing.
int64_t EntryTime(const char* path, uint64_t QFSEntry::*time)
{
    QFSEntry entry;
    if (!ReadEntry(ToUtf16(path), entry))
        return 0;
    return FileTimeToUnixSeconds(&(entry.*time));
}

} // namespace

CQXVFileSystem::CQXVFileSystem() : m_describedIcons(std::make_unique<QFSShellIcons>()) {}
CQXVFileSystem::~CQXVFileSystem() = default;

const char* CQXVFileSystem::GetHomeFolder()
{
    // The :: picks the free function; without it this method would call itself without end.
    return ::GetHomeFolder();
}

const char* CQXVFileSystem::GetHomeParent()
{
    return ::GetHomeParent();
}

bool CQXVFileSystem::SetHomeFolder(const char* path)
{
    QXV_TRACE("path %s", Shown(path));
    return ::SetHomeFolder(path);
}

IBDStringArray* CQXVFileSystem::GetDrives()
{
    // The list is made once, so drives that appear or vanish later do not change it. The caller
    // gets a borrowed pointer, as m_drives keeps the reference.
    if (m_drives)
        return m_drives.Get();
    RefPtr<IBDStringArray> drives = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    if (!drives)
        return nullptr;
    wchar_t roots[kDriveListUnits + 1] = {};
    // A failed call returns 0 and the zeroed buffer then reads as an empty list. When the list
    // does not fit, the result is the size needed, which is above kDriveListUnits and stops the
    // loop at its first test.
    DWORD length = ::GetLogicalDriveStringsW(kDriveListUnits, roots);
    // A list longer than the buffer is not read at all rather than cut.
    for (const wchar_t* root = roots; length <= kDriveListUnits && *root != L'\0'; root += wcslen(root) + 1)
        drives->Add(ToUtf8(reinterpret_cast<const char16_t*>(root)).c_str());
    m_drives = drives;
    return m_drives.Get();
}

uint64_t CQXVFileSystem::GetDiskSpace(const char* folder, uint64_t* freeBytes)
{
    if (freeBytes != nullptr)
        *freeBytes = 0;
    std::u16string path = ToUtf16(folder);
    ULARGE_INTEGER total{}, totalFree{};
    // The null skips the figure available to the caller; the free bytes reported are those of the
    // whole volume, which can be more under disk quotas.
    if (path.empty() || !::GetDiskFreeSpaceExW(WidePath(path), nullptr, &total, &totalFree))
        return 0;
    if (freeBytes != nullptr)
        *freeBytes = totalFree.QuadPart;
    return total.QuadPart;
}

const char* CQXVFileSystem::GetRoomiestDrive()
{
    IBDStringArray* drives = GetDrives();
    if (drives == nullptr || drives->GetCount() == 0)
        return nullptr;
    // From the last drive to the first, only a strictly larger figure replaces the best.
    int best = 0;
    // Starting from 0 bytes at index 0, a drive whose size cannot be read does not win, and if
    // none has free space the first drive is returned. With 50, 80 and 80 free the last drive
    // wins, since the middle one only equals it.
    uint64_t bestFree = 0;
    for (int i = drives->GetCount() - 1; i >= 0; --i) {
        uint64_t free = 0;
        GetDiskSpace(drives->GetAt(i), &free);
        if (free > bestFree) {
            best = i;
            bestFree = free;
        }
    }
    return drives->GetAt(best);
}

ICOFolder* CQXVFileSystem::OpenFolder(const char* path, const char* mode)
{
    QXV_TRACE("path %s, mode %s", Shown(path), Shown(mode));
    return MakeRef<CQXVFolder>(ToUtf16(path), ToUtf16(mode), CQXVFolder::Origin::Created).Leak();
}

ICOFile* CQXVFileSystem::OpenFile(const char* path, const char* mode, COFileLife life)
{
    QXV_TRACE("path %s, mode %s, life %d", Shown(path), Shown(mode), static_cast<int>(life));
    // The object comes back even when the file could not be opened, so callers must ask IsOpen.
    // Leak hands its one reference to the caller.
    return MakeRef<CQXVFile>(ToUtf16(path), ToUtf16(mode), life, CQXVFile::Opening::Now).Leak();
}

bool CQXVFileSystem::CopyFile(const char* source, const char* destination, COExisting existing)
{
    QXV_TRACE("%s to %s, existing %d", Shown(source), Shown(destination), static_cast<int>(existing));
    return m_access.Copy(ToUtf16(source), ToUtf16(destination), existing);
}

bool CQXVFileSystem::MoveFile(const char* source, const char* destination)
{
    QXV_TRACE("%s to %s", Shown(source), Shown(destination));
    std::u16string from = ToUtf16(source);
    std::u16string to = ToUtf16(destination);
    return !from.empty() && !to.empty() && ::MoveFileW(WidePath(from), WidePath(to)) != FALSE;
}

bool CQXVFileSystem::RotateBackups(const char* path, const char* suffix, uint8_t count)
{
    QXV_TRACE("path %s, suffix %s, count %d", Shown(path), Shown(suffix), count);
    return ::RotateBackups(m_access, ToUtf16(path), ToUtf16(suffix), count);
}

bool CQXVFileSystem::Rename(const char* oldPath, const char* newPath)
{
    QXV_TRACE("%s to %s", Shown(oldPath), Shown(newPath));
    std::u16string from = ToUtf16(oldPath);
    std::u16string to = ToUtf16(newPath);
    // _wrename answers 0 for success, unlike the BOOL of MoveFileW, and like it fails when the new
    // name already exists.
    return !from.empty() && !to.empty() && ::_wrename(WidePath(from), WidePath(to)) == 0;
}

// Makes a hard or symbolic link by a function found at run time, and answers false when the system
// has none. After a reported success it asks for the attributes of the link path; for a symbolic
// link these are the link's own, so one with a missing target still counts.
bool CQXVFileSystem::CreateLink(const char* link, const char* target, COLinkKind kind)
{
    QXV_TRACE("link %s, target %s, kind %d", Shown(link), Shown(target), static_cast<int>(kind));
    std::u16string linkPath = ToUtf16(link);
    std::u16string targetPath = ToUtf16(target);
    HMODULE kernel = ::GetModuleHandleW(L"KERNEL32");
    if (linkPath.empty() || targetPath.empty() || kernel == nullptr)
        return false;
    // Looked up at each call: older systems lack them.
    bool made = false;
    if (kind == COLinkKind::Hard) {
        using CreateHardLink = BOOL(WINAPI*)(LPCWSTR, LPCWSTR, LPSECURITY_ATTRIBUTES);
        auto function = reinterpret_cast<CreateHardLink>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "CreateHardLinkW")));
        made = function != nullptr && function(WidePath(linkPath), WidePath(targetPath), nullptr);
    } else {
        using CreateSymbolicLink = BOOLEAN(WINAPI*)(LPCWSTR, LPCWSTR, DWORD);
        // The type returns BOOLEAN, one byte, not the 4-byte BOOL; declaring BOOL would read bytes
        // the function need not set.
        auto function = reinterpret_cast<CreateSymbolicLink>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "CreateSymbolicLinkW")));
        made = function != nullptr && function(WidePath(linkPath), WidePath(targetPath), 0);
    }
    // Some systems answer success without making a link; only a link that is there counts.
    if (made && ::GetFileAttributesW(WidePath(linkPath)) == INVALID_FILE_ATTRIBUTES) {
        QXV_WARN("the system answered success but made no link %s", Shown(link));
        return false;
    }
    return made;
}

bool CQXVFileSystem::DeleteFile(const char* path)
{
    QXV_TRACE("path %s", Shown(path));
    return m_access.RemoveFile(ToUtf16(path));
}

bool CQXVFileSystem::CreateFolder(const char* path)
{
    QXV_TRACE("path %s", Shown(path));
    return m_access.MakeFolder(ToUtf16(path));
}

void CQXVFileSystem::CopyTree(const char* source, const char* destination, CODepth depth, COExisting existing,
                              uintptr_t user1, uintptr_t user2, COTransferCallback callback)
{
    QXV_TRACE("%s to %s, depth %d, existing %d", Shown(source), Shown(destination), static_cast<int>(depth),
              static_cast<int>(existing));
    // The sink lives on the stack, so the walk must be done with it before this method returns.
    // Only the sink is told about existing; the walk itself is not.
    CQFSOutputCopy sink(existing, user1, user2, callback);
    CopyOrMoveTree(m_access, ToUtf16(source), ToUtf16(destination), depth, sink);
}

void CQXVFileSystem::MoveTree(const char* source, const char* destination, CODepth depth, uintptr_t user1,
                              uintptr_t user2, COTransferCallback callback)
{
    QXV_TRACE("%s to %s, depth %d", Shown(source), Shown(destination), static_cast<int>(depth));
    CQFSOutputMove sink(user1, user2, callback);
    CopyOrMoveTree(m_access, ToUtf16(source), ToUtf16(destination), depth, sink);
}

void CQXVFileSystem::DeleteTree(const char* path, CODepth depth, uintptr_t user1, uintptr_t user2,
                                COPathCallback callback)
{
    QXV_TRACE("path %s, depth %d", Shown(path), static_cast<int>(depth));
    ::DeleteTree(m_access, ToUtf16(path), depth, user1, user2, callback);
}

IGPImage* CQXVFileSystem::GetFileIcon(const char* path, uint32_t flags)
{
    QXV_TRACE("path %s, flags %u", Shown(path), flags);
    return FileNameIcon(path, flags).Leak();
}

int64_t CQXVFileSystem::GetCreationTime(const char* path)
{
    return EntryTime(path, &QFSEntry::creation);
}

int64_t CQXVFileSystem::GetWriteTime(const char* path)
{
    // A missing path answers 0, just as a time at the start of 1970 would; GetFileTimes tells the
    // two apart.
    return EntryTime(path, &QFSEntry::lastWrite);
}

int64_t CQXVFileSystem::GetAccessTime(const char* path)
{
    return EntryTime(path, &QFSEntry::lastAccess);
}

bool CQXVFileSystem::GetFileTimes(const char* path, CODateTime* lastWrite, CODateTime* creation,
                                  CODateTime* lastAccess)
{
    QFSEntry entry;
    // The records are untouched when this returns false; on success the three times come from one
    // read of the entry.
    if (!ReadEntry(ToUtf16(path), entry))
        return false;
    FillTimes(entry, lastWrite, creation, lastAccess);
    return true;
}

bool CQXVFileSystem::SetFileTimes(const char* path, const CODateTime* lastWrite, const CODateTime* creation,
                                  const CODateTime* lastAccess)
{
    QXV_TRACE("path %s", Shown(path));
    return SetPathTimes(ToUtf16(path), lastWrite, creation, lastAccess);
}

bool CQXVFileSystem::GetFileInfo(const char* path, COFileInfo* info)
{
    QFSEntry entry;
    if (info == nullptr || !ReadEntry(ToUtf16(path), entry))
        return false;
    FillFileInfo(entry, info);
    return true;
}

double CQXVFileSystem::GetTreeSize(const char* path, uintptr_t user1, uintptr_t user2,
                                   COSizeCallback callback)
{
    // A double holds whole byte counts exactly up to 2^53, which is 9007199254740992.
    return ::GetTreeSize(m_access, ToUtf16(path), user1, user2, callback);
}

bool CQXVFileSystem::Exists(const char* path)
{
    return PathExists(ToUtf16(path));
}

void CQXVFileSystem::EnumerateFolder(const char* folder, const char* pattern, CODepth depth,
                                     uintptr_t userValue, ICOFileEnumerator* enumerator)
{
    QXV_TRACE("folder %s, pattern %s, depth %d", Shown(folder), Shown(pattern), static_cast<int>(depth));
    if (enumerator != nullptr)
        ::EnumerateFolder(m_access, ToUtf16(folder), ToUtf16(pattern), depth, userValue, *enumerator, this);
}

const char* CQXVFileSystem::GetDesktopFolder(char* buffer, uint32_t size)
{
    // The returned display name lives in m_desktopName and is valid until the next call replaces
    // it; the buffer gets something else, the desktop's directory path.
    m_desktopName = DesktopDisplayName();
    if (buffer != nullptr)
        CopyWholeText(DesktopDirectory(), buffer, size);
    return m_desktopName.c_str();
}

// The methods that list shell items differ only in the QFSShellMode they pass on; with a null
// enumerator nothing is listed.
void CQXVFileSystem::EnumerateShellItems(const COShellListRequest* request, uintptr_t userValue,
                                         ICOFileEnumerator* enumerator)
{
    if (enumerator != nullptr)
        ListShellItems(request, userValue, *enumerator, this, QFSShellMode::Folders);
}

void CQXVFileSystem::EnumerateShellNonFolders(const COShellListRequest* request, uintptr_t userValue,
                                              ICOFileEnumerator* enumerator)
{
    if (enumerator != nullptr)
        ListShellItems(request, userValue, *enumerator, this, QFSShellMode::NonFolders);
}

char* CQXVFileSystem::GetShellItemPath(COShellItem* item, char* buffer, uint32_t size)
{
    CopyWholeText(item != nullptr ? ShellItemPath(*CQFSHandle::From(item)) : std::string(), buffer, size);
    return buffer;
}

void CQXVFileSystem::AddRefShellItem(COShellItem* item)
{
    // The opaque item is the handle's own address, so its count is the handle's. Each
    // AddRefShellItem needs a matching ReleaseShellItem.
    if (item != nullptr)
        CQFSHandle::From(item)->AddRef();
}

void CQXVFileSystem::ReleaseShellItem(COShellItem* item)
{
    // The last release destroys the handle, which also drops its reference on the parent handle
    // and may free that one too.
    if (item != nullptr)
        CQFSHandle::From(item)->Release();
}

void CQXVFileSystem::EnumerateShellNonFoldersBrief(const COShellListRequest* request, uintptr_t userValue,
                                                   ICOFileEnumerator* enumerator)
{
    if (enumerator != nullptr)
        ListShellItems(request, userValue, *enumerator, this, QFSShellMode::BriefNonFolders);
}

void CQXVFileSystem::DescribeShellItem(COShellItem* item, const COShellListRequest* request,
                                       uintptr_t userValue, ICOFileEnumerator* enumerator)
{
    // Both pointers are dereferenced below, so a null one ends the call. m_describedIcons is the
    // object's own set, lent again to each call.
    if (item != nullptr && enumerator != nullptr)
        ::DescribeShellItem(*CQFSHandle::From(item), request, userValue, *enumerator, this,
                            *m_describedIcons);
}
