/*
 * Checks the memory stream through its public interface: closed behaviour, item counts, seeking,
 * modes, deletion, names, limits and times. Each test makes its own stream with Create, which
 * returns it already open at position 0, so tests share no state. Tests that need another mode
 * must close the stream first, because Open leaves an open stream alone. Several run a table of
 * cases, with SCOPED_TRACE naming the failing row.
 */
#include "TestMemoryStream.h"

#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// The byte stream contract, on the memory stream that other tests stand on.

TEST(TestMemoryStreamTest, ClosedStreamMovesNothing)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("abcdef");
    stream->Seek(2);
    stream->Close(nullptr, COCloseAction::Keep);
    EXPECT_FALSE(stream->IsOpen());
    char buffer[4] = "ZZZ";
    EXPECT_EQ(stream->Read(buffer, 1, 3), 0u);
    EXPECT_EQ(stream->Write("xyz", 1, 3), 0u);
    EXPECT_STREQ(buffer, "ZZZ");
    // Close keeps the position, so the 2 from the earlier Seek is still there and the refused
    // transfers did not move it.
    EXPECT_EQ(stream->Tell(), 2);
    EXPECT_EQ(stream->GetBytes(), "abcdef");
}

TEST(TestMemoryStreamTest, ReadsAndWritesWholeItems)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("abcdefg");
    char buffer[8] = {};
    // Seven bytes hold three whole items of 2; the odd "g" stays unread and the position stops at
    // 6.
    EXPECT_EQ(stream->Read(buffer, 2, 10), 3u);
    EXPECT_STREQ(buffer, "abcdef");
    EXPECT_EQ(stream->Tell(), 6);
    // One byte is left, less than an item, so nothing is read.
    EXPECT_EQ(stream->Read(buffer, 2, 1), 0u);
    // Without this the write would start at 6 and replace the "g".
    stream->SeekEnd();
    EXPECT_EQ(stream->Write("xyz", 1, 3), 3u);
    EXPECT_EQ(stream->GetBytes(), "abcdefgxyz");
    EXPECT_EQ(stream->GetSize(), 10);
}

TEST(TestMemoryStreamTest, Seeking)
{
    struct Case
    {
        const char* name;
        int64_t start;
        int64_t relative;
        int64_t expected;
    };
    const Case cases[] = {
        {"by 0", 3, 0, 3},
        {"forward", 3, 2, 5},
        {"backward", 3, -2, 1},
        {"before the start does not move", 3, -4, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("abcdef");
        stream->Seek(c.start);
        stream->SeekRelative(c.relative);
        EXPECT_EQ(stream->Tell(), c.expected);
    }
}

TEST(TestMemoryStreamTest, CloseModeServesTheNextOpen)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("old", "rb");
    stream->Close("wb", COCloseAction::Keep);
    EXPECT_TRUE(stream->Open(nullptr));
    EXPECT_EQ(stream->GetOpenMode(), "wb");
    // The mode kept by Close was used, and "w" emptied the old bytes.
    EXPECT_EQ(stream->GetBytes(), "");
    EXPECT_EQ(stream->Write("new", 1, 3), 3u);
    // A mode given to Open serves that opening only.
    stream->Close(nullptr, COCloseAction::Keep);
    EXPECT_TRUE(stream->Open("rb"));
    EXPECT_TRUE(stream->Open("wb")); // already open: stays as it is
    EXPECT_EQ(stream->GetOpenMode(), "rb");
    stream->Close(nullptr, COCloseAction::Keep);
    EXPECT_TRUE(stream->Open(""));
    // Opening with "rb" did not replace the kept mode, so empty text still selects the "wb" given
    // to the first Close.
    EXPECT_EQ(stream->GetOpenMode(), "wb");
}

TEST(TestMemoryStreamTest, ModesDecideDirection)
{
    struct Case
    {
        const char* mode;
        bool reads;
        bool writes;
        const char* after; // the bytes after writing "X"
    };
    const Case cases[] = {
        {"rb", true, false, "abc"},  {"r+b", true, true, "Xbc"},  {"wb", false, true, "X"},
        {"ab", false, true, "abcX"}, {"a+b", true, true, "abcX"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("abc", "rb");
        // The stream must be closed first, or Open would answer true and keep "rb" for every row.
        stream->Close(nullptr, COCloseAction::Keep);
        ASSERT_TRUE(stream->Open(c.mode));
        stream->Seek(0);
        char byte = 0;
        EXPECT_EQ(stream->Read(&byte, 1, 1) == 1, c.reads);
        // A successful read moved the position to 1; without going back, "r+b" would give "aXc".
        // The append modes write at the end regardless.
        stream->Seek(0);
        EXPECT_EQ(stream->Write("X", 1, 1) == 1, c.writes);
        EXPECT_EQ(stream->GetBytes(), c.after);
    }
}

TEST(TestMemoryStreamTest, DeleteRemovesTheBytes)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("abc");
    stream->Close(nullptr, COCloseAction::Delete);
    EXPECT_TRUE(stream->IsDeleted());
    // Reading modes are refused after a deletion, while "wb" can start the stream afresh.
    EXPECT_FALSE(stream->Open("rb"));
    EXPECT_TRUE(stream->Open("wb"));
    EXPECT_EQ(stream->GetSize(), 0);
}

TEST(TestMemoryStreamTest, NamesComeFromThePath)
{
    struct Case
    {
        const char* path;
        const char* name;
        const char* extension;
    };
    const Case cases[] = {
        {"forms/main.body", "main.body", "body"},
        {"C:\\data\\archive.tar.gz", "archive.tar.gz", "gz"},
        {"folder/noextension", "noextension", ""},
        {"noseparator.txt", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "rb", c.path);
        EXPECT_STREQ(stream->GetPath(), c.path);
        EXPECT_STREQ(stream->GetFileName(), c.name);
        EXPECT_STREQ(stream->GetExtension(), c.extension);
        EXPECT_FALSE(stream->IsFolder());
        EXPECT_EQ(stream->CreateIterator(), nullptr);
    }
}

TEST(TestMemoryStreamTest, LimitsMakeTransfersComeShort)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("abcdefgh");
    stream->SetReadLimit(5);
    char buffer[8];
    // The limit of 5 fits two items of 2 and leaves 1 byte, so the next read gets a single byte
    // and the one after gets none.
    EXPECT_EQ(stream->Read(buffer, 2, 4), 2u);
    EXPECT_EQ(stream->Read(buffer, 1, 4), 1u);
    EXPECT_EQ(stream->Read(buffer, 1, 4), 0u);
    stream->SetWriteLimit(3);
    // The read limit does not count against writes: three of the four bytes fit, which uses up the
    // write limit.
    EXPECT_EQ(stream->Write("wxyz", 1, 4), 3u);
    EXPECT_EQ(stream->Write("z", 1, 1), 0u);
}

TEST(TestMemoryStreamTest, TimesAreKept)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    CODateTime write{1970, 1, 2, 0, 0, 1, 0, 0};
    CODateTime creation{2001, 2, 3, 4, 5, 6, 7, 8};
    // The null leaves the access time at its initial value.
    stream->SetTimes(&write, &creation, nullptr);
    CODateTime out[3] = {};
    stream->GetTimes(&out[0], &out[1], &out[2]);
    EXPECT_EQ(out[1].year, 2001);
    EXPECT_EQ(out[1].timeZoneHour, 8);
    // One day and one second after the start of 1970: 86400 + 1.
    EXPECT_EQ(stream->GetWriteSeconds(), 86401);
}

} // namespace
