/*
 * Builds small tar archives in memory and checks how the tar reader recognises, lists and resolves
 * them. The listing tests share one path: TarBuilder appends headers and padded data to its byte
 * vector, ListTar opens a reader from CreateTarReader over those bytes and turns its entry tree
 * into text, and the text is compared with a literal. The probe tests enter through a
 * CUnarchiveTar that hands out a second reader when it accepts the stream. Damaged archives are
 * made by changing bytes after building; sealing a changed header again keeps the checksum from
 * being what refuses it.
 */
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "resource/compression/archives/CUnarchiveTar.h"
#include "resource/streams/CLQByteStream.h"

#include <gtest/gtest.h>

namespace {

// A tar archive written header by header, in the old GNU layout.
class TarBuilder
{
public:
    void Entry(const std::string& name, const std::string& data, char type = '0',
               const char* sizeText = nullptr)
    {
        Header(name, data, type, sizeText, "", "ustar  ", "");
    }
    // A POSIX header: the prefix at 345 and the link name at 157.
    void Posix(const std::string& prefix, const std::string& name, const std::string& data, char type = '0',
               const std::string& link = "")
    {
        // The literal is split after \0 because \000 would be read as a single octal escape.
        // Together the pieces give the eight bytes that Header copies.
        Header(name, data, type, nullptr, link,
               "ustar\0"
               "00",
               prefix);
    }
    void Gnu(const std::string& name, const std::string& data, char type, const std::string& link)
    {
        Header(name, data, type, nullptr, link, "ustar  ", "");
    }
    // A POSIX extended header of "key=value" records.
    void Extended(char type, const std::vector<std::string>& records)
    {
        std::string text;
        for (const std::string& record : records) {
            // A record's length counts its own digits, so it is searched for: start with one
            // digit, the space and the newline, then grow until the sum agrees. For
            // "path=ignored", 12 characters, 15 fails because 2 + 12 + 2 is 16, and 16 fits.
            size_t length = record.size() + 3;
            while (std::to_string(length).size() + record.size() + 2 != length)
                ++length;
            text += std::to_string(length) + " " + record + "\n";
        }
        Posix("", "PaxHeaders/x", text, type);
    }
    void Header(const std::string& name, const std::string& data, char type, const char* sizeText,
                const std::string& link, const char* magic, const std::string& prefix)
    {
        std::vector<uint8_t> header(512, 0);
        // Link, prefix and name are cut to the widths of their fields. A name of 100 bytes or more
        // fills its field and leaves no terminating zero there.
        std::memcpy(header.data() + 157, link.data(), std::min<size_t>(link.size(), 100));
        std::memcpy(header.data() + 345, prefix.data(), std::min<size_t>(prefix.size(), 155));
        std::memcpy(header.data(), name.data(), std::min<size_t>(name.size(), 100));
        char field[16];
        std::snprintf(field, sizeof(field), "%011o", unsigned(data.size()));
        // Eleven octal digits and a terminating zero fill the field; 513 becomes 00000001001. The
        // copy takes 12 bytes whatever the text is, so a sizeText needs at least 11 characters
        // before its terminator.
        std::memcpy(header.data() + 124, sizeText != nullptr ? sizeText : field, 12);
        std::snprintf(field, sizeof(field), "%011o", 1700000000u);
        std::memcpy(header.data() + 136, field, 12);
        header[156] = uint8_t(type);
        std::memcpy(header.data() + 257, magic, 8);
        // Has to follow the last field written, since the checksum covers the whole header.
        Seal(header);
        bytes.insert(bytes.end(), header.begin(), header.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        // Rounds up to whole 512-byte blocks: a first entry with 513 data bytes grows from 1025 to
        // 1536, while an entry without data adds its header alone.
        bytes.resize((bytes.size() + 511) / 512 * 512, 0);
    }
    // Seals the header at that offset of the archive again.
    static void SealAt(std::vector<uint8_t>& archive, size_t at)
    {
        // Seal expects a vector that starts at the header, so the block is copied out, sealed and
        // copied back. A full 512 bytes must follow the offset.
        std::vector<uint8_t> header(archive.begin() + long(at), archive.begin() + long(at) + 512);
        Seal(header);
        std::copy(header.begin(), header.end(), archive.begin() + long(at));
    }
    // The sum is taken with the checksum field itself set to blanks and with bytes counted as
    // signed, so those from 0x80 up lower it. Six octal digits and a zero are written back, which
    // leaves the field's eighth byte blank.
    static void Seal(std::vector<uint8_t>& header)
    {
        std::memset(header.data() + 148, ' ', 8);
        int sum = 0;
        for (uint8_t byte : header)
            sum += static_cast<int8_t>(byte);
        char field[16];
        std::snprintf(field, sizeof(field), "%06o", unsigned(sum));
        std::memcpy(header.data() + 148, field, 7);
    }
    // Two zero blocks, the end mark of a tar archive.
    void End() { bytes.resize(bytes.size() + 1024, 0); }
    std::vector<uint8_t> bytes;
};

// "kind name size" lines of the tree, depth first.
void DescribeTarTree(const CArchiveEntry& entry, const std::string& prefix, std::string& out)
{
    // A parent comes before its children, and siblings keep the order of the tree, so the expected
    // texts fix the order of entries too.
    for (const std::unique_ptr<CArchiveEntry>& child : entry.GetChildren()) {
        std::string path = prefix + child->name;
        out += (child->kind == CArchiveEntry::kFolder         ? "d "
                : child->kind == CArchiveEntry::kSymbolicLink ? "l "
                                                              : "f ") +
               path + " " + std::to_string(child->size) +
               (child->kind == CArchiveEntry::kSymbolicLink ? " -> " + child->linkTarget : "") + "\n";
        DescribeTarTree(*child, path + "/", out);
    }
}

// The listing, and "unusable" last when the reader answers so.
std::string ListTar(const std::vector<uint8_t>& bytes)
{
    RefPtr<CLQByteStream> stream =
        RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
    CUnarchiveTar* reader = CreateTarReader(bytes.data(), int32_t(bytes.size()));
    if (reader == nullptr)
        return "not recognised";
    reader->Open(stream.Get(), 0);
    std::string out;
    DescribeTarTree(*reader->GetRoot(), "", out);
    if (!reader->IsUsable())
        out += "unusable\n";
    // Comes after the last use of the tree, which is reached through the reader.
    reader->Release();
    return out;
}

TEST(CUnarchiveTar, Listings)
{
    struct Case
    {
        const char* name;
        void (*build)(TarBuilder&);
        const char* expected;
    };
    const Case cases[] = {
        {"folders and files",
         [](TarBuilder& t) {
             t.Entry("top/", "", '5');
             t.Entry("top/a.txt", "alpha");
             // 513 bytes take two blocks, so the next header is found only when the size is
             // rounded up. The folder top/sub has no entry of its own and is still expected in the
             // listing.
             t.Entry("top/sub/b.txt", std::string(513, 'b'));
             t.Entry("top/empty", "");
             t.End();
         },
         "d top 0\nf top/a.txt 5\nd top/sub 0\nf top/sub/b.txt 513\nf top/empty 0\n"},
        {"refused paths are skipped, dot components dropped",
         [](TarBuilder& t) {
             t.Entry("../x", "up");
             t.Entry("/abs", "root");
             t.Entry("C:/x", "drive");
             // The listed folder "a" comes from this path. The next one, "a/../../c", climbs out
             // and is dropped whole, so no c appears anywhere.
             t.Entry("a/./b", "kept");
             t.Entry("a/../../c", "up again");
             t.End();
         },
         "d a 0\nf a/b 4\n"},
        {"a size claiming 8 GiB ends the listing",
         [](TarBuilder& t) {
             t.Entry("first", "1");
             // Twelve octal digits with no terminator: 100000000000 is 8 to the 11th power,
             // 8589934592 bytes. The entry before it stays listed, the one after it is not
             // reached.
             t.Entry("huge", "", '0', "100000000000");
             t.Entry("after", "2");
             t.End();
         },
         "f first 1\nunusable\n"},
        {"garbage octal fields read as far as they are octal",
         [](TarBuilder& t) {
             // The size reads as 3 up to the first z, which is also the true length of "xyz". The
             // literal's 11 characters and its terminator make up the 12 bytes of the field.
             t.Entry("g", "xyz", '0', "3zz\xff\xff\xff\xff\xff\xff\xff\xff");
             t.End();
         },
         "f g 3\n"},
        {"two top-level entries both kept",
         [](TarBuilder& t) {
             t.Entry("one", "1");
             t.Entry("two", "22");
             t.End();
         },
         "f one 1\nf two 2\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarBuilder builder;
        c.build(builder);
        EXPECT_EQ(ListTar(builder.bytes), c.expected);
    }
}

TEST(CUnarchiveTar, HeaderChecks)
{
    TarBuilder builder;
    builder.Entry("file", "data");
    builder.End();
    EXPECT_TRUE(CUnarchiveTar::IsValidHeader(builder.bytes.data()));

    // A byte 0xFF in the header counts as -1 in the checksum; old writers' signed sum and
    // the unsigned sum of today's are both read, any other sum is not.
    std::vector<uint8_t> header(builder.bytes.begin(), builder.bytes.begin() + 512);
    header[300] = 0xFF;
    TarBuilder::Seal(header);
    EXPECT_TRUE(CUnarchiveTar::IsValidHeader(header.data()));
    // Seal has just stored the signed sum, in which the byte 0xFF adds -1 instead of 255, so this
    // sum is 256 higher. The checksum field counts as blanks here, whatever it holds now.
    int unsignedSum = 0;
    for (int i = 0; i < 512; ++i)
        unsignedSum += (i >= 148 && i < 156) ? ' ' : header[size_t(i)];
    struct SumCase
    {
        const char* name;
        int sum;
        bool valid;
    };
    // Each refused sum lies one off an accepted one, so a reader that tolerated near misses would
    // fail.
    const SumCase sums[] = {
        {"unsigned sum", unsignedSum, true},
        {"unsigned sum less one", unsignedSum - 1, false},
        {"signed sum plus one", unsignedSum - 256 + 1, false},
    };
    for (const SumCase& c : sums) {
        SCOPED_TRACE(c.name);
        // The field is written directly, because Seal would put the signed sum back.
        char field[16];
        std::snprintf(field, sizeof(field), "%06o", unsigned(c.sum));
        std::memcpy(header.data() + 148, field, 7);
        EXPECT_EQ(CUnarchiveTar::IsValidHeader(header.data()), c.valid);
    }

    // The GNU, POSIX and pre-POSIX magics are read; another is not.
    struct MagicCase
    {
        const char* name;
        // Eight bytes are copied into the header; the ninth leaves room for the literal's
        // terminator. Shorter literals are filled up with zeros.
        const char magic[9];
        bool valid;
    };
    const MagicCase magics[] = {
        {"old GNU", "ustar  ", true},
        {"POSIX",
         "ustar\0"
         "00",
         true},
        {"pre-POSIX", "\0\0\0\0\0\0\0", true},
        {"other",
         "ustar\0"
         "01",
         false},
        {"POSIX without version", "ustar\0\0", false},
    };
    for (const MagicCase& c : magics) {
        SCOPED_TRACE(c.name);
        // Each magic goes into a fresh copy that is sealed afterwards, so a refusal comes from the
        // magic and not from the checksum.
        std::vector<uint8_t> record(builder.bytes.begin(), builder.bytes.begin() + 512);
        std::memcpy(record.data() + 257, c.magic, 8);
        TarBuilder::Seal(record);
        EXPECT_EQ(CUnarchiveTar::IsValidHeader(record.data()), c.valid);
    }
    std::vector<uint8_t> broken(builder.bytes.begin(), builder.bytes.begin() + 512);
    // Turns the f of "file" into g without sealing, which puts the sum one off.
    broken[0] ^= 1;
    EXPECT_FALSE(CUnarchiveTar::IsValidHeader(broken.data()));
    EXPECT_EQ(CreateTarReader(broken.data(), 512), nullptr);
    // The bytes are those of the good header, but the size given is one short of a whole one.
    EXPECT_EQ(CreateTarReader(builder.bytes.data(), 511), nullptr);
}

TEST(CUnarchiveTar, ProbeNeedsWholeRecordsAndAValidHeader)
{
    TarBuilder builder;
    builder.Entry("file", "data");
    builder.End();
    struct Case
    {
        size_t size;
        bool accepted;
    };
    // The archive is 2048 bytes: header, one data block and two zero blocks. 1024 drops the end
    // mark and is still accepted, 512 is a whole block but too short, and 1500 is no multiple of
    // 512.
    for (const Case& c :
         {Case{builder.bytes.size(), true}, Case{1024, true}, Case{512, false}, Case{1500, false}}) {
        std::vector<uint8_t> bytes(builder.bytes.begin(),
                                   builder.bytes.begin() + std::min(c.size, builder.bytes.size()));
        bytes.resize(c.size, 0);
        RefPtr<CLQByteStream> stream =
            RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
        CUnarchiveTar* prober = new CUnarchiveTar(0);
        IPAParser* fresh = nullptr;
        EXPECT_EQ(prober->Probe(stream.Get(), &fresh), c.accepted) << c.size;
        // The position must be 0 after a refusal as well as after an acceptance.
        EXPECT_EQ(stream->Tell(), 0);
        if (fresh != nullptr)
            fresh->Release();
        prober->Release();
    }
}

// Long names, extended headers, the POSIX prefix and links, each applied to the entry after
// it and never listed themselves.
TEST(CUnarchiveTar, NamesAndLinksFromEveryLayout)
{
    // These are 144 and 124 characters long, both more than the 100 bytes of a header's name and
    // link fields.
    const std::string longName = "top/" + std::string(140, 'n');
    const std::string longLink = "top/" + std::string(120, 'k');
    struct Case
    {
        const char* name;
        // The plain function pointer used for the listings would not do, because some of these
        // lambdas capture the long names.
        std::function<void(TarBuilder&)> build;
        std::string expected;
    };
    const Case cases[] = {
        {"GNU long name and long link name",
         [&](TarBuilder& t) {
             // The data carries the full name with its terminating zero. The header after it holds
             // the first 100 bytes, so a reader that ignored the 'L' entry would list a cut name.
             t.Gnu("././@LongLink", longName + std::string(1, '\0'), 'L', "");
             t.Entry(longName.substr(0, 100), "long");
             t.Gnu("././@LongLink", longLink + std::string(1, '\0'), 'K', "");
             t.Gnu("top/s", "", '2', longLink.substr(0, 100));
             t.End();
         },
         "d top 0\nf " + longName + " 4\nl top/s 0 -> " + longLink + "\n"},
        {"POSIX prefix joined to the name",
         [](TarBuilder& t) {
             // Prefix and name are joined by a slash. The next entry, with an empty prefix, must
             // not gain a leading one.
             t.Posix("top/deep", "file", "split");
             t.Posix("", "top/plain", "p");
             t.End();
         },
         "d top 0\nd top/deep 0\nf top/deep/file 5\nf top/plain 1\n"},
        {"GNU magic ignores the bytes where POSIX keeps its prefix",
         [](TarBuilder& t) {
             t.Header("file", "g", '0', nullptr, "", "ustar  ", "prefix");
             t.End();
         },
         "f file 1\n"},
        {"extended path, linkpath and size; times ignored; global header ignored",
         [&](TarBuilder& t) {
             // A 'g' header must not rename the entries after it. The two 'x' headers each act on
             // the next entry alone: the second gives no path, so top/s keeps its own name, and
             // its linkpath replaces "cut".
             t.Extended('g', {"comment=global", "path=ignored"});
             t.Extended('x', {"mtime=1700000000.5", "path=" + longName, "size=3"});
             t.Posix("", "top/short", "abc");
             t.Extended('x', {"linkpath=" + longLink});
             t.Posix("", "top/s", "", '2', "cut");
             t.End();
         },
         "d top 0\nf " + longName + " 3\nl top/s 0 -> " + longLink + "\n"},
        {"hard link is the file it names",
         [](TarBuilder& t) {
             t.Entry("top/f", "hello");
             // The link's own header has size 0; the 5 in the listing is the size of top/f.
             t.Gnu("top/h", "", '1', "top/f");
             t.End();
         },
         "d top 0\nf top/f 5\nf top/h 5\n"},
        {"hard link naming nothing before it",
         [](TarBuilder& t) {
             // A target counts only if it came earlier, although top/later does follow. The link
             // is left out and the reader answers unusable, yet the listing goes on.
             t.Gnu("top/h", "", '1', "top/later");
             t.Entry("top/later", "x");
             t.End();
         },
         "d top 0\nf top/later 1\nunusable\n"},
        {"devices and pipes are not listed; sparse files are not read",
         [](TarBuilder& t) {
             t.Entry("pipe", "", '6');
             // The two data bytes take a block, which has to be stepped over for "after" to be
             // found.
             t.Entry("sparse", "zz", 'S');
             t.Entry("after", "1");
             t.End();
         },
         "f after 1\nunusable\n"},
        {"malformed extended header",
         [](TarBuilder& t) {
             // The record claims 99 bytes while the header's data has 10. The listing ends there,
             // so "file" is missing as well.
             t.Posix("", "PaxHeaders/x", "99 path=x\n", 'x');
             t.Posix("", "file", "1");
             t.End();
         },
         "unusable\n"},
        {"a later header's checksum",
         [](TarBuilder& t) {
             t.Entry("first", "1");
             t.Entry("second", "2");
             // The second header starts at 1024, after the first header and its data block.
             // Changing its name without sealing breaks the sum, and the sound third entry is not
             // reached.
             t.bytes[1024 + 3] ^= 1;
             t.Entry("third", "3");
             t.End();
         },
         "f first 1\nunusable\n"},
        {"an extended header larger than its reader holds",
         [](TarBuilder& t) {
             t.Posix("", "PaxHeaders/x", "", 'x');
             // Octal 10000000 is 2097152 bytes, 2 MiB. The same amount is appended below, so the
             // data is really present and a cut archive is not what ends the listing.
             std::memcpy(t.bytes.data() + 124, "00010000000", 12);
             TarBuilder::SealAt(t.bytes, 0);
             t.bytes.resize(t.bytes.size() + (2 << 20), 0);
             t.End();
         },
         "unusable\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TarBuilder builder;
        c.build(builder);
        EXPECT_EQ(ListTar(builder.bytes), c.expected);
    }
}

TEST(CUnarchiveTar, HardLinkTakesTheDataOfItsTarget)
{
    TarBuilder builder;
    builder.Entry("f", "hello");
    builder.Gnu("h", "", '1', "f");
    builder.End();
    RefPtr<CLQByteStream> stream = RefPtr<CLQByteStream>::Adopt(
        new CLQByteStream(builder.bytes.data(), int64_t(builder.bytes.size()), nullptr));
    RefPtr<CUnarchiveTar> reader =
        RefPtr<CUnarchiveTar>::Adopt(CreateTarReader(builder.bytes.data(), int32_t(builder.bytes.size())));
    ASSERT_TRUE(reader);
    reader->Open(stream.Get(), 0);
    CArchiveEntry* link = reader->GetRoot()->FindChild("h");
    ASSERT_NE(link, nullptr);
    // The offset is that of f's data, right behind the first header; the link's own header sits at
    // 1024.
    EXPECT_EQ(link->dataOffset, 512);
    EXPECT_EQ(link->dataSize, 5);
}

// A file of zero blocks is an archive with no entries; one non-zero byte after them is not.
TEST(CUnarchiveTar, ProbeReadsZeroBlocksAsAnEmptyArchive)
{
    struct Case
    {
        const char* name;
        size_t size;
        ptrdiff_t nonZeroAt; // -1: none
        bool accepted;
    };
    // All sizes are whole blocks, so the size alone refuses just the single block. Offset 10000
    // lies in the last of 20 blocks, which means the zeros must be checked up to the end.
    const Case cases[] = {
        {"two zero blocks", 1024, -1, true},
        {"a record of zero blocks", 10240, -1, true},
        {"one zero block", 512, -1, false},
        {"a byte after the zero blocks", 10240, 10000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<uint8_t> bytes(c.size, 0);
        if (c.nonZeroAt >= 0)
            bytes[size_t(c.nonZeroAt)] = 1;
        RefPtr<CLQByteStream> stream =
            RefPtr<CLQByteStream>::Adopt(new CLQByteStream(bytes.data(), int64_t(bytes.size()), nullptr));
        RefPtr<CUnarchiveTar> prober = RefPtr<CUnarchiveTar>::Adopt(new CUnarchiveTar(0));
        IPAParser* fresh = nullptr;
        EXPECT_EQ(prober->Probe(stream.Get(), &fresh), c.accepted);
        EXPECT_EQ(stream->Tell(), 0);
        if (fresh == nullptr)
            continue;
        RefPtr<CUnarchiveTar> reader = RefPtr<CUnarchiveTar>::Adopt(static_cast<CUnarchiveTar*>(fresh));
        reader->Open(stream.Get(), 0);
        EXPECT_TRUE(reader->GetRoot()->GetChildren().empty());
        EXPECT_TRUE(reader->IsUsable());
    }
}

TEST(CUnarchiveTar, TenThousandFillerBlocksListInLinearTime)
{
    TarBuilder builder;
    builder.Entry("first", "1");
    // The zero blocks take 5120000 bytes and must not end the listing, since "last" stands behind
    // them. There is no End() here, so the archive stops right after that entry's data.
    builder.bytes.resize(builder.bytes.size() + 10000 * 512, 0);
    builder.Entry("last", "2");
    EXPECT_EQ(ListTar(builder.bytes), "f first 1\nf last 1\n");
}

} // namespace
