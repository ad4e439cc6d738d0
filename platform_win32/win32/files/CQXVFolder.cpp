/*
 * Implements a folder object that creates its directory when asked to, then makes the objects for
 * what lies inside it. Children get their path by joining a name to the folder's current path, and
 * they inherit its mode string. Iteration works on a list built in one go, so later changes on
 * disk do not reach an iterator already handed out.
 */
#include "platform_win32/win32/files/CQXVFolder.h"

#include <windows.h>

#include <memory>
#include <new>
#include <vector>

#include "common/object/MakeRef.h"
#include "platform_win32/files/CQXVFolderIterator.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/files/CQFSWin32FolderAccess.h"
#include "platform_win32/win32/files/CQXVFile.h"
#include "platform_win32/win32/files/QFSWin32Files.h"

namespace {

// The object of one listed entry; null when memory runs out.
RefPtr<ICOByteStream> MakeEntry(const QFSEntry& entry, const std::u16string& path, const std::u16string& mode)
{
    // Listed keeps the constructor from calling CreateDirectoryW, which fails for a directory that
    // exists and would leave the entry reporting itself as not open.
    if (entry.IsFolder())
        return MakeRef<CQXVFolder>(path, mode, CQXVFolder::Origin::Listed);
    return MakeRef<CQXVFile>(path, mode, COFileLife::Kept, CQXVFile::Opening::Later);
}

} // namespace

CQXVFolder::CQXVFolder(std::u16string path, std::u16string mode, Origin origin) : m_mode(std::move(mode))
{
    // CreateDirectoryW makes only the last path component and fails if it already exists, so
    // Created on an existing folder gives false. This must run before path is moved from below.
    m_made =
        origin == Origin::Listed || (!path.empty() && ::CreateDirectoryW(WidePath(path), nullptr) != FALSE);
    m_path.Assign(std::move(path));
}

void CQXVFolder::GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess)
{
    m_path.GetTimes(lastWrite, creation, lastAccess);
}

void CQXVFolder::SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                          const CODateTime* lastAccess)
{
    m_path.SetTimes(lastWrite, creation, lastAccess);
}

IQXVObjectIterator* CQXVFolder::CreateIterator()
{
    std::vector<QFSEntry> entries;
    CQFSWin32FolderAccess access;
    access.List(m_path.GetWide(), u"*.*", entries); // a folder that cannot be listed has no entries
    auto ring = std::unique_ptr<CLQObjectList2>(new (std::nothrow) CLQObjectList2);
    if (ring == nullptr || ring->GetSentinel() == nullptr)
        return nullptr;
    int count = 0;
    for (const QFSEntry& entry : entries) {
        RefPtr<ICOByteStream> object = MakeEntry(entry, JoinPath(m_path.GetWide(), entry.name), m_mode);
        // One failed entry gives up the whole listing: if the third of five cannot be made, the
        // caller gets null, not an iterator over two.
        if (!object || ring->AddTail(object.Get()) == nullptr)
            return nullptr;
        ++count;
    }
    return new (std::nothrow) CQXVFolderIterator(std::move(ring), count);
}

ICOByteStream* CQXVFolder::CreateChild(const char* name, COChildKind kind)
{
    if (name == nullptr || *name == '\0' || m_path.GetWide().empty())
        return nullptr;
    std::u16string path = JoinPath(m_path.GetWide(), ToUtf16(name));
    // The folder object is returned even when its directory could not be created, so the caller
    // has to ask IsOpen. Leak passes the single reference to the caller.
    if (kind == COChildKind::Folder)
        return MakeRef<CQXVFolder>(std::move(path), m_mode, Origin::Created).Leak();
    return MakeRef<CQXVFile>(std::move(path), m_mode, COFileLife::Kept, CQXVFile::Opening::Now).Leak();
}

void CQXVFolder::SetPath(const char* path)
{
    // Touches no directory and leaves m_made as it was; later listings and children use the new
    // path.
    m_path.Assign(ToUtf16(path));
}
