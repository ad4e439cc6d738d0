/*
 * Checks how "qxv:rtf" texts become lists of document elements. Most tests pass a text to
 * LoadDocumentBytes, flatten the document with ItemsOf and compare the items in order. One test
 * takes the bytes from the saver instead, so writer and reader must agree on the format. Others
 * cover recognition and the references that reader and caller hold on one document. The last ones
 * damage or cut the text and expect the elements before the fault to survive.
 */
#include "resource/documents/qrtf/CLQDocQRTF.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPDocumentSaver.h"
#include "PA/IPAParser.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "data/documents/CQRtfSaver.h"
#include "resource/documents/DocumentElements.h"

namespace {

// Red is the lowest byte and alpha the highest, so #255,0,0 becomes 0xFF0000FF.
constexpr uint64_t kQRtfOpaqueRed = 0xFF0000FFu;

// A text and the elements it must give, in order. An empty list still demands a document, one
// without elements, and does not stand for a refused text.
struct ReadCase
{
    const char* name;
    std::string text;
    std::vector<DocumentItem> expected;
};

void ExpectReads(const ReadCase& item)
{
    SCOPED_TRACE(item.name);
    RefPtr<IGPDocument> document = LoadDocumentBytes(item.text);
    // A failed ASSERT leaves this helper alone, so the caller's loop goes on with the next case.
    // It also keeps a null document from reaching ItemsOf.
    ASSERT_TRUE(document) << "not recognised";
    EXPECT_EQ(ItemsOf(document.Get()), item.expected);
}

TEST(CLQDocQRTFTest, ReadsElements)
{
    // A value of the wrong kind drops its own element and the reading goes on: fs "12" fb 1 still
    // gives the bold flag. A text used as a number must start with it and have a comma or the end
    // behind it, so "-3,4" gives -3 while " 1" and "1x" give nothing. Numbers are read with 64
    // bits and then cut to 32: 4294967297 is 2^32 + 1 and becomes 1. The saturated maximum has 32
    // low bits set and reads as -1, and the saturated minimum has none set and reads as 0.
    const ReadCase cases[] = {
        {"an escaped quote in a string", "  QXV:RTF t\"a\\\"b\"", {TextItem(kGPDocText, "a\"b")}},
        {"flags are 1 or 0", "qxv:rtf fb 7 fi 0", {NumberItem(kGPDocBold, 1), NumberItem(kGPDocFi, 0)}},
        {"a colour", "qxv:rtf ftc #255,0,0", {{kGPDocTextColor, kQRtfOpaqueRed, {}}}},
        {"a text colour as a plain number", "qxv:rtf ftc 255", {{kGPDocTextColor, 255u, {}}}},
        {"a background colour as a plain number", "qxv:rtf fbc 255 fb 1", {NumberItem(kGPDocBold, 1)}},
        {"a background colour as a text", "qxv:rtf fbc \"-1,1\"", {{kGPDocBackColor, 0xFFFFFFFFu, {}}}},
        {"a header as a text",
         "qxv:rtf d \"12\" d\"-3,4\"",
         {NumberItem(kGPDocD, 12), NumberItem(kGPDocD, -3)}},
        {"texts that lead with no number",
         "qxv:rtf fbc \"x,1\" d \"\" d \"-\" fbc \",1\" d \" 1\" d \"1x\" fb 1",
         {NumberItem(kGPDocBold, 1)}},
        {"a text colour as a text", "qxv:rtf ftc \"255\" fb 1", {NumberItem(kGPDocBold, 1)}},
        {"an unknown name with a number", "qxv:rtf zz 5", {NumberItem(kGPDocNumber, 5)}},
        {"an unknown name with a string", "qxv:rtf zz \"x\"", {}},
        {"a name written against its number", "qxv:rtffs12", {NumberItem(kGPDocFontSize, 12)}},
        {"a text ending in backslashes, then an element",
         "qxv:rtf t\"C:\\\\dir\\\\\" fb 1",
         {TextItem(kGPDocText, "C:\\dir\\"), NumberItem(kGPDocBold, 1)}},
        {"names in any case",
         "qxv:rtf FS 9 Ff\"Sans\"",
         {NumberItem(kGPDocFontSize, 9), TextItem(kGPDocFontFace, "Sans")}},
        {"a text where a number belongs", "qxv:rtf fs \"12\" fb 1", {NumberItem(kGPDocBold, 1)}},
        {"a colour where a text belongs", "qxv:rtf t #1,2,3 fb 0", {NumberItem(kGPDocBold, 0)}},
        {"negative numbers keep their low 32 bits",
         "qxv:rtf fu -5 fp 4294967297",
         {NumberItem(kGPDocFu, -5), NumberItem(kGPDocFp, 1)}},
        {"numbers beyond 64 bits saturate",
         "qxv:rtf d 99999999999999999999999 d -99999999999999999999999",
         {NumberItem(kGPDocD, -1), NumberItem(kGPDocD, 0)}},
        {"an empty string and a paragraph end",
         "qxv:rtf t\"\" t\"\r\n\"",
         {TextItem(kGPDocText, ""), TextItem(kGPDocText, "\r\n")}},
        {"UTF-8 text",
         "qxv:rtf t\"gr\xC3\xBC\xC3\x9F \xE2\x82\xAC\"",
         {TextItem(kGPDocText, "gr\xC3\xBC\xC3\x9F \xE2\x82\xAC")}},
        {"blanks of every kind", "\t\r\n qxv:rtf\tfs\r\n10\n", {NumberItem(kGPDocFontSize, 10)}},
        {"a tag and one blank", "qxv:rtf ", {}},
    };
    for (const ReadCase& item : cases)
        ExpectReads(item);
}

tagGPDocAttribute SavedText(int32_t kind, const char* text)
{
    // The record holds just the address, so the text must live until the saver has used it. The
    // literals in the cases below do.
    return {kind, reinterpret_cast<uintptr_t>(text)};
}

tagGPDocAttribute SavedNumber(int32_t kind, uintptr_t value)
{
    return {kind, value};
}

// The bytes the data library's saver writes for the records, its tag first.
std::string SavedQRtf(const std::vector<tagGPDocAttribute>& records)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    {
        // The inner block releases the saver before the bytes are taken, so anything it still does
        // at its end is in the stream by then.
        RefPtr<IGPDocumentSaver> saver = MakeRef<CQRtfSaver>(stream.Get());
        // Begin has to precede the records, because a text without the tag at its front is not
        // recognised.
        saver->Begin();
        for (const tagGPDocAttribute& record : records)
            saver->WriteAttribute(&record);
    }
    return stream->GetBytes();
}

