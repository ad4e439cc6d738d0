/*
 * Checks the cells of a record: what each setter stores, what each getter answers for a cell of
 * another kind or a column outside the record, and how copying, clearing and widening treat the
 * cells. Fill writes one value of every kind, while Describe and HasValues turn a record into
 * texts that can be compared before and after an operation. HasValue reads a mark that tells
 * whether a column was stored, and the mark outlives the content when a record is cleared.
 * CopyFrom and Clear also take a field list, which AllKinds supplies in the order of Column.
 */
#include "common/tables/CLQRecordData.h"

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQFieldList.h"
#include "common/tables/CLQRecordDataExt.h"
#include "common/tables/CLQTableData.h"

#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// One column of every kind, in kind order.
RefPtr<CLQFieldList> AllKinds()
{
    auto fields = MakeRef<CLQFieldList>();
    const BDFieldKind kinds[] = {BDFieldKind::Text, BDFieldKind::Int, BDFieldKind::Int64, BDFieldKind::Double,
                                 BDFieldKind::Binary};
    for (BDFieldKind kind : kinds)
        (void)fields->AddField(("f" + std::to_string(static_cast<int>(kind))).c_str(), kind,
                               BDFieldNames::Any);
    return fields;
}

// These are the positions AllKinds gives its fields, so this order and that of its kinds array
// must change together.
enum Column : int
{
    kText = 0,
    kInt = 1,
    kInt64 = 2,
    kDouble = 3,
    kBinary = 4,
    kColumns = 5,
};

// Calls each of the five setters once, which the change counting test relies on: one Fill raises
// the count by 5. The bytes go with their length, so they may hold zeros.
void Fill(IBDRecordData* record, const char* text, int32_t number, int64_t big, double real, int precision,
          const std::string& bytes)
{
    record->SetText(kText, text);
    record->SetInt(kInt, number);
    record->SetInt64(kInt64, big);
    record->SetDouble(kDouble, real, precision);
    record->SetBinary(kBinary, bytes.data(), static_cast<int>(bytes.size()));
}

// Every cell as one text, to compare records at a glance.
std::string Describe(IBDRecordData* record)
{
    // Both outputs start at -1 so that a getter leaving its output alone shows in the text. A
    // cleared double reads 0.000000/-1, while cleared bytes read null/0, because GetBinary does
    // write the length.
    int precision = -1;
    const double real = record->GetDouble(kDouble, &precision);
    int length = -1;
    const uint8_t* bytes = record->GetBinary(kBinary, &length);
    return std::string(record->GetText(kText)) + "|" + std::to_string(record->GetInt(kInt)) + "|" +
           std::to_string(record->GetInt64(kInt64)) + "|" + std::to_string(real) + "/" +
           std::to_string(precision) + "|" +
           (bytes != nullptr ? std::string(reinterpret_cast<const char*>(bytes), length) : "null") + "/" +
           std::to_string(length);
}

// One digit a column from the left: 1100 means that columns 0 and 1 of four were stored. The
// length follows GetColumnCount, so a widened record shows too.
std::string HasValues(IBDRecordData* record)
{
    std::string marks;
    for (int c = 0; c < record->GetColumnCount(); ++c)
        marks += record->HasValue(c) ? '1' : '0';
    return marks;
}

TEST(CLQRecordDataTest, ColumnsOutsideTheRecordAreIgnoredAndReadEmpty)
{
    // -1 and 5 are the nearest positions outside the record and catch a limit that is off by one;
    // the other two lie far out.
    const int columns[] = {-1, kColumns, kColumns + 100, -1000};
    for (int column : columns) {
        SCOPED_TRACE(column);
        auto record = MakeRef<CLQRecordData>(kColumns);
        record->SetText(column, "t");
        record->SetInt(column, 7);
        record->SetInt64(column, 8);
        record->SetDouble(column, 9.5, 2);
        record->SetBinary(column, "b", 1);
        EXPECT_EQ(HasValues(record.Get()), "00000");
        EXPECT_STREQ(record->GetText(column), "");
        EXPECT_EQ(record->GetInt(column), 0);
        EXPECT_EQ(record->GetInt64(column), 0);
        // The two outputs are treated differently: GetDouble leaves the precision as it was, while
        // GetBinary sets the length to 0. Starting both from the same number shows which one was
        // written.
        int precision = 0x5EED;
        EXPECT_EQ(record->GetDouble(column, &precision), 0.0);
        EXPECT_EQ(precision, 0x5EED);
        int length = 0x5EED;
        EXPECT_EQ(record->GetBinary(column, &length), nullptr);
        EXPECT_EQ(length, 0);
        EXPECT_FALSE(record->HasValue(column));
        char buffer[8];
        // An unknown column formats like a stored 0 with the least number of decimals, one.
        EXPECT_STREQ(record->FormatDouble(column, buffer, sizeof buffer), "0.0");
    }
}

