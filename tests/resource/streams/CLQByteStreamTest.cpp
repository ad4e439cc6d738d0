/*
 * Tests a byte stream kept in memory: how it is built, read, moved through, written, closed and
 * shared. Position and size are the state that these operations have in common, and many checks
 * follow how one call changes them for the next. Reads and writes count whole items, seeking stops
 * at the last byte, and only writing past the end makes the stream larger. The contents are
 * checked mostly through ReadAll, which starts at the current position, so after a write the tests
 * seek back first.
 */
#include "resource/streams/CLQByteStream.h"

#include <cstring>
#include <string>

#include "common/object/MakeRef.h"

#include <gtest/gtest.h>

namespace {

// Reads items of one byte until a read answers 0, which leaves nothing more to read. It does not
// rewind, so the caller chooses where it starts.
std::string ReadAll(CLQByteStream& stream)
{
    std::string bytes;
    char c = 0;
    while (stream.Read(&c, 1, 1) == 1)
        bytes += c;
    return bytes;
}

TEST(CLQByteStreamTest, MadeFromBytesHoldsACopyAtPositionZero)
{
    char bytes[] = "abcdef";
    CLQByteStream stream(bytes, 6, "dib");
    // Changes the source after construction: the stream must still read "abcdef" from its own
    // copy.
    bytes[0] = 'X';
    EXPECT_TRUE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 6);
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_STREQ(stream.GetFileName(), "");
    EXPECT_STREQ(stream.GetExtension(), "dib") << "the name answers in the slot of the extension";
    EXPECT_STREQ(stream.GetPath(), "");
    EXPECT_EQ(ReadAll(stream), "abcdef");
}