// Records as a texter hands them to the saver: the header and the background colour as
// texts of signed decimals ("colour,transparent"), the text colour as a 32-bit number, runs
// escaped. What the saver writes of them reads back as the document the texter would load.
TEST(CLQDocQRTFTest, ReadsBackWhatTheSaverWrites)
{
    struct Case
    {
        const char* name;
        std::vector<tagGPDocAttribute> records;
        std::vector<DocumentItem> expected;
    };
    // The signed decimal -16711936 has the bit pattern 0xFF00FF00, which is what the reader must
    // return. The number after the comma leaves no mark on the item: "255,1" gives plain 255. Kind
    // 14 comes back as kGPDocNumber, the kind that an unknown name with a number also gives. Texts
    // go in with their escapes and come out without them, so the record's two closing backslashes
    // after "C:" read back as one.
    const Case cases[] = {
        {"a header of the texter's sixteen fields",
         {SavedText(25, "5,0,1,0,0,0,0,0,1,0,0, 0,0,0,0,0")},
         {NumberItem(kGPDocD, 5)}},
        {"a header led by a negative field", {SavedText(25, "-7,1")}, {NumberItem(kGPDocD, -7)}},
        {"an opaque background colour", {SavedText(5, "-16711936,0")}, {{kGPDocBackColor, 0xFF00FF00u, {}}}},
        {"a transparent background colour", {SavedText(5, "255,1")}, {{kGPDocBackColor, 255u, {}}}},
        {"a text colour", {SavedNumber(7, 0xFF38220Cu)}, {{kGPDocTextColor, 0xFF38220Cu, {}}}},
        {"a text colour without alpha", {SavedNumber(7, 0x00ABCDEFu)}, {{kGPDocTextColor, 0x00ABCDEFu, {}}}},
        {"a saved text",
         {SavedText(25, "1,0,0,0,0,0,0,0,1,0,0, 0,0,0,0,0"), SavedText(1, "Liberation Sans"),
          SavedNumber(2, 12), SavedNumber(3, 1), SavedNumber(4, 0), SavedText(5, "-1,0"),
          SavedNumber(7, 0xFF0000FFu), SavedNumber(11, 1), SavedNumber(14, 4),
          SavedText(22, "Hello, \\\"world\\\""), SavedText(22, "\n"), SavedText(5, "16777215,1"),
          SavedNumber(7, 0), SavedText(22, "C:\\\\")},
         {NumberItem(kGPDocD, 1), TextItem(kGPDocFontFace, "Liberation Sans"), NumberItem(kGPDocFontSize, 12),
          NumberItem(kGPDocBold, 1), NumberItem(kGPDocFi, 0), DocumentItem{kGPDocBackColor, 0xFFFFFFFFu, {}},
          DocumentItem{kGPDocTextColor, 0xFF0000FFu, {}}, NumberItem(kGPDocFu, 1),
          NumberItem(kGPDocNumber, 4), TextItem(kGPDocText, "Hello, \"world\""), TextItem(kGPDocText, "\n"),
          DocumentItem{kGPDocBackColor, 0x00FFFFFFu, {}}, DocumentItem{kGPDocTextColor, 0, {}},
          TextItem(kGPDocText, "C:\\")}},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        const std::string saved = SavedQRtf(item.records);
        RefPtr<IGPDocument> document = LoadDocumentBytes(saved);
        // The saved text is part of the failure message, since it shows whether the writing or the
        // reading went wrong.
        ASSERT_TRUE(document) << saved;
        EXPECT_EQ(ItemsOf(document.Get()), item.expected) << saved;
    }
}

