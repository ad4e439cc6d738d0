/*
 * Feeds byte strings held in memory to the PDF recogniser and checks which it accepts and what
 * offset it reads from them. A common head and trailer are joined with variations, and
 * RecognisedOffset folds refusal and result into one number that a table of cases can state. Two
 * further tests run the head scanner by itself and load a PDF through the registry.
 */
#include "resource/documents/pdf/CLQDocPDF.h"

#include <string>

#include <gtest/gtest.h>

#include "PA/IPAParser.h"
#include "common/support/TestMemoryStream.h"
#include "resource/documents/DocumentElements.h"
#include "resource/documents/pdf/CPdfIObjStart.h"
#include "resource/documents/pdf/CPdfObjHeader.h"

namespace {

const std::string kPdfHead = "%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n1 0 obj\r\n<< /Type /Catalog >>\r\nendobj\r\n";
const std::string kPdfTrailer = "startxref\r\n1234\r\n%%EOF\r\n";

// The offset a PDF reader recognising the bytes (through a registry holding it alone)
// reads, or -1 when it does not recognise them.
int64_t RecognisedOffset(const std::string& bytes)
{
    RefPtr<CLQDocPDF> prototype = RefPtr<CLQDocPDF>::Adopt(new CLQDocPDF());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(bytes);
    IPAParser* fresh = nullptr;
    // The prototype answers for the bytes, while the reader for them comes back through fresh with
    // a reference that has to be released here.
    const bool recognised = prototype->Probe(stream.Get(), &fresh);
    EXPECT_EQ(recognised, fresh != nullptr);
    if (fresh == nullptr) {
        EXPECT_EQ(stream->Tell(), 0) << "the stream is put back";
        return -1;
    }
    // The offset is taken before Release, which may end the reader's life.
    const int64_t offset = static_cast<CLQDocPDF*>(fresh)->GetOffset();
    EXPECT_EQ(fresh->Parse(stream.Get(), 0, 0, 0), nullptr) << "a PDF builds no document";
    fresh->Release();
    return offset;
}

TEST(CLQDocPDFTest, RecognisesByFirstLineAndTrailer)
{
    struct Case
    {
        const char* name;
        std::string bytes;
        int64_t offset;
    };
    const std::string body(3000, 'x');
    // Offsets of 0 and below count as not recognised, so -1 stands for them as well as for a
    // missing trailer. In the trailer a CR ends a line and an LF alone does not:
    // "startxref\r77\r%%EOF\r" gives 77, while "startxref\n1234\r\n" is refused. Forty nines
    // saturate at INT64_MAX instead of wrapping round to a small or negative offset.
    const Case cases[] = {
        {"CR LF lines", kPdfHead + kPdfTrailer, 1234},
        {"a long file: head and tail apart", kPdfHead + body + kPdfTrailer, 1234},
        {"offset 0", kPdfHead + "startxref\r\n0\r\n%%EOF\r\n", -1},
        {"a negative offset", kPdfHead + "startxref\r\n-5\r\n%%EOF\r\n", -1},
        {"\"%%EOF\" without a line end", kPdfHead + "startxref\r\n1234\r\n%%EOF", 1234},
        {"trailer lines ending in LF alone", kPdfHead + "startxref\r\n1234\n%%EOF\n", -1},
        {"\"startxref\" ending in LF alone", kPdfHead + "startxref\n1234\r\n%%EOF\r\n", -1},
        {"CR alone", "%PDF-1.3\r\n" + body + "startxref\r77\r%%EOF\r", 77},
        {"blank lines before the offset", kPdfHead + "startxref\r\r\n\r\n 56\r\n%%EOF\r\n", 56},
        {"another line before the end marker", kPdfHead + "startxref\r\n9\r\njunk\r\n%%EOF\r\n", 9},
        {"no end marker", kPdfHead + "startxref\r\n9\r\njunk\r\n", -1},
        {"nothing after \"startxref\"", kPdfHead + "startxref\r", -1},
        {"no \"startxref\"", kPdfHead + "%%EOF\r\n", -1},
        {"\"startxref\" in another case", kPdfHead + "StartXref\r\n1234\r\n%%EOF\r\n", -1},
        {"a first line ending in LF alone", "%PDF-1.4\n" + body + kPdfTrailer, -1},
        {"a first line not \"%PDF\"", "%PS-Adobe\r\n" + body + kPdfTrailer, -1},
        {"a head without an LF", "%PDF-1.4\r" + std::string(2000, 'y') + kPdfTrailer, -1},
        {"a tail of 1024 CRs", kPdfHead + std::string(1024, '\r'), -1},
        {"a NUL before the trailer", kPdfHead + std::string(1, '\0') + kPdfTrailer, 1234},
        {"an offset beyond 64 bits", kPdfHead + "startxref\r\n" + std::string(40, '9') + "\r\n%%EOF\r\n",
         INT64_MAX},
        {"empty", "", -1},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        EXPECT_EQ(RecognisedOffset(item.bytes), item.offset);
    }
}

TEST(CLQDocPDFTest, HeaderScanKeepsTheFirstCrLineAndTheFirstLf)
{
    const std::string bytes = "%PDF-1.7\r\nnext\r\n";
    CPdfObjHeader header;
    ASSERT_TRUE(
        header.Scan(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<int32_t>(bytes.size()), 0));
    EXPECT_EQ(header.GetFirstLine(), "%PDF-1.7");
    // "%PDF-1.7" fills positions 0 to 7, the CR is at 8 and the LF at 9. Consumed is a count that
    // includes the LF, hence 10, and "next" is left unread.
    EXPECT_EQ(header.GetLineFeedPosition(), 9);
    EXPECT_EQ(header.GetConsumed(), 10) << "the LF stops the scan";
}

// Loading a PDF through the registry answers null.
TEST(CLQDocPDFTest, LoadsAsNoDocument)
{
    EXPECT_FALSE(LoadDocumentBytes(kPdfHead + kPdfTrailer));
}

} // namespace
