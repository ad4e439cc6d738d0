/*
 * Runs a package list over files built in memory and compares the cell it answers with the one
 * that platform and language call for. A lookup takes three steps: Open gives a package index,
 * FindItemIndex turns a category and name into an item index, and FindItem reads the item's entry
 * if that is still to be done and picks the cell. The bytes come from PackageWriter or from
 * HandPackage, which spells out the layout itself. Later tests damage headers, index entries or
 * single bits; where one entry is damaged, the others must still answer.
 */
#include "resource/packages/CResourcePackageList.h"

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include <zlib.h>

#include "BD/IBDResourceRead.h"
#include "QXV/QXVObjectDomain.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "resource/packages/CLQResourceRead.h"
#include "resource/packages/CResourcePackage.h"
#include "resource/support/PackageWriter.h"

#include <gtest/gtest.h>

namespace {

constexpr int kStrings = 0;
constexpr int kImages = 1;
constexpr int kForms = 5;

// Every variant's value names its cell: "<item>/<platform>/<language>", " " standing for
// none.
PackageVariant Cell(const std::string& item, const std::string& platform, const std::string& language)
{
    const std::string value =
        item + "/" + (platform.empty() ? " " : platform) + "/" + (language.empty() ? " " : language);
    return {platform, language, value, ""};
}

PackageItem FullItem(const std::string& name)
{
    // Three platforms by three languages make nine cells, the empty names included, so the answer
    // shows which cell was chosen and not merely that one was found.
    PackageItem item{name, {}};
    for (const char* platform : {"", "win32", "mac"}) {
        for (const char* language : {"", "en", "zh"})
            item.variants.push_back(Cell(name, platform, language));
    }
    return item;
}

// Platforms win32 and mac, languages en and zh; images in entries of two items, strings,
// and a form; "plain" items hold only " " entries.
PackageWriter MakeWriter()
{
    PackageWriter writer;
    writer.platforms = {"win32", "mac"};
    writer.languages = {"en", "zh"};
    // The number that closes a category is how many items share one item-data entry, and 0 puts
    // them all in one. With 2, the four images make two entries: logo with icon, then plain with
    // back. The test that drops the stream relies on this grouping.
    writer.categories = {
        {"image",
         {FullItem("logo"), FullItem("icon"), {"plain", {Cell("plain", "", "")}}, FullItem("back")},
         2},
        {"string", {FullItem("title"), {"plain", {Cell("plain", "", "")}}}, 0},
        {"form", {FullItem("main")}, 0},
    };
    return writer;
}

// The text of a string cell, or the bytes after the count of another.
std::string CellText(int category, BDResourceCell* cell)
{
    if (cell == nullptr || cell->data == nullptr)
        return "(none)";
    const auto* data = static_cast<const char*>(cell->data);
    if (category == kStrings)
        return data;
    // Cells other than strings start with a four-byte count. The result is built from that count,
    // so zero bytes inside a picture are kept; memcpy avoids asking for an address aligned to
    // uint32_t.
    uint32_t count = 0;
    std::memcpy(&count, data, 4);
    return std::string(data + 4, count);
}

struct PackageFixture
{
    explicit PackageFixture(const std::string& bytes, const char* language = "zh")
    {
        stream = TestMemoryStream::Create(bytes, "rb");
        index = list.Open(stream.Get(), "app", "win32", language);
    }
    // A const char* argument is taken as a language and a std::string as file bytes, because the
    // exact match wins over the conversion to std::string.
    explicit PackageFixture(const char* language = "zh") : PackageFixture(MakeWriter().Build(), language) {}

    // An unknown name gives -1, which FindItem answers with null, so the result is "(none)".
    std::string Lookup(int category, const char* name)
    {
        return CellText(category,
                        list.FindItem(index, category, list.FindItemIndex(index, category, name), nullptr));
    }

