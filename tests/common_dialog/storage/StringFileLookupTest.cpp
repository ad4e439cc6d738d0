#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "QCD/CQcdCaption.h"
#include "common/object/RefPtr.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common_dialog/storage/StorageTestKit.h"
#include "resource/manager/IGPResourceImpl.h"

// The string lookups over the resource manager itself, reading string files written to a
// temporary folder through the POSIX test file system.

namespace {

class StringFileLookupTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        manager->SetPlatform(&StoragePlatform(), nullptr);
        manager->SetRootFolder(folder.Path().c_str(), nullptr);
        SetGPResource(manager.Get());
    }
    void TearDown() override { SetGPResource(nullptr); }

    // Writes the bytes as the string file of the name (under the Strings folder).
    void WriteStrings(const std::string& name, const std::string& bytes)
    {
        const std::filesystem::path path =
            std::filesystem::path(folder.Path()) / "Resource" / "Strings" / name;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }

    TemporaryFolder folder;
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
};

// A value line of 1 MB is read whole, and the lines around it keep their keys.
TEST_F(StringFileLookupTest, MegabyteLineReadWhole)
{
    const std::string longValue(1024 * 1024, 'v');
    WriteStrings("common_dialog.txt",
                 "IDS_BEFORE=before\r\nIDS_LONG=" + longValue + "\r\nIDS_AFTER=after\r\n");
    EXPECT_EQ(std::string(CQcdCaption::LoadQcdString("IDS_LONG")), longValue);
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_BEFORE"), "before");
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_AFTER"), "after");
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_MISSING"), "IDS_MISSING");
    EXPECT_EQ(std::string(CQcdCaption::LoadUrlString("common_dialog.txt", "IDS_LONG")), longValue);
}

// A key of 1 MB on a line of its own, without '=', runs on into the next line's key; the
// line after that keeps its own.
TEST_F(StringFileLookupTest, MegabyteKeyLineWithoutValue)
{
    const std::string longKey(1024 * 1024, 'k');
    WriteStrings("common_dialog.txt", longKey + "\r\nIDS_NEXT=next\r\nIDS_LAST=last\r\n");
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_LAST"), "last");
    EXPECT_EQ(std::string(CQcdCaption::LoadQcdString(longKey.c_str())), longKey);
}

struct RealFolderCase
{
    const char* name;
    const char* folderFile; // App/main.txt's bytes; null: no such file
    const char* bareFile;   // main.txt's bytes; null: no such file
    const char* expected;
};

// The three-step lookup over files on disk.
const RealFolderCase kRealFolderCases[] = {
    {"folder file missing, bare holds key", nullptr, "k=bare\r\n", "k"},
    {"folder file without key, bare holds key", "other=x\r\n", "k=bare\r\n", "bare"},
    {"neither holds key", "other=x\r\n", "other=y\r\n", "k"},
    {"folder file holds key", "k=own\r\n", "k=bare\r\n", "own"},
    {"folder value empty, bare holds key", "k=\r\n", "k=bare\r\n", "bare"},
};

TEST_F(StringFileLookupTest, FolderFileThenBareFile)
{
    for (const RealFolderCase& row : kRealFolderCases) {
        SCOPED_TRACE(row.name);
        // A fresh manager: it parses each file once and keeps it.
        manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
        std::filesystem::remove_all(std::filesystem::path(folder.Path()) / "Resource");
        SetUp();
        if (row.folderFile != nullptr)
            WriteStrings("App/main.txt", row.folderFile);
        if (row.bareFile != nullptr)
            WriteStrings("main.txt", row.bareFile);
        EXPECT_STREQ(CQcdCaption::LoadStringW("App", "main.txt", "k"), row.expected);
    }
}

} // namespace
