/*
 * Feeds attribute records to document savers and compares the bytes that reach a memory stream.
 * Small helpers build the records and run a saver from creation to release, so that most tests are
 * a list of records beside the expected text. A record is a kind plus one integer-sized value,
 * which holds a number or the address of a text; the kind decides how the saver reads it. The
 * remaining tests follow the stream's reference count, flushes and open state, and compare them
 * with the base saver, which leaves the stream alone.
 */
#include "data/documents/CQRtfSaver.h"

#include <cstdint>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"

namespace {

// The record carries the address and not a copy, so the text must live until the saver has written
// it. A null text becomes the value 0.
tagGPDocAttribute QRtfText(int32_t kind, const char* text)
{
    return {kind, reinterpret_cast<uintptr_t>(text)};
}

tagGPDocAttribute QRtfNumber(int32_t kind, uintptr_t value)
{
    return {kind, value};
}

// What a saver of the class writes for the records, after Begin when begin is set.
template <typename Saver>
std::string WrittenByQRtfSaver(const std::vector<tagGPDocAttribute>& records, bool begin = false)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    {
        // The saver is released at the end of this block, before the bytes are read, so output as
        // late as its destruction would be counted too. The stream survives through the outer
        // reference.
        RefPtr<IGPDocumentSaver> saver = MakeRef<Saver>(stream.Get());
        if (begin)
            saver->Begin();
        for (const tagGPDocAttribute& record : records)
            saver->WriteAttribute(&record);
    }
    return stream->GetBytes();
}

TEST(CQRtfSaverTest, WritesTagsAndValuesWithNothingBetween)
{
    // The output splits into qxv:rtf from Begin, then t"x", fs12 and fb1; the value 5 of the flag
    // is written as 1.
    const std::vector<tagGPDocAttribute> records = {QRtfText(22, "x"), QRtfNumber(2, 12), QRtfNumber(3, 5)};
    EXPECT_EQ(WrittenByQRtfSaver<CQRtfSaver>(records, true), "qxv:rtft\"x\"fs12fb1");
}