TEST(CLQRecordDataTest, AGetterOfAnotherKindReadsEmpty)
{
    auto record = MakeRef<CLQRecordData>(kColumns);
    Fill(record.Get(), "text", 7, 8, 9.5, 2, "bytes");
    // Nothing is converted between kinds: the Int cell holding 7 reads as an empty text and as 0
    // through GetInt64. The null outputs show that a caller may leave out a precision or length it
    // does not want.
    for (int column = 0; column < kColumns; ++column) {
        SCOPED_TRACE(column);
        if (column != kText) {
            EXPECT_STREQ(record->GetText(column), "");
        }
        if (column != kInt) {
            EXPECT_EQ(record->GetInt(column), 0);
        }
        if (column != kInt64) {
            EXPECT_EQ(record->GetInt64(column), 0);
        }
        if (column != kDouble) {
            EXPECT_EQ(record->GetDouble(column, nullptr), 0.0);
        }
        if (column != kBinary) {
            EXPECT_EQ(record->GetBinary(column, nullptr), nullptr);
        }
    }
    // Storing another kind replaces the cell (and frees the text it held).
    record->SetInt(kText, 3);
    EXPECT_STREQ(record->GetText(kText), "");
    EXPECT_EQ(record->GetInt(kText), 3);
}

TEST(CLQRecordDataTest, TextsKeepAtMost65535BytesAndMayBeTheirOwn)
{
    struct Case
    {
        const char* name;
        std::string text;
        size_t kept;
    };
    const Case cases[] = {
        {"empty", "", 0},
        {"short", "abc", 3},
        {"at the limit", std::string(65535, 'x'), 65535},
        {"70000 characters", std::string(70000, 'y'), 65535},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = MakeRef<CLQRecordData>(1);
        record->SetText(0, c.text.c_str());
        EXPECT_EQ(std::strlen(record->GetText(0)), c.kept);
        EXPECT_EQ(std::string(record->GetText(0)), c.text.substr(0, c.kept));
        EXPECT_TRUE(record->HasValue(0));
        // The argument points into the cell being replaced, so the text has to be copied before
        // the old one is let go.
        record->SetText(0, record->GetText(0));
        EXPECT_EQ(std::string(record->GetText(0)), c.text.substr(0, c.kept));
    }
    auto record = MakeRef<CLQRecordData>(1);
    // A null text is stored as an empty one and counts as a value, unlike a column that was never
    // set.
    record->SetText(0, nullptr);
    EXPECT_STREQ(record->GetText(0), "");
    EXPECT_TRUE(record->HasValue(0));
}

