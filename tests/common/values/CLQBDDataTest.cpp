/*
 * Checks a reference-counted block of bytes: how it is built, overwritten, extended, shortened and
 * freed, and what it does with null bytes and lengths that do not fit. Most tests build a block
 * with Make, apply one operation from a table and compare the contents through Bytes, which goes
 * by the size so that zero bytes count. The operations treat bad ranges differently: WriteAt and
 * Append refuse the whole call, while RemoveRange and RemoveTail clip to what is there.
 */
#include "common/values/CLQBDData.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"

#include <climits>
#include <string>

#include <gtest/gtest.h>

namespace {

RefPtr<IBDData> Make(const std::string& bytes)
{
    return MakeRef<CLQBDData>(bytes.data(), static_cast<int>(bytes.size()));
}

std::string Bytes(IBDData* data)
{
    // A size of 0 is answered without touching GetData, which may be null then, as it is after
    // Clear.
    return data->GetSize() == 0 ? std::string()
                                : std::string(reinterpret_cast<char*>(data->GetData()), data->GetSize());
}

TEST(CLQBDDataTest, Construction)
{
    struct Case
    {
        const char* name;
        const char* bytes;
        int length;
        std::string expected;
        bool hasBuffer;
    };
    // Null bytes with a positive length ask for that many zeros, whereas a length of 0 or below
    // leaves the block without a buffer.
    const Case cases[] = {
        {"copy", "abcd", 4, "abcd", true},
        {"null bytes give zeros", nullptr, 4, std::string(4, '\0'), true},
        {"length 0", "abcd", 0, "", false},
        {"negative length", "abcd", -2, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDData> data = MakeRef<CLQBDData>(c.bytes, c.length);
        EXPECT_EQ(Bytes(data.Get()), c.expected);
        EXPECT_EQ(data->GetData() != nullptr, c.hasBuffer);
    }
}

TEST(CLQBDDataTest, CountStartsAtOne)
{
    // A raw pointer is used because the releases are counted by hand: new gives 1, AddRef makes it
    // 2, and the two Release calls answer 1 and 0. The pointer must not be used after the second.
    IBDData* data = new CLQBDData("ab", 2);
    data->AddRef();
    EXPECT_EQ(data->Release(), 1);
    EXPECT_EQ(data->Release(), 0); // freed; the leak checker would see otherwise
}

TEST(CLQBDDataTest, KindNameIsIBDData)
{
    RefPtr<IBDData> data = Make("x");
    // The kind name is compared without regard to case, and a null name matches nothing.
    EXPECT_TRUE(data->IsKindOf("IBDData"));
    EXPECT_TRUE(data->IsKindOf("ibddata"));
    EXPECT_FALSE(data->IsKindOf("IBDValue"));
    EXPECT_FALSE(data->IsKindOf(nullptr));
}

TEST(CLQBDDataTest, WriteAtOnlyInsideTheBlock)
{
    struct Case
    {
        const char* name;
        int offset;
        const char* bytes;
        int length;
        std::string expected;
    };
    // A write that does not fit is dropped whole, not clipped: offset 4 plus length 2 is 6, past
    // the 5 bytes, so even the byte that would fit stays "e". With offset 2 and INT_MAX the sum
    // overflows an int, so the bounds check cannot simply add them. Null bytes change nothing
    // here, unlike in Assign and Append.
    const Case cases[] = {
        {"inside", 1, "XY", 2, "aXYde"},
        {"up to the end", 3, "XY", 2, "abcXY"},
        {"past the end", 4, "XY", 2, "abcde"},
        {"negative offset", -1, "XY", 2, "abcde"},
        {"length 0", 1, "XY", 0, "abcde"},
        {"negative length", 1, "XY", -1, "abcde"},
        {"offset beyond the block", 9, "XY", 1, "abcde"},
        {"sum that overflows", 2, "XY", INT_MAX, "abcde"},
        {"null bytes", 1, nullptr, 2, "abcde"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDData> data = Make("abcde");
        data->WriteAt(c.offset, c.bytes, c.length);
        EXPECT_EQ(Bytes(data.Get()), c.expected);
    }
}

TEST(CLQBDDataTest, AssignAndAppend)
{
    struct Case
    {
        const char* name;
        bool append;
        const char* bytes;
        int length;
        std::string expected;
    };
    // A length of 0 or below empties the block on Assign but leaves it alone on Append. Appending
    // INT_MAX bytes to 2 would overflow the size, so it has to be refused before the source, a
    // mere three letters, is read.
    const Case cases[] = {
        {"assign a copy", false, "xyz", 3, "xyz"},
        {"assign null gives zeros", false, nullptr, 4, std::string(4, '\0')},
        {"assign length 0 empties", false, "xyz", 0, ""},
        {"assign negative length empties", false, "xyz", -4, ""},
        {"append bytes", true, "xyz", 3, "abxyz"},
        {"append null gives a zero-filled tail", true, nullptr, 3, std::string("ab\0\0\0", 5)},
        {"append length 0 does nothing", true, "xyz", 0, "ab"},
        {"append negative length does nothing", true, "xyz", -1, "ab"},
        {"append too much for the length does nothing", true, "xyz", INT_MAX, "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDData> data = Make("ab");
        if (c.append)
            data->Append(c.bytes, c.length);
        else
            data->Assign(c.bytes, c.length);
        EXPECT_EQ(Bytes(data.Get()), c.expected);
    }
}

TEST(CLQBDDataTest, OwnBytesAreSafe)
{
    RefPtr<IBDData> data = Make("abcdef");
    // The source is the block's own buffer, which growing may replace, so its bytes must be taken
    // over before the old buffer goes.
    data->Append(data->GetData(), data->GetSize());
    EXPECT_EQ(Bytes(data.Get()), "abcdefabcdef");
    data->Assign(data->GetData() + 2, 3);
    EXPECT_EQ(Bytes(data.Get()), "cde");
    // Source and target overlap: "cd" goes to index 1 of "cde" and gives "ccd". Copying forwards
    // byte by byte would read the new "c" again and give "ccc".
    data->WriteAt(1, data->GetData(), 2);
    EXPECT_EQ(Bytes(data.Get()), "ccd");
}

TEST(CLQBDDataTest, RemoveRange)
{
    struct Case
    {
        const char* name;
        int position;
        int count;
        std::string expected;
    };
    // The range from position to position + count is cut to the block, so -2 with 3 covers only
    // index 0 and removes "a". INT_MAX with INT_MAX overflows if added as int, while INT_MIN with
    // INT_MAX ends at -1, before the first byte.
    const Case cases[] = {
        {"middle", 1, 2, "adef"},
        {"front", 0, 3, "def"},
        {"end", 4, 2, "abcd"},
        {"count past the end is clipped", 4, 10, "abcd"},
        {"negative position is clipped", -2, 3, "bcdef"},
        {"position at the end", 6, 1, "abcdef"},
        {"position beyond the end", 9, 1, "abcdef"},
        {"count 0", 2, 0, "abcdef"},
        {"negative count", 2, -1, "abcdef"},
        {"extreme arguments", INT_MAX, INT_MAX, "abcdef"},
        {"range around the whole block", -10, 100, ""},
        {"range wholly before the start", INT_MIN, INT_MAX, "abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDData> data = Make("abcdef");
        data->RemoveRange(c.position, c.count);
        EXPECT_EQ(Bytes(data.Get()), c.expected);
    }
}

TEST(CLQBDDataTest, RemoveTailZeroesAndKeepsTheBuffer)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int count;
        std::string expected;
        std::string buffer; // the whole buffer afterwards
    };
    const Case cases[] = {
        {"one byte", "abc", 1, "ab", std::string("ab\0", 3)},
        {"more than the length", "ab", 3, "", std::string(2, '\0')},
        {"exactly the length", "ab", 2, "", std::string(2, '\0')},
        {"count 0", "ab", 0, "ab", "ab"},
        {"negative count", "ab", -1, "ab", "ab"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDData> data = Make(c.bytes);
        // The address is kept to show that shortening neither moves nor frees the buffer, even
        // when no byte is left.
        uint8_t* buffer = data->GetData();
        data->RemoveTail(c.count);
        EXPECT_EQ(Bytes(data.Get()), c.expected);
        EXPECT_EQ(data->GetData(), buffer);
        // This reads by the original size, beyond what GetSize now reports, to see that the
        // dropped bytes were zeroed: "abc" less one byte leaves "ab" and a zero.
        EXPECT_EQ(std::string(reinterpret_cast<char*>(buffer), c.bytes.size()), c.buffer);
    }
}

TEST(CLQBDDataTest, ClearFrees)
{
    RefPtr<IBDData> data = Make("abc");
    data->Clear();
    EXPECT_EQ(data->GetData(), nullptr);
    EXPECT_EQ(data->GetSize(), 0);
    // Clear leaves no buffer, unlike RemoveTail, so both calls start from null: the first has
    // nothing to do and the second must allocate anew.
    data->RemoveTail(1);
    data->Append("x", 1);
    EXPECT_EQ(Bytes(data.Get()), "x");
}

} // namespace
