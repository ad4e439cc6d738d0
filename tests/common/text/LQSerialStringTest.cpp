/*
 * Checks strings stored as a four-byte little-endian length followed by that many bytes, without a
 * terminator. ReadSerialString fills and, if needed, grows a caller's buffer; ReadSerialBytes
 * returns a new block for a length already known; SerialStringBuffer keeps one buffer over many
 * reads. The tests run on memory streams, whose read and write limits bring about failures in
 * mid-transfer. Besides the text, they pin what is left behind: zeros after a good read, an
 * untouched buffer after a failed one.
 */
#include "common/text/LQSerialString.h"

#include "common/support/TestMemoryStream.h"
#include "common/text/LQText.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

namespace {

// Builds the stored form by hand, lowest byte first: 300000 is 0x000493E0 and gives E0 93 04 00.
// The length is separate from the body so that a case can claim more bytes than it supplies.
std::string Prefixed(uint32_t length, const std::string& body)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>(length >> (8 * i));
    return bytes + body;
}

// A caller's buffer: a malloc block of capacity + 1 bytes filled with 'Z', unterminated.
struct Buffer
{
    // The capacity counts text bytes only; the extra byte is for the terminator. The block comes
    // from malloc because ReadSerialString may have to replace it with a larger one.
    explicit Buffer(int room) : capacity(room), text(static_cast<char*>(std::malloc(room + 1)))
    {
        std::memset(text, 'Z', room + 1);
    }
    // Frees whatever block text points to now, which after growth need not be the one allocated
    // above.
    ~Buffer() { FreeAndNull(text); }

    int capacity;
    char* text;
};

TEST(LQSerialStringTest, RoundTrips)
{
    // The sizes run from nothing to 200003 bytes, so that both the fitting case and large growth
    // are covered.
    const std::string texts[] = {"", "a", "hello world", std::string(1000, 'q'),
                                 std::string(200000, 'w') + "end"};
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        ASSERT_TRUE(WriteSerialString(text.c_str(), stream.Get()));
        EXPECT_EQ(stream->GetBytes(), Prefixed(static_cast<uint32_t>(text.size()), text));
        stream->Seek(0);
        // Room for seven characters: the first two texts fit and leave the capacity alone, the
        // others raise it to exactly their own length. Hence the max in the check below.
        Buffer buffer(7);
        ASSERT_TRUE(ReadSerialString(&buffer.text, &buffer.capacity, stream.Get()));
        EXPECT_EQ(std::string(buffer.text), text);
        EXPECT_EQ(buffer.capacity, std::max(7, static_cast<int>(text.size())));
        // The read must stop right behind the text, or the next item in a stream would be misread.
        EXPECT_EQ(stream->Tell(), stream->GetSize());
    }
}

TEST(LQSerialStringTest, AlwaysTerminatesAndZeroesTheRest)
{
    struct Case
    {
        const char* name;
        int capacity;
        std::string text;
        int expectedCapacity;
    };
    // Growth goes to the exact length, 4 to 8, and a shorter text never shrinks the capacity.
    const Case cases[] = {
        {"shorter than the buffer", 10, "ab", 10},
        {"exactly the capacity", 4, "abcd", 4},
        {"growth", 4, "abcdefgh", 8},
        {"zero length", 3, "", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(Prefixed(c.text.size(), c.text));
        Buffer buffer(c.capacity);
        ASSERT_TRUE(ReadSerialString(&buffer.text, &buffer.capacity, stream.Get()));
        EXPECT_EQ(buffer.capacity, c.expectedCapacity);
        EXPECT_EQ(std::string(buffer.text), c.text);
        // The upper bound is inclusive because the block has capacity + 1 bytes. For "ab" in a
        // buffer of 10, bytes 2 to 10 must be zero, although they were 'Z' before.
        for (int i = static_cast<int>(c.text.size()); i <= buffer.capacity; ++i)
            EXPECT_EQ(buffer.text[i], '\0') << "byte " << i;
    }
}

TEST(LQSerialStringTest, ZeroLengthIntoNoBufferGivesEmptyText)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(Prefixed(0, ""));
    // Even a zero length needs one byte for the terminator, so the null pointer must be replaced
    // by a block while the capacity stays 0. The caller then has to free it.
    char* text = nullptr;
    int capacity = 0;
    ASSERT_TRUE(ReadSerialString(&text, &capacity, stream.Get()));
    ASSERT_NE(text, nullptr);
    EXPECT_STREQ(text, "");
    EXPECT_EQ(capacity, 0);
    FreeAndNull(text);
}