TEST(CLQByteStreamTest, MadeFromNothingIsEmptyAndNotOpen)
{
    struct Case
    {
        const char* name;
        const void* bytes;
        int64_t length;
        int64_t position;
    };
    // Without any bytes, the constructor that takes a pointer and a length leaves the position at
    // -1, while the one that takes only a name leaves it at 0. Neither stream counts as open.
    const Case cases[] = {
        {"zero bytes", "abc", 0, -1},
        {"a negative length", "abc", -5, -1},
        {"the name alone", nullptr, 0, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLQByteStream stream(c.bytes, c.length, nullptr);
        EXPECT_FALSE(stream.IsOpen());
        EXPECT_EQ(stream.Tell(), c.position);
        EXPECT_STREQ(stream.GetExtension(), "");
        char byte = 'x';
        EXPECT_EQ(stream.Read(&byte, 1, 1), 0u);
    }
    CLQByteStream named("name");
    EXPECT_EQ(named.Tell(), 0);
    EXPECT_FALSE(named.IsOpen());
}

TEST(CLQByteStreamTest, NullBytesWithALengthAreZeros)
{
    CLQByteStream stream(nullptr, 3, nullptr);
    EXPECT_EQ(ReadAll(stream), std::string(3, '\0'));
}

TEST(CLQByteStreamTest, ReadAnswersWholeItems)
{
    CLQByteStream stream("0123456789", 10, nullptr);
    char buffer[16] = {};
    EXPECT_EQ(stream.Read(buffer, 4, 5), 2u) << "10 bytes hold two items of 4";
    EXPECT_EQ(stream.Tell(), 8);
    EXPECT_EQ(stream.Read(buffer, 4, 1), 0u) << "2 bytes are no whole item";
    EXPECT_EQ(stream.Read(buffer, 0, 5), 0u);
    EXPECT_EQ(stream.Read(nullptr, 1, 1), 0u);
    // The two bytes left after the refused item of 4 can still be read one by one, so a read that
    // cannot fill an item does not use them up.
    EXPECT_EQ(stream.Read(buffer, 1, 2), 2u);
    EXPECT_EQ(stream.Read(buffer, 1, 1), 0u) << "fully read";
}

TEST(CLQByteStreamTest, SeekStaysWithinTheBytes)
{
    CLQByteStream stream("abcdef", 6, nullptr);
    struct Case
    {
        const char* name;
        int64_t offset;
        int64_t position;
    };
    // Positions are held between 0 and size - 1. For six bytes, both 6 and 100 end at 5, so Seek
    // cannot reach the place behind the last byte.
    const Case cases[] = {{"inside", 3, 3}, {"negative", -4, 0}, {"at the size", 6, 5}, {"beyond", 100, 5}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stream.Seek(c.offset);
        EXPECT_EQ(stream.Tell(), c.position);
    }
    stream.SeekEnd();
    char last = 0;
    EXPECT_EQ(stream.Read(&last, 1, 1), 1u);
    EXPECT_EQ(last, 'f') << "after SeekEnd a read answers the last byte";
    stream.Seek(2);
    stream.SeekRelative(2);
    EXPECT_EQ(stream.Tell(), 4);
    // The extreme offsets check the arithmetic as well as the limits. The first INT64_MAX moves
    // from 0 to the last byte, 5; the second would give 5 + INT64_MAX, which does not fit in 64
    // bits, and must still end at 5.
    stream.SeekRelative(INT64_MIN);
    EXPECT_EQ(stream.Tell(), 0);
    stream.SeekRelative(INT64_MAX);
    stream.SeekRelative(INT64_MAX);
    EXPECT_EQ(stream.Tell(), 5);
}

TEST(CLQByteStreamTest, WritesGrowTheSizeByWhatIsWritten)
{
    CLQByteStream stream("scratch");
    EXPECT_EQ(stream.Write("hello", 1, 5), 5u);
    EXPECT_EQ(stream.GetSize(), 5);
    EXPECT_EQ(stream.Tell(), 5);
    char byte = 0;
    EXPECT_EQ(stream.Read(&byte, 1, 1), 0u) << "nothing to read until the position moves back";
    stream.Seek(1);
    EXPECT_EQ(stream.Write("EL", 1, 2), 2u);
    EXPECT_EQ(stream.GetSize(), 5) << "a write inside the bytes overwrites them";
    EXPECT_EQ(stream.Tell(), 3);
    // Of the three bytes written at 4, one replaces the old byte there and two lie past the end,
    // so the size goes from 5 to 7.
    stream.Seek(4);
    EXPECT_EQ(stream.Write("OOO", 1, 3), 3u);
    EXPECT_EQ(stream.GetSize(), 7) << "only the bytes past the end grow the size";
    stream.Seek(0);
    EXPECT_EQ(ReadAll(stream), "hELlOOO");
    // A null source still counts as written: two items of 2 bytes, added at the end that ReadAll
    // reached, take the size from 7 to 11.
    EXPECT_EQ(stream.Write(nullptr, 2, 2), 2u);
    EXPECT_EQ(stream.GetSize(), 11);
    EXPECT_EQ(stream.Write("x", 0, 3), 0u);
}

TEST(CLQByteStreamTest, RewritingFromTheStartReplacesBytesWithoutGrowing)
{
    CLQByteStream stream("0123456789", 10, nullptr);
    stream.Seek(0);
    EXPECT_EQ(stream.Write("abcde", 1, 5), 5u);
    EXPECT_EQ(stream.GetSize(), 10);
    EXPECT_EQ(stream.Tell(), 5);
    stream.Seek(0);
    EXPECT_EQ(ReadAll(stream), "abcde56789");
}

TEST(CLQByteStreamTest, AStreamMadeEmptyTakesWritesFromTheStart)
{
    CLQByteStream stream("abc", 0, nullptr);
    // The position is -1 before this write, yet the bytes go to the start and the position becomes
    // 2.
    EXPECT_EQ(stream.Write("ab", 1, 2), 2u);
    EXPECT_EQ(stream.Tell(), 2);
    stream.Seek(0);
    EXPECT_EQ(ReadAll(stream), "ab");
}

TEST(CLQByteStreamTest, GrowsInStepsOfAKilobyteKeepingTheTailZero)
{
    CLQByteStream stream("scratch");
    std::string block(1500, 'q');
    for (int i = 0; i < 3; ++i)
        ASSERT_EQ(stream.Write(block.data(), 1, 1500), 1500u);
    EXPECT_EQ(stream.GetSize(), 4500);
    const uint8_t* data = stream.GetData();
    ASSERT_NE(data, nullptr);
    // Three writes of 1500 bytes make 4500, which steps of 1024 round up to 5 * 1024 = 5120. The
    // loop looks past the size into reserved storage, so its upper bound must not exceed what the
    // growth step really reserves.
    for (int64_t i = 4500; i < 5120; ++i)
        ASSERT_EQ(data[i], 0) << i;
}

TEST(CLQByteStreamTest, CloseRewindsAndClearFrees)
{
    CLQByteStream stream("abc", 3, nullptr);
    stream.Seek(2);
    stream.Close(nullptr, COCloseAction::Keep);
    EXPECT_EQ(stream.Tell(), 0);
    // Opening with a null path after Close finds the same bytes again; it is Clear that gives them
    // up.
    EXPECT_TRUE(stream.Open(nullptr));
    EXPECT_EQ(ReadAll(stream), "abc");
    stream.Clear();
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(stream.GetSize(), 0);
    EXPECT_EQ(stream.Tell(), 0);
    EXPECT_EQ(stream.GetData(), nullptr);
}

TEST(CLQByteStreamTest, CountedStreamsDeleteThemselves)
{
    RefPtr<CLQByteStream> stream = MakeRef<CLQByteStream>("abc", 3, "x");
    ASSERT_TRUE(stream);
    // Takes a second reference to the stream, so the object outlives the release of the first one
    // and goes away with this one.
    RefPtr<ICOByteStream> shared(stream.Get());
    stream = nullptr;
    EXPECT_EQ(shared->GetSize(), 3);
    EXPECT_EQ(shared->CreateChild("a", COChildKind::File), nullptr);
    EXPECT_EQ(shared->CreateIterator(), nullptr);
    EXPECT_FALSE(shared->IsFolder());
}

} // namespace