    RefPtr<TestMemoryStream> stream;
    CResourcePackageList list;
    int index = -1;
};

TEST(CResourcePackageListTest, AnswersTheCellOfItsPlatformAndLanguage)
{
    struct Case
    {
        const char* language;
        int category;
        const char* item;
        const char* expected;
    };
    // A language the package doesn't list falls back to the platform's cell without language: "fr"
    // gives "logo/win32/ ", not the zh or en cell. Case does not matter for the language, as "ZH"
    // shows. An item with a single nameless cell answers it for each language asked here.
    const Case cases[] = {
        {"zh", kImages, "logo", "logo/win32/zh"},    {"zh", kImages, "back", "back/win32/zh"},
        {"zh", kStrings, "title", "title/win32/zh"}, {"zh", kForms, "main", "main/win32/zh"},
        {"zh", kImages, "plain", "plain/ / "},       {"zh", kStrings, "plain", "plain/ / "},
        {"ZH", kImages, "logo", "logo/win32/zh"},    {"fr", kImages, "logo", "logo/win32/ "},
        {"fr", kImages, "plain", "plain/ / "},       {"", kStrings, "title", "title/win32/ "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + c.item);
        PackageFixture f(c.language);
        EXPECT_EQ(f.Lookup(c.category, c.item), c.expected);
    }
}

// A package laid out byte by byte as the format gives it: no length before a nested
// object. Platform win32, language en; two strings in one item-data entry, then an image and
// a document in entries of their own, the document last in the file.
struct HandPackage
{
    // One index entry and what it points at.
    struct Block
    {
        // 1 lists platforms, 2 languages, 3 the item names of a category, 4 the data of its items.
        uint8_t type;
        const char* category;
        std::string names; // serial strings, or item indexes of an item-data entry
        std::string items; // the typed objects after an item-data block
        int32_t count;
    };

    HandPackage()
    {
        // The outer bag is keyed by platform, and each value is an inner bag keyed by language.
        // The win32 bag has no "en" record, so win32 with "en" must answer "Hello, Windows"
        // although "Hello (en)" exists under no platform.
        const std::string greeting =
            Item(Record(" ", Bag(Record(" ", Value("Hello", "")) + Record("en", Value("Hello (en)", "")))) +
                 Record("win32", Bag(Record(" ", Value("Hello, Windows", "")))));
        const std::string farewell = Item(Record(" ", Bag(Record(" ", Value("Bye", "")))));
        const std::string logo = Item(Record(" ", Bag(Record(" ", Value("", kLogo)))));
        const std::string plain = Record(" ", Value("", "{\\rtf1 plain}"));
        const std::string english = Record("en", Value("", "{\\rtf1 english}"));
        // The English record is the last in its bag, so just two end markers of four bytes follow
        // it, the inner bag's and the outer bag's. Stepping back over these 8 bytes and the record
        // itself gives readmeEnglish.
        const std::string readme = Item(Record("win32", Bag(plain + english)));
        bytes = Lay({
            {1, "", Str("win32"), "", 1},
            {2, "", Str("en"), "", 1},
            {3, "string", Str("greeting") + Str("farewell"), "", 2},
            {3, "image", Str("logo"), "", 1},
            {3, "doc", Str("readme"), "", 1},
            {4, "string", Le32(0) + Le32(1), greeting + farewell, 2},
            {4, "image", Le32(0), logo, 1},
            {4, "doc", Le32(0), readme, 1},
        });
        // The document's item is last: where its parts begin, counted from the end.
        readmeEnglish = bytes.size() - 8 - english.size();
    }

    // The file: the framed header, the package header, the index, then each block
    // followed by its items.
    static std::string Lay(const std::vector<Block>& blocks)
    {
        const std::string frame = PackageWriter::FrameHeader();
        const auto indexSize = static_cast<uint32_t>(24 * blocks.size());
        std::string index;
        std::string body;
        // Offsets count from the start of the file, so the first block lies behind the frame, 12
        // bytes of package header and 24 bytes for each index entry. For the eight blocks above
        // that is the frame plus 12 + 192.
        size_t offset = frame.size() + 12 + indexSize;
        for (const Block& block : blocks) {
            // The names are deflated while the items stay plain. The size field covers the
            // deflated part alone, but the next offset has to step over both.
            const std::string packed = PackageWriter::Deflate(block.names);
            index += std::string(1, static_cast<char>(block.type));
            // An entry is 1 byte of type, 7 of category padded with zeros, then offset, size, a
            // zero and the count at 4 bytes each, 24 in all. A category name must therefore not be
            // longer than 7 characters.
            index += std::string(block.category) + std::string(7 - std::strlen(block.category), '\0');
            index += Le32(static_cast<uint32_t>(offset)) + Le32(static_cast<uint32_t>(packed.size()));
            index += Le32(0) + Le32(static_cast<uint32_t>(block.count));
            body += packed + block.items;
            offset += packed.size() + block.items.size();
        }
        return frame + Le32(indexSize) + Le32(0) + Le32(0) + index + body;
    }

