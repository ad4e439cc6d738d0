/*
 * Exercises the file and folder objects that CQXVFileSystem hands out, using real files on disk.
 * Each test works inside its own TempFolder and checks results twice where it can: through the
 * object, and through the folder helper, which looks at the disk separately. The object is
 * distinct from its open handle, so it can be closed, reopened with a remembered mode or moved to
 * another path while references to it stay valid. Its COFileLife decides whether the disk file
 * outlives the object.
 */
#include "platform_win32/win32/files/CQXVFile.h"

#include <windows.h>

#include <cstring>
#include <set>
#include <string>

#include <gtest/gtest.h>

#include "CO/ICOFolder.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/RefPtr.h"
#include "platform_win32/win32/files/CQXVFileSystem.h"
#include "platform_win32/win32/files/TempFolder.h"

namespace {

class CQXVFileTest : public ::testing::Test
{
protected:
    // Adopt takes over the reference OpenFile returns, so releasing the RefPtr ends the object. A
    // failed open still gives an object, so callers check IsOpen rather than the pointer.
    RefPtr<ICOFile> Open(const std::string& relative, const char* mode, COFileLife life = COFileLife::Kept)
    {
        return RefPtr<ICOFile>::Adopt(files.OpenFile(temp.Path(relative).c_str(), mode, life));
    }

