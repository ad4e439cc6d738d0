#include <windows.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

#include <gtest/gtest.h>

#include "CO/ICOFileSystem.h"
#include "CO/ICOFolder.h"
#include "CO/ICOPlatform.h"
#include "common/runtime/LQPlatformHolder.h"
#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/compression/zlib/CUncompressZlib.h"
#include "resource/streams/CLQByteStream.h"

// The tree archived by GNU tar when the build was configured (tests/resource/CMakeLists.txt):
// plain, and as a zlib stream made by pigz.
extern const std::string_view k_tree_tar;
extern const std::string_view k_tree_tar_zz;

namespace {

constexpr int64_t kFileSeconds = 1614834367;
constexpr int64_t kFolderSeconds = 1546398245;

// The last write time of a file or folder in Unix seconds, read past the platform library;
// -1 when it is missing.
int64_t WindowsWriteSeconds(const std::filesystem::path& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    if (::GetFileAttributesExW(path.c_str(), GetFileExInfoStandard, &data) == FALSE)
        return -1;
    const uint64_t ticks =
        (uint64_t{data.ftLastWriteTime.dwHighDateTime} << 32) | data.ftLastWriteTime.dwLowDateTime;
    return int64_t(ticks / 10000000) - 11644473600;
}

std::string WindowsFileBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

class TarExtractionThroughThePlatform : public testing::Test
{
protected:
    // The platform stays loaded for the whole program: the first platform set stays the
    // process's platform, so freeing its library between tests leaves the readers calling
    // into unmapped code.
    static void SetUpTestSuite()
    {
        if (s_platform != nullptr)
            return;
        HMODULE library = ::LoadLibraryW(L"QXVPlatformWin32.dll");
        if (library == nullptr)
            return;
        auto getPlatform = reinterpret_cast<GetQXVPlatformWin32Function>(
            reinterpret_cast<void*>(::GetProcAddress(library, kGetQXVPlatformWin32)));
        if (getPlatform == nullptr)
            return;
        s_platform = getPlatform();
        // The readers take entry times through the platform, as in the resource library.
        if (s_platform != nullptr)
            SetPlatform(s_platform);
    }

    void SetUp() override
    {
        ASSERT_NE(s_platform, nullptr);
        m_platform = s_platform;
        m_root = std::filesystem::temp_directory_path() / "qxv-tar-extraction";
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
        std::filesystem::create_directories(m_root);
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_root, ignored);
    }

    // A platform folder over a new folder under the test's root.
    RefPtr<ICOFolder> OpenTarget(const char* name)
    {
        const std::u8string path = (m_root / name).generic_u8string();
        return RefPtr<ICOFolder>::Adopt(
            m_platform->GetFileSystem()->OpenFolder(reinterpret_cast<const char*>(path.c_str()), "wb"));
    }

    // The extracted tree: every entry with its bytes and its time.
    void ExpectTree(const std::filesystem::path& tree)
    {
        const std::string odd = WindowsFileBytes(tree / "folder" / "deeper" / "odd");
        EXPECT_EQ(odd.size(), 513u);
        EXPECT_EQ(odd.substr(0, 10), "0123456789");
        EXPECT_EQ(odd.back(), '.');
        EXPECT_EQ(WindowsFileBytes(tree / "note.txt"), "a note\n");
        EXPECT_TRUE(std::filesystem::is_regular_file(tree / "folder" / "empty"));
        EXPECT_EQ(std::filesystem::file_size(tree / "folder" / "empty"), 0u);
        for (const char* file : {"note.txt", "folder/empty", "folder/deeper/odd"}) {
            SCOPED_TRACE(file);
            EXPECT_EQ(WindowsWriteSeconds(tree / file), kFileSeconds);
        }
        for (const char* folder : {"", "folder", "folder/deeper"}) {
            SCOPED_TRACE(folder);
            EXPECT_EQ(WindowsWriteSeconds(tree / folder), kFolderSeconds);
        }
    }

    static inline ICOPlatform* s_platform = nullptr;
    ICOPlatform* m_platform = nullptr;
    std::filesystem::path m_root;
};

TEST_F(TarExtractionThroughThePlatform, PlainArchive)
{
    ASSERT_GT(k_tree_tar.size(), 1024u);
    RefPtr<CLQByteStream> stream = RefPtr<CLQByteStream>::Adopt(new CLQByteStream(
        reinterpret_cast<const uint8_t*>(k_tree_tar.data()), int64_t(k_tree_tar.size()), nullptr));
    RefPtr<CUnarchiveTar> prober = RefPtr<CUnarchiveTar>::Adopt(new CUnarchiveTar(0));
    IPAParser* fresh = nullptr;
    ASSERT_TRUE(prober->Probe(stream.Get(), &fresh));
    RefPtr<CUnarchiveTar> reader = RefPtr<CUnarchiveTar>::Adopt(static_cast<CUnarchiveTar*>(fresh));
    reader->Open(stream.Get(), 0);
    RefPtr<ICOFolder> target = OpenTarget("plain");
    ASSERT_TRUE(target);
    EXPECT_TRUE(reader->ExtractAll(target.Get()));
    ExpectTree(m_root / "plain" / "tree");
}

TEST_F(TarExtractionThroughThePlatform, ArchiveInAZlibStream)
{
    RefPtr<CLQByteStream> stream = RefPtr<CLQByteStream>::Adopt(new CLQByteStream(
        reinterpret_cast<const uint8_t*>(k_tree_tar_zz.data()), int64_t(k_tree_tar_zz.size()), nullptr));
    RefPtr<CUncompressZlib> prober = RefPtr<CUncompressZlib>::Adopt(new CUncompressZlib(0, false));
    IPAParser* fresh = nullptr;
    ASSERT_TRUE(prober->Probe(stream.Get(), &fresh));
    RefPtr<CUncompressZlib> reader = RefPtr<CUncompressZlib>::Adopt(static_cast<CUncompressZlib*>(fresh));
    RefPtr<IQXVObject> parsed = RefPtr<IQXVObject>::Adopt(reader->Parse(stream.Get(), 0, 1, 0));
    ASSERT_TRUE(reader->IsTarArchive());
    RefPtr<ICOFolder> target = OpenTarget("zlib");
    ASSERT_TRUE(target);
    EXPECT_TRUE(reader->ExtractAll(target.Get()));
    EXPECT_FALSE(reader->HasError());
    ExpectTree(m_root / "zlib" / "tree");
}

} // namespace
