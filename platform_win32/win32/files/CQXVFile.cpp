/*
 * Reads and writes one file through a C runtime stream, with its path details kept in m_path. The
 * constructor or Open leads to OpenWith, which opens the stream and measures it; the stream
 * methods do nothing, or answer 0, while no stream is open. Close ends the stream but keeps the
 * object, so Open can start again with the kept mode or another one.
 */
#include "platform_win32/win32/files/CQXVFile.h"

#include <windows.h>

#include <cstring>
#include <limits>

#include "common/object/MakeRef.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/files/QFSWin32Files.h"

namespace {

// fread and fwrite multiply the two counts in a size_t; refuse what would wrap.
bool FitsInMemory(uint32_t itemSize, uint32_t itemCount)
{
    // Dividing avoids the overflow being tested for: with a 32-bit size_t and items of 4 bytes, at
    // most 1073741823 fit. The zero test comes first to keep the division valid.
    return itemSize == 0 || itemCount <= std::numeric_limits<size_t>::max() / itemSize;
}

} // namespace

CQXVFile::CQXVFile(std::u16string path, std::u16string mode, COFileLife life, Opening opening)
    : m_mode(std::move(mode))
{
    TakePath(std::move(path));
    // Copied after TakePath has set the path; a later SetPath does not change which file the
    // destructor deletes.
    if (life == COFileLife::Temporary)
        m_temporaryPath = m_path.GetWide();
    if (opening == Opening::Now && !m_mode.empty())
        OpenWith(m_mode);
}

CQXVFile::~CQXVFile()
{
    // The stream must be closed first, since Windows refuses to delete a file that _wfopen holds
    // open.
    Close(nullptr, COCloseAction::Keep);
    if (!m_temporaryPath.empty() && PathExists(m_temporaryPath))
        ::DeleteFileW(WidePath(m_temporaryPath));
}

void CQXVFile::TakePath(std::u16string path)
{
    m_path.Assign(std::move(path));
    const char* name = m_path.GetFileName();
    // "archive.tar.gz" gives "gz", and a name without a dot or ending in one gives "".
    const char* dot = std::strrchr(name, '.');
    m_extension = dot != nullptr ? dot + 1 : "";
}

bool CQXVFile::OpenWith(const std::u16string& mode)
{
    if (m_path.GetWide().empty() || mode.empty())
        return false;
    m_stream = ::_wfopen(WidePath(m_path.GetWide()), reinterpret_cast<const wchar_t*>(mode.c_str()));
    if (m_stream == nullptr)
        return false;
    ::_fseeki64(m_stream, 0, SEEK_END);
    m_size = ::_ftelli64(m_stream);
    ::_fseeki64(m_stream, 0, SEEK_SET);
    return true;
}

int64_t CQXVFile::GetSize()
{
    // A zero m_size means not opened yet or empty when opened; the directory entry as last read
    // answers then.
    return m_size != 0 ? m_size : static_cast<int64_t>(m_path.GetEntry().size);
}

int64_t CQXVFile::Tell()
{
    return m_stream != nullptr ? ::_ftelli64(m_stream) : 0;
}

void CQXVFile::GetTimes(CODateTime* lastWrite, CODateTime* creation, CODateTime* lastAccess)
{
    m_path.GetTimes(lastWrite, creation, lastAccess);
}

void CQXVFile::SetTimes(const CODateTime* lastWrite, const CODateTime* creation, const CODateTime* lastAccess)
{
    m_path.SetTimes(lastWrite, creation, lastAccess);
}

uint32_t CQXVFile::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    if (m_stream == nullptr || buffer == nullptr || !FitsInMemory(itemSize, itemCount))
        return 0;
    return static_cast<uint32_t>(std::fread(buffer, itemSize, itemCount, m_stream));
}

uint32_t CQXVFile::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    if (m_stream == nullptr || data == nullptr || !FitsInMemory(itemSize, itemCount))
        return 0;
    return static_cast<uint32_t>(std::fwrite(data, itemSize, itemCount, m_stream));
}

void CQXVFile::Flush()
{
    if (m_stream != nullptr)
        std::fflush(m_stream);
}

void CQXVFile::Seek(int64_t offset)
{
    if (m_stream != nullptr)
        ::_fseeki64(m_stream, offset, SEEK_SET);
}

void CQXVFile::SeekEnd()
{
    if (m_stream != nullptr)
        ::_fseeki64(m_stream, 0, SEEK_END);
}

void CQXVFile::SeekRelative(int64_t offset)
{
    if (m_stream != nullptr && offset != 0)
        ::_fseeki64(m_stream, offset, SEEK_CUR);
}

bool CQXVFile::Open(const char* mode)
{
    // An open stream is left as it is and the given mode is ignored.
    if (m_stream != nullptr)
        return true;
    // A given mode serves this opening only; the kept one stays for the next.
    return OpenWith(mode != nullptr && *mode != '\0' ? ToUtf16(mode) : m_mode);
}

// The child's path is this path, a dot and the name: "data.bin" with "idx" gives "data.bin.idx".
// The object is returned even when its file could not be opened, so a non-null result does not
// mean an open stream.
ICOByteStream* CQXVFile::CreateChild(const char* name, COChildKind)
{
    if (name == nullptr || *name == '\0' || m_path.GetWide().empty())
        return nullptr;
    COFileLife life = IsTemporary() ? COFileLife::Kept : COFileLife::Temporary;
    return MakeRef<CQXVFile>(m_path.GetWide() + u"." + ToUtf16(name), m_mode, life, Opening::Now).Leak();
}

void CQXVFile::Close(const char* mode, COCloseAction action)
{
    if (m_stream != nullptr) {
        std::fclose(m_stream);
        m_stream = nullptr;
    }
    if (mode != nullptr && *mode != '\0')
        m_mode = ToUtf16(mode);
    // Deleting follows fclose, and also applies when the stream was already closed.
    if (action == COCloseAction::Delete && PathExists(m_path.GetWide()))
        ::DeleteFileW(WidePath(m_path.GetWide()));
}

void CQXVFile::SetPath(const char* path)
{
    TakePath(ToUtf16(path));
}