TEST(LQSerialStringTest, FailsCleanlyOnBadInput)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int64_t readLimit; // negative: none
    };
    // Lengths with the top bit set are refused. The others claim more than can be read, at
    // different stages: inside the length, inside the body, or after 70000 body bytes have
    // arrived. In the last case the stream does hold all 10 bytes, so comparing the length with
    // the stream's size is not enough; the short read itself must be noticed.
    const Case cases[] = {
        {"end of list marker", "\xFF\xFF\xFF\xFF", -1},
        {"smallest negative length", Prefixed(0x80000000u, "abc"), -1},
        {"largest length, short stream", Prefixed(0x7FFFFFFF, "abc"), -1},
        {"body shorter than the length", Prefixed(10, "abcde"), -1},
        {"body longer than the first read step", Prefixed(300000, std::string(70000, 'x')), -1},
        {"truncated length", std::string("\x05\x00", 2), -1},
        {"empty stream", "", -1},
        {"read comes short although the size is there", Prefixed(6, "abcdef"), 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        stream->SetReadLimit(c.readLimit);
        Buffer buffer(8);
        char* before = buffer.text;
        EXPECT_FALSE(ReadSerialString(&buffer.text, &buffer.capacity, stream.Get()));
        // Pointer, capacity and all nine bytes must be as before. Bytes from a partly read body
        // must therefore not reach the caller's buffer, nor may it be replaced before the read has
        // succeeded.
        EXPECT_EQ(buffer.text, before);
        EXPECT_EQ(buffer.capacity, 8);
        EXPECT_EQ(std::string(buffer.text, 9), std::string(9, 'Z'));
    }
}

TEST(LQSerialStringTest, NullArgumentsFail)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(Prefixed(1, "a"));
    Buffer buffer(4);
    EXPECT_FALSE(ReadSerialString(nullptr, &buffer.capacity, stream.Get()));
    EXPECT_FALSE(ReadSerialString(&buffer.text, nullptr, stream.Get()));
    EXPECT_FALSE(ReadSerialString(&buffer.text, &buffer.capacity, nullptr));
    // The arguments have to be checked before the stream is touched; otherwise a refused call
    // would lose the length for the next reader.
    EXPECT_EQ(stream->Tell(), 0);
    EXPECT_FALSE(WriteSerialString("a", nullptr));
}

