/*
 * Runs the file system object against real files in a temporary folder: tree copies, moves,
 * deletes and sizes, folder listings, backups, times, links, drives and the home folder. The
 * fixture supplies the folder and turns full paths into short ones, so expected results can be
 * written as plain text. Callbacks add a line per report to a Recorder or a RecordingEnumerator;
 * the lines are compared sorted, since the system lists entries in its own order, and where a
 * folder must follow its contents that is checked separately. Where a system may lack a feature,
 * such as symbolic links, the test prints a note and goes on.
 */
#include "platform_win32/win32/files/CQXVFileSystem.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDStringArray.h"
#include "CO/CODateTime.h"
#include "CO/COFileInfo.h"
#include "CO/COFolderEntry.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileEnumerator.h"
#include "common/object/RefPtr.h"
#include "platform_win32/files/QFSPath.h"
#include "platform_win32/win32/QXVHomeFolder.h"
#include "platform_win32/win32/files/TempFolder.h"

namespace {

using Lines = std::vector<std::string>;

// Path and Relative are public because Recorder's callbacks and RecordingEnumerator call them from
// outside the fixture.
class CQXVFileSystemTest : public ::testing::Test
{
public:
    std::string Path(const std::string& relative = "") const { return temp.Path(relative); }
    // The path under the fixture folder, as the callbacks report it.
    std::string Relative(const std::string& path) const { return path.substr(Path().size() + 1); }

protected:
    // R holds a.txt (1 KB), s1 (b.txt 2 KB, s2 (c.txt 0.5 KB)) and z.txt (3 KB).
    void AddThreeLevels()
    {
        // Each folder is made before the files that go into it. The sizes differ so that a file
        // missed or counted twice changes the totals: 1 + 2 + 0.5 + 3 = 6.5 KB.
        temp.MakeFolder("R");
        temp.Write("R\\a.txt", std::string(1024, 'a'));
        temp.MakeFolder("R\\s1");
        temp.Write("R\\s1\\b.txt", std::string(2048, 'b'));
        temp.MakeFolder("R\\s1\\s2");
        temp.Write("R\\s1\\s2\\c.txt", std::string(512, 'c'));
        temp.Write("R\\z.txt", std::string(3072, 'z'));
    }