TEST(CLQRecordDataTest, DoublesKeepTheirPrecisionAndFormatWithOneTo14Decimals)
{
    struct Case
    {
        const char* name;
        double value;
        int precision;
        int kept;
        const char* text;
    };
    // The precision kept and the decimals written have separate limits. 500 is kept as 127 and 20
    // as 20, yet both format with 14 decimals; -5 is kept as 0 and formats with one, so -1.26
    // gives -1.3.
    const Case cases[] = {
        {"precision 0 formats with one decimal", 2.0, 0, 0, "2.0"},
        {"negative precision", -1.26, -5, 0, "-1.3"},
        {"precision 3", 3.14159, 3, 3, "3.142"},
        {"precision 14", 0.5, 14, 14, "0.50000000000000"},
        {"precision 20 formats with 14", 0.123456789012345678, 20, 20, "0.12345678901235"},
        {"precision above 127", 1.0, 500, 127, "1.00000000000000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto record = MakeRef<CLQRecordData>(1);
        record->SetDouble(0, c.value, c.precision);
        int precision = -1;
        EXPECT_EQ(record->GetDouble(0, &precision), c.value);
        EXPECT_EQ(precision, c.kept);
        char buffer[64];
        EXPECT_EQ(record->FormatDouble(0, buffer, sizeof buffer), buffer);
        EXPECT_STREQ(buffer, c.text);
    }
}

TEST(CLQRecordDataTest, FormatDoubleStaysInsideTheCallersBuffer)
{
    auto record = MakeRef<CLQRecordData>(1);
    record->SetDouble(0, 1e308, 14);
    char buffer[32];
    std::memset(buffer, 'Z', sizeof buffer);
    // The call is told 16 of the 32 bytes, so 15 digits and the closing zero fill bytes 0 to 15,
    // and buffer[16] is the first one that must keep its Z.
    EXPECT_EQ(record->FormatDouble(0, buffer, 16), buffer);
    EXPECT_EQ(std::strlen(buffer), 15u);
    EXPECT_EQ(std::string(buffer), "100000000000000");
    EXPECT_EQ(buffer[16], 'Z');
    char whole[400];
    // 1e308 has 309 digits before the point; the point and 14 decimals add 15 more, 324 characters
    // in all.
    EXPECT_EQ(std::strlen(record->FormatDouble(0, whole, sizeof whole)), 309u + 15u);
    // With nowhere to write, the answer is an empty text that lies outside the caller's buffer.
    EXPECT_STREQ(record->FormatDouble(0, nullptr, 16), "");
    EXPECT_STREQ(record->FormatDouble(0, buffer, 0), "");
    EXPECT_EQ(buffer[0], '1') << "a size of 0 writes nothing";
}

TEST(CLQRecordDataTest, BytesAreCopiedAndMayBeTheirOwn)
{
    auto record = MakeRef<CLQRecordData>(1);
    // The length is given because a string made from the literal alone would end at the zero, and
    // the test needs that zero to show that bytes are stored by length.
    std::string bytes("a\0b", 3);
    record->SetBinary(0, bytes.data(), 3);
    // Changing the caller's bytes after the call shows that the record holds its own copy.
    bytes[0] = 'X';
    int length = 0;
    const uint8_t* stored = record->GetBinary(0, &length);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored), 3), std::string("a\0b", 3));
    // The source lies inside the block being replaced, so it has to be copied before that block
    // goes. The pointer is fetched again afterwards, since the old one belongs to the replaced
    // block.
    record->SetBinary(0, stored + 1, 2);
    stored = record->GetBinary(0, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(stored), length), std::string("\0b", 2));
    record->SetBinary(0, "ignored", -4);
    stored = record->GetBinary(0, &length);
    EXPECT_NE(stored, nullptr) << "a length below 1 keeps an empty block";
    EXPECT_EQ(length, 0);
}

TEST(CLQRecordDataTest, CopyFromCopiesWhatTheSourceHasAndMarksIt)
{
    RefPtr<CLQFieldList> fields = AllKinds();
    auto source = MakeRef<CLQRecordData>(kColumns);
    // 1LL << 40 needs more than 32 bits, so a copy that passed it through an int would show, and
    // the zero among the bytes would expose a copy that stops there.
    Fill(source.Get(), "text", -7, 1LL << 40, 2.5, 3, std::string("x\0y", 3));
    auto copy = MakeRef<CLQRecordData>(kColumns);
    copy->CopyFrom(source.Get(), fields.Get());
    EXPECT_EQ(Describe(copy.Get()), Describe(source.Get()));
    EXPECT_EQ(HasValues(copy.Get()), "11111") << "every copied column has a value";
    // A copy takes only columns marked in its source, so a first copy without marks would hand
    // nothing on to this one.
    auto copyOfCopy = MakeRef<CLQRecordData>(kColumns);
    copyOfCopy->CopyFrom(copy.Get(), fields.Get());
    EXPECT_EQ(Describe(copyOfCopy.Get()), Describe(source.Get())) << "a copy of a copy keeps its numbers";

    // Columns the source never stored are left as they are.
    auto partial = MakeRef<CLQRecordData>(kColumns);
    // Column 1 alone is marked, so the 99 goes over and the target's other four cells keep what
    // Fill gave them.
    partial->SetInt(kInt, 99);
    auto target = MakeRef<CLQRecordData>(kColumns);
    Fill(target.Get(), "keep", 1, 2, 3.0, 1, "k");
    target->CopyFrom(partial.Get(), fields.Get());
    EXPECT_EQ(Describe(target.Get()), "keep|99|2|3.000000/1|k/1");

    // Null and the record itself change nothing.
    target->CopyFrom(nullptr, fields.Get());
    target->CopyFrom(target.Get(), fields.Get());
    target->CopyFrom(source.Get(), nullptr);
    EXPECT_EQ(Describe(target.Get()), "keep|99|2|3.000000/1|k/1");
}

