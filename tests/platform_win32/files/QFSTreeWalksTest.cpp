/*
 * Runs the tree walks (copy or move, delete, size, enumeration) and the backup rotation over an
 * in-memory file system. A walk leaves two traces: what it tells its sink, callback or enumerator,
 * and the changes the fake logs once it has accepted them. The tests compare these lists as a
 * whole, so order matters as much as content. The fake lists entries in creation order, which
 * means that the order in which a test adds its nodes decides the order it must expect.
 */
#include "platform_win32/files/QFSTreeWalks.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "CO/COFolderEntry.h"
#include "CO/ICOFileEnumerator.h"
#include "platform_win32/files/FakeFolderAccess.h"
#include "platform_win32/files/IQFSOutputCopyOrMove.h"

namespace {

using Lines = std::vector<std::string>;

// R holds a.txt (1 KB), s1 (b.txt 2 KB, s2 (c.txt 0.5 KB)) and, after s1, z.txt (3 KB).
void AddThreeLevels(FakeFolderAccess& files)
{
    // The order of these calls is the order of listing. z.txt comes after s1 so that a walk has to
    // return from the sub-folder and finish its parent.
    files.AddFolder(u"R");
    files.AddFile(u"R\\a.txt", std::string(1024, 'a'));
    files.AddFolder(u"R\\s1");
    files.AddFile(u"R\\s1\\b.txt", std::string(2048, 'b'));
    files.AddFolder(u"R\\s1\\s2");
    files.AddFile(u"R\\s1\\s2\\c.txt", std::string(512, 'c'));
    files.AddFile(u"R\\z.txt", std::string(3072, 'z'));
}

// R holds a file, a link to the folder O outside the tree and a link back to R itself.
void AddLinks(FakeFolderAccess& files)
{
    files.AddFolder(u"R");
    files.AddFile(u"R\\a.txt", "a");
    // The fake keeps a link's target as text and follows it on lookup, so this link can be added
    // before O exists.
    files.AddLink(u"R\\out", u"O", true);
    files.AddLink(u"R\\loop", u"R", true);
    files.AddFolder(u"O");
    files.AddFile(u"O\\keep.txt", "keep");
}

// Copies or moves in the fake, recording what the walk reports.
class RecordingSink final : public IQFSOutputCopyOrMove
{
public:
    RecordingSink(FakeFolderAccess& files, bool move, COExisting existing)
        : m_files(files), m_move(move), m_existing(existing)
    {
    }

    Lines reports;

