/*
 * Makes a real folder on construction and creates files and sub-folders below it on request. The
 * constructor records whether the folder is there in the end, and CreateChild relies on that
 * result for itself and for the sub-folders it makes.
 */
#include "resource/support/TestFolderStream.h"

#include <filesystem>

#include "common/object/MakeRef.h"
#include "resource/support/TestDiskFile.h"

TestFolderStream::TestFolderStream(std::string realPath, std::string mode)
    : m_path(std::move(realPath)), m_mode(std::move(mode))
{
    // Without this the name after the last slash would be empty: "/tmp/out/" becomes "/tmp/out",
    // named "out". A lone "/" stays.
    while (m_path.size() > 1 && m_path.back() == '/')
        m_path.pop_back();
    const size_t slash = m_path.find_last_of('/');
    m_name = slash == std::string::npos ? m_path : m_path.substr(slash + 1);
    std::error_code failed;
    std::filesystem::create_directories(m_path, failed);
    // Asked separately because create_directories also returns false for a folder that was there
    // before.
    m_made = std::filesystem::is_directory(m_path, failed);
}

void TestFolderStream::GetTimes(CODateTime* lastWrite, CODateTime*, CODateTime*)
{
    if (lastWrite != nullptr)
        *lastWrite = DateTimeFromUnixSeconds(RealWriteSeconds(m_path));
}

void TestFolderStream::SetTimes(const CODateTime* lastWrite, const CODateTime*, const CODateTime*)
{
    if (lastWrite != nullptr)
        (void)SetRealWriteTime(m_path, *lastWrite);
}

int64_t TestFolderStream::GetWriteSeconds()
{
    return RealWriteSeconds(m_path);
}

ICOByteStream* TestFolderStream::CreateChild(const char* name, COChildKind kind)
{
    if (name == nullptr || *name == '\0' || !m_made)
        return nullptr;
    const std::string path = m_path + "/" + name;
    if (kind == COChildKind::Folder) {
        RefPtr<TestFolderStream> folder = MakeRef<TestFolderStream>(path, m_mode);
        // Leak passes the reference to the caller; a folder that is not open is released here.
        return folder && folder->IsOpen() ? folder.Leak() : nullptr;
    }
    RefPtr<TestDiskFile> file = MakeRef<TestDiskFile>(path, path, m_mode.c_str());
    return file && file->IsOpen() ? file.Leak() : nullptr;
}