    // Members are destroyed in reverse order, so the file system goes before the folder. Files
    // held by a test body are locals and are released before both.
    TempFolder temp;
    CQXVFileSystem files;
};

TEST_F(CQXVFileTest, WritesThenReadsBack)
{
    const char bytes[10] = {'0', '1', '2', '3', '4', '5', '6', '7', '8', '\0'};
    RefPtr<ICOFile> file = Open("ten.bin", "wb");
    ASSERT_TRUE(file->IsOpen());
    // With an item size of 1 the returned item count equals the byte count; the tenth byte is the
    // zero, which must be stored like any other.
    EXPECT_EQ(file->Write(bytes, 1, 10), 10u);
    file->Close(nullptr, COCloseAction::Keep);
    EXPECT_FALSE(file->IsOpen());
    EXPECT_EQ(file->Write(bytes, 1, 10), 0u); // closed: nothing moves

    ASSERT_TRUE(file->Open("rb"));
    EXPECT_EQ(file->GetSize(), 10);
    char read[12];
    // The buffer is two bytes longer than the file, so the read below asks for 12 and gets 10. The
    // filler differs from the written bytes, so the comparison passes only if the read really
    // filled them.
    std::memset(read, 0x5A, sizeof read);
    EXPECT_EQ(file->Read(read, 1, 12), 10u);
    EXPECT_EQ(std::memcmp(read, bytes, 10), 0);
    EXPECT_EQ(file->Tell(), 10);
    file->SeekRelative(0);
    EXPECT_EQ(file->Tell(), 10);
    file->Seek(4);
    // Moves back from the current position: 4 - 2 = 2.
    file->SeekRelative(-2);
    EXPECT_EQ(file->Tell(), 2);
    file->SeekEnd();
    EXPECT_EQ(file->Tell(), 10);
    EXPECT_STREQ(file->GetFileName(), "ten.bin");
    EXPECT_STREQ(file->GetExtension(), "bin");
    EXPECT_EQ(file->GetPath(), temp.Path("ten.bin"));
    EXPECT_EQ(file->CreateIterator(), nullptr);
    EXPECT_FALSE(file->IsFolder());
}

TEST_F(CQXVFileTest, CloseKeepsTheModeForTheNextOpenAndCanDelete)
{
    temp.Write("log.txt", "one");
    RefPtr<ICOFile> file = Open("log.txt", "rb");
    ASSERT_TRUE(file->IsOpen());
    // A mode passed to Close replaces the kept one, here "rb"; null leaves it alone.
    file->Close("ab", COCloseAction::Keep);
    ASSERT_TRUE(file->Open(nullptr)); // the mode Close gave
    EXPECT_EQ(file->Write("two", 1, 3), 3u);
    file->Close(nullptr, COCloseAction::Keep);
    EXPECT_EQ(temp.Read("log.txt"), "onetwo");

    ASSERT_TRUE(file->Open("rb")); // once; the kept mode stays "ab"
    file->Close(nullptr, COCloseAction::Keep);
    // An empty mode falls back to the kept one just as null does. Had "rb" stuck from the open
    // above, the write would fail.
    ASSERT_TRUE(file->Open(""));
    EXPECT_EQ(file->Write("!", 1, 1), 1u);
    file->Close(nullptr, COCloseAction::Delete);
    EXPECT_FALSE(temp.IsThere("log.txt"));
    EXPECT_FALSE(file->Open("rb"));
}

TEST_F(CQXVFileTest, TemporaryFileGoesWithItsObject)
{
    {
        RefPtr<ICOFile> file = Open("scratch.tmp", "wb", COFileLife::Temporary);
        ASSERT_TRUE(file->IsOpen());
        EXPECT_EQ(file->Write("x", 1, 1), 1u);
        // Keep governs this close alone: a temporary file stays on disk until its object's last
        // reference goes.
        file->Close(nullptr, COCloseAction::Keep);
        EXPECT_TRUE(temp.IsThere("scratch.tmp"));
    }
    EXPECT_FALSE(temp.IsThere("scratch.tmp"));
    {
        RefPtr<ICOFile> file = Open("kept.txt", "wb"); // still open when released
        EXPECT_EQ(file->Write("y", 1, 1), 1u);
    }
    EXPECT_EQ(temp.Read("kept.txt"), "y");
}

TEST_F(CQXVFileTest, ChildOfAFileIsItsSiblingWithTheOppositeLife)
{
    temp.Write("a.txt", "a");
    RefPtr<ICOFile> file = Open("a.txt", "ab");
    // A file cannot hold children, so the name is appended after a dot ("a.txt" gives "a.txt.bak")
    // and the requested Folder kind is ignored.
    auto child = RefPtr<ICOByteStream>::Adopt(file->CreateChild("bak", COChildKind::Folder));
    ASSERT_TRUE(child);
    EXPECT_EQ(child->GetPath(), temp.Path("a.txt.bak"));
    EXPECT_STREQ(child->GetExtension(), "bak");
    EXPECT_TRUE(child->IsOpen()); // with the file's mode, "ab", which creates it
    EXPECT_FALSE(child->IsFolder());
    EXPECT_TRUE(static_cast<CQXVFile*>(child.Get())->IsTemporary());
    // Drops the last reference, so the deletion has happened before the disk is checked.
    child.Reset();
    EXPECT_FALSE(temp.IsThere("a.txt.bak")); // temporary because a.txt is not

    RefPtr<ICOFile> scratch = Open("s.tmp", "wb", COFileLife::Temporary);
    auto kept = RefPtr<ICOByteStream>::Adopt(scratch->CreateChild("keep", COChildKind::File));
    EXPECT_FALSE(static_cast<CQXVFile*>(kept.Get())->IsTemporary());
    EXPECT_EQ(file->CreateChild("", COChildKind::File), nullptr);
}

TEST_F(CQXVFileTest, ChildrenOfAFolder)
{
    auto folder = RefPtr<ICOFolder>::Adopt(files.OpenFolder(temp.Path("dir").c_str(), "wb"));
    EXPECT_TRUE(folder->IsOpen()); // this object created it
    EXPECT_TRUE(folder->IsFolder());
    EXPECT_EQ(folder->GetSize(), 0);
    EXPECT_STREQ(folder->GetExtension(), "");
    EXPECT_STREQ(folder->GetFileName(), "dir");
    EXPECT_EQ(folder->Read(nullptr, 1, 1), 0u);

    auto file = RefPtr<ICOByteStream>::Adopt(folder->CreateChild("x", COChildKind::File));
    ASSERT_TRUE(file);
    // A folder's child is joined with a backslash, unlike the dot used for a file's sibling.
    EXPECT_EQ(file->GetPath(), temp.Path("dir\\x"));
    EXPECT_TRUE(file->IsOpen()); // the folder's mode, "wb"
    auto sub = RefPtr<ICOByteStream>::Adopt(folder->CreateChild("y", COChildKind::Folder));
    ASSERT_TRUE(sub);
    EXPECT_TRUE(sub->IsOpen());
    EXPECT_TRUE(sub->IsFolder());
    DWORD attributes = ::GetFileAttributesW(TempFolder::Wide(temp.Path("dir\\y")).c_str());
    EXPECT_NE(attributes & FILE_ATTRIBUTE_DIRECTORY, 0u);

    // An existing folder is not made again, so it does not count as open.
    auto again = RefPtr<ICOFolder>::Adopt(files.OpenFolder(temp.Path("dir").c_str(), "rb"));
    EXPECT_FALSE(again->IsOpen());
    EXPECT_TRUE(again->Open(nullptr));
}

TEST_F(CQXVFileTest, FolderIteratorIsASnapshot)
{
    temp.MakeFolder("dir");
    temp.Write("dir\\one.txt", "1");
    temp.MakeFolder("dir\\two");
    auto folder = RefPtr<ICOFolder>::Adopt(files.OpenFolder(temp.Path("dir").c_str(), "rb"));
    IteratorGuard iterator(folder->CreateIterator());
    ASSERT_TRUE(iterator);
    temp.Write("dir\\three.txt", "3"); // after the snapshot
    // A new iterator stands at its end until First positions it, so a loop must call First before
    // testing IsEnd.
    EXPECT_TRUE(iterator->IsEnd(0));
    std::set<std::string> seen;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next()) {
        auto* entry = static_cast<ICOByteStream*>(static_cast<IQXVObject*>(iterator->GetCurrent()));
        // Builds one text per entry, such as "two/ open" for a folder that counts as open.
        // Collecting them in a set keeps the check independent of listing order.
        seen.insert(std::string(entry->GetFileName()) + (entry->IsFolder() ? "/" : "") +
                    (entry->IsOpen() ? " open" : ""));
    }
    // Listed folders count as open; listed files are not opened.
    EXPECT_EQ(seen, (std::set<std::string>{"one.txt", "two/ open"}));
    EXPECT_EQ(iterator->GetCount(), 2);
}

