/*
 * Checks how WMF, EMF, PostScript and SVG input turns into the item list of a vector drawing. Test
 * bytes are loaded through a CLQVectorGraph, by content or under a stream name, or handed straight
 * to the WMF reader or the PostScript operator handler. The resulting list is flattened into pairs
 * of a kind and a text, so that a whole drawing compares in one step. Damaged input is expected to
 * give no drawing, a shortened list or an item without values. The last test covers the drawing's
 * own list and the agreement of three ways to load.
 */
#include <cstdint>
#include <string>
#include <vector>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/GPVectorItem.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "resource/manager/IGPResourceImpl.h"
#include "resource/streams/CLQByteStream.h"
#include "resource/support/MetafileBytes.h"
#include "resource/vector/CLQVectorData.h"
#include "resource/vector/CLQVectorGraph.h"
#include "resource/vector/CLQVectorGraphEMF.h"
#include "resource/vector/CLQVectorGraphPostscript.h"
#include "resource/vector/CLQVectorGraphWMF.h"

#include <gtest/gtest.h>

namespace {

// An item as the drawer takes it: its kind and its values in list order; a text or byte
// value shows as "b<length>", a nested list as "[...]", a bitmap as "p<width>x<height>".
struct SeenItem
{
    // The kind has to be compared next to the text because several kinds share the same values: an
    // empty text belongs to a save, to an unknown function and to a polygon whose counts were
    // refused.
    uint16_t kind;
    std::string values;

