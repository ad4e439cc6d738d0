/*
 * Backs a file object with a real disk file through C stdio. The shown path supplies only the name
 * and extension, while the real path is what gets opened, measured, stamped and deleted. A null
 * m_file means closed: reads, writes and Tell then answer 0 and seeks do nothing, but size and
 * times still come from the file system. The free functions at the end convert between the file
 * clock, Unix seconds and CODateTime for the time methods.
 */
#include "resource/support/TestDiskFile.h"

#include <chrono>
#include <filesystem>

#include "CO/CODateTime.h"
#include "common/text/LQFileTime.h"

TestDiskFile::TestDiskFile(std::string path, std::string realPath, const char* mode)
    : m_path(std::move(path)), m_realPath(std::move(realPath)), m_mode(mode != nullptr ? mode : "")
{
    // Without a mode the object starts closed, and a failed open leaves it closed too; Open can
    // try again later.
    if (!m_mode.empty() && !m_realPath.empty())
        m_file = std::fopen(m_realPath.c_str(), m_mode.c_str());
    const size_t slash = m_path.find_last_of('/');
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    // Searches the name, not the path, so a dot in a folder does not count: "a.b/c.tar.gz" gives
    // "gz", "a.b/c" gives nothing.
    const size_t dot = m_name.find_last_of('.');
    m_extension = dot == std::string::npos ? "" : m_name.substr(dot + 1);
}

TestDiskFile::~TestDiskFile()
{
    if (m_file != nullptr)
        std::fclose(m_file);
}

int64_t TestDiskFile::GetSize()
{
    // A closed file is measured by its path; one that cannot be measured counts as 0 bytes.
    if (m_file == nullptr) {
        std::error_code ignored;
        const auto size = std::filesystem::file_size(m_realPath, ignored);
        return ignored ? 0 : static_cast<int64_t>(size);
    }
    // Measures by seeking to the end, then puts the position back so that the caller's next read
    // or write is not displaced.
    const long at = std::ftell(m_file);
    std::fseek(m_file, 0, SEEK_END);
    const long size = std::ftell(m_file);
    std::fseek(m_file, at, SEEK_SET);
    return size;
}

int64_t TestDiskFile::Tell()
{
    return m_file != nullptr ? std::ftell(m_file) : 0;
}

void TestDiskFile::GetTimes(CODateTime* lastWrite, CODateTime*, CODateTime*)
{
    // Only the last write time is filled in; the other two outputs stay as they were.
    if (lastWrite != nullptr)
        *lastWrite = DateTimeFromUnixSeconds(RealWriteSeconds(m_realPath));
}

void TestDiskFile::SetTimes(const CODateTime* lastWrite, const CODateTime*, const CODateTime*)
{
    if (lastWrite != nullptr)
        (void)SetRealWriteTime(m_realPath, *lastWrite);
}

int64_t TestDiskFile::GetWriteSeconds()
{
    return RealWriteSeconds(m_realPath);
}

uint32_t TestDiskFile::Read(void* buffer, uint32_t itemSize, uint32_t itemCount)
{
    // Counts whole items, not bytes: with 10 bytes left and items of 4, the answer is 2.
    return m_file != nullptr ? static_cast<uint32_t>(std::fread(buffer, itemSize, itemCount, m_file)) : 0;
}

uint32_t TestDiskFile::Write(const void* data, uint32_t itemSize, uint32_t itemCount)
{
    return m_file != nullptr ? static_cast<uint32_t>(std::fwrite(data, itemSize, itemCount, m_file)) : 0;
}

void TestDiskFile::Flush()
{
    if (m_file != nullptr)
        std::fflush(m_file);
}

void TestDiskFile::Seek(int64_t offset)
{
    if (m_file != nullptr)
        std::fseek(m_file, static_cast<long>(offset), SEEK_SET);
}

void TestDiskFile::SeekEnd()
{
    if (m_file != nullptr)
        std::fseek(m_file, 0, SEEK_END);
}

void TestDiskFile::SeekRelative(int64_t offset)
{
    if (m_file != nullptr)
        std::fseek(m_file, static_cast<long>(offset), SEEK_CUR);
}

bool TestDiskFile::Open(const char* mode)
{
    // A null or empty mode falls back to the remembered one. A file already open stays as it is,
    // whatever mode is asked for.
    const std::string opening = mode != nullptr && *mode != '\0' ? mode : m_mode;
    if (m_file == nullptr && !opening.empty() && !m_realPath.empty())
        m_file = std::fopen(m_realPath.c_str(), opening.c_str());
    return m_file != nullptr;
}

void TestDiskFile::Close(const char* mode, COCloseAction action)
{
    if (m_file != nullptr)
        std::fclose(m_file);
    // Cleared so that a second Close or the destructor does not close the same handle again.
    m_file = nullptr;
    if (mode != nullptr && *mode != '\0')
        m_mode = mode;
    // Comes after the close because Windows may refuse to remove an open file. It also runs when
    // the file was never open.
    if (action == COCloseAction::Delete) {
        std::error_code ignored;
        std::filesystem::remove(m_realPath, ignored);
    }
}

int64_t RealWriteSeconds(const std::string& realPath)
{
    std::error_code failed;
    const auto written = std::filesystem::last_write_time(realPath, failed);
    if (failed)
        return 0;
    const auto system = std::chrono::file_clock::to_sys(written);
    // Floor rounds to the earlier second even before 1970: half a second before the epoch gives
    // -1, not 0.
    return std::chrono::floor<std::chrono::seconds>(system).time_since_epoch().count();
}

bool SetRealWriteTime(const std::string& realPath, const CODateTime& time)
{
    uint64_t fileTime = 0;
    DateTimeToFileTime(&time, &fileTime);
    // A file time still 0 after the conversion counts as no usable date, and the file is left
    // alone.
    if (fileTime == 0)
        return false;
    const std::chrono::sys_seconds system{std::chrono::seconds(FileTimeToUnixSeconds(&fileTime))};
    std::error_code failed;
    std::filesystem::last_write_time(
        realPath, std::chrono::file_clock::from_sys(std::chrono::sys_time<std::chrono::nanoseconds>(system)),
        failed);
    return !failed;
}

// Goes through a file time, the form that both conversion helpers share.
CODateTime DateTimeFromUnixSeconds(int64_t seconds)
{
    CODateTime time{};
    uint64_t fileTime = 0;
    UnixSecondsToFileTime(seconds, &fileTime);
    FileTimeToDateTime(&fileTime, &time);
    return time;
}