TEST_F(CQXVFileTest, SetPathRenewsNamesAndEntry)
{
    temp.Write("first.txt", "1");
    temp.Write("second.dat", "22");
    RefPtr<ICOFile> file = Open("first.txt", nullptr);
    EXPECT_FALSE(file->IsOpen());
    // The size is known without opening the file, and after SetPath it must follow the new path: 1
    // byte, then 2.
    EXPECT_EQ(file->GetSize(), 1);
    file->SetPath(temp.Path("second.dat").c_str());
    EXPECT_STREQ(file->GetFileName(), "second.dat");
    EXPECT_STREQ(file->GetExtension(), "dat");
    EXPECT_EQ(file->GetPath(), temp.Path("second.dat"));
    EXPECT_EQ(file->GetSize(), 2);
    EXPECT_FALSE(file->Open(nullptr)); // no mode was ever given
    ASSERT_TRUE(file->Open("rb"));
    char byte = 0;
    EXPECT_EQ(file->Read(&byte, 1, 1), 1u);
    EXPECT_EQ(byte, '2');
}

TEST_F(CQXVFileTest, MissingAndEmptyPathsGiveClosedFiles)
{
    // One path lies in a folder that does not exist, the other is empty; both must still yield a
    // usable object.
    const std::string paths[] = {temp.Path("missing\\nothing.txt"), ""};
    for (const std::string& path : paths) {
        SCOPED_TRACE(path);
        auto file = RefPtr<ICOFile>::Adopt(files.OpenFile(path.c_str(), "rb", COFileLife::Kept));
        ASSERT_TRUE(file);
        EXPECT_FALSE(file->IsOpen());
        EXPECT_EQ(file->GetSize(), 0);
        EXPECT_EQ(file->GetWriteSeconds(), 0);
        // A sentinel: a read on a closed file must leave the caller's buffer untouched.
        char byte = 'q';
        EXPECT_EQ(file->Read(&byte, 1, 1), 0u);
        EXPECT_EQ(byte, 'q');
    }
    auto nameless = RefPtr<ICOFile>::Adopt(files.OpenFile(nullptr, nullptr, COFileLife::Temporary));
    ASSERT_TRUE(nameless);
    EXPECT_STREQ(nameless->GetFileName(), "");
    // "wb" would normally create a file, but without a path there is nothing to create.
    EXPECT_FALSE(nameless->Open("wb"));
}

// Positions and sizes past 4 GB: a sparse file with a mark at 3 GB and its last byte at 5 GB.
TEST_F(CQXVFileTest, SeeksAndMeasuresPastFourGigabytes)
{
    // Widening before the shift avoids int overflow. 3 GB exceeds a signed 32-bit offset and 5 GB
    // an unsigned one, so truncation of either kind shows.
    constexpr int64_t kThree = int64_t{3} << 30;
    constexpr int64_t kFive = int64_t{5} << 30;
    {
        RefPtr<ICOFile> file = Open("sparse.bin", "wb", COFileLife::Kept);
        ASSERT_TRUE(file->IsOpen());
        file->Seek(kThree);
        EXPECT_EQ(file->Write("mark", 1, 4), 4u);
        EXPECT_EQ(file->Tell(), kThree + 4);
        // One byte written at 5 GB - 1 makes the size exactly 5 GB.
        file->Seek(kFive - 1);
        EXPECT_EQ(file->Write("z", 1, 1), 1u);
    }
    // Reopened as temporary so that the huge file is deleted when this reference goes.
    RefPtr<ICOFile> file = Open("sparse.bin", "rb", COFileLife::Temporary);
    ASSERT_TRUE(file->IsOpen());
    EXPECT_EQ(file->GetSize(), kFive);
    file->Seek(kThree);
    char mark[4] = {};
    EXPECT_EQ(file->Read(mark, 1, 4), 4u);
    EXPECT_EQ(std::string(mark, 4), "mark");
    // The read left the position at 3 GB + 4, so going back 2 GB lands on 1 GB + 4.
    file->SeekRelative(int64_t{-2} << 30);
    EXPECT_EQ(file->Tell(), kThree + 4 - (int64_t{2} << 30));
    file->SeekEnd();
    EXPECT_EQ(file->Tell(), kFive);
}

// Item size times count overflows a 32-bit size_t; the C runtime would wrap it.
TEST_F(CQXVFileTest, OversizedItemCountsMoveNothing)
{
    // 0x10000 * 0x10000 is 2^32, which wraps to 0 in 32 bits. With 64 bits it is a genuine 4 GB
    // request, and the one-byte buffer could not supply it.
    if (sizeof(size_t) > 4)
        GTEST_SKIP() << "the product always fits a 64-bit size_t";
    RefPtr<ICOFile> file = Open("big.bin", "wb");
    char byte = 0;
    EXPECT_EQ(file->Write(&byte, 0x10000, 0x10000), 0u);
    EXPECT_EQ(file->Tell(), 0);
}

} // namespace