TEST(CLQDocQRTFTest, RecognisesOnlyTheTagWithSomethingAfterIt)
{
    struct Case
    {
        const char* name;
        std::string text;
        bool recognised;
    };
    // Blanks may precede the tag but other text may not, and at least one byte must follow it.
    // That byte need not be a blank or begin a valid element: "qxv:rtfx" is accepted.
    const Case cases[] = {
        {"exactly the tag", "qxv:rtf", false},
        {"blanks and exactly the tag", "  \r\nqxv:rtf", false},
        {"the tag and one byte", "qxv:rtfx", true},
        {"another tag", "qxv:rtx 1", false},
        {"text before the tag", "x qxv:rtf", false},
        {"a short head", "qxv", false},
        {"empty", "", false},
    };
    for (const Case& item : cases) {
        SCOPED_TRACE(item.name);
        RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(item.text);
        int fresh = 0;
        IPAParser* reader = registry->FindParser(stream.Get(), &fresh);
        EXPECT_EQ(reader != nullptr, item.recognised);
        // A nonzero fresh means that the reader was made for this call and its reference belongs
        // to the caller. Without the Release such a reader would leak.
        if (reader != nullptr && fresh != 0)
            reader->Release();
        if (!item.recognised) {
            EXPECT_EQ(stream->Tell(), 0) << "the stream is put back";
        }
    }
}

TEST(CLQDocQRTFTest, TheDocumentOutlivesItsReader)
{
    RefPtr<CLQDocumentInstance> registry = RefPtr<CLQDocumentInstance>::Adopt(new CLQDocumentInstance());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("qxv:rtf t\"kept\" ff\"Mono\"");
    int fresh = 0;
    IPAParser* reader = registry->FindParser(stream.Get(), &fresh);
    ASSERT_NE(reader, nullptr);
    ASSERT_EQ(fresh, 1);
    auto* qrtf = static_cast<CLQDocQRTF*>(reader);
    // The document exists as soon as the reader has been found, before Parse is called.
    // GetDocument lends the pointer without a reference, which the count of 1 below confirms.
    IGPDocument* held = qrtf->GetDocument();
    ASSERT_NE(held, nullptr);
    // AddRef followed by Release leaves the count as it was, and Release returns it. This is how
    // the test looks at a count that has no getter in use here.
    const auto countOf = [](IGPDocument* document) {
        document->AddRef();
        return document->Release();
    };
    EXPECT_EQ(countOf(held), 1) << "the reader's own";
    // Parse hands out the document already built, with a reference of its own. Adopt takes that
    // reference over, so the count is 2 and not 3.
    RefPtr<IGPDocument> document =
        RefPtr<IGPDocument>::Adopt(static_cast<IGPDocument*>(reader->Parse(stream.Get(), 0, 0, 0)));
    EXPECT_EQ(document.Get(), held);
    EXPECT_EQ(countOf(held), 2) << "one more for the caller";
    // Dropping the reader gives back its reference and the count falls from 2 to 1. The items are
    // read after this to show that they do not depend on the reader.
    reader->Release();
    EXPECT_EQ(countOf(document.Get()), 1);
    EXPECT_EQ(ItemsOf(document.Get()),
              (std::vector<DocumentItem>{TextItem(kGPDocText, "kept"), TextItem(kGPDocFontFace, "Mono")}));
}