TEST(CLQRecordDataTest, ClearEmptiesTheCellsAndKeepsTheMarks)
{
    RefPtr<CLQFieldList> fields = AllKinds();
    auto record = MakeRef<CLQRecordData>(kColumns);
    Fill(record.Get(), "text", 7, 8, 9.5, 2, "bytes");
    record->Clear(fields.Get());
    EXPECT_EQ(Describe(record.Get()), "|0|0|0.000000/-1|null/0");
    EXPECT_EQ(HasValues(record.Get()), "11111");

    // A copy from a cleared record empties the target's cells too.
    auto target = MakeRef<CLQRecordData>(kColumns);
    Fill(target.Get(), "old", 1, 2, 3.0, 1, "old");
    target->CopyFrom(record.Get(), fields.Get());
    // The marks of the cleared source carry its emptiness over. Bytes differ at the two ends: the
    // source answers null, while the target gets an empty block, shown as /0 and not as null/0.
    EXPECT_EQ(Describe(target.Get()), "|0|0|0.000000/-1|/0");
}

TEST(CLQRecordDataTest, ExtendedRecordsCountTheirChanges)
{
    RefPtr<CLQFieldList> fields = AllKinds();
    auto plain = MakeRef<CLQRecordData>(kColumns);
    auto counted = MakeRef<CLQRecordDataExt>(kColumns);
    struct Step
    {
        const char* name;
        std::function<void(IBDRecordData*)> change;
        int raise;
    };
    const Step steps[] = {
        {"each setter", [](IBDRecordData* r) { Fill(r, "t", 1, 2, 3.0, 1, "b"); }, 5},
        {"ignored column", [](IBDRecordData* r) { r->SetInt(-1, 1); }, 0},
        {"clear", [&](IBDRecordData* r) { r->Clear(fields.Get()); }, 1},
        // Text and bytes through their setters, then one for the whole copy.
        {"copy", [&](IBDRecordData* r) { r->CopyFrom(plain.Get(), fields.Get()); }, 3},
    };
    // The copy step reads this record through its capture, so it has to be filled before the loop
    // runs.
    Fill(plain.Get(), "p", 1, 2, 3.0, 1, "b");
    // The count carries over from step to step, so the expected totals are 5, 5, 6 and 9.
    int expected = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        step.change(counted.Get());
        expected += step.raise;
        EXPECT_EQ(counted->GetChangeCount(), expected);
    }
    // The plain record went through the five setters too, yet it keeps no count.
    EXPECT_EQ(plain->GetChangeCount(), 0);
}

TEST(CLQRecordDataTest, TheOperationAfterTheDestructorAnswersNull)
{
    auto plain = MakeRef<CLQRecordData>(kColumns);
    auto counted = MakeRef<CLQRecordDataExt>(kColumns);
    EXPECT_EQ(plain->GetExtra(), nullptr);
    EXPECT_EQ(counted->GetExtra(), nullptr);
}

