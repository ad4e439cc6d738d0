/*
 * Tests the serializer that reads a string array from lines of text and writes one back. The
 * reading tests pass text through ReadLines, which wraps it in a memory stream and copies the
 * resulting items out, so that whole vectors can be compared. They cover line ends, zero bytes,
 * lines that cross a chunk boundary and conversion from code page 936 to UTF-8. The writing tests
 * build arrays with MakeArray and check the bytes, and the last test sends an array through a
 * cluster and back.
 */
#include "resource/serial/CLQSerializeStringArray.h"

#include <map>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQStringArray.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/support/ResourceTestData.h"

#include <gtest/gtest.h>

using namespace std::string_literals;

namespace {

// Copies the texts, so the result stays valid after the array is released. The object must be a
// string array and not null, as the cast checks neither.
std::vector<std::string> ItemsOf(IQXVObject* object)
{
    std::vector<std::string> items;
    auto* array = static_cast<IBDStringArray*>(object);
    for (int i = 0; i < array->GetCount(); ++i)
        items.emplace_back(array->GetAt(i));
    return items;
}

// Passes no cluster, which reading plain lines does not need. A failed read is reported by
// EXPECT_TRUE and then gives an empty vector, so the calling test goes on without touching a null
// array.
std::vector<std::string> ReadLines(const std::string& text)
{
    RefPtr<CLQSerializeStringArray> serializer = MakeRef<CLQSerializeStringArray>();
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text);
    RefPtr<IQXVObject> array = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), nullptr));
    EXPECT_TRUE(array);
    return array ? ItemsOf(array.Get()) : std::vector<std::string>{};
}

// Items are handed over as C strings, so a text would end at its first zero byte.
RefPtr<CLQStringArray> MakeArray(const std::vector<std::string>& items)
{
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    for (const std::string& item : items)
        array->Add(item.c_str());
    return array;
}

TEST(CLQSerializeStringArrayTest, ReadsLines)
{
    const std::string utf8 = "\xE4\xBD\xA0\xE5\xA5\xBD"; // 你好
    const std::string gbk = "\xC4\xE3\xBA\xC3";          // 你好 in code page 936
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> expected;
    };
    // Empty lines give no items, and CR, LF or a mix of them ends a line. The last two cases
    // depend on chunks of 4096 bytes: "A\0" and 4094 letters fill the first one exactly, so the
    // zero byte drops the letters but not "\nB\n" in the next chunk. In the other, 4095 letters
    // and 'b' fill a chunk and 'c' opens the next, yet the line must come out whole.
    const Case cases[] = {
        {"empty line, A, empty line, B without end", "\r\nA\r\n\r\nB", {"A", "B"}},
        {"lone line ends", "A\rB\nC\n\r", {"A", "B", "C"}},
        {"nothing", "", {}},
        {"UTF-8 lines stay, the last one too", utf8 + "\n" + utf8, {utf8, utf8}},
        {"code-page lines convert, the last one too", gbk + "\n" + gbk, {utf8, utf8}},
        {"a zero byte skips the rest of its chunk", "A\nB\0C\nD"s, {"A", "B"}},
        {"a zero byte in the first chunk only", "A\0"s + std::string(4094, 'x') + "\nB\n", {"A", "B"}},
        {"a line across chunks", std::string(4095, 'a') + "bc\nD", {std::string(4095, 'a') + "bc", "D"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadLines(c.text), c.expected);
    }
}

TEST(CLQSerializeStringArrayTest, ReadsCodePageFileAsItsUtf8Twin)
{
    std::vector<std::string> fromCodePage = ReadLines(std::string(k_strings_gbk));
    std::vector<std::string> twin = ReadLines(std::string(k_strings_utf8));
    // Must stop the test on a mismatch, because the loop below uses one index for both vectors.
    ASSERT_EQ(fromCodePage.size(), twin.size());
    // Short lines whose code-page bytes are also well-formed UTF-8 read as they stand: "一"
    // (D2 BB), "值" (D6 B5) and "末" (C4 A9) are such pairs.
    const std::map<std::string, std::string> asTheyStand = {
        {"multi=\xE4\xB8\x80", "multi=\xD2\xBB"},
        {"after=\xE5\x80\xBC", "after=\xD6\xB5"},
        {"last=\xE6\x9C\xAB", "last=\xC4\xA9"},
    };
    for (size_t i = 0; i < twin.size(); ++i) {
        SCOPED_TRACE(twin[i]);
        // The exceptions are keyed by the twin's line. D2 BB, for instance, is a complete two-byte
        // UTF-8 sequence (U+04BB), so that line is not converted, although other lines of the same
        // file are: the choice is made line by line.
        auto kept = asTheyStand.find(twin[i]);
        EXPECT_EQ(fromCodePage[i], kept != asTheyStand.end() ? kept->second : twin[i]);
    }
}

TEST(CLQSerializeStringArrayTest, ReadsLongTextWithoutLineEnd)
{
    // The single line is 10485760 bytes long, or 2560 chunks of 4096 bytes, and has to be joined
    // into one item.
    const std::string line(10 * 1024 * 1024, 'z');
    std::vector<std::string> items = ReadLines(line);
    ASSERT_EQ(items.size(), 1u);
    EXPECT_EQ(items[0].size(), line.size());
}

TEST(CLQSerializeStringArrayTest, WritesLineEndBeforeEachItem)
{
    RefPtr<CLQSerializeStringArray> serializer = MakeRef<CLQSerializeStringArray>();
    struct Case
    {
        const char* name;
        std::vector<std::string> items;
        std::string expected;
    };
    // The line end stands in front of an item and not behind it, so the output has none at its end
    // and an empty array writes nothing.
    const Case cases[] = {
        {"A, B", {"A", "B"}, "\r\nA\r\nB"},
        {"none", {}, ""},
        {"UTF-8 as stored", {"\xE4\xB8\x80"}, "\r\n\xE4\xB8\x80"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        EXPECT_TRUE(serializer->Write(MakeArray(c.items).Get(), stream.Get(), nullptr));
        EXPECT_EQ(stream->GetBytes(), c.expected);
        EXPECT_GE(stream->GetFlushCount(), 1);
    }
    RefPtr<TestMemoryStream> full = TestMemoryStream::Create();
    // "A" and "B" take six bytes with their line ends, so a limit of three is reached partway and
    // Write has to report it.
    full->SetWriteLimit(3);
    EXPECT_FALSE(serializer->Write(MakeArray({"A", "B"}).Get(), full.Get(), nullptr));
    EXPECT_FALSE(serializer->Write(nullptr, full.Get(), nullptr));
}

TEST(CLQSerializeStringArrayTest, ClusterCarriesArraysThroughFrames)
{
    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    RefPtr<CLQSerializeStringArray> serializer = MakeRef<CLQSerializeStringArray>();
    cluster->Add(serializer.Get());
    const std::vector<std::string> items = {"plain", "\xE4\xBD\xA0\xE5\xA5\xBD", "caf\xC3\xA9", "A"};
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(cluster->Write(MakeArray(items).Get(), stream.Get(), ""));
    // The cluster reads from the current position, which is at the end after writing.
    stream->Seek(0);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(cluster->Read(stream.Get()));
    ASSERT_TRUE(read);
    EXPECT_EQ(ItemsOf(read.Get()), items);
}

} // namespace
