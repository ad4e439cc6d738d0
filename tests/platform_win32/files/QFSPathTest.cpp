/*
 * Pins down the text rules for paths: joining with a single separator, cutting a folder to its
 * parent, and converting between UTF-8 and UTF-16. The home-folder cases apply the parent rule to
 * a home that comes from a callback or was set beforehand, and the last test turns a directory
 * entry into a file-info record.
 */
#include "platform_win32/files/QFSPath.h"

#include <cstring>

#include <gtest/gtest.h>

#include "CO/COFileInfo.h"
#include "platform_win32/files/CQFSHomeFolder.h"
#include "platform_win32/files/QFSEntry.h"

namespace {

TEST(QFSPathTest, JoinsWithOneSeparator)
{
    EXPECT_EQ(JoinPath(u"C:\\dir", u"x"), u"C:\\dir\\x");
    EXPECT_EQ(JoinPath(u"C:\\dir\\", u"x"), u"C:\\dir\\x");
    EXPECT_EQ(JoinPath(u"C:/dir/", u"*.*"), u"C:/dir/*.*");
}

// The final character is skipped when looking for the cut, so "C:\\app\\" gives "C:\\". Text with
// no earlier separator comes back whole.
TEST(QFSPathTest, ParentIsCutAfterTheSeparatorBeforeTheEnd)
{
    struct Case
    {
        const char* name;
        const char* folder;
        const char* parent;
    };
    const Case cases[] = {
        {"folder with separator", "C:\\app\\", "C:\\"},
        {"deeper", "Z:\\work\\bin\\", "Z:\\work\\"},
        {"slashes", "/home/user/", "/home/"},
        {"no trailing separator", "C:\\app\\bin", "C:\\app\\"},
        {"a root is its own parent", "C:\\", "C:\\"},
        {"no separator", "app", "app"},
        {"empty", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ParentFolderOf(c.folder), c.parent);
    }
}

TEST(QFSPathTest, ConvertsBetweenUtf8AndUtf16)
{
    EXPECT_EQ(ToUtf16("d\xC3\xA9j\xC3\xA0"), u"d\u00E9j\u00E0");
    EXPECT_EQ(ToUtf16(""), u"");
    EXPECT_EQ(ToUtf16(nullptr), u"");
    EXPECT_EQ(ToUtf8(u"\U0001F600"), "\xF0\x9F\x98\x80");
}

std::string ComputedHome()
{
    return "C:\\app\\";
}

TEST(CQFSHomeFolderTest, ParentRuleHoldsForComputedAndSetHomes)
{
    CQFSHomeFolder computed(ComputedHome);
    EXPECT_STREQ(computed.GetHome(), "C:\\app\\");
    EXPECT_STREQ(computed.GetParent(), "C:\\");
    EXPECT_FALSE(computed.Set("D:\\other\\")); // already computed: no change
    EXPECT_STREQ(computed.GetHome(), "C:\\app\\");

    CQFSHomeFolder set(ComputedHome);
    // Refused texts leave the home unset, so the valid Set below still succeeds; that success then
    // bars "E:\\".
    EXPECT_FALSE(set.Set(""));
    EXPECT_FALSE(set.Set(nullptr));
    EXPECT_TRUE(set.Set("D:\\data\\app\\"));
    EXPECT_FALSE(set.Set("E:\\"));
    EXPECT_STREQ(set.GetParent(), "D:\\data\\");
    EXPECT_STREQ(set.GetHome(), "D:\\data\\app\\");

    CQFSHomeFolder same(ComputedHome);
    EXPECT_TRUE(same.Set("C:\\app\\"));
    EXPECT_STREQ(same.GetParent(), "C:\\");
}

TEST(QFSEntryTest, FileInfoTakesTheEntry)
{
    QFSEntry entry;
    entry.name = u"r\u00E9sum\u00E9.txt";
    // The extra 0x20 bit must not reach info.folder.
    entry.attributes = QFSEntry::kFolder | 0x20;
    // 5 GB needs more than 32 bits; cut to its low half it would read as 1 GB.
    entry.size = 5ull << 30;
    // 1970-01-01 00:00:10, 00:00:20, 00:00:30 UTC
    entry.creation = 116444736100000000ull;
    // Ticks of 100 ns: 100,000,000 of them make the 10 s between these times.
    entry.lastWrite = 116444736200000000ull;
    entry.lastAccess = 116444736300000000ull;
    COFileInfo info;
    std::memset(&info, 0xAB, sizeof info);
    FillFileInfo(entry, &info);
    EXPECT_EQ(info.folder, QFSEntry::kFolder);
    EXPECT_EQ(info.size, int64_t{5} << 30);
    EXPECT_EQ(info.creation, 10);
    EXPECT_EQ(info.lastWrite, 20);
    EXPECT_EQ(info.lastAccess, 30);
    EXPECT_STREQ(info.name, "r\xC3\xA9sum\xC3\xA9.txt");
    EXPECT_EQ(info.name[sizeof info.name - 1], '\0'); // zeroed first
}

} // namespace