    static std::string Record(const std::string& name, const std::string& nested)
    {
        return Str(name) + "o" + Str("") + nested;
    }
    static std::string Bag(const std::string& records)
    {
        return Str("IBDPropBag_1_@" QXV_OBJECT_DOMAIN) + records + kPropertiesEnd;
    }
    static std::string Item(const std::string& records) { return Str("") + Bag(records); }
    static std::string Value(const std::string& text, const std::string& data)
    {
        return Str("CLQResourceData_1_@" QXV_OBJECT_DOMAIN) + Str(text) +
               Le32(static_cast<uint32_t>(data.size())) + data;
    }

    // The length is given because the literal holds zero bytes; without it the string would end at
    // the first of them, after 8 bytes instead of 12.
    static inline const std::string kLogo{"\x89PNG\r\n\x1A\n\0\0\0\xFF", 12};
    std::string bytes;
    size_t readmeEnglish = 0; // where the English record of the document begins
};

TEST(CResourcePackageListTest, ReadsEveryItemOfAPackageLaidOutByHand)
{
    constexpr int kDocs = 4;
    const HandPackage package;
    struct Case
    {
        const char* platform;
        const char* language;
        int category;
        const char* item;
        std::string expected;
    };
    // "mac" is not in this package's platform list, so its lookups fall to the records under the
    // space. The readme has a win32 record alone, which is why mac gets "(none)" rather than
    // another platform's text.
    const Case cases[] = {
        {"win32", "en", kStrings, "greeting", "Hello, Windows"},
        {"mac", "en", kStrings, "greeting", "Hello (en)"},
        {"mac", "", kStrings, "greeting", "Hello"},
        {"win32", "en", kStrings, "farewell", "Bye"},
        {"mac", "", kStrings, "farewell", "Bye"},
        {"win32", "en", kImages, "logo", HandPackage::kLogo},
        {"mac", "fr", kImages, "logo", HandPackage::kLogo},
        {"win32", "en", kDocs, "readme", "{\\rtf1 english}"},
        {"mac", "en", kDocs, "readme", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.platform) + "/" + c.language + " " + c.item);
        auto stream = TestMemoryStream::Create(package.bytes, "rb");
        CResourcePackageList list;
        const int index = list.Open(stream.Get(), "hand", c.platform, c.language);
        const int item = list.FindItemIndex(index, c.category, c.item);
        EXPECT_GE(item, 0);
        EXPECT_EQ(CellText(c.category, list.FindItem(index, c.category, item, nullptr)), c.expected);
    }
}