    // Declared before files and therefore destroyed after it.
    TempFolder temp;
    CQXVFileSystem files;
};

// The system lists entries in its own order; a walk's records are compared sorted, and
// the order that matters (a folder after what it holds) is checked on its own.
Lines Sorted(Lines lines)
{
    // Works on a copy, so the recorder keeps the order of arrival, which the delete and size tests
    // look at afterwards.
    std::sort(lines.begin(), lines.end());
    return lines;
}

// Whether every path in lines comes before the lines that are folders holding it.
bool FoldersComeAfterTheirEntries(const Lines& lines)
{
    // Fails when a later line starts with an earlier line and a backslash: "R\\s1" followed by
    // "R\\s1\\b.txt" is wrong. The backslash keeps "R\\s1" from counting as the folder of a name
    // such as "R\\s10", and rfind with position 0 tests the start of the text alone.
    for (size_t folder = 0; folder < lines.size(); ++folder)
        for (size_t entry = folder + 1; entry < lines.size(); ++entry)
            if (lines[entry].rfind(lines[folder] + "\\", 0) == 0)
                return false;
    return true;
}

// The callbacks capture nothing, so a test passes the recorder's address as the first user value
// and the callback casts it back. The recorder lives on the stack of the test and is filled before
// the tree call returns.
struct Recorder
{
    const CQXVFileSystemTest* test;
    Lines lines;
};

// Runs each case on a new tree and compares the reports, one per file and none per folder, with
// what is then on disk.
TEST_F(CQXVFileSystemTest, CopiesAndMovesTrees)
{
    struct Case
    {
        const char* name;
        bool move;
        CODepth depth;
        Lines reports;
        bool sourceFilesStay;
    };
    const Case cases[] = {
        {"copy, recursive",
         false,
         CODepth::Recursive,
         {"R\\a.txt > D\\a.txt ok", "R\\s1\\b.txt > D\\s1\\b.txt ok",
          "R\\s1\\s2\\c.txt > D\\s1\\s2\\c.txt ok", "R\\z.txt > D\\z.txt ok"},
         true},
        {"copy, top only",
         false,
         CODepth::TopOnly,
         {"R\\a.txt > D\\a.txt ok", "R\\z.txt > D\\z.txt ok"},
         true},
        {"move, recursive",
         true,
         CODepth::Recursive,
         {"R\\a.txt > D\\a.txt ok", "R\\s1\\b.txt > D\\s1\\b.txt ok",
          "R\\s1\\s2\\c.txt > D\\s1\\s2\\c.txt ok", "R\\z.txt > D\\z.txt ok"},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears what the case before left: a copy leaves both trees, a move leaves the source
        // folders. In the first case neither folder exists, and the delete must put up with that.
        files.DeleteTree(Path("R").c_str(), CODepth::Recursive, 0, 0, nullptr);
        files.DeleteTree(Path("D").c_str(), CODepth::Recursive, 0, 0, nullptr);
        ASSERT_FALSE(temp.IsThere("D"));
        AddThreeLevels();
        // The destination root has to exist, because the tree calls do not make it; the folders
        // below it they do make.
        temp.MakeFolder("D");
        Recorder recorder{this, {}};
        auto record = [](const char* source, const char* destination, bool success, uintptr_t user1,
                         uintptr_t user2) {
            auto* r = reinterpret_cast<Recorder*>(user1);
            // The second user value shows up in the line only when it is not 42, so comparing the
            // lines checks it too.
            r->lines.push_back(r->test->Relative(source) + " > " + r->test->Relative(destination) +
                               (success ? " ok" : " failed") + (user2 == 42 ? "" : " wrong value"));
        };
        if (c.move)
            files.MoveTree(Path("R").c_str(), Path("D").c_str(), c.depth,
                           reinterpret_cast<uintptr_t>(&recorder), 42, record);
        else
            files.CopyTree(Path("R").c_str(), Path("D").c_str(), c.depth, COExisting::Fail,
                           reinterpret_cast<uintptr_t>(&recorder), 42, record);
        EXPECT_EQ(Sorted(recorder.lines), Sorted(c.reports));
        EXPECT_EQ(temp.Read("D\\a.txt"), std::string(1024, 'a'));
        EXPECT_EQ(temp.IsThere("R\\a.txt"), c.sourceFilesStay);
        EXPECT_TRUE(temp.IsThere("R\\s1\\s2")); // folders left behind by a move stay
        // The subfolder appears in the destination only when the walk goes down; a top-only copy
        // does not even make it empty.
        EXPECT_EQ(temp.IsThere("D\\s1"), c.depth == CODepth::Recursive);
    }
}

// One file that cannot be copied does not end the walk: a.txt is there already and is reported as
// failed, while z.txt is still copied. The old content of a.txt must survive.
TEST_F(CQXVFileSystemTest, CopyTreeFailsPerFileAndMakesNoDestinationRoot)
{
    AddThreeLevels();
    temp.MakeFolder("D");
    temp.Write("D\\a.txt", "old");
    Recorder recorder{this, {}};
    auto record = [](const char* source, const char*, bool success, uintptr_t user1, uintptr_t) {
        auto* r = reinterpret_cast<Recorder*>(user1);
        r->lines.push_back(r->test->Relative(source) + (success ? " ok" : " failed"));
    };
    files.CopyTree(Path("R").c_str(), Path("D").c_str(), CODepth::TopOnly, COExisting::Fail,
                   reinterpret_cast<uintptr_t>(&recorder), 0, record);
    EXPECT_EQ(Sorted(recorder.lines), (Lines{"R\\a.txt failed", "R\\z.txt ok"}));
    EXPECT_EQ(temp.Read("D\\a.txt"), "old");

    // E does not exist, so nothing is copied, and neither Recursive nor Overwrite makes the call
    // create it.
    files.CopyTree(Path("R").c_str(), Path("E").c_str(), CODepth::Recursive, COExisting::Overwrite, 0, 0,
                   nullptr);
    EXPECT_FALSE(temp.IsThere("E"));
    // A null source or destination must simply return; there is nothing to check but that the call
    // comes back.
    files.CopyTree(nullptr, Path("D").c_str(), CODepth::Recursive, COExisting::Overwrite, 0, 0, nullptr);
    files.CopyTree(Path("R").c_str(), nullptr, CODepth::Recursive, COExisting::Overwrite, 0, 0, nullptr);
}

TEST_F(CQXVFileSystemTest, DeletesTreesDepthFirst)
{
    struct Case
    {
        const char* name;
        CODepth depth;
        Lines announced;
        bool rootGone;
    };
    // The announced lines stand in sorted order because they are compared with the sorted record
    // as they are; a new case must keep to that.
    const Case cases[] = {
        {"recursive",
         CODepth::Recursive,
         {"R", "R\\a.txt", "R\\s1", "R\\s1\\b.txt", "R\\s1\\s2", "R\\s1\\s2\\c.txt", "R\\z.txt"},
         true},
        {"top only", CODepth::TopOnly, {"R", "R\\a.txt", "R\\z.txt"}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AddThreeLevels();
        Recorder recorder{this, {}};
        files.DeleteTree(Path("R").c_str(), c.depth, reinterpret_cast<uintptr_t>(&recorder), 0,
                         [](const char* path, uintptr_t user1, uintptr_t) {
                             auto* r = reinterpret_cast<Recorder*>(user1);
                             r->lines.push_back(r->test->Relative(path));
                         });
        EXPECT_EQ(Sorted(recorder.lines), c.announced);
        // The root is announced last, and in the top-only case too, although it then stays because
        // s1 is still in it.
        EXPECT_EQ(recorder.lines.back(), "R");
        EXPECT_TRUE(FoldersComeAfterTheirEntries(recorder.lines));
        EXPECT_EQ(!temp.IsThere("R"), c.rootGone);
        EXPECT_FALSE(temp.IsThere("R\\a.txt"));
        // Removes what a top-only delete leaves, so that the next case starts from a complete new
        // tree.
        files.DeleteTree(Path("R").c_str(), CODepth::Recursive, 0, 0, nullptr);
    }
}

// A folder's figure includes everything below it and comes after its contents: s2 has 0.5, s1 has
// 2 + 0.5 = 2.5 and R has 1 + 2.5 + 3 = 6.5, which is also the returned total.
TEST_F(CQXVFileSystemTest, SizesTreesInKilobytes)
{
    AddThreeLevels();
    Recorder recorder{this, {}};
    double total = files.GetTreeSize(Path("R").c_str(), reinterpret_cast<uintptr_t>(&recorder), 0,
                                     [](const char* path, uintptr_t user1, uintptr_t, double kilobytes) {
                                         auto* r = reinterpret_cast<Recorder*>(user1);
                                         char figure[32];
                                         std::snprintf(figure, sizeof figure, " %.1f", kilobytes);
                                         r->lines.push_back(r->test->Relative(path) + figure);
                                     });
    EXPECT_DOUBLE_EQ(total, 6.5);
    EXPECT_EQ(Sorted(recorder.lines), (Lines{"R 6.5", "R\\a.txt 1.0", "R\\s1 2.5", "R\\s1\\b.txt 2.0",
                                             "R\\s1\\s2 0.5", "R\\s1\\s2\\c.txt 0.5", "R\\z.txt 3.0"}));
    EXPECT_EQ(recorder.lines.back(), "R 6.5");
    // A missing folder has size 0, and the callback may be null.
    EXPECT_DOUBLE_EQ(files.GetTreeSize(Path("missing").c_str(), 0, 0, nullptr), 0);
}

// Keeps one line per entry and the file system it was called with. The shell callbacks are empty
// because the folder listings tested here report through OnEntry.
class RecordingEnumerator final : public ICOFileEnumerator
{
public:
    explicit RecordingEnumerator(const CQXVFileSystemTest* test) : m_test(test) {}
    Lines entries;
    ICOFileSystem* fileSystem = nullptr;

    void OnEntry(const char* path, const COFolderEntry* entry, ICOFileSystem* files,
                 uintptr_t userValue) override
    {
        fileSystem = files;
        // An old time or a user value other than 5 adds words that no expected line contains, so
        // one comparison of texts covers these fields as well.
        entries.push_back(m_test->Relative(path) + (entry->isFolder ? " folder " : " file ") + entry->name +
                          (entry->lastWrite > 1.5e9 ? "" : " old time") +
                          (userValue == 5 ? "" : " wrong value"));
    }
    void OnShellFolder(const char*, const COShellItemRecord*, ICOFileSystem*, uintptr_t) override {}
    void OnShellItem(const char*, const COShellItemRecord*, ICOFileSystem*, uintptr_t) override {}

private:
    const CQXVFileSystemTest* m_test;
};

// The pattern decides about folders too: "sub" does not match *.txt, so hidden.txt is never
// reached, while the folder named t.txt matches, is reported and is entered.
TEST_F(CQXVFileSystemTest, EnumeratesOnlyIntoMatchingFolders)
{
    temp.MakeFolder("R");
    temp.Write("R\\a.txt", "a");
    temp.MakeFolder("R\\sub");
    temp.Write("R\\sub\\hidden.txt", "h");
    temp.MakeFolder("R\\t.txt");
    temp.Write("R\\t.txt\\inner.txt", "i");
    temp.Write("R\\b.dat", "b");
    RecordingEnumerator enumerator(this);
    files.EnumerateFolder(Path("R").c_str(), "*.txt", CODepth::Recursive, 5, &enumerator);
    EXPECT_EQ(Sorted(enumerator.entries),
              (Lines{"R\\a.txt file a.txt", "R\\t.txt folder t.txt", "R\\t.txt\\inner.txt file inner.txt"}));
    EXPECT_EQ(enumerator.fileSystem, &files);

    RecordingEnumerator all(this);
    // An empty pattern matches everything. The four entries are a.txt, b.dat and the folders sub
    // and t.txt; their contents stay out because of TopOnly.
    files.EnumerateFolder(Path("R").c_str(), "", CODepth::TopOnly, 5, &all);
    EXPECT_EQ(all.entries.size(), 4u);
    // A null enumerator must be harmless, and an empty path lists nothing instead of falling back
    // to some current folder.
    files.EnumerateFolder(Path("R").c_str(), "*.*", CODepth::Recursive, 5, nullptr);
    RecordingEnumerator none(this);
    files.EnumerateFolder("", "*.*", CODepth::Recursive, 5, &none);
    EXPECT_TRUE(none.entries.empty());
}

// The newest backup has the bare suffix and older ones move up by one number. With a limit of 3
// the fourth call moves v1 to .bak3, v2 to .bak2 and v3 to .bak1 and puts v4 in .bak, so four
// backups exist but no .bak4.
TEST_F(CQXVFileSystemTest, RotatesBackups)
{
    for (int version = 1; version <= 4; ++version) {
        temp.Write("x.dat", "v" + std::to_string(version));
        EXPECT_TRUE(files.RotateBackups(Path("x.dat").c_str(), ".bak", 3));
    }
    EXPECT_EQ(temp.Read("x.dat.bak"), "v4");
    EXPECT_EQ(temp.Read("x.dat.bak1"), "v3");
    EXPECT_EQ(temp.Read("x.dat.bak2"), "v2");
    EXPECT_EQ(temp.Read("x.dat.bak3"), "v1");
    EXPECT_FALSE(temp.IsThere("x.dat.bak4"));

    // With a limit of 0 the one backup is replaced and its old content is dropped, so no numbered
    // file appears.
    temp.Write("y.dat", "y1");
    temp.Write("y.dat.old", "older");
    EXPECT_TRUE(files.RotateBackups(Path("y.dat").c_str(), ".old", 0));
    EXPECT_EQ(temp.Read("y.dat.old"), "y1");
    EXPECT_FALSE(temp.IsThere("y.dat.old1"));
    EXPECT_FALSE(files.RotateBackups(Path("none.dat").c_str(), ".bak", 2));
}

// Leaves out the record's two remaining fields, so a time that carries a finer part than seconds
// still compares equal.
bool SameToTheSecond(const CODateTime& a, const CODateTime& b)
{
    return a.year == b.year && a.month == b.month && a.day == b.day && a.hour == b.hour &&
           a.minute == b.minute && a.second == b.second;
}

// Times go in and out in the order write, creation, access. The records are in UTC: 2021-03-04
// 05:06:07 is 1614834367 seconds after the start of 1970, and 2022-12-31 23:59:58 is 1672531198,
// two seconds before the new year.
TEST_F(CQXVFileSystemTest, FileTimesRoundTripAndBadRecordsLeaveTheirTime)
{
    temp.Write("t.txt", "t");
    std::string path = Path("t.txt");
    const CODateTime write{2021, 3, 4, 5, 6, 7, 0, 0};
    const CODateTime create{2020, 1, 2, 3, 4, 5, 0, 0};
    const CODateTime access{2022, 12, 31, 23, 59, 58, 0, 0};
    ASSERT_TRUE(files.SetFileTimes(path.c_str(), &write, &create, &access));
    CODateTime readWrite{}, readCreate{}, readAccess{};
    ASSERT_TRUE(files.GetFileTimes(path.c_str(), &readWrite, &readCreate, &readAccess));
    EXPECT_TRUE(SameToTheSecond(readWrite, write));
    EXPECT_TRUE(SameToTheSecond(readAccess, access));
    // File systems without a settable creation time (Wine's on Linux) keep their own.
    if (!SameToTheSecond(readCreate, create))
        std::printf("note: this system does not set creation times\n");
    EXPECT_EQ(files.GetWriteTime(path.c_str()), 1614834367);
    EXPECT_EQ(files.GetAccessTime(path.c_str()), 1672531198);

    const CODateTime month13{2023, 13, 1, 0, 0, 0, 0, 0};
    const CODateTime valid{2019, 6, 7, 8, 9, 10, 0, 0};
    // Month 13 has no file time. The call still succeeds and sets the access time, so one bad
    // record does not hold back the others.
    ASSERT_TRUE(files.SetFileTimes(path.c_str(), &month13, nullptr, &valid));
    ASSERT_TRUE(files.GetFileTimes(path.c_str(), &readWrite, nullptr, &readAccess));
    EXPECT_TRUE(SameToTheSecond(readWrite, write)); // did not convert: unchanged
    EXPECT_TRUE(SameToTheSecond(readAccess, valid));
    // Three null records are a success that changes nothing, as the unchanged write time shows.
    ASSERT_TRUE(files.SetFileTimes(path.c_str(), nullptr, nullptr, nullptr));
    EXPECT_EQ(files.GetWriteTime(path.c_str()), 1614834367);

    // The stream's own times follow its SetTimes.
    auto file = RefPtr<ICOFile>::Adopt(files.OpenFile(path.c_str(), nullptr, COFileLife::Kept));
    file->SetTimes(&valid, nullptr, nullptr);
    CODateTime streamWrite{};
    file->GetTimes(&streamWrite, nullptr, nullptr);
    EXPECT_TRUE(SameToTheSecond(streamWrite, valid));
    // The same count for the stream: 2019-06-07 08:09:10 UTC.
    EXPECT_EQ(file->GetWriteSeconds(), 1559894950);
}

TEST_F(CQXVFileSystemTest, MissingAndEmptyPathsAnswerNothing)
{
    // The wildcard path is the subtle one: it matches dir\\a.txt, so a lookup that searched by
    // pattern would find that file and answer for it. These calls must take the path as a literal
    // name.
    const std::string paths[] = {Path("missing.txt"), "", Path("dir\\*.txt")};
    temp.MakeFolder("dir");
    temp.Write("dir\\a.txt", "a");
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        COFileInfo info;
        // Fills the record with a known byte, so that the size checked below shows whether a
        // failed call wrote to it.
        std::memset(&info, 0xAB, sizeof info);
        EXPECT_FALSE(files.GetFileInfo(path.c_str(), &info));
        EXPECT_EQ(info.size, int64_t(0xABABABABABABABABull)); // untouched
        EXPECT_EQ(files.GetCreationTime(path.c_str()), 0);
        EXPECT_EQ(files.GetWriteTime(path.c_str()), 0);
        EXPECT_EQ(files.GetAccessTime(path.c_str()), 0);
        CODateTime sentinel{7, 7, 7, 7, 7, 7, 7, 7};
        CODateTime record = sentinel;
        EXPECT_FALSE(files.GetFileTimes(path.c_str(), &record, nullptr, nullptr));
        EXPECT_EQ(record.year, 7);
        EXPECT_FALSE(files.SetFileTimes(path.c_str(), &sentinel, nullptr, nullptr));
        EXPECT_FALSE(files.DeleteFile(path.c_str()));
    }
    EXPECT_FALSE(files.Exists(Path("missing.txt").c_str()));
    EXPECT_FALSE(files.Exists(""));
    EXPECT_FALSE(files.Exists(nullptr));
    EXPECT_TRUE(files.Exists(Path("dir").c_str()));
    // The file exists, so the false here comes from the null record.
    EXPECT_FALSE(files.GetFileInfo(Path("dir\\a.txt").c_str(), nullptr));
}

TEST_F(CQXVFileSystemTest, ReportsFileInfo)
{
    temp.Write("info.bin", std::string(3000, 'i'));
    COFileInfo info;
    ASSERT_TRUE(files.GetFileInfo(Path("info.bin").c_str(), &info));
    EXPECT_EQ(info.folder, 0u);
    EXPECT_EQ(info.size, 3000);
    EXPECT_STREQ(info.name, "info.bin");
    // 1500000000 seconds after the start of 1970 falls in July 2017, so a file written just now
    // lies well past it.
    EXPECT_GT(info.lastWrite, 1500000000);
    EXPECT_EQ(info.lastWrite, files.GetWriteTime(Path("info.bin").c_str()));
    ASSERT_TRUE(files.GetFileInfo(Path().c_str(), &info));
    // The folder field holds the attribute bit itself, not 1, so callers should test it against
    // zero.
    EXPECT_EQ(info.folder, static_cast<uint32_t>(FILE_ATTRIBUTE_DIRECTORY));
}

// CreateLink takes the new name first and the existing file second. Each operation is also tried
// in a form that must fail, such as a rename of a name that is gone or a copy onto an existing
// file with Fail.
TEST_F(CQXVFileSystemTest, LinksRenamesAndCopies)
{
    temp.Write("target.txt", "target");
    EXPECT_TRUE(files.CreateLink(Path("hard.txt").c_str(), Path("target.txt").c_str(), COLinkKind::Hard));
    EXPECT_EQ(temp.Read("hard.txt"), "target");
    // Windows may refuse symbolic links to an account without the right to make them, so both
    // answers are accepted, but a link reported as made must lead to the content.
    if (files.CreateLink(Path("soft.txt").c_str(), Path("target.txt").c_str(), COLinkKind::Symbolic))
        EXPECT_EQ(temp.Read("soft.txt"), "target");
    else
        std::printf("note: this system makes no symbolic links; CreateLink answered false\n");
    EXPECT_FALSE(files.CreateLink(Path("x.txt").c_str(), "", COLinkKind::Hard));

    EXPECT_TRUE(files.Rename(Path("hard.txt").c_str(), Path("renamed.txt").c_str()));
    EXPECT_FALSE(temp.IsThere("hard.txt"));
    EXPECT_EQ(temp.Read("renamed.txt"), "target");
    EXPECT_FALSE(files.Rename(Path("hard.txt").c_str(), Path("again.txt").c_str()));

    temp.Write("other.txt", "other");
    EXPECT_FALSE(files.CopyFile(Path("target.txt").c_str(), Path("other.txt").c_str(), COExisting::Fail));
    EXPECT_EQ(temp.Read("other.txt"), "other");
    EXPECT_TRUE(files.CopyFile(Path("target.txt").c_str(), Path("other.txt").c_str(), COExisting::Overwrite));
    EXPECT_EQ(temp.Read("other.txt"), "target");
    EXPECT_TRUE(files.MoveFile(Path("other.txt").c_str(), Path("moved.txt").c_str()));
    EXPECT_EQ(temp.Read("moved.txt"), "target");
    EXPECT_TRUE(files.DeleteFile(Path("moved.txt").c_str()));
    EXPECT_FALSE(files.DeleteFile(Path("moved.txt").c_str()));
    EXPECT_TRUE(files.CreateFolder(Path("made").c_str()));
    EXPECT_FALSE(files.CreateFolder(Path("made").c_str()));
    // Missing parent folders are not made along the way.
    EXPECT_FALSE(files.CreateFolder(Path("no\\such\\parent").c_str()));
}

// A tree holding a link to a folder outside it and a link to its own root: a delete
// removes the tree, leaves the outside alone and ends.
TEST_F(CQXVFileSystemTest, TreeWalksLeaveLinkedFoldersAlone)
{
    temp.MakeFolder("outside");
    temp.Write("outside\\keep.txt", "keep");
    temp.MakeFolder("tree");
    temp.Write("tree\\a.txt", "a");
    bool linked =
        files.CreateLink(Path("tree\\out").c_str(), Path("outside").c_str(), COLinkKind::Symbolic) &&
        files.CreateLink(Path("tree\\loop").c_str(), Path("tree").c_str(), COLinkKind::Symbolic);
    if (!linked)
        std::printf("note: this system makes no symbolic links to folders, so the walks meet none here "
                    "(the link cases run against the in-memory folders)\n");
    // Only the one byte of a.txt counts, 1/1024 KB. Following "out" would add the four bytes of
    // keep.txt, and following "loop" would lead back into the tree again and again.
    EXPECT_DOUBLE_EQ(files.GetTreeSize(Path("tree").c_str(), 0, 0, nullptr), 1.0 / 1024);
    files.DeleteTree(Path("tree").c_str(), CODepth::Recursive, 0, 0, nullptr);
    EXPECT_EQ(temp.Read("outside\\keep.txt"), "keep");
    EXPECT_FALSE(temp.IsThere("tree\\a.txt"));
}

// A path the system cannot take fails whole; nothing is made under a shorter name.
TEST_F(CQXVFileSystemTest, OverlongPathsFail)
{
    // 40000 characters exceed the 32767 that Windows allows even for its longest paths.
    std::string overlong = Path(std::string(40000, 'n'));
    EXPECT_FALSE(files.CreateFolder(overlong.c_str()));
    // OpenFile answers an object even when the file could not be opened, so callers must ask
    // IsOpen.
    auto file = RefPtr<ICOFile>::Adopt(files.OpenFile((overlong + ".txt").c_str(), "wb", COFileLife::Kept));
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->IsOpen());
    EXPECT_FALSE(files.Exists(overlong.c_str()));
    EXPECT_FALSE(files.CopyFile(Path().c_str(), overlong.c_str(), COExisting::Overwrite));
    COFileInfo info;
    EXPECT_FALSE(files.GetFileInfo(overlong.c_str(), &info));
    RecordingEnumerator enumerator(this);
    // Lists the whole fixture folder, because a path cut short would have left an entry under a
    // name the test cannot predict.
    files.EnumerateFolder(Path().c_str(), "*.*", CODepth::Recursive, 5, &enumerator);
    EXPECT_TRUE(enumerator.entries.empty()); // nothing was made in the folder
}

TEST_F(CQXVFileSystemTest, DrivesAndSpace)
{
    IBDStringArray* drives = files.GetDrives();
    ASSERT_NE(drives, nullptr);
    EXPECT_EQ(files.GetDrives(), drives); // listed once
    EXPECT_GE(drives->Find("C:\\", BDFindMode::Equal), 0);
    uint64_t free = 0;
    EXPECT_GT(files.GetDiskSpace("C:\\", &free), 0u);
    EXPECT_GT(free, 0u);
    // Starts at 9 so that the 0 below proves that a failed call clears the output.
    uint64_t none = 9;
    EXPECT_EQ(files.GetDiskSpace(Path("missing\\x").c_str(), &none), 0u);
    EXPECT_EQ(none, 0u);
    const char* roomiest = files.GetRoomiestDrive();
    ASSERT_NE(roomiest, nullptr);
    // Find answers an index, so 0 or more means that the roomiest drive is one of those listed.
    EXPECT_GE(drives->Find(roomiest, BDFindMode::Equal), 0);
}

TEST_F(CQXVFileSystemTest, HomeFolderAndItsParent)
{
    wchar_t program[MAX_PATH] = {};
    ::GetModuleFileNameW(nullptr, program, MAX_PATH);
    std::string folder = ToUtf8(reinterpret_cast<const char16_t*>(program));
    // Keeps the text up to and including the last backslash: "C:\\a\\bin\\t.exe" becomes
    // "C:\\a\\bin\\".
    folder.resize(folder.find_last_of('\\') + 1);
    EXPECT_EQ(files.GetHomeFolder(), folder);
    // The search starts at size - 2 to step over the closing backslash; from "C:\\a\\bin\\" it
    // finds the one before "bin" and leaves "C:\\a\\".
    std::string parent = folder.substr(0, folder.find_last_of('\\', folder.size() - 2) + 1);
    EXPECT_EQ(files.GetHomeParent(), parent);
    EXPECT_FALSE(files.SetHomeFolder("C:\\app\\")); // computed already: no change
    EXPECT_EQ(files.GetHomeFolder(), folder);
}

} // namespace
