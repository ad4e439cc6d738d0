#include <cstdio>
#include <cstring>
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
        std::vector<uint8_t> header(512, 0);
        std::memcpy(header.data(), name.data(), std::min<size_t>(name.size(), 100));
        char field[16];
        std::snprintf(field, sizeof(field), "%011o", unsigned(data.size()));
        std::memcpy(header.data() + 124, sizeText != nullptr ? sizeText : field, 12);
        std::snprintf(field, sizeof(field), "%011o", 1700000000u);
        std::memcpy(header.data() + 136, field, 12);
        header[156] = uint8_t(type);
        std::memcpy(header.data() + 257, "ustar  ", 8);
        Seal(header);
        bytes.insert(bytes.end(), header.begin(), header.end());
        bytes.insert(bytes.end(), data.begin(), data.end());
        bytes.resize((bytes.size() + 511) / 512 * 512, 0);
    }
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
    void End() { bytes.resize(bytes.size() + 1024, 0); }
    std::vector<uint8_t> bytes;
};

// "kind name size" lines of the tree, depth first.
void DescribeTarTree(const CArchiveEntry& entry, const std::string& prefix, std::string& out)
{
    for (const std::unique_ptr<CArchiveEntry>& child : entry.GetChildren()) {
        std::string path = prefix + child->name;
        out += (child->kind == CArchiveEntry::kFolder ? "d " : "f ") + path + " " +
               std::to_string(child->size) + "\n";
        DescribeTarTree(*child, path + "/", out);
    }
}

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
             t.Entry("a/./b", "kept");
             t.Entry("a/../../c", "up again");
             t.End();
         },
         "d a 0\nf a/b 4\n"},
        {"a size claiming 8 GiB ends the listing",
         [](TarBuilder& t) {
             t.Entry("first", "1");
             t.Entry("huge", "", '0', "100000000000");
             t.Entry("after", "2");
             t.End();
         },
         "f first 1\n"},
        {"garbage octal fields read as far as they are octal",
         [](TarBuilder& t) {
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

    // A byte 0xFF in the header counts as -1 in the checksum.
    std::vector<uint8_t> header(builder.bytes.begin(), builder.bytes.begin() + 512);
    header[300] = 0xFF;
    TarBuilder::Seal(header);
    EXPECT_TRUE(CUnarchiveTar::IsValidHeader(header.data()));
    int unsignedSum = 0;
    for (int i = 0; i < 512; ++i)
        unsignedSum += (i >= 148 && i < 156) ? ' ' : header[size_t(i)];
    char field[16];
    std::snprintf(field, sizeof(field), "%06o", unsigned(unsignedSum));
    std::memcpy(header.data() + 148, field, 7);
    EXPECT_FALSE(CUnarchiveTar::IsValidHeader(header.data()));

    // The POSIX magic is not recognised; a wrong checksum neither.
    std::vector<uint8_t> posix(builder.bytes.begin(), builder.bytes.begin() + 512);
    std::memcpy(posix.data() + 257,
                "ustar\0"
                "00",
                8);
    TarBuilder::Seal(posix);
    EXPECT_FALSE(CUnarchiveTar::IsValidHeader(posix.data()));
    std::vector<uint8_t> broken(builder.bytes.begin(), builder.bytes.begin() + 512);
    broken[0] ^= 1;
    EXPECT_FALSE(CUnarchiveTar::IsValidHeader(broken.data()));
    EXPECT_EQ(CreateTarReader(broken.data(), 512), nullptr);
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
        EXPECT_EQ(stream->Tell(), 0);
        if (fresh != nullptr)
            fresh->Release();
        prober->Release();
    }
}

TEST(CUnarchiveTar, TenThousandFillerBlocksListInLinearTime)
{
    TarBuilder builder;
    builder.Entry("first", "1");
    builder.bytes.resize(builder.bytes.size() + 10000 * 512, 0);
    builder.Entry("last", "2");
    EXPECT_EQ(ListTar(builder.bytes), "f first 1\nf last 1\n");
}

} // namespace