TEST(LQSerialStringTest, WriteWritesLengthThenBytes)
{
    struct Case
    {
        const char* name;
        const char* text;
        std::string expected;
    };
    // The expected strings are built with explicit sizes, since a string made from the literal
    // alone would end at the first zero byte, right after \x03.
    const Case cases[] = {
        {"text", "abc",
         std::string("\x03\x00\x00\x00"
                     "abc",
                     7)},
        {"empty text", "", std::string(4, '\0')},
        {"null text counts as empty", nullptr, std::string(4, '\0')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_TRUE(WriteSerialString(c.text, stream.Get()));
        EXPECT_EQ(stream->GetBytes(), c.expected);
    }
    RefPtr<TestMemoryStream> full = TestMemoryStream::Create();
    // "abc" takes 4 + 3 = 7 bytes, so a limit of 5 makes the write fail although the length alone
    // would fit.
    full->SetWriteLimit(5);
    EXPECT_FALSE(WriteSerialString("abc", full.Get()));
    RefPtr<TestMemoryStream> closed = TestMemoryStream::Create();
    closed->Close(nullptr, COCloseAction::Keep);
    EXPECT_FALSE(WriteSerialString("abc", closed.Get()));
}

TEST(LQSerialStringTest, ReadsBytesTheStreamHolds)
{
    const std::string big(300000, 'b');
    struct Case
    {
        const char* name;
        std::string bytes;
        // Passed apart from the stream, which holds no prefix in this test. Being unsigned, it can
        // exceed INT32_MAX, and such values must be refused rather than taken as negative.
        uint32_t length;
        const char* expected; // null: refused
    };
    const Case cases[] = {
        {"exact", "abc", 3, "abc"},
        {"less than the stream holds", "abcdef", 2, "ab"},
        {"nothing", "abc", 0, ""},
        {"more than the stream holds", "abc", 4, nullptr},
        {"a length far beyond the stream", "abc", 0x7FFFFFFF, nullptr},
        {"a length above INT32_MAX", "abc", 0x80000000, nullptr},
        {"FF FF FF FF", "abc", 0xFFFFFFFF, nullptr},
        {"more than one step", big, static_cast<uint32_t>(big.size()), big.c_str()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.bytes);
        // The result is a new, terminated block that the caller frees. A null result means
        // refusal, while a length of 0 gives an empty text.
        char* read = ReadSerialBytes(stream.Get(), c.length);
        if (c.expected == nullptr) {
            EXPECT_EQ(read, nullptr);
        } else {
            ASSERT_NE(read, nullptr);
            EXPECT_EQ(std::string(read), c.expected);
        }
        FreeAndNull(read);
    }
    // A length of 0 does not excuse a missing stream: this is null, not empty text.
    EXPECT_EQ(ReadSerialBytes(nullptr, 0), nullptr);
}

TEST(LQSerialStringTest, BufferKeepsTheLastTextRead)
{
    // Two good texts, then a length that is refused. The failed read must leave "se" in place, so
    // a caller can still use the last good text.
    RefPtr<TestMemoryStream> stream =
        TestMemoryStream::Create(Prefixed(5, "first") + Prefixed(2, "se") + Prefixed(0xFFFFFFFF, ""));
    SerialStringBuffer buffer;
    // Before the first read the buffer already gives an empty text, not null.
    EXPECT_STREQ(buffer.Get(), "");
    ASSERT_TRUE(buffer.Read(stream.Get()));
    EXPECT_STREQ(buffer.Get(), "first");
    ASSERT_TRUE(buffer.Read(stream.Get()));
    EXPECT_STREQ(buffer.Get(), "se");
    EXPECT_FALSE(buffer.Read(stream.Get()));
    EXPECT_STREQ(buffer.Get(), "se");
}

TEST(LQSerialStringTest, BufferIsZeroAfterEveryText)
{
    // The order matters: longer texts come before shorter ones, so old bytes would show. After the
    // 19 characters of the first text, reading "short" must clear bytes 5 to 18. The 40 characters
    // then test the same after growth.
    const std::string texts[] = {"a longer first text", "short", "", "mid length", std::string(40, 'x'), "z"};
    std::string bytes;
    for (const std::string& text : texts)
        bytes += Prefixed(static_cast<uint32_t>(text.size()), text);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    SerialStringBuffer buffer;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        ASSERT_TRUE(buffer.Read(stream.Get()));
        EXPECT_EQ(std::string(buffer.m_text, text.size()), text);
        for (int i = static_cast<int>(text.size()); i <= buffer.m_capacity; ++i)
            ASSERT_EQ(buffer.m_text[i], '\0') << "byte " << i;
    }
}

// Clearing the whole capacity behind each text made a long text followed by many short
// ones quadratic: 4 MB then 100k empty texts cleared 400 GB. The bytes the short reads write
// behind their texts are counted: once the long text is read and cleared away by the first
// short one, every byte of the buffer but the first is marked. The buffer promises zeros
// there and clears only what the last text used (one byte for an empty text), so the
// further short reads leave every mark; clearing the capacity would wipe all 4 MB of marks
// at the first of them.
TEST(LQSerialStringTest, BufferReadsALongTextThenManyShortOnesClearingOnlyWhatTheLastUsed)
{
    constexpr int kShortTexts = 100000;
    constexpr int kLongLength = 4 << 20;
    constexpr char kMark = 'M';
    std::string bytes = Prefixed(kLongLength, std::string(kLongLength, 'L'));
    for (int i = 0; i < kShortTexts; ++i)
        bytes += Prefixed(0, "");
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    SerialStringBuffer buffer;
    ASSERT_TRUE(buffer.Read(stream.Get()));
    ASSERT_EQ(buffer.m_capacity, kLongLength);
    ASSERT_TRUE(buffer.Read(stream.Get()));
    // Byte 0 is the terminator of an empty text and may be written by each read, so the marked
    // range starts behind it. It runs to the end of the block, terminator slot included, which
    // makes exactly kLongLength bytes.
    char* const behind = buffer.m_text + 1;
    char* const end = buffer.m_text + buffer.m_capacity + 1;
    ASSERT_EQ(std::count(behind, end, '\0'), kLongLength) << "the long text is cleared away once";
    std::fill(behind, end, kMark);
    // The long text and the first empty one are already read. The loop ends when the stream runs
    // out and Read fails, so the total should be 100001.
    int read = 2;
    while (buffer.Read(stream.Get()))
        ++read;
    EXPECT_EQ(read, kShortTexts + 1);
    EXPECT_EQ(buffer.m_capacity, kLongLength) << "the buffer is reused";
    EXPECT_STREQ(buffer.Get(), "");
    const auto wiped = kLongLength - std::count(behind, end, kMark);
    EXPECT_EQ(wiped, 0) << "bytes written past the empty texts by " << kShortTexts - 1 << " reads";
}

} // namespace