TEST(CQRtfSaverTest, WritesEachKindInItsForm)
{
    // Numbers are cut to the width of their kind and then read as signed: 65535 in 16 bits is -1,
    // 0x10005 keeps 5, and 0x8000 is -32768. Flags look at the low byte alone, so 0x80 gives 1 but
    // 0x100 gives 0. Kinds 23 and 24, inside the range, write nothing, just like those outside it.
    const struct
    {
        const char* name;
        tagGPDocAttribute record;
        const char* expected;
    } cases[] = {
        {"face text", QRtfText(1, "Sans"), "ff\"Sans\""},
        {"size 16-bit", QRtfNumber(2, 9), "fs9"},
        {"16-bit 65535 is -1", QRtfNumber(2, 65535), "fs-1"},
        {"16-bit keeps the low half", QRtfNumber(11, 0x10005), "fu5"},
        {"bold flag zero", QRtfNumber(3, 0), "fb0"},
        {"italic flag non-zero", QRtfNumber(4, 0x80), "fi1"},
        {"flag reads the low byte", QRtfNumber(15, 0x100), "faa0"},
        {"back colour text", QRtfText(5, "#0,128,255"), "fbc\"#0,128,255\""},
        {"cover colour 32-bit", QRtfNumber(6, 0xFFFFFFFFu), "fcc-1"},
        {"text colour 32-bit", QRtfNumber(7, 123456789), "ftc123456789"},
        {"strike-out colour", QRtfNumber(8, 1), "fsc1"},
        {"underline colour", QRtfNumber(9, 2), "fuc2"},
        {"fo", QRtfNumber(10, 3), "fo3"},
        {"fa", QRtfNumber(12, 0x8000), "fa-32768"},
        {"fae text", QRtfText(13, "e"), "fae\"e\""},
        {"fai", QRtfNumber(14, 4), "fai4"},
        {"fap", QRtfNumber(16, 5), "fap5"},
        {"fat", QRtfNumber(17, 6), "fat6"},
        {"fas", QRtfNumber(18, 7), "fas7"},
        {"faw text", QRtfText(19, "w"), "faw\"w\""},
        {"fac text", QRtfText(20, "c"), "fac\"c\""},
        {"fp text", QRtfText(21, "p"), "fp\"p\""},
        {"run text", QRtfText(22, "hi"), "t\"hi\""},
        {"header text", QRtfText(25, "1,0"), "d\"1,0\""},
        {"empty text", QRtfText(22, ""), "t\"\""},
        {"null text", QRtfText(22, nullptr), "t\"\""},
        {"kind 23", QRtfNumber(23, 1), ""},
        {"kind 24", QRtfNumber(24, 1), ""},
        {"kind 0", QRtfNumber(0, 1), ""},
        {"kind 26", QRtfNumber(26, 1), ""},
        {"negative kind", QRtfNumber(-1, 1), ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(WrittenByQRtfSaver<CQRtfSaver>({c.record}), c.expected);
    }
}

// The texter hands its runs over escaped; the QRtf reader takes a\"b\\c as a"b\c, so the
// saver must add nothing.
TEST(CQRtfSaverTest, WritesTextsUnchangedBetweenQuotes)
{
    // Without the C++ escapes the text is a\"b\\c, and the same characters are expected between
    // the quotes.
    EXPECT_EQ(WrittenByQRtfSaver<CQRtfSaver>({QRtfText(22, "a\\\"b\\\\c")}), "t\"a\\\"b\\\\c\"");
    EXPECT_EQ(WrittenByQRtfSaver<CQRtfSaver>({QRtfText(22, "line\r\n")}), "t\"line\r\n\"");
    // Around the size where a text stops going out in one piece with its tag and quotes.
    for (size_t length : {252u, 253u, 254u, 255u, 256u, 1000u}) {
        SCOPED_TRACE(length);
        const std::string text(length, 'a');
        EXPECT_EQ(WrittenByQRtfSaver<CQRtfSaver>({QRtfText(22, text.c_str()), QRtfText(13, text.c_str())}),
                  "t\"" + text + "\"fae\"" + text + "\"");
    }
}

TEST(CQRtfSaverTest, FlushesAndClosesItsStream)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    RefPtr<IGPDocumentSaver> saver = MakeRef<CQRtfSaver>(stream.Get());
    // One reference is the test's and the other the saver's.
    EXPECT_EQ(stream->GetRefCount(), 2u);
    saver->Flush();
    EXPECT_EQ(stream->GetFlushCount(), 1);
    saver->Close();
    EXPECT_FALSE(stream->IsOpen());
    // Close shuts the stream but must not destroy it, since the test still holds a reference.
    EXPECT_FALSE(stream->IsDeleted());
    saver = nullptr;
    EXPECT_EQ(stream->GetRefCount(), 1u);
}

// The base saver keeps a reference like the real one but passes nothing on: the flush count stays
// 0 and the stream is still open after Close. A null record is accepted as well.
TEST(IGPDocumentSaverImplTest, WritesNothingAndReleasesItsStreamOnce)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    {
        RefPtr<IGPDocumentSaver> saver = MakeRef<IGPDocumentSaverImpl>(stream.Get());
        EXPECT_EQ(stream->GetRefCount(), 2u);
        saver->Begin();
        const tagGPDocAttribute record = QRtfText(22, "x");
        saver->WriteAttribute(&record);
        saver->WriteAttribute(nullptr);
        saver->Flush();
        saver->Close();
    }
    EXPECT_EQ(stream->GetBytes(), "");
    EXPECT_EQ(stream->GetFlushCount(), 0);
    EXPECT_TRUE(stream->IsOpen());
    EXPECT_EQ(stream->GetRefCount(), 1u);
}

TEST(CQRtfSaverTest, NullRecordAndNullStreamWriteNothing)
{
    EXPECT_EQ(WrittenByQRtfSaver<CQRtfSaver>({}, true), "qxv:rtf");
    // The calls from here on have no expectation of their own; the test passes if each returns
    // without touching the absent stream.
    RefPtr<IGPDocumentSaver> saver = MakeRef<CQRtfSaver>(nullptr);
    saver->WriteAttribute(nullptr);
    saver->Begin();
    const tagGPDocAttribute record = QRtfNumber(2, 1);
    saver->WriteAttribute(&record);
    saver->Flush();
    saver->Close();
}

} // namespace