// The exact classes are told by their type, a derived one by a cast; anything else is none.
TEST(CLQRecordDataTest, FromInterfaceAnswersRecordsOfThisClassOnly)
{
    auto plain = MakeRef<CLQRecordData>(kColumns);
    auto counted = MakeRef<CLQRecordDataExt>(kColumns);
    auto table = MakeRef<CLQTableData>("t", 0);
    (void)table->GetFieldList()->AddField("n", BDFieldKind::Int, BDFieldNames::Any);
    ASSERT_EQ(table->AddRecord(plain.Get()), 0);
    IBDRecordData* statistic = table->GetRecord(-1);
    ASSERT_NE(statistic, nullptr);
    struct Case
    {
        const char* name;
        IBDRecordData* record;
        CLQRecordData* expected;
    };
    // The static_cast checks nothing while running; it only gives the pointer the expected type.
    // The row therefore asks for the same object back, as the first two do.
    const Case cases[] = {
        {"plain", plain.Get(), plain.Get()},
        {"extended", counted.Get(), counted.Get()},
        {"statistics", statistic, static_cast<CLQRecordData*>(statistic)},
        {"null", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(CLQRecordData::FromInterface(c.record), c.expected);
    }
}

// A record made with room takes its first values from the block it lies in and the rest
// from the heap, and every way of replacing, copying, widening and clearing keeps the
// values right (the sanitizer sees any free of a value in the block).
TEST(CLQRecordDataTest, ARecordWithRoomStoresItsFirstValuesInItsBlock)
{
    // No columns means no record here, whereas the constructor takes even -3 and makes a record of
    // 0 columns.
    EXPECT_EQ(CLQRecordData::MakeWithRoom(0, 10).Get(), nullptr);
    RefPtr<CLQRecordData> record = CLQRecordData::MakeWithRoom(3, 12);
    ASSERT_NE(record.Get(), nullptr);
    EXPECT_EQ(record->GetColumnCount(), 3);
    EXPECT_EQ(HasValues(record.Get()), "000");
    // Asks whether a value lies between the record's address and the end reckoned here: the
    // object, 16 bytes for each of the three columns and the 12 of room. A change in how the block
    // is sized has to be followed in this sum.
    const auto inBlock = [&record](const void* value) {
        const auto* start = reinterpret_cast<const char*>(record.Get());
        const auto* at = static_cast<const char*>(value);
        return at > start && at < start + sizeof(CLQRecordData) + 3 * 16 + 12;
    };
    record->SetText(0, "abcde"); // 6 of the 12 bytes
    EXPECT_TRUE(inBlock(record->GetText(0)));
    record->SetBinary(1, "xyz", 3); // 7 more: past the room
    int length = 0;
    const uint8_t* bytes = record->GetBinary(1, &length);
    EXPECT_FALSE(inBlock(bytes));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)), "xyz");
    // The bytes that went to the heap took nothing from the room, so 6 of the 12 are still free,
    // and five characters with their closing zero just fit.
    record->SetText(2, "12345"); // the last 6
    EXPECT_TRUE(inBlock(record->GetText(2)));
    // The room is used up, and the new text is not written over the old one although its 4 bytes
    // would fit there.
    record->SetText(0, record->GetText(0) + 2); // its own text, from the heap now
    EXPECT_STREQ(record->GetText(0), "cde");
    EXPECT_FALSE(inBlock(record->GetText(0)));
    record->SetBinary(2, "bytes", 5); // replaces a text in the room
    bytes = record->GetBinary(2, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)), "bytes");

    // The kinds follow what the cells hold by now: column 2 began as a text and was replaced by
    // bytes, so its field is Binary.
    auto fields = MakeRef<CLQFieldList>();
    (void)fields->AddField("a", BDFieldKind::Text, BDFieldNames::Any);
    (void)fields->AddField("b", BDFieldKind::Binary, BDFieldNames::Any);
    (void)fields->AddField("c", BDFieldKind::Binary, BDFieldNames::Any);
    RefPtr<CLQRecordData> copy = CLQRecordData::MakeWithRoom(3, 64);
    copy->SetText(0, "old");
    copy->CopyFrom(record.Get(), fields.Get());
    EXPECT_STREQ(copy->GetText(0), "cde");
    EXPECT_TRUE(copy->Widen(6));
    EXPECT_STREQ(copy->GetText(0), "cde");
    bytes = copy->GetBinary(2, &length);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(bytes), static_cast<size_t>(length)), "bytes");
    copy->SetText(5, "after widening");
    EXPECT_STREQ(copy->GetText(5), "after widening");
    // The list names three columns while the record has six by now. The marks end as 111001:
    // columns 0 to 2 from the copy and column 5 from the text set after widening.
    copy->Clear(fields.Get());
    EXPECT_STREQ(copy->GetText(0), "");
    EXPECT_EQ(copy->GetBinary(1, nullptr), nullptr);
    EXPECT_EQ(HasValues(copy.Get()), "111001");
}

TEST(CLQRecordDataTest, WidenKeepsTheCellsAndNeverNarrows)
{
    auto record = MakeRef<CLQRecordData>(2);
    record->SetText(0, "kept");
    record->SetInt(1, 5);
    EXPECT_TRUE(record->Widen(4));
    EXPECT_EQ(record->GetColumnCount(), 4);
    EXPECT_STREQ(record->GetText(0), "kept");
    EXPECT_EQ(record->GetInt(1), 5);
    EXPECT_EQ(HasValues(record.Get()), "1100");
    record->SetInt(3, 9);
    EXPECT_EQ(record->GetInt(3), 9);
    // Asking for fewer columns answers true and leaves all four, so true means at least that many
    // and not exactly that many.
    EXPECT_TRUE(record->Widen(1));
    EXPECT_EQ(record->GetColumnCount(), 4);

    // A negative count gives a record of no columns, which can still be widened and then used like
    // another.
    auto empty = MakeRef<CLQRecordData>(-3);
    EXPECT_EQ(empty->GetColumnCount(), 0);
    EXPECT_TRUE(empty->Widen(2));
    empty->SetText(1, "now");
    EXPECT_STREQ(empty->GetText(1), "now");
}

} // namespace