// Bad input gives a document with what came before the fault, and reads no further.
TEST(CLQDocQRTFTest, StopsAtInputItCannotRead)
{
    // 1,048,576 characters of an unknown name. With a value it must act like a short unknown name,
    // and without one it must add nothing.
    const std::string megabyteName(1 << 20, 'q');
    // Faults in the grammar end the reading, whereas odd but well-formed values do not. For
    // #999,300,256 the low bytes are 0xE7, 0x2C and 0, which with red lowest and full alpha make
    // 0xFF002CE7. A hundred nines saturate and their low 32 bits read as -1. Texts with a NUL are
    // given an explicit length, because a string made from the bare literal would end at the NUL.
    const ReadCase cases[] = {
        {"a string never closed", "qxv:rtf fb 1 t\"open fs 3", {NumberItem(kGPDocBold, 1)}},
        {"a name of 1 MB",
         "qxv:rtf fb 1 " + megabyteName + " 4 fs 2",
         {NumberItem(kGPDocBold, 1), NumberItem(kGPDocNumber, 4), NumberItem(kGPDocFontSize, 2)}},
        {"a name of 1 MB without a value", "qxv:rtf fb 1 " + megabyteName, {NumberItem(kGPDocBold, 1)}},
        {"a number of 100 digits", "qxv:rtf fs " + std::string(100, '9'), {NumberItem(kGPDocFontSize, -1)}},
        // The colour reader keeps each component's low byte.
        {"colour components above 255", "qxv:rtf ftc #999,300,256", {{kGPDocTextColor, 0xFF002CE7u, {}}}},
        // The grammar meets the second value before it has reduced the element.
        {"two values in a row", "qxv:rtf fi 0 fb 1 2 fs 3", {NumberItem(kGPDocFi, 0)}},
        {"a value without a name", "qxv:rtf 5 fb 1", {}},
        {"a name at the end", "qxv:rtf fb 1 fs", {NumberItem(kGPDocBold, 1)}},
        {"a lone minus", "qxv:rtf fb 1 fs - 3", {NumberItem(kGPDocBold, 1)}},
        {"a colour of two components", "qxv:rtf fb 1 ftc #1,2 fs 3", {NumberItem(kGPDocBold, 1)}},
        {"a NUL byte",
         std::string("qxv:rtf fb 1 fs 2\0fs 3", 22),
         {NumberItem(kGPDocBold, 1), NumberItem(kGPDocFontSize, 2)}},
        {"a string with a NUL byte", std::string("qxv:rtf fb 1 t\"a\0b\"", 20), {NumberItem(kGPDocBold, 1)}},
    };
    for (const ReadCase& item : cases)
        ExpectReads(item);
}

// Every byte that no rule begins with, between two elements: the first stays, the reading
// stops there.
TEST(CLQDocQRTFTest, EveryCharacterWithoutARuleStopsTheReading)
{
    // The loop starts at 1 because the NUL byte has its cases in the table above.
    for (int byte = 1; byte < 256; ++byte) {
        // These bytes can begin something: letters a name, digits and the minus a number, the
        // quote a string and # a colour, with blanks between them. A new kind of token in the
        // reader would need its first byte added here.
        const bool ruled = (byte >= 'a' && byte <= 'z') || (byte >= 'A' && byte <= 'Z') ||
                           (byte >= '0' && byte <= '9') || byte == '-' || byte == '"' || byte == '#' ||
                           byte == ' ' || byte == '\t' || byte == '\r' || byte == '\n';
        if (ruled)
            continue;
        SCOPED_TRACE(byte);
        // The element after the byte is sound, so it would turn up in the items if the reading
        // went on.
        const std::string text = std::string("qxv:rtf fb 1 ") + static_cast<char>(byte) + " fs 3";
        RefPtr<IGPDocument> document = LoadDocumentBytes(text);
        ASSERT_TRUE(document);
        EXPECT_EQ(ItemsOf(document.Get()), std::vector<DocumentItem>{NumberItem(kGPDocBold, 1)});
    }
}

// Every prefix of a text with each kind of token: a document (possibly empty) or no
// recognition, never a crash or a read past the bytes (AddressSanitizer checks).
TEST(CLQDocQRTFTest, EveryTruncationGivesADocumentOrNone)
{
    // Six elements written with hardly any blanks, so that most cuts fall inside a token or
    // directly at its edge.
    const std::string text = " qxv:rtfff\"Sans\"fs12 fb1 ftc#255,0,0 t\"a\\\\b\\\"c\" zz-4";
    for (size_t length = 0; length <= text.size(); ++length) {
        SCOPED_TRACE(length);
        RefPtr<IGPDocument> document = LoadDocumentBytes(text.substr(0, length));
        // The leading blank and the tag take 8 bytes, and recognition needs one more, so length 9
        // is the first to give a document.
        EXPECT_EQ(document.Get() != nullptr, length > 8);
        if (document) {
            // A cut can change a value, as when fs12 becomes fs1, but it must not yield more
            // elements than the whole text has.
            EXPECT_LE(ItemsOf(document.Get()).size(), 6u);
        }
    }
    // The whole text must give all six, otherwise a reader that returned empty documents would
    // pass the loop above.
    EXPECT_EQ(ItemsOf(LoadDocumentBytes(text).Get()).size(), 6u);
}

} // namespace