// An item cut short is refused, not answered with the variants read before the cut; the
// items before it still answer.
TEST(CResourcePackageListTest, RefusesAnItemCutShort)
{
    constexpr int kDocs = 4;
    const HandPackage package;
    const size_t english = package.readmeEnglish;
    const size_t size = package.bytes.size();
    struct Case
    {
        const char* name;
        size_t length;
    };
    // The cuts go by the known tail: the last 8 bytes are the two end markers, so size - 10 stops
    // two bytes short of the end of the English text, and size - 4 leaves the inner bag complete
    // but the outer one open.
    const Case cases[] = {
        {"before the English record", english},    {"inside the English name", english + 5},
        {"inside the English bytes", size - 10},   {"before the inner end marker", size - 8},
        {"before the outer end marker", size - 4}, {"inside the outer end marker", size - 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto stream = TestMemoryStream::Create(package.bytes.substr(0, c.length), "rb");
        CResourcePackageList list;
        const int index = list.Open(stream.Get(), "hand", "win32", "en");
        const int item = list.FindItemIndex(index, kDocs, "readme");
        // The name block lies before the cut, so the item is still found by name; the refusal
        // comes from FindItem, which needs the data.
        EXPECT_EQ(item, 0);
        EXPECT_EQ(list.FindItem(index, kDocs, item, nullptr), nullptr);
        EXPECT_EQ(CellText(kImages, list.FindItem(index, kImages, 0, nullptr)), HandPackage::kLogo);
        EXPECT_EQ(CellText(kStrings, list.FindItem(index, kStrings, 1, nullptr)), "Bye");
    }
}

// An item whose bag holds a resource table reads a table again on the serializer that is
// loading the item's entry, which must not replace the index and records that entry still
// walks: the item is refused, and every other entry loads as before.
TEST(CResourcePackageListTest, RefusesATableNestedInAnItem)
{
    constexpr int kDocs = 4;
    using Package = HandPackage;
    // A table of more entries than the outer index, so that taking them moves the index, and
    // of a type that is skipped, so that reading it leaves the stream after the index and
    // the item around it reads whole.
    std::string innerIndex;
    for (int i = 0; i < 12; ++i)
        innerIndex += PackageWriter::EntryBytes({0, "", 0, 0, 0, 0});
    const std::string table = Str("IBDResourceRead_1_@" QXV_OBJECT_DOMAIN) +
                              Le32(static_cast<uint32_t>(innerIndex.size())) + Le32(0) + Le32(0) + innerIndex;
    const std::string nested = Package::Item(Package::Record(" ", table));
    const std::string title =
        Package::Item(Package::Record(" ", Package::Bag(Package::Record(" ", Package::Value("Hello", "")))));
    const std::string readme = Package::Item(
        Package::Record(" ", Package::Bag(Package::Record(" ", Package::Value("", "{\\rtf1 readme}")))));
    const std::string bytes = Package::Lay({
        {1, "", Str("win32"), "", 1},
        {2, "", Str("en"), "", 1},
        {3, "image", Str("nested"), "", 1},
        {3, "string", Str("title"), "", 1},
        {3, "doc", Str("readme"), "", 1},
        {4, "image", Le32(0), nested, 1},
        {4, "string", Le32(0), title, 1},
        {4, "doc", Le32(0), readme, 1},
    });
    auto stream = TestMemoryStream::Create(bytes, "rb");
    CResourcePackageList list;
    const int index = list.Open(stream.Get(), "nested", "win32", "en");
    struct Case
    {
        int category;
        const char* item;
        const char* expected;
    };
    // The nested item is asked for first, so the later lookups run on the state its refused load
    // left behind. Asking again at the end checks that the refusal holds once the other entries
    // have been read.
    const Case cases[] = {
        {kImages, "nested", "(none)"},
        {kStrings, "title", "Hello"},
        {kDocs, "readme", "{\\rtf1 readme}"},
        {kImages, "nested", "(none)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.item);
        const int item = list.FindItemIndex(index, c.category, c.item);
        EXPECT_EQ(item, 0);
        EXPECT_EQ(CellText(c.category, list.FindItem(index, c.category, item, nullptr)), c.expected);
    }
    EXPECT_FALSE(list.GetPackage(index)->HasStream()) << "every entry counts as loaded";
}

TEST(CResourcePackageListTest, FallsBackToNoPlatform)
{
    PackageWriter writer = MakeWriter();
    // The logo loses its win32 cells. The mac cell has the right language, yet the cell without
    // platform must answer: another platform's cell is no substitute. Among the cells without
    // platform the language still decides, so zh beats the empty one.
    writer.categories[0].items[0] = {
        "logo", {Cell("logo", "", ""), Cell("logo", "", "zh"), Cell("logo", "mac", "zh")}};
    PackageFixture f(writer.Build());
    EXPECT_EQ(f.Lookup(kImages, "logo"), "logo/ /zh");
}

TEST(CResourcePackageListTest, NamesAreMatchedAsTheFormatSays)
{
    PackageFixture f;
    CLQResourceRead* table = nullptr;
    ASSERT_NE(f.list.FindItem(f.index, kImages, 0, &table), nullptr);
    ASSERT_NE(table, nullptr);
    struct Case
    {
        const char* name;
        int found;
        int expected;
    };
    // Item and package names are matched with case, categories and platforms without. "zh" is the
    // second language listed, so its index is 1. An empty name gives -1 for a package and for a
    // language.
    const Case cases[] = {
        {"unknown item", f.list.FindItemIndex(f.index, kImages, "nothing"), -1},
        {"item name in other case", f.list.FindItemIndex(f.index, kImages, "Logo"), -1},
        {"item of another category", f.list.FindItemIndex(f.index, kImages, "title"), -1},
        {"unknown category", f.list.FindItemIndex(f.index, 9, "logo"), -1},
        {"unknown package", f.list.FindItemIndex(5, kImages, "logo"), -1},
        {"category in capitals", table->GetCategory("IMAGE"), kImages},
        {"category doc", table->GetCategory("Doc"), 4},
        {"no category", table->GetCategory("images"), -1},
        {"package by name", f.list.FindPackage("app"), f.index},
        {"package name in other case", f.list.FindPackage("App"), -1},
        {"empty package name", f.list.FindPackage(""), -1},
        {"platform in other case", table->FindPlatform("WIN32"), 0},
        {"language", table->FindLanguage("zh"), 1},
        {"empty language", table->FindLanguage(""), -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.found, c.expected);
    }
    // The package has four images, so 4 is the first index past the end.
    EXPECT_EQ(f.list.FindItem(f.index, kImages, -1, nullptr), nullptr);
    EXPECT_EQ(f.list.FindItem(f.index, kImages, 4, nullptr), nullptr);
    EXPECT_EQ(f.list.FindItem(7, kImages, 0, nullptr), nullptr);
}

TEST(CResourcePackageListTest, SetLanguageChangesLaterLookups)
{
    PackageFixture f;
    EXPECT_EQ(f.Lookup(kImages, "logo"), "logo/win32/zh");
    // The logo's entry is loaded by now. The change must still show, so the cell has to be chosen
    // at each lookup and not fixed when the entry is read.
    f.list.SetLanguage("en");
    EXPECT_EQ(f.Lookup(kImages, "logo"), "logo/win32/en");
    EXPECT_EQ(f.Lookup(kStrings, "title"), "title/win32/en");
    f.list.SetLanguage(nullptr);
    EXPECT_EQ(f.Lookup(kImages, "logo"), "logo/win32/ ");
}

TEST(CResourcePackageListTest, ReadsEachItemGroupOnceAndThenDropsTheStream)
{
    PackageFixture f;
    EXPECT_EQ(f.Lookup(kImages, "logo"), "logo/win32/zh");
    // The second item of the same entry needs no byte of the stream.
    f.stream->SetReadLimit(0);
    EXPECT_EQ(f.Lookup(kImages, "icon"), "icon/win32/zh");
    // Reading one entry must not let go of the stream: the second image entry, the strings and the
    // form are still to come.
    EXPECT_TRUE(f.list.GetPackage(f.index)->HasStream());
    f.stream->SetReadLimit(-1);
    for (const char* item : {"plain", "back"})
        EXPECT_NE(f.Lookup(kImages, item), "(none)");
    EXPECT_NE(f.Lookup(kStrings, "title"), "(none)");
    EXPECT_NE(f.Lookup(kForms, "main"), "(none)");
    EXPECT_FALSE(f.list.GetPackage(f.index)->HasStream());
    // The one reference left is the fixture's own, so the list holds none. The last lookup then
    // shows that cells already read outlive the list's hold on the stream.
    EXPECT_EQ(f.stream->GetRefCount(), 1u);
    EXPECT_EQ(f.Lookup(kImages, "logo"), "logo/win32/zh");
}

TEST(CResourcePackageListTest, RefusesPackagesWithoutUsableHeader)
{
    const std::string good = MakeWriter().Build();
    const size_t header = PackageWriter::FrameHeader().size();
    std::string small = good;
    // The index size is the first field after the frame. 23 is one byte less than a single entry
    // takes, the file's own length can't fit behind the headers, and 0x80000000 is negative as a
    // signed 32-bit number.
    small.replace(header, 4, Le32(23));
    std::string huge = good;
    huge.replace(header, 4, Le32(static_cast<uint32_t>(good.size())));
    std::string negative = good;
    negative.replace(header, 4, Le32(0x80000000u));
    std::string otherType = good;
    const std::string bagType = "IBDPropBag_1_@" QXV_OBJECT_DOMAIN;
    otherType.replace(0, header,
                      "QXVOBDSL" + Le32(static_cast<uint32_t>(bagType.size())) + Le32(0) + bagType);
    struct Case
    {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"index size 23", small},
        {"index as long as the file", huge},
        {"negative index size", negative},
        {"a bag, not a table", otherType},
        {"empty", ""},
        {"wrong magic", "X" + good.substr(1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageFixture f(c.bytes);
        EXPECT_EQ(f.list.FindItemIndex(f.index, kImages, "logo"), -1);
        // A non-null start value that is not followed. It gives the last check its meaning:
        // FindItem has to write null here when it fails, not leave the pointer alone.
        CLQResourceRead* table = reinterpret_cast<CLQResourceRead*>(1);
        EXPECT_EQ(f.list.FindItem(f.index, kImages, 0, &table), nullptr);
        EXPECT_EQ(table, nullptr);
    }
}

// Replaces the entry's 24 bytes in the file.
std::string WithEntry(std::string bytes, const PackageWriter& writer, size_t number,
                      const PackageIndexEntry& entry)
{
    // Entries count from 0, so entry 2 starts 48 bytes into the index. The replacement has the
    // same length, so no other offset in the file moves.
    bytes.replace(writer.GetIndexOffset() + 24 * number, 24, PackageWriter::EntryBytes(entry));
    return bytes;
}

// Gives the first entry of that type and category; for the image data that is the one holding logo
// and icon. No match also gives 0, so ask only for entries the writer holds, and after Build, as
// both callers do.
size_t FindEntry(const PackageWriter& writer, uint8_t type, const std::string& category)
{
    for (size_t i = 0; i < writer.GetEntries().size(); ++i) {
        if (writer.GetEntries()[i].type == type && writer.GetEntries()[i].category == category)
            return i;
    }
    return 0;
}

TEST(CResourcePackageListTest, LeavesOutEntriesThatClaimTooMuch)
{
    PackageWriter writer = MakeWriter();
    const std::string good = writer.Build();
    const size_t platforms = FindEntry(writer, 1, "");
    const size_t names = FindEntry(writer, 3, "image");
    const size_t images = FindEntry(writer, 4, "image");
    auto changed = [&](size_t number, auto change) {
        PackageIndexEntry entry = writer.GetEntries()[number];
        change(entry);
        return WithEntry(good, writer, number, entry);
    };
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* logo; // the lookup of "logo"
        int itemIndex;    // of "logo"
    };
    // What is lost depends on the entry. Without the platform list win32 is unknown and the cell
    // without platform answers; without the names the item has no index; without the item data the
    // name still gives 0 but there is no cell. Offsets near 2^32 matter because offset plus size,
    // summed in 32 bits, could wrap to a small number that looks in range.
    const Case cases[] = {
        {"platform block past the end", changed(platforms, [](auto& e) { e.offset = 0xFFFFFF00u; }),
         "logo/ /zh", 0},
        {"platform count 2^31", changed(platforms, [](auto& e) { e.count = INT32_MIN; }), "logo/ /zh", 0},
        {"platform count above the block", changed(platforms, [](auto& e) { e.count = 1000; }), "logo/ /zh",
         0},
        {"name count 2^31 - 1", changed(names, [](auto& e) { e.count = INT32_MAX; }), "(none)", -1},
        {"name block past the end", changed(names, [](auto& e) { e.size = 0x7FFFFFFF; }), "(none)", -1},
        {"item data of negative first index", changed(images, [](auto& e) { e.first = -1; }), "(none)", 0},
        {"item data past the item count", changed(images, [](auto& e) { e.count = 5; }), "(none)", 0},
        {"item data count 2^31 - 1", changed(images, [](auto& e) { e.count = INT32_MAX; }), "(none)", 0},
        {"item data past the end", changed(images, [](auto& e) { e.offset = 0xFFFFFFF0u; }), "(none)", 0},
        {"item block unreadable", changed(images, [](auto& e) { e.size = 1; }), "(none)", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PackageFixture f(c.bytes);
        EXPECT_EQ(f.list.FindItemIndex(f.index, kImages, "logo"), c.itemIndex);
        EXPECT_EQ(f.Lookup(kImages, "logo"), c.logo);
        // The other categories read as before.
        EXPECT_EQ(f.Lookup(kStrings, "plain"), "plain/ / ");
    }
}

// A raw DEFLATE stream of that many zero bytes, made without holding them.
std::string DeflatedZeros(uint64_t count)
{
    z_stream stream{};
    deflateInit2(&stream, 9, Z_DEFLATED, -15, 9, Z_RLE);
    const std::string zeros(1 << 20, '\0');
    std::string out;
    char buffer[1 << 16];
    // Feeds the same megabyte of zeros again and again: 2^30 bytes take 1024 rounds, the last with
    // Z_FINISH. The condition is <= and not < so that a count of 0 still gets one round, which
    // writes the end of the stream.
    for (uint64_t done = 0; done <= count;) {
        const uint64_t piece = std::min<uint64_t>(zeros.size(), count - done);
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(zeros.data()));
        stream.avail_in = static_cast<uInt>(piece);
        done += piece;
        const int flush = done == count ? Z_FINISH : Z_NO_FLUSH;
        // A full buffer means deflate may have more output waiting, so it is called again until it
        // leaves room.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(buffer);
            stream.avail_out = sizeof buffer;
            deflate(&stream, flush);
            out.append(buffer, sizeof buffer - stream.avail_out);
        } while (stream.avail_out == 0);
        if (flush == Z_FINISH)
            break;
    }
    deflateEnd(&stream);
    return out;
}

TEST(CResourcePackageListTest, NameBlockInflatingToAGigabyteIsUnreadable)
{
    PackageWriter writer = MakeWriter();
    std::string bytes = writer.Build();
    const size_t names = FindEntry(writer, 3, "image");
    PackageIndexEntry entry = writer.GetEntries()[names];
    const std::string bomb = DeflatedZeros(uint64_t{1} << 30);
    // The block goes at the end of the file and the entry is pointed there, so its range is valid
    // and its count is modest. What remains to refuse is the size it inflates to.
    entry.offset = static_cast<uint32_t>(bytes.size());
    entry.size = static_cast<uint32_t>(bomb.size());
    entry.count = 1000;
    bytes = WithEntry(bytes, writer, names, entry) + bomb;
    PackageFixture f(bytes);
    EXPECT_EQ(f.list.FindItemIndex(f.index, kImages, "logo"), -1);
    EXPECT_EQ(f.Lookup(kStrings, "plain"), "plain/ / ");
}

// Every prefix of a package and every byte flipped: answers within bounds, no crash.
TEST(CResourcePackageListTest, SurvivesTruncatedAndFlippedFiles)
{
    PackageWriter writer = MakeWriter();
    const std::string good = writer.Build();
    // The answers are dropped; what matters is the reads behind them. CellText copies as many
    // bytes as a cell's count claims, so a wrong count would take it outside the cell. Index -1
    // and indexes past the last item are asked for too.
    auto exercise = [](const std::string& bytes) {
        PackageFixture f(bytes);
        for (int category : {kStrings, kImages, kForms}) {
            for (const char* name : {"logo", "icon", "plain", "back", "title", "main"})
                (void)f.Lookup(category, name);
            for (int index = -1; index < 5; ++index)
                (void)CellText(category, f.list.FindItem(f.index, category, index, nullptr));
        }
    };
    for (size_t length = 0; length < good.size(); ++length)
        exercise(good.substr(0, length));
    for (size_t i = 0; i < good.size(); ++i) {
        std::string flipped = good;
        // One bit changes in each byte, and its position moves with the offset: for byte 10, 10 %
        // 8 is 2, so the bit of value 4 is flipped.
        flipped[i] = static_cast<char>(flipped[i] ^ (1 << (i % 8)));
        exercise(flipped);
    }
}

} // namespace
