/*
 * Keeps one path in both encodings beside a cached directory entry. Assign derives the UTF-8 text
 * and the file name before reading the entry; the time getters answer from that cache, so changes
 * made elsewhere show only after another ReadEntry.
 */
#include "platform_win32/win32/files/CQFSPathEntry.h"

#include "common/text/LQFileTime.h"
#include "common/text/LQPath.h"
#include "common/text/LQText.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/files/QFSWin32Files.h"

void CQFSPathEntry::Assign(std::u16string path)
{
    m_wide = std::move(path);
    m_path = ToUtf8(m_wide);
    char* name = nullptr;
    m_fileName =
        SplitPath(m_path.c_str(), nullptr, &name, 0, PathSeparator::Keep) && name != nullptr ? name : "";
    FreeAndNull(name);
    ReadEntry();
}

void CQFSPathEntry::ReadEntry()
{
    // The :: reaches the free function; without it the name would resolve to this member.
    m_exists = ::ReadEntry(m_wide, m_entry);
}

void CQFSPathEntry::GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess) const
{
    FillTimes(m_entry, lastWrite, creation, lastAccess);
}

void CQFSPathEntry::SetTimes(const CODateTime* lastWrite, const CODateTime* creation,
                             const CODateTime* lastAccess)
{
    // When setting fails, the entry stays as last read.
    if (SetPathTimes(m_wide, lastWrite, creation, lastAccess))
        ReadEntry();
}

int64_t CQFSPathEntry::GetWriteSeconds() const
{
    return m_exists ? FileTimeToUnixSeconds(&m_entry.lastWrite) : 0;
}