    // The policy for existing files matters to copies only: the fake's Move refuses a destination
    // that is already taken, whatever m_existing says.
    bool Transfer(const char16_t* source, const char16_t* destination) override
    {
        return m_move ? m_files.Move(source, destination) : m_files.Copy(source, destination, m_existing);
    }
    // Success is written into the line itself, so comparing one list checks both the order and the
    // outcome of the transfers.
    void Report(const char* source, const char* destination, bool success) override
    {
        reports.push_back(std::string(source) + " > " + destination + (success ? "" : " failed"));
    }

private:
    // Held by reference: the fake must outlive the sink.
    FakeFolderAccess& m_files;
    bool m_move;
    COExisting m_existing;
};

TEST(QFSTreeWalksTest, CopiesDepthFirstIntoTheExistingDestination)
{
    struct Case
    {
        const char* name;
        CODepth depth;
        Lines reports;
        Lines changes;
    };
    // Making a folder shows in the change log but is not reported to the sink. Each mkdir comes
    // just before the first copy into that folder, because the fake's Copy refuses a destination
    // whose parent is missing.
    const Case cases[] = {
        {"recursive",
         CODepth::Recursive,
         {"R\\a.txt > D\\a.txt", "R\\s1\\b.txt > D\\s1\\b.txt", "R\\s1\\s2\\c.txt > D\\s1\\s2\\c.txt",
          "R\\z.txt > D\\z.txt"},
         {"copy R\\a.txt D\\a.txt", "mkdir D\\s1", "copy R\\s1\\b.txt D\\s1\\b.txt", "mkdir D\\s1\\s2",
          "copy R\\s1\\s2\\c.txt D\\s1\\s2\\c.txt", "copy R\\z.txt D\\z.txt"}},
        {"top only",
         CODepth::TopOnly,
         {"R\\a.txt > D\\a.txt", "R\\z.txt > D\\z.txt"},
         {"copy R\\a.txt D\\a.txt", "copy R\\z.txt D\\z.txt"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFolderAccess files;
        AddThreeLevels(files);
        files.AddFolder(u"D");
        RecordingSink sink(files, false, COExisting::Overwrite);
        CopyOrMoveTree(files, u"R", u"D", c.depth, sink);
        EXPECT_EQ(sink.reports, c.reports);
        EXPECT_EQ(files.log, c.changes);
        EXPECT_NE(files.Find(u"R\\s1\\s2\\c.txt"), nullptr); // the source stays
    }
}

TEST(QFSTreeWalksTest, CopyReportsFailuresAndCarriesOn)
{
    FakeFolderAccess files;
    AddThreeLevels(files);
    files.AddFolder(u"D");
    files.AddFile(u"D\\a.txt", "old");
    // With Fail, the copy onto the existing D\\a.txt is refused. The walk must still go on to
    // z.txt, and the old content must survive.
    RecordingSink sink(files, false, COExisting::Fail);
    CopyOrMoveTree(files, u"R", u"D", CODepth::TopOnly, sink);
    EXPECT_EQ(sink.reports, (Lines{"R\\a.txt > D\\a.txt failed", "R\\z.txt > D\\z.txt"}));
    EXPECT_EQ(files.Find(u"D\\a.txt")->content, "old");

    // The destination root is not created: every file fails and nothing is made.
    FakeFolderAccess missing;
    AddThreeLevels(missing);
    RecordingSink lost(missing, false, COExisting::Overwrite);
    CopyOrMoveTree(missing, u"R", u"D", CODepth::Recursive, lost);
    // One report is enough here because the log covers the rest: without D, both Copy and
    // MakeFolder stop at their check of the parent, before anything is recorded.
    EXPECT_EQ(lost.reports.front(), "R\\a.txt > D\\a.txt failed");
    EXPECT_EQ(missing.Find(u"D"), nullptr);
    EXPECT_TRUE(missing.log.empty());
}

TEST(QFSTreeWalksTest, MoveLeavesTheEmptiedFoldersBehind)
{
    FakeFolderAccess files;
    AddThreeLevels(files);
    files.AddFolder(u"D");
    RecordingSink sink(files, true, COExisting::Overwrite);
    CopyOrMoveTree(files, u"R", u"D", CODepth::Recursive, sink);
    // One report for each of the four files; the folders get none.
    EXPECT_EQ(sink.reports.size(), 4u);
    EXPECT_EQ(files.Find(u"R\\s1\\b.txt"), nullptr);
    EXPECT_EQ(files.Find(u"D\\s1\\s2\\c.txt")->content, std::string(512, 'c'));
    // Files are moved one by one, so s2 stays in the source although nothing is left in it.
    ASSERT_NE(files.Find(u"R\\s1\\s2"), nullptr);
    EXPECT_TRUE(files.Find(u"R\\s1\\s2")->folder);
}

// Callback for DeleteTree. user1 carries the address of the list to fill and user2 a fixed 7; if
// that value is lost on the way into a sub-folder, the line gets a mark and the comparison fails.
struct Announced
{
    static void Record(const char* path, uintptr_t user1, uintptr_t user2)
    {
        auto* lines = reinterpret_cast<Lines*>(user1);
        lines->push_back(std::string(path) + (user2 == 7 ? "" : " wrong value"));
    }
};

TEST(QFSTreeWalksTest, DeletesFilesThenEachFolderAfterItsEntries)
{
    struct Case
    {
        const char* name;
        CODepth depth;
        Lines announced;
        bool rootGone;
    };
    const Case cases[] = {
        {"recursive",
         CODepth::Recursive,
         {"R\\a.txt", "R\\s1\\b.txt", "R\\s1\\s2\\c.txt", "R\\s1\\s2", "R\\s1", "R\\z.txt", "R"},
         true},
        // The sub-folder stays, so the root cannot go either.
        {"top only", CODepth::TopOnly, {"R\\a.txt", "R\\z.txt", "R"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeFolderAccess files;
        AddThreeLevels(files);
        Lines announced;
        DeleteTree(files, u"R", c.depth, reinterpret_cast<uintptr_t>(&announced), 7, Announced::Record);
        EXPECT_EQ(announced, c.announced);
        // Being announced does not mean being removed: in the top-only case R is announced last,
        // yet the fake refuses to remove it while s1 is inside.
        EXPECT_EQ(files.Find(u"R") == nullptr, c.rootGone);
        EXPECT_EQ(files.Find(u"R\\a.txt"), nullptr);
    }
}

// Callback for GetTreeSize, with the list's address in user1. std::to_string writes six decimals,
// so half a kilobyte reads "0.500000".
struct Sized
{
    static void Record(const char* path, uintptr_t user1, uintptr_t, double kilobytes)
    {
        reinterpret_cast<Lines*>(user1)->push_back(std::string(path) + " " + std::to_string(kilobytes));
    }
};

TEST(QFSTreeWalksTest, SizesEachFileThenEachFolderTotal)
{
    FakeFolderAccess files;
    AddThreeLevels(files);
    Lines heard;
    EXPECT_DOUBLE_EQ(GetTreeSize(files, u"R", reinterpret_cast<uintptr_t>(&heard), 0, Sized::Record), 6.5);
    // Totals are built from the bottom up: s2 has 0.5, s1 has 2 + 0.5 = 2.5, and R has 1 + 2.5 + 3
    // = 6.5. A folder is heard after its contents, and the root's line carries the same total that
    // the call returns.
    EXPECT_EQ(heard, (Lines{"R\\a.txt 1.000000", "R\\s1\\b.txt 2.000000", "R\\s1\\s2\\c.txt 0.500000",
                            "R\\s1\\s2 0.500000", "R\\s1 2.500000", "R\\z.txt 3.000000", "R 6.500000"}));
    // A root that cannot be listed counts as 0.
    EXPECT_DOUBLE_EQ(GetTreeSize(files, u"missing", 0, 0, nullptr), 0);
    EXPECT_DOUBLE_EQ(GetTreeSize(files, u"", 0, 0, nullptr), 0);
}

// Turns each entry into one line with its path, kind, name and kilobytes, and marks it when the
// user value is not the 9 that the tests pass. The shell callbacks record nothing, so the lists
// hold only what came through OnEntry.
class RecordingEnumerator final : public ICOFileEnumerator
{
public:
    Lines entries;

    void OnEntry(const char* path, const COFolderEntry* entry, ICOFileSystem*, uintptr_t userValue) override
    {
        entries.push_back(std::string(path) + (entry->isFolder ? " folder " : " file ") + entry->name + " " +
                          std::to_string(entry->kilobytes) + (userValue == 9 ? "" : " wrong value"));
    }
    void OnShellFolder(const char*, const COShellItemRecord*, ICOFileSystem*, uintptr_t) override {}
    void OnShellItem(const char*, const COShellItemRecord*, ICOFileSystem*, uintptr_t) override {}
};

TEST(QFSTreeWalksTest, EnumerationEntersOnlyMatchingFolders)
{
    FakeFolderAccess files;
    files.AddFolder(u"R");
    files.AddFile(u"R\\a.txt", std::string(2048, 'a'));
    files.AddFolder(u"R\\sub");
    files.AddFile(u"R\\sub\\hidden.txt", "x");
    // A folder whose name fits "*.txt". The pattern filters folders as well as files, so this one
    // is reported and entered, while sub is skipped and hidden.txt stays unseen although its own
    // name would match.
    files.AddFolder(u"R\\t.txt");
    files.AddFile(u"R\\t.txt\\inner.txt", "");
    files.AddFile(u"R\\b.dat", "");
    struct Case
    {
        const char* name;
        const char16_t* pattern;
        CODepth depth;
        Lines entries;
    };
    const Case cases[] = {
        {"txt, recursive",
         u"*.txt",
         CODepth::Recursive,
         {"R\\a.txt file a.txt 2.000000", "R\\t.txt folder t.txt 0.000000",
          "R\\t.txt\\inner.txt file inner.txt 0.000000"}},
        {"txt, top only",
         u"*.txt",
         CODepth::TopOnly,
         {"R\\a.txt file a.txt 2.000000", "R\\t.txt folder t.txt 0.000000"}},
        {"empty pattern means all",
         u"",
         CODepth::TopOnly,
         {"R\\a.txt file a.txt 2.000000", "R\\sub folder sub 0.000000", "R\\t.txt folder t.txt 0.000000",
          "R\\b.dat file b.dat 0.000000"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingEnumerator enumerator;
        // The fake takes an empty pattern literally and would match nothing with it, so the four
        // entries of the last case show that the walk itself replaces it with a wildcard.
        EnumerateFolder(files, u"R", c.pattern, c.depth, 9, enumerator, nullptr);
        EXPECT_EQ(enumerator.entries, c.entries);
    }
}

// A link to a folder outside the tree and a link back to the tree's root: every walk acts
// on the links themselves, touches nothing outside and ends.
TEST(QFSTreeWalksTest, NeverEntersLinks)
{
    {
        SCOPED_TRACE("delete");
        FakeFolderAccess files;
        AddLinks(files);
        Lines announced;
        DeleteTree(files, u"R", CODepth::Recursive, reinterpret_cast<uintptr_t>(&announced), 7,
                   Announced::Record);
        EXPECT_EQ(announced, (Lines{"R\\a.txt", "R\\out", "R\\loop", "R"}));
        // A link to a folder is removed by a single rmdir, which the fake allows even though the
        // link's target has contents.
        EXPECT_EQ(files.log, (Lines{"rm R\\a.txt", "rmdir R\\out", "rmdir R\\loop", "rmdir R"}));
        ASSERT_NE(files.Find(u"O\\keep.txt"), nullptr);
        // The bound leaves some slack, but a walk that entered R\\loop would list R again at each
        // level and soon exceed it.
        EXPECT_LT(files.listings, 5);
    }
    {
        SCOPED_TRACE("size");
        FakeFolderAccess files;
        AddLinks(files);
        // A null callback only drops the reports. The one-byte a.txt gives 1/1024 KB; the four
        // bytes of O\\keep.txt must not be added.
        EXPECT_DOUBLE_EQ(GetTreeSize(files, u"R", 0, 0, nullptr), 1.0 / 1024);
        EXPECT_EQ(files.listings, 1);
    }
    {
        SCOPED_TRACE("copy");
        FakeFolderAccess files;
        AddLinks(files);
        files.AddFolder(u"D");
        RecordingSink sink(files, false, COExisting::Overwrite);
        CopyOrMoveTree(files, u"R", u"D", CODepth::Recursive, sink);
        // Both links reach Transfer as single entries. The fake's Copy refuses folders, so they
        // fail, and nothing beneath them is reported.
        EXPECT_EQ(sink.reports,
                  (Lines{"R\\a.txt > D\\a.txt", "R\\out > D\\out failed", "R\\loop > D\\loop failed"}));
        EXPECT_EQ(files.listings, 1);
    }
    {
        SCOPED_TRACE("move");
        FakeFolderAccess files;
        AddLinks(files);
        files.AddFolder(u"D");
        RecordingSink sink(files, true, COExisting::Overwrite);
        // Unlike Copy, the fake's Move accepts a folder when it is a link, so here the links do
        // arrive in D.
        CopyOrMoveTree(files, u"R", u"D", CODepth::Recursive, sink);
        EXPECT_EQ(files.Find(u"D\\out")->linkTarget, u"O"); // the link moved, not what it points at
        EXPECT_NE(files.Find(u"O\\keep.txt"), nullptr);
    }
    {
        SCOPED_TRACE("enumerate");
        FakeFolderAccess files;
        AddLinks(files);
        RecordingEnumerator enumerator;
        EnumerateFolder(files, u"R", u"*.*", CODepth::Recursive, 9, enumerator, nullptr);
        // One byte is 0.0009765625 KB, which prints as 0.000977. The links appear as folders of
        // size 0, without their contents.
        EXPECT_EQ(enumerator.entries, (Lines{"R\\a.txt file a.txt 0.000977", "R\\out folder out 0.000000",
                                             "R\\loop folder loop 0.000000"}));
    }
}

TEST(QFSTreeWalksTest, RotatesBackupsOfSuccessiveVersions)
{
    FakeFolderAccess files;
    files.AddFolder(u"F");
    // Each round copies the current content to .bak after shifting the older backups up by one
    // number. The limit of 3 counts the numbered files, so four backups remain: after v5 they hold
    // v5 to v2, and v1 has dropped off the end.
    for (int version = 1; version <= 5; ++version) {
        files.Write(u"F\\x.dat", "v" + std::to_string(version));
        EXPECT_TRUE(RotateBackups(files, u"F\\x.dat", u".bak", 3));
    }
    const std::pair<const char16_t*, const char*> expected[] = {{u"F\\x.dat.bak", "v5"},
                                                                {u"F\\x.dat.bak1", "v4"},
                                                                {u"F\\x.dat.bak2", "v3"},
                                                                {u"F\\x.dat.bak3", "v2"}};
    for (const auto& [path, content] : expected) {
        SCOPED_TRACE(FakeFolderAccess::Narrow(path));
        ASSERT_NE(files.Find(path), nullptr);
        EXPECT_EQ(files.Find(path)->content, content);
    }
    EXPECT_EQ(files.Find(u"F\\x.dat.bak4"), nullptr);

    // Clears the earlier rounds from the log, so that it shows only the next call. With a limit of
    // 0, that is one copy over .bak and no shifting.
    files.log.clear();
    EXPECT_TRUE(RotateBackups(files, u"F\\x.dat", u".bak", 0));
    EXPECT_EQ(files.log, (Lines{"copy F\\x.dat F\\x.dat.bak"}));
    // Without a source file there is nothing to back up, and the result is false.
    EXPECT_FALSE(RotateBackups(files, u"F\\missing.dat", u".bak", 2));
    EXPECT_FALSE(RotateBackups(files, u"", u".bak", 2));
}

} // namespace