    bool operator==(const SeenItem& other) const { return kind == other.kind && values == other.values; }
};

// GoogleTest finds this by argument-dependent lookup and uses it in failure messages. An item of
// kind 21 at (10, 20) prints as {21: 10 20}.
void PrintTo(const SeenItem& item, std::ostream* out)
{
    *out << "{" << item.kind << ": " << item.values << "}";
}

// Walks the list from its head and joins one token per value with single spaces, calling itself
// for a nested list. A null list gives an empty text, as does a list without values, so
// expectations cannot tell the two apart. The integers 10 and 20 before a bitmap of 2 by 2 become
// "10 20 p2x2".
std::string DescribeValues(IBDValueList* list)
{
    std::string text;
    if (list == nullptr)
        return text;
    // GetNext moves this position along, starting from null for the first value. The loop ends by
    // the count taken beforehand, not by the position.
    BDPosition position = nullptr;
    for (int i = list->GetCount(); i > 0; --i) {
        IBDValue* value = list->GetNext(&position);
        if (!text.empty())
            text += " ";
        int length = 0;
        if (value->GetType() == kValueBinary) {
            // Only the length goes into the text, so two binary values of equal size compare equal
            // whatever bytes they hold.
            value->GetBinary(&length);
            text += "b" + std::to_string(length);
        } else if (value->GetType() == kValueObject) {
            IQXVObject* object = value->GetObject();
            // The casts also cope with a null object: it falls through both and shows as "?",
            // which appears in no expected list and so fails the comparison.
            if (auto* nested = dynamic_cast<IBDValueList*>(object))
                text += "[" + DescribeValues(nested) + "]";
            else if (auto* bitmap = dynamic_cast<IGPBitmap*>(object))
                text += "p" + std::to_string(bitmap->GetWidth()) + "x" + std::to_string(bitmap->GetHeight());
            else
                text += "?";
        } else {
            text += std::to_string(value->GetInt());
        }
    }
    return text;
}

// Copies the items into plain values that stay valid after the drawing is gone. The list is a
// ring: GetFirstItem returns an anchor that is no item itself, and the walk runs from its
// successor until it meets the anchor again, so an empty drawing gives an empty vector. The
// drawing must not be null.
std::vector<SeenItem> VectorItemsOf(IGPVector* drawing)
{
    std::vector<SeenItem> items;
    GPVectorItem* anchor = drawing->GetFirstItem();
    for (GPVectorItem* item = anchor->next; item != anchor; item = item->next)
        items.push_back({item->kind, DescribeValues(item->values)});
    return items;
}

// Without a name the bytes go to LoadMemory and the format has to show in the content; with one
// they go through a stream that carries the name, which also gets formats read that the content
// does not reveal. Adopt takes over the reference the load returns, and a refused load leaves the
// pointer null. The local registry reference ends on return, so the drawing must be usable without
// it.
RefPtr<IGPVector> LoadThroughRegistry(const std::vector<uint8_t>& bytes, const char* name = nullptr)
{
    RefPtr<CLQVectorGraph> registry = MakeRef<CLQVectorGraph>();
    if (name == nullptr)
        return RefPtr<IGPVector>::Adopt(
            registry->LoadMemory(bytes.data(), static_cast<int64_t>(bytes.size())));
    RefPtr<CLQByteStream> stream =
        MakeRef<CLQByteStream>(bytes.data(), static_cast<int64_t>(bytes.size()), name);
    return RefPtr<IGPVector>::Adopt(registry->LoadStream(stream.Get()));
}

TEST(VectorReadersTest, WmfRecordsBecomeItemsInTheDrawersOrder)
{
    std::vector<uint8_t> file = WmfFixtures()[0].bytes; // 1440 units per inch
    RefPtr<IGPVector> drawing = LoadThroughRegistry(file);
    ASSERT_TRUE(drawing);
    // 1440 units at 96 dots per inch: coordinates divided by 15.
    EXPECT_EQ(*drawing->GetBounds(), CGPRect(0, 0, 96, 48));
    // The order matters for the slots: the pen takes 0 and the brush 1, then the delete frees 0,
    // so the font gets 0 and not 2.
    std::vector<SeenItem> expected = {
        {1, ""},
        {4, "8"},
        {13, "300 200"},
        {17, "255 0 3 0 0"},                  // colour, width y, width x, style, slot 0
        {19, "3 1114367 2 1"},                // hatch, colour, style, slot 1
        {11, "0"},                            // frees slot 0
        {18, "400 0 0 0 -12 b14 0"},          // weight .. height, flags and face, slot 0 again
        {22, "0 0 10 0 10 20"},               // x, y pairs divided by 15
        {31, "0 0 0 26952 0 2 20 10 b0"},     // no clip rectangle: the text stands in its place
        {32, "6 5 2 2 0 0 1 1 13369376 b44"}, // destination, source, raster operation, bitmap
        {2, "-1"},
    };
    EXPECT_EQ(VectorItemsOf(drawing.Get()), expected);
}

// Feeds one record at a time and expects exactly one item for each, even for a function without a
// kind of its own (0x0817, kind 0). Coordinates are stored last first and come out turned round,
// so {-5, 7} becomes "7 -5". Two words join with the low one first: 0x3456 and 0x0012 give
// 0x00123456, which is 1193046.
TEST(VectorReadersTest, WmfFunctionsAndTheirKinds)
{
    struct Case
    {
        WmfRecord record;
        SeenItem item;
    };
    // The polygon record {3, 0, 0, 15} claims 3 points, or 6 words, but only 3 words follow the
    // count. Its item keeps its place in the list without values instead of being dropped.
    const Case cases[] = {
        {{0x0102, WmfWords({2})}, {3, "2"}},
        {{0x0106, WmfWords({1})}, {5, "1"}},
        {{0x0107, WmfWords({4})}, {6, "4"}},
        {{0x012E, WmfWords({0, 24})}, {7, "24"}},
        {{0x0149, WmfWords({1})}, {16, "1"}},
        {{0x0201, WmfWords({0x3456, 0x0012})}, {8, "1193046"}},
        {{0x0209, WmfWords({0x00FF, 0})}, {9, "255"}},
        {{0x012D, WmfWords({3})}, {10, "3"}},
        {{0x020B, WmfWords({-5, 7})}, {12, "7 -5"}},
        {{0x020D, WmfWords({1, 2})}, {14, "2 1"}},
        {{0x020E, WmfWords({3, 4})}, {15, "4 3"}},
        {{0x0325, WmfWords({1, 5, 5})}, {24, ""}}, // one point: no line
        {{0x0416, WmfWords({40, 30, 20, 10})}, {30, "10 20 30 40"}},
        {{0x0324, WmfWords({3, 0, 0, 15})}, {22, ""}}, // counts and size disagree: no points
        {{0x0B41, WmfWords({0x0020, 0x00CC, 1, 1, 0, 0, 2, 2, 5, 6})}, {32, "6 5 2 2 0 0 1 1 13369376"}},
        {{0x0817, WmfWords({1, 2, 3, 4})}, {0, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record.function);
        // At 96 units per inch one unit is one dot, so coordinates come through unscaled and the
        // values show only how parameters are reordered and joined.
        RefPtr<IGPVector> drawing = LoadThroughRegistry(WmfFile({c.record}, 2, 96));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(VectorItemsOf(drawing.Get()), std::vector<SeenItem>{c.item});
    }
}

// A polyline leaves the current position alone and the drawer has no polyline: it becomes a
// move to its first point and straight Bezier segments (each segment's control points are
// its ends) between a save and a restore of the drawing state.
TEST(VectorReadersTest, WmfPolylinesAndPolyPolygonsReachTheDrawer)
{
    // A metafile without a placeable header, written out field by field.
    const std::vector<uint8_t> bare = {
        0x01, 0x00, 0x09, 0x00, 0x00, 0x03,             // in a file, header of 9 words, version 3
        0x26, 0x00, 0x00, 0x00, 0x00, 0x00,             // 38 words in all, no objects
        0x10, 0x00, 0x00, 0x00, 0x00, 0x00,             // largest record 16 words, no parameters
        0x0A, 0x00, 0x00, 0x00, 0x25, 0x03, 0x03, 0x00, // polyline of 10 words: 3 points
        0x0A, 0x00, 0x14, 0x00, 0x1E, 0x00, 0x28, 0x00, // (10, 20), (30, 40),
        0x32, 0x00, 0xFB, 0xFF,                         // (50, -5)
        0x10, 0x00, 0x00, 0x00, 0x38, 0x05, 0x02, 0x00, // poly-polygon of 16 words: 2 polygons
        0x03, 0x00, 0x02, 0x00,                         // of 3 and 2 points
        0x00, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, // (0, 0), (4, 0),
        0x04, 0x00, 0x04, 0x00, 0x07, 0x00, 0x07, 0x00, // (4, 4), (7, 7),
        0x08, 0x00, 0x08, 0x00,                         // (8, 8)
        0x03, 0x00, 0x00, 0x00, 0x00, 0x00,             // end of file
    };
    // The file has no placeable key to be recognised by, so the name has to bring it to the WMF
    // reader. Its coordinates then arrive as stored.
    RefPtr<IGPVector> drawing = LoadThroughRegistry(bare, "wmf");
    ASSERT_TRUE(drawing);
    // A segment from p to q is written as p, q, q. Three points therefore give 2 segments of 6
    // numbers, 12 in all, and (30, 40) appears three times: twice at the end of the first segment
    // and once at the start of the second. The poly-polygon keeps its points in one nested list,
    // followed by the counts 3 and 2 that divide it.
    const std::vector<SeenItem> expected = {
        {1, ""},
        {21, "10 20"},
        {25, "10 20 30 40 30 40 30 40 50 -5 50 -5"},
        {2, "0"},
        {23, "[0 0 4 0 4 4 7 7 8 8] 3 2"},
    };
    EXPECT_EQ(VectorItemsOf(drawing.Get()), expected);

    struct Case
    {
        const char* name;
        WmfRecord record;
        std::vector<SeenItem> items;
    };
    // Coordinates are divided by 15 here (1440 / 96), negative ones too: -45 becomes -3. Counts
    // that the record cannot hold leave an item without values: 3 points need 6 words where 4 are
    // given, and two polygons of 3 points need 12 where 6 are given. A refused polyline is a lone
    // item of kind 24, without the save, move and restore of a drawn one.
    const Case cases[] = {
        {"a polyline at 1440 units per inch",
         {0x0325, WmfWords({2, 15, 30, 150, -45})},
         {{1, ""}, {21, "1 2"}, {25, "1 2 10 -3 10 -3"}, {2, "0"}}},
        {"a poly-polygon at 1440 units per inch",
         {0x0538, WmfWords({1, 3, 0, 0, 150, 0, 150, 15})},
         {{23, "[0 0 10 0 10 1] 3"}}},
        {"a polyline whose count and size disagree", {0x0325, WmfWords({3, 0, 0, 15, 15})}, {{24, ""}}},
        {"a polyline without points", {0x0325, WmfWords({0})}, {{24, ""}}},
        {"a poly-polygon whose counts and size disagree",
         {0x0538, WmfWords({2, 3, 3, 0, 0, 1, 1, 2, 2})},
         {{23, ""}}},
        {"a poly-polygon of no polygons", {0x0538, WmfWords({0})}, {{23, ""}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPVector> read = LoadThroughRegistry(WmfFile({c.record}, 0, 1440, {0, 0, 300, 300}));
        ASSERT_TRUE(read);
        EXPECT_EQ(VectorItemsOf(read.Get()), c.items);
    }
}

// Reads one bare metafile by content, by name and by the direct call. The first is refused, while
// the other two must yield equal lists.
TEST(VectorReadersTest, WmfWithoutAPlaceableHeaderGoesByNameOrAsAMetafilePicture)
{
    std::vector<uint8_t> bare = WmfFixtures()[1].bytes;
    EXPECT_FALSE(LoadThroughRegistry(bare)) << "no placeable key: not recognised by content";
    RefPtr<IGPVector> named = LoadThroughRegistry(bare, "wmf");
    ASSERT_TRUE(named);
    // The extent is a field of the placeable header, so without that header the rectangle stays at
    // zero.
    EXPECT_EQ(*named->GetBounds(), CGPRect(0, 0, 0, 0));
    RefPtr<IGPVector> picture = RefPtr<IGPVector>::Adopt(
        CLQVectorGraphWMF::ReadMemoryWithoutPlaceableHeader(bare.data(), bare.size()));
    ASSERT_TRUE(picture);
    std::vector<SeenItem> items = VectorItemsOf(picture.Get());
    EXPECT_EQ(items, VectorItemsOf(named.Get()));
    ASSERT_EQ(items.size(), 11u);
    // No units per inch are known here, so nothing is divided. At 1440 units per inch the same
    // numbers would be "0 0 10 0 10 20", as in item 7 of the first test.
    EXPECT_EQ(items[7], (SeenItem{22, "0 0 150 0 150 300"})) << "coordinates as stored";

    // A wrong checksum is refused, and so is the same file by name: it starts with the
    // placeable header, not a metafile header.
    std::vector<uint8_t> wrong = WmfFixtures()[0].bytes;
    // Bytes 20 and 21 hold the checksum of the 22-byte placeable header. Flipping one bit there
    // makes it disagree with the fields before it and leaves the metafile behind it intact.
    wrong[20] ^= 1;
    EXPECT_FALSE(LoadThroughRegistry(wrong));
    EXPECT_FALSE(LoadThroughRegistry(wrong, "wmf"));
    // These bytes begin like a metafile header but stop short of its 18 bytes, so the read has to
    // be refused on length.
    const uint8_t four[] = {1, 0, 9, 0};
    EXPECT_FALSE(CLQVectorGraphWMF::ReadMemoryWithoutPlaceableHeader(four, sizeof four));
}

// Patches one field of a good file per case and counts the items that remain. The three records
// still give 3 items when the wrong field does not matter for reading; a record size that cannot
// be right ends the list and keeps what came before it.
TEST(VectorReadersTest, WmfHeadersAndRecordsThatLie)
{
    struct Case
    {
        const char* name;
        size_t offset; // in the file without a placeable header
        std::vector<uint8_t> bytes;
        size_t items;
    };
    std::vector<WmfRecord> records = {
        {0x001E, {}}, {0x02FA, WmfWords({0, 1, 0, 0, 0})}, {0x0127, WmfWords({-1})}};
    // The header fills bytes 0 to 17, with the metafile size in words at 6, the object count at 10
    // and the largest record at 12. The first record has no parameters and takes 3 words, so the
    // second starts at 18 + 6 = 24. A record needs 3 words for its size and function, hence a size
    // of 2 ends the list after 1 item. With a metafile size of 9 + 3 + 3 = 15 words, 3 words
    // remain for a pen record of 8, which does not fit.
    const Case cases[] = {
        {"2^32-word largest record", 12, {0xFF, 0xFF, 0xFF, 0xFF}, 3},
        {"65535 objects", 10, {0xFF, 0xFF}, 3},
        {"no objects: the pen takes slot 0", 10, {0, 0}, 3},
        {"a record of 0 words", 18, {0, 0, 0, 0}, 0},
        {"a record of 2 words", 18 + 6, {2, 0, 0, 0}, 1},
        {"a record of 2^32 - 1 words", 18 + 6, {0xFF, 0xFF, 0xFF, 0xFF}, 1},
        {"a metafile size that ends after one record", 6, {9 + 3 + 3, 0, 0, 0}, 1},
        {"a metafile size of 2^32 - 1 words", 6, {0xFF, 0xFF, 0xFF, 0xFF}, 4}, // the end record is read too
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> file = WmfFile(records, 2);
        // Overwrites in place, so the file keeps its length and the records after the patched
        // field stay where they were.
        std::copy(c.bytes.begin(), c.bytes.end(), file.begin() + static_cast<std::ptrdiff_t>(c.offset));
        RefPtr<IGPVector> drawing = RefPtr<IGPVector>::Adopt(
            CLQVectorGraphWMF::ReadMemoryWithoutPlaceableHeader(file.data(), file.size()));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(VectorItemsOf(drawing.Get()).size(), c.items);
    }
    // Deleting a slot outside the table records the item and frees nothing.
    std::vector<uint8_t> outside = WmfFile(
        {{0x02FA, WmfWords({0, 1, 0, 0, 0})}, {0x01F0, WmfWords({7})}, {0x02FA, WmfWords({0, 1, 0, 0, 0})}},
        2, 96);
    // The drawing is a temporary that is released at the end of this statement; the items can be
    // compared afterwards because they are copies.
    std::vector<SeenItem> items = VectorItemsOf(LoadThroughRegistry(outside).Get());
    ASSERT_EQ(items.size(), 3u);
    EXPECT_EQ(items[1], (SeenItem{11, "7"}));
    // The last value is the slot. Slot 0 still holds the first pen, so the second gets 1; had the
    // delete of slot 7 freed slot 0, this would end in 0.
    EXPECT_EQ(items[2], (SeenItem{17, "0 0 1 0 1"}));
}

// Scaled points are cut toward zero, not rounded: with a frame edge at 0, a coordinate of 100 is
// 37.795 and becomes 37, where rounding would give 38. In the same way 200 is 75.59 and becomes
// 75.
TEST(VectorReadersTest, EmfRecordsBecomeItemsWithConvertedPoints)
{
    RefPtr<IGPVector> drawing = LoadThroughRegistry(EmfFixtures()[0].bytes);
    ASSERT_TRUE(drawing);
    EXPECT_EQ(*drawing->GetBounds(), CGPRect(0, 0, 100, 50));
    // x' = x * 0.37795275 - frame left * 0.037795275, truncated.
    std::vector<SeenItem> expected = {
        {4, "8"},
        {13, "1000 500"},
        {14, "0 0"},
        {17, "255 0 2 0 1"},
        {19, "3 65280 2 2"},
        {10, "1"},
        {21, "37 75"},
        {25, "0 0 1 1 1 2"},
        {26, ""},
        {23, "[0 0 6 0 6 6 12 12 18 12 18 18] 3 3"},
        {27, ""},
        {29, ""},
        {20, "0 0 255 0 2 74240 0 0 0 0 3"},
        {11, "1"},
        {0, ""},
    };
    EXPECT_EQ(VectorItemsOf(drawing.Get()), expected);
}

// Two sorts of damage have different results. A wrong count inside a record costs only that
// record's values, and its item stays in the list. A wrong record size loses the way to the next
// record, so the list ends there.
TEST(VectorReadersTest, EmfRecordsThatLie)
{
    struct Case
    {
        const char* name;
        std::vector<EmfRecord> records;
        std::vector<SeenItem> items;
    };
    // 0xFFFFFFFF and 3 add up to 2 in 32 bits, which matches both the stated total and the two
    // points present, so a wrapping sum would accept them. Likewise 2^30 counts of 4 bytes are
    // 2^32 bytes, or 0 in 32 bits. In the last case the product is about 811647350;
    // single-precision numbers of that size lie 64 apart, and the nearest is 811647360.
    const Case cases[] = {
        {"poly-Bezier count beyond its points", {{88, EmfLongs({0, 0, 1, 1, 5, 0x00010001})}}, {{25, ""}}},
        {"poly-polygon counts that overflow",
         {{91, EmfLongs({0, 0, 1, 1, 2, 2, 0xFFFFFFFF, 3, 0x00010001, 0x00020002})}},
         {{23, ""}}},
        {"poly-polygon of 2^30 polygons", {{91, EmfLongs({0, 0, 1, 1, 0x40000000, 0})}}, {{23, ""}}},
        {"the largest coordinates, in single precision",
         {{27, EmfLongs({0x7FFFFFFF, -0x7FFFFFFF})}},
         {{21, "811647360 -811647360"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPVector> drawing = LoadThroughRegistry(EmfFile(c.records, {0, 0, 9, 9}, {0, 0, 100, 100}));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(VectorItemsOf(drawing.Get()), c.items);
    }
    // Record sizes that cannot be: each ends the list after the records before it.
    std::vector<uint8_t> file = EmfFixtures()[0].bytes;
    // The header takes 88 bytes and the first record 12, so the second begins at byte 100. Its
    // size field lies 4 bytes in, behind the type.
    size_t second = 88 + 12; // the window extent record
    // A size of 0 would never move on, 4 is less than the 8 bytes of type and size, and the two
    // large ones reach past the end of the file. All four are multiples of 4, so a check of
    // alignment alone would let them pass.
    for (uint32_t size : {0u, 4u, 0x80000000u, 0xFFFFFFFCu}) {
        SCOPED_TRACE(size);
        std::vector<uint8_t> bad = file;
        for (int k = 0; k < 4; ++k)
            bad[second + 4 + static_cast<size_t>(k)] = static_cast<uint8_t>(size >> (8 * k));
        RefPtr<IGPVector> drawing = LoadThroughRegistry(bad);
        ASSERT_TRUE(drawing);
        EXPECT_EQ(VectorItemsOf(drawing.Get()).size(), 1u);
    }
    // A header that claims more than the stream: a description outside the header record is
    // dropped, and a stream shorter than the header record is refused.
    std::vector<uint8_t> described = file;
    // Byte 60 starts the length of the description and byte 64 its offset: 5 characters at 200 lie
    // beyond the 88-byte header record.
    described[60] = 5;
    described[64] = 200;
    EXPECT_TRUE(LoadThroughRegistry(described));
    std::vector<uint8_t> longHeader = file;
    // Byte 5 is the second byte of the header record's size, so 88 (0x58) becomes 0x1058.
    longHeader[5] = 0x10; // 4184-byte header record
    EXPECT_FALSE(LoadThroughRegistry(longHeader));
}

// One reader goes through all the cases, so the order of the table matters: each case starts from
// the offsets and the scale that the ones before it left. The operators are handed to OnOperator
// directly, without PostScript text to parse. After each one the newest item and both offsets are
// checked.
TEST(VectorReadersTest, PostscriptNotifierTurnsOperatorsIntoItems)
{
    struct Operand
    {
        // Chooses the field that counts: hex for a text operand, number for an integer.
        bool text;
        int number;
        const char* hex;
    };
    struct Case
    {
        const char* name;
        int32_t id;
        std::vector<Operand> pushed; // oldest first
        SeenItem item;
        int x; // the offsets after it
        int y;
    };
    // Offsets are kept in scaled units: after a translation by (10, 20), a scale of 2 turns them
    // into (5, 10). A scale of 0, by which nothing can be divided, leaves them alone. The 2 by 2
    // image needs 2 * 2 * 4 = 16 bytes, which its 32 hex digits supply. The 65535 by 65535 one
    // would need over 17 billion bytes and brings 1; like the image without operands, it gives a
    // bitmap of 0 by 0.
    const Case cases[] = {
        {"translate",
         CLQVectorGraphPostscript::kTranslate,
         {{false, 10, ""}, {false, 20, ""}},
         {0, ""},
         10,
         20},
        {"image",
         CLQVectorGraphPostscript::kImage,
         {{false, 2, ""},
          {false, 2, ""},
          {false, 32, ""},
          {false, 0, ""},
          {true, 0, "0000FFFF00FF00FFFF0000FF000000FF"}},
         {33, "10 20 p2x2"},
         10,
         20},
        {"scale 2 2", CLQVectorGraphPostscript::kScale, {{false, 2, ""}, {false, 2, ""}}, {0, ""}, 5, 10},
        {"scale 0 0", CLQVectorGraphPostscript::kScale, {{false, 0, ""}, {false, 0, ""}}, {0, ""}, 5, 10},
        {"gsave", CLQVectorGraphPostscript::kSave, {}, {1, ""}, 5, 10},
        {"grestore", CLQVectorGraphPostscript::kRestore, {}, {2, "0"}, 5, 10},
        {"unknown", 0, {{false, 1, ""}}, {0, ""}, 5, 10},
        {"image of 65535 x 65535",
         CLQVectorGraphPostscript::kImage,
         {{false, 65535, ""}, {false, 65535, ""}, {false, 32, ""}, {false, 0, ""}, {true, 0, "00"}},
         {33, "5 10 p0x0"},
         5,
         10},
        {"image with no operands", CLQVectorGraphPostscript::kImage, {}, {33, "5 10 p0x0"}, 5, 10},
    };
    auto* reader = new CLQVectorGraphPostscript(nullptr);
    reader->AddRef();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValueList> operands = MakeRef<CLQValueList>();
        for (const Operand& o : c.pushed) {
            RefPtr<IBDValue> value = o.text ? MakeRef<CLQValue>(o.hex, CLQValue::Flag::Clear)
                                            : MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
            if (!o.text) {
                int number = o.number;
                value->SetInt(&number);
            }
            // Adding at the head puts the operand pushed last in front, so the list reads like a
            // stack from its top. For an image the hex text leads and the width comes last.
            operands->AddHead(value.Get());
        }
        reader->OnOperator(c.id, c.name, operands.Get());
        ASSERT_NE(reader->GetDrawing(), nullptr);
        EXPECT_EQ(VectorItemsOf(reader->GetDrawing()).back(), c.item);
        EXPECT_EQ(reader->GetOffsetX(), c.x);
        EXPECT_EQ(reader->GetOffsetY(), c.y);
    }
    reader->Release();
}

// Recognition goes by content alone, as no name is passed. The four bytes "%!ps" are enough in
// either letter case, three are not, and an XML declaration is taken only when an svg element
// follows. Unlike the next test, this one makes no resource manager, and the drawings come out
// empty.
TEST(VectorReadersTest, PostscriptAndSvgAreRecognisedAndLoadEmpty)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool taken;
    };
    const Case cases[] = {
        {"%!PS in capitals", "%!PS-Adobe-3.0\n%%EOF\n", true},
        {"%!ps", "%!ps", true},
        {"three bytes", "%!p", false},
        {"svg", "<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"16\"/>", true},
        {"xml without svg", "<?xml version=\"1.0\"?>\n<doc/>", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPVector> drawing = LoadThroughRegistry(std::vector<uint8_t>(c.text.begin(), c.text.end()));
        EXPECT_EQ(bool(drawing), c.taken);
        // A refused text leaves a null drawing, which must not be followed.
        if (drawing) {
            EXPECT_EQ(*drawing->GetBounds(), CGPRect(0, 0, 0, 0));
            EXPECT_TRUE(VectorItemsOf(drawing.Get()).empty());
        }
    }
}

// Files as producers write them: structuring comments, then the operators, read through the
// PostScript front end; what comes before a token it does not read stays in the drawing.
TEST(VectorReadersTest, PostscriptFilesAreReadThroughTheirOperators)
{
    // The comment lines of this header must add no items: the expected lists begin with the first
    // token after it.
    const std::string header = "%!PS-Adobe-3.0\n%%Creator: tests\n%%BoundingBox: 0 0 40 30\n%%Pages: 1\n"
                               "%%EndComments\n%%BeginProlog\n%%EndProlog\n%%Page: 1 1\n";
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<SeenItem> items;
    };
    // In the picture, translate, scale and showpage appear as kind 0 without values, and the
    // offset (10, 20) under a scale of 2 puts the image at (5, 10). The gsave and grestore inside
    // the procedure's braces leave no items of kinds 1 and 2; the one item of kind 1 comes from
    // the last line. The third file is read up to 0.5, so its grestore gives no item, while the
    // two items before it stay.
    const Case cases[] = {
        {"picture",
         header + "gsave\n10 20 translate\n2 2 scale\n"
                  "2 2 32 [2 0 0 -2 0 2] <0000FFFF00FF00FFFF0000FF000000FF> image\ngrestore\nshowpage\n%%EOF",
         {{1, ""}, {0, ""}, {0, ""}, {33, "5 10 p2x2"}, {2, "0"}, {0, ""}}},
        {"procedures and literal names",
         header + "/p { gsave 1 2 translate grestore } def\r\n4 6 translate\r\ngsave\r\n",
         {{0, ""}, {0, ""}, {0, ""}, {1, ""}}},
        {"ends at a real number",
         header + "gsave\n10 20 translate\n0.5 0.5 scale\ngrestore\n",
         {{1, ""}, {0, ""}}},
    };
    // The registry reads with the current manager's "ps" robot.
    RefPtr<IGPResourceImpl> manager = RefPtr<IGPResourceImpl>::Adopt(new IGPResourceImpl());
    // The manager is not mentioned again, but it has to live until the loop is over, because each
    // load needs its robot.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IGPVector> drawing = LoadThroughRegistry(std::vector<uint8_t>(c.text.begin(), c.text.end()));
        ASSERT_TRUE(drawing);
        EXPECT_EQ(VectorItemsOf(drawing.Get()), c.items);
    }
}

TEST(VectorReadersTest, DrawingsFreeTheirItemsAndLoadsAgree)
{
    // Ten thousand items and their values go with the drawing (LeakSanitizer checks).
    RefPtr<CLQVectorData> drawing = MakeRef<CLQVectorData>(0, 0, 10, 10);
    // The local references end with each round, so the drawing has to keep the list and its value
    // alive. The kinds cycle through 0 to 33.
    for (int i = 0; i < 10000; ++i) {
        RefPtr<IBDValueList> values = MakeRef<CLQValueList>();
        RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueInt);
        value->SetInt(&i);
        values->AddTail(value.Get());
        drawing->AddItem(static_cast<uint16_t>(i % 34), values.Get());
    }
    EXPECT_EQ(drawing->GetItemCount(), 10000u);
    // In the ring the anchor's predecessor is the last item, here number 9999. Once it is removed,
    // number 9998 is last, and its kind is 9998 - 34 * 294 = 2.
    drawing->RemoveItem(drawing->GetFirstItem()->previous);
    EXPECT_EQ(drawing->GetFirstItem()->previous->kind, 9998 % 34);
    drawing = nullptr;

    // The memory, stream and Base64 loads of one file give the same items.
    std::vector<uint8_t> file = EmfFixtures()[0].bytes;
    RefPtr<CLQVectorGraph> registry = MakeRef<CLQVectorGraph>();
    static const char kDigits[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string base64;
    // Packs three bytes into 24 bits, with 0 for those past the end, and cuts them into four
    // digits of 6 bits.
    for (size_t i = 0; i < file.size(); i += 3) {
        uint32_t group = static_cast<uint32_t>(file[i]) << 16 |
                         (i + 1 < file.size() ? static_cast<uint32_t>(file[i + 1]) << 8 : 0) |
                         (i + 2 < file.size() ? file[i + 2] : 0);
        // The test on i + k places the padding. With one byte left, i is the size minus 1, so k =
        // 0 and 1 give digits and k = 2 and 3 give "="; with two left only k = 3 does, and a full
        // group has none.
        for (size_t k = 0; k < 4; ++k)
            base64 += i + k <= file.size() ? kDigits[group >> (18 - 6 * k) & 63] : '=';
    }
    RefPtr<IGPVector> fromMemory =
        RefPtr<IGPVector>::Adopt(registry->LoadMemory(file.data(), static_cast<int64_t>(file.size())));
    RefPtr<IGPVector> fromBase64 = RefPtr<IGPVector>::Adopt(registry->LoadBase64(base64.c_str()));
    RefPtr<IGPVector> fromStream = LoadThroughRegistry(file, "emf");
    // Asserted before the lists are compared, since VectorItemsOf follows the pointer it is given
    // without a test for null.
    ASSERT_TRUE(fromMemory && fromBase64 && fromStream);
    EXPECT_EQ(VectorItemsOf(fromBase64.Get()), VectorItemsOf(fromMemory.Get()));
    EXPECT_EQ(VectorItemsOf(fromStream.Get()), VectorItemsOf(fromMemory.Get()));
}

} // namespace
