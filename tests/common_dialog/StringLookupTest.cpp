#include <string>

#include <gtest/gtest.h>

#include "QCD/CQcdCaption.h"
#include "common_dialog/support/QcdTestKit.h"

// The string lookups over a resource manager of string files in memory.

namespace {

using StringLookupTest = QcdFactoryTest;

struct FolderLookupCase
{
    const char* name;
    bool folderFile;         // App/main.txt exists
    const char* folderValue; // its value for "k" (null: none)
    const char* bareValue;   // main.txt's value for "k" (null: none)
    const char* expected;
};

// The folder's file decides unless it exists without a value; the key comes back when the
// folder's file is missing, even though the bare file holds the key.
const FolderLookupCase kFolderLookupCases[] = {
    {"folder file missing, bare holds key", false, nullptr, "bare", "k"},
    {"folder file without key, bare holds key", true, nullptr, "bare", "bare"},
    {"neither holds key", true, nullptr, nullptr, "k"},
    {"folder file holds key", true, "own", "bare", "own"},
    {"folder value empty, bare holds key", true, "", "bare", "bare"},
    {"folder value empty, bare empty", true, "", "", "k"},
};

TEST_F(StringLookupTest, FolderFileThenBareFile)
{
    for (const FolderLookupCase& row : kFolderLookupCases) {
        resource->files.clear();
        if (row.folderFile) {
            resource->files["App/main.txt"]["other"] = "x";
            if (row.folderValue != nullptr)
                resource->files["App/main.txt"]["k"] = row.folderValue;
        }
        resource->files["main.txt"];
        if (row.bareValue != nullptr)
            resource->files["main.txt"]["k"] = row.bareValue;
        EXPECT_STREQ(CQcdCaption::LoadStringW("App", "main.txt", "k"), row.expected) << row.name;
        EXPECT_STREQ(CQcdCaption::LoadStringW("App", "k"), row.expected) << row.name;
    }
}

TEST_F(StringLookupTest, DialogAndApplicationFiles)
{
    resource->files["common_dialog.txt"]["IDS_OK"] = "OK";
    resource->files["main.txt"]["title"] = "Designer";
    resource->files["other.txt"]["a"] = "b";
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_OK"), "OK");
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_MISSING"), "IDS_MISSING");
    EXPECT_STREQ(CQcdCaption::LoadUrlString("other.txt", "a"), "b");
    EXPECT_STREQ(CQcdCaption::LoadUrlString("missing.txt", "a"), "a");
    EXPECT_STREQ(CQcdCaption::LoadStringW("title"), "Designer");
    EXPECT_STREQ(CQcdCaption::LoadStringW("nothing"), "nothing");
}

// A folder or a key too long for the path buffer reads as a missing file: the key, never a
// cut path looked up.
TEST_F(StringLookupTest, LongFolderAnswersTheKey)
{
    const std::string folder(3000, 'F');
    resource->files["main.txt"]["k"] = "bare";
    resource->files[folder.substr(0, 2046) + "/"]["k"] = "cut";
    EXPECT_STREQ(CQcdCaption::LoadStringW(folder.c_str(), "main.txt", "k"), "k");
    const std::string key(10 * 1024, 'K');
    EXPECT_EQ(std::string(CQcdCaption::LoadStringW("App", "main.txt", key.c_str())), key);
    EXPECT_EQ(std::string(CQcdCaption::LoadQcdString(key.c_str())), key);
}

TEST_F(StringLookupTest, NullArguments)
{
    resource->files["main.txt"]["k"] = "bare";
    EXPECT_STREQ(CQcdCaption::LoadQcdString(nullptr), "");
    EXPECT_STREQ(CQcdCaption::LoadStringW(nullptr), "");
    EXPECT_STREQ(CQcdCaption::LoadStringW(nullptr, nullptr, nullptr), "");
    // A null folder counts as "": "/main.txt" is no file here, so the key comes back.
    EXPECT_STREQ(CQcdCaption::LoadStringW(nullptr, "main.txt", "k"), "k");
    EXPECT_STREQ(CQcdCaption::LoadUrlString(nullptr, "k"), "k");
}

TEST(StringLookupWithoutResourceTest, AnswersTheKey)
{
    EXPECT_STREQ(CQcdCaption::LoadQcdString("IDS_X"), "IDS_X");
    EXPECT_STREQ(CQcdCaption::LoadStringW("App", "main.txt", "IDS_Y"), "IDS_Y");
}

} // namespace
