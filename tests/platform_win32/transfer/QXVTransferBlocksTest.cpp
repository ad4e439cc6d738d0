/*
 * Pins down the bytes of custom data blocks and file-drop blocks, and checks that the readers stay
 * within the size they are given. Small helpers assemble expected or malformed blocks from
 * little-endian numbers and raw text, so results are compared with bytes made independently of the
 * writers. A round trip goes from object to block, to a parsed block, and back to an object
 * through the serializer cluster that the fixture fills. Malformed input goes straight to the
 * readers, mostly from tables of cases.
 */
#include "platform_win32/transfer/QXVTransferBlocks.h"

#include <cstring>
#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "platform_win32/support/TextListSerializer.h"
#include "resource/serial/CLQSerialCluster.h"

#include <gtest/gtest.h>

namespace {

using Bytes = std::vector<uint8_t>;

// Gives the number low byte first, whatever the machine's own order: U32(20) is 20, 0, 0, 0.
Bytes U32(uint32_t value)
{
    return {static_cast<uint8_t>(value), static_cast<uint8_t>(value >> 8), static_cast<uint8_t>(value >> 16),
            static_cast<uint8_t>(value >> 24)};
}

Bytes Join(std::initializer_list<Bytes> parts)
{
    Bytes joined;
    for (const Bytes& part : parts)
        joined.insert(joined.end(), part.begin(), part.end());
    return joined;
}

// Leaves out the terminating zero, so a case that needs one adds Bytes{0} itself.
Bytes Text(const char* text)
{
    return Bytes(text, text + std::strlen(text));
}

// Puts each UTF-16 unit low byte first and adds no terminator: u"ab" becomes 'a', 0, 'b', 0.
Bytes Wide(const std::u16string& text)
{
    Bytes bytes;
    for (char16_t unit : text)
        bytes.insert(bytes.end(), {static_cast<uint8_t>(unit), static_cast<uint8_t>(unit >> 8)});
    return bytes;
}

class TransferClusterTest : public ::testing::Test
{
protected:
    TransferClusterTest()
    {
        RefPtr<TextListSerializer> serializer = MakeRef<TextListSerializer>();
        // Without a serializer that knows the list, the cluster could not turn it into a payload
        // or back. The member initializer has already run, so m_cluster exists here.
        m_cluster->Add(serializer.Get());
    }
    RefPtr<CLQSerialCluster> m_cluster = MakeRef<CLQSerialCluster>();
};

TEST_F(TransferClusterTest, CustomBlockLayoutAndRoundTrip)
{
    RefPtr<CLQValueList> rows = TextListSerializer::MakeList({"one", "two"});
    Bytes block = WriteCustomBlock("rows", rows.Get(), m_cluster.Get());
    // Stops the test here if the block is too short, since the fixed offsets below are read
    // unchecked.
    ASSERT_GE(block.size(), 8u + 4u + CLQSerialCluster::kHeaderSize);

    // The name's length (4) and its four bytes fill offsets 0 to 7, which puts the payload size at
    // 8 and the payload at 12.
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 8), Join({U32(4), Text("rows")}));
    uint32_t payloadSize = block[8] | block[9] << 8 | block[10] << 16 | block[11] << 24;
    EXPECT_EQ(block.size(), 12u + payloadSize);
    EXPECT_EQ(std::memcmp(block.data() + 12, CLQSerialCluster::kMagic, 8), 0);

    QXVCustomBlock read;
    ASSERT_TRUE(ReadCustomBlock(block.data(), block.size(), read));
    EXPECT_EQ(read.name, "rows");
    RefPtr<IQXVObject> object = ReadCustomObject(read, m_cluster.Get());
    ASSERT_TRUE(object);
    EXPECT_EQ(TextListSerializer::TextsOf(object.Get()), (std::vector<std::string>{"one", "two"}));
}

// A value that the cluster has no serializer for and a null object both give no bytes at all, not
// a block with a name and an empty payload.
TEST_F(TransferClusterTest, CustomBlockOfAnUnknownObjectIsEmpty)
{
    RefPtr<CLQValue> value = MakeRef<CLQValue>("x", CLQValue::Flag::Clear);
    EXPECT_TRUE(WriteCustomBlock("rows", value.Get(), m_cluster.Get()).empty());
    EXPECT_TRUE(WriteCustomBlock("rows", nullptr, m_cluster.Get()).empty());
}

// Lengths are checked against the bytes given: 4 + N + 4 + P must fit.
TEST(QXVTransferBlocksTest, CustomBlockLengthsMustFit)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool accepted;
        uint32_t payloadSize;
    };
    // The two wrapping cases catch sums made in 32 bits: 4 + 0xFFFFFFFC and 8 + 0xFFFFFFF8 both
    // come to 0, which would seem to fit. The cut case ends two bytes into the payload's length.
    const Case cases[] = {
        {"empty", {}, false, 0},
        {"short header", Bytes{1, 0, 0}, false, 0},
        {"name only", Join({U32(0), U32(0)}), true, 0},
        {"payload exact", Join({U32(1), Text("a"), U32(2), Bytes{7, 8}}), true, 2},
        {"payload past end", Join({U32(1), Text("a"), U32(3), Bytes{7, 8}}), false, 0},
        {"name past end", Join({U32(9), Text("a"), U32(0)}), false, 0},
        {"name length wraps", Join({U32(0xFFFFFFFC), U32(0)}), false, 0},
        {"payload length wraps", Join({U32(0), U32(0xFFFFFFF8), Bytes{1}}), false, 0},
        {"payload length cut", Join({U32(1), Text("a"), Bytes{0, 0}}), false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new block for each case keeps one case's fields from passing for the next one's.
        QXVCustomBlock block;
        EXPECT_EQ(ReadCustomBlock(c.bytes.data(), c.bytes.size(), block), c.accepted);
        if (c.accepted) {
            EXPECT_EQ(block.payloadSize, c.payloadSize);
        }
    }
}

// The lengths fit (4 + 1 + 4 + 3 = 12 bytes), so reading the block succeeds; the payload's content
// is judged only when the object is made, and a bad or empty one gives null.
TEST_F(TransferClusterTest, CustomPayloadThatIsNoFrameGivesNoObject)
{
    Bytes bytes = Join({U32(1), Text("a"), U32(3), Bytes{1, 2, 3}});
    QXVCustomBlock block;
    ASSERT_TRUE(ReadCustomBlock(bytes.data(), bytes.size(), block));
    EXPECT_FALSE(ReadCustomObject(block, m_cluster.Get()));
    block.payloadSize = 0;
    EXPECT_FALSE(ReadCustomObject(block, m_cluster.Get()));
}

TEST(QXVTransferBlocksTest, FileDropLayoutAndRoundTrip)
{
    std::vector<std::string> paths = {"C:\\a.txt", "C:\\dir\\b \xe4\xb8\xad.txt", "D:\\c"};
    Bytes block = WriteFileDrop(paths);
    // The first field is the offset of the names, 20 because they follow the header directly; the
    // last one marks them as UTF-16.
    Bytes header = Join({U32(20), U32(0), U32(0), U32(0), U32(1)});
    ASSERT_GT(block.size(), header.size());
    EXPECT_EQ(Bytes(block.begin(), block.begin() + 20), header);
    // The first path has 8 units, so 16 bytes and a two-byte terminator reach from 20 to 38.
    EXPECT_EQ(Bytes(block.begin() + 20, block.begin() + 38), Join({Wide(u"C:\\a.txt"), Bytes{0, 0}}));
    // Two zero units close the block: the last name's terminator and the one that ends the list.
    EXPECT_EQ(Bytes(block.end() - 4, block.end()), (Bytes{0, 0, 0, 0}));

    QXVFileDropNames names;
    ASSERT_TRUE(ReadFileDrop(block.data(), block.size(), names));
    EXPECT_TRUE(names.wide);
    EXPECT_EQ(names.names, paths);
}

TEST(QXVTransferBlocksTest, FileDropReadsWithinItsBytes)
{
    Bytes header = Join({U32(20), U32(0), U32(0), U32(0), U32(1)});
    Bytes narrowHeader = Join({U32(20), U32(0), U32(0), U32(0), U32(0)});
    // One unit over the limit, the shortest name that has to be left out.
    std::u16string longName(kFileDropLongestName + 1, u'x');
    struct Case
    {
        const char* name;
        Bytes bytes;
        bool accepted;
        std::vector<std::string> names;
    };
    // A bad header or offset refuses the whole block, while trouble among the names costs only the
    // name or byte concerned: the overlong name is skipped and "k" after it is still read, and a
    // lone last byte, being half a unit, is dropped.
    const Case cases[] = {
        {"short header", Bytes(19, 0), false, {}},
        {"offset past end", Join({U32(200), U32(0), U32(0), U32(0), U32(1)}), false, {}},
        {"offset inside header", Join({U32(4), U32(0), U32(0), U32(0), U32(1)}), false, {}},
        {"no names", header, true, {}},
        {"no final terminator", Join({header, Wide(u"a"), Bytes{0, 0}, Wide(u"bc")}), true, {"a", "bc"}},
        {"odd last byte", Join({header, Wide(u"ab"), Bytes{'c'}}), true, {"ab"}},
        {"too long a name left out",
         Join({header, Wide(longName), Bytes{0, 0}, Wide(u"k"), Bytes{0, 0, 0, 0}}),
         true,
         {"k"}},
        {"narrow names", Join({narrowHeader, Text("a"), Bytes{0}, Text("bc")}), true, {"a", "bc"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QXVFileDropNames names;
        EXPECT_EQ(ReadFileDrop(c.bytes.data(), c.bytes.size(), names), c.accepted);
        // Compared for refused blocks too, which must leave the list empty.
        EXPECT_EQ(names.names, c.names);
    }
}

TEST(QXVTransferBlocksTest, TextsEndAtTerminatorOrBytes)
{
    struct Case
    {
        const char* name;
        Bytes bytes;
        std::string wide;
        std::string narrow;
    };
    // Both readers get the same bytes. In the first case the narrow one stops after "h", because
    // the high byte of that UTF-16 unit is zero, while the wide one goes on to the zero unit and
    // returns UTF-8.
    const Case cases[] = {
        {"terminated", Join({Wide(u"h\u00e9"), Bytes{0, 0, 'z', 0}}), "h\xc3\xa9", "h"},
        {"wide unterminated", Wide(u"ab"), "ab", "a"},
        {"narrow unterminated", Text("xyz"), "\xe7\xa5\xb8", "xyz"}, // units 0x7978, then an odd byte
        {"odd size", Bytes{'a', 0, 'b'}, "a", "a"},
        {"empty", {}, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ReadWideText(c.bytes.data(), c.bytes.size()), c.wide);
        EXPECT_EQ(ReadNarrowText(c.bytes.data(), c.bytes.size()), c.narrow);
    }
}

} // namespace
