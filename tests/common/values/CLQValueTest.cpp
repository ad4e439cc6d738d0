/*
 * Checks a value that stores what it is given as text plus a kind: setters write a text form,
 * getters parse it back, and the kind decides how truth, equality and copying read it. The
 * table-driven tests build values through MakeValue, compare them through TextOf and name the
 * running row with SCOPED_TRACE. The object tests watch reference counts in a ProbeRecord,
 * declared before the probe because it is still read after the probe has been deleted.
 */
#include "common/values/CLQValue.h"

#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/ProbeObject.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>

#include <gtest/gtest.h>

namespace {

// A null text leaves GetString() null, which the tables use as their "missing" case; that differs
// from the empty text "". SetString keeps the kind, so the kind passed here still rules
// afterwards.
RefPtr<IBDValue> MakeValue(int16_t kind, const char* text = nullptr)
{
    RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kind);
    value->SetString(text);
    return value;
}

// Null is turned into "(null)" because building a std::string from a null pointer is undefined. A
// value whose text really is "(null)" would look the same, so keep that text out of the cases.
std::string TextOf(IBDValue* value)
{
    return value->GetString() != nullptr ? value->GetString() : "(null)";
}

TEST(CLQValueTest, SettersWriteTheTextForms)
{
    struct Case
    {
        const char* name;
        // Wraps one setter call. The setters take pointers to different types, so each row needs
        // its own typed variable to point at.
        std::function<void(IBDValue&)> set;
        std::string expected;
    };
    // 32 and 64 bit unsigned numbers come out as the signed number with the same bits, so
    // 0xFFFFFFFF and UINT64_MAX both give "-1". A byte of 255 and a word of 65535 keep their
    // positive text.
    const Case cases[] = {
        {"int",
         [](IBDValue& v) {
             const int32_t x = -5;
             v.SetInt(&x);
         },
         "-5"},
        {"uint above int range",
         [](IBDValue& v) {
             const uint32_t x = 0xFFFFFFFF;
             v.SetUInt(&x);
         },
         "-1"},
        {"char",
         [](IBDValue& v) {
             const int8_t x = -128;
             v.SetChar(&x);
         },
         "-128"},
        {"byte",
         [](IBDValue& v) {
             const uint8_t x = 255;
             v.SetByte(&x);
         },
         "255"},
        {"short",
         [](IBDValue& v) {
             const int16_t x = -32768;
             v.SetShort(&x);
         },
         "-32768"},
        {"word",
         [](IBDValue& v) {
             const uint16_t x = 65535;
             v.SetWord(&x);
         },
         "65535"},
        {"int64 lowest",
         [](IBDValue& v) {
             const int64_t x = INT64_MIN;
             v.SetInt64(&x);
         },
         "-9223372036854775808"},
        {"uint64 highest",
         [](IBDValue& v) {
             const uint64_t x = UINT64_MAX;
             v.SetUInt64(&x);
         },
         "-1"},
        {"bool true",
         [](IBDValue& v) {
             const bool x = true;
             v.SetBool(&x);
         },
         "true"},
        {"bool false",
         [](IBDValue& v) {
             const bool x = false;
             v.SetBool(&x);
         },
         "false"},
        {"float 0 decimals",
         [](IBDValue& v) {
             // Zero decimals selects the short form and does not round to a whole number: 1.5
             // stays "1.5", not "2".
             const float x = 1.5f;
             v.SetFloat(&x, 0);
         },
         "1.5"},
        {"float 9 decimals",
         [](IBDValue& v) {
             // Nine decimals are more than the setter writes; the text stops at seven,
             // "1.5000000".
             const float x = 1.5f;
             v.SetFloat(&x, 9);
         },
         "1.5000000"},
        {"float 3 decimals",
         [](IBDValue& v) {
             const float x = -2.25f;
             v.SetFloat(&x, 3);
         },
         "-2.250"},
        {"double",
         [](IBDValue& v) {
             const double x = 1.5;
             v.SetDouble(&x);
         },
         "1.500000e+00"},
        {"opaque colour",
         [](IBDValue& v) {
             // Parts are written from the low byte up: 0x30 = 48, 0x20 = 32, 0x10 = 16. The top
             // byte, alpha, is left out when it is 0xFF; the next row has 0x80 there and gets a
             // fourth number, 128.
             const uint32_t c = 0xFF102030;
             v.SetColor(&c, ',');
         },
         "48,32,16"},
        {"translucent colour",
         [](IBDValue& v) {
             const uint32_t c = 0x80102030;
             v.SetColor(&c, ',');
         },
         "48,32,16,128"},
        {"colour other separator",
         [](IBDValue& v) {
             // An alpha of 0 is still written, so four parts come out: 3, 2, 1 and 0.
             const uint32_t c = 0x00010203;
             v.SetColor(&c, '.');
         },
         "3.2.1.0"},
        {"colour number form",
         [](IBDValue& v) {
             // A separator of 0 selects the number form: "i", then the 32 bits as a signed number.
             // 0xFF102030 minus 2^32 is -15720400.
             const uint32_t c = 0xFF102030;
             v.SetColor(&c, 0);
         },
         "i-15720400"},
        {"rectangle", [](IBDValue& v) { v.SetRect(CGPRect(1, 2, 3, 4)); }, "1,2,3,4"},
        {"point", [](IBDValue& v) { v.SetPoint(CGPPoint(7, 8)); }, "7,8"},
        {"size", [](IBDValue& v) { v.SetSize(CGPPoint(-1, 0)); }, "-1,0"},
        {"edge", [](IBDValue& v) { v.SetEdge(CGPEdge(INT32_MIN, 0, 0, INT32_MAX)); },
         "-2147483648,0,0,2147483647"},
        {"text setter", [](IBDValue& v) { v.SetRectText("anything"); }, "anything"},
        {"null text", [](IBDValue& v) { v.SetString(nullptr); }, "(null)"},
        {"null value pointer keeps the text", [](IBDValue& v) { v.SetInt(nullptr); }, "old"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from "old" shows whether a setter wrote at all: the row with the null value
        // pointer expects "old" to survive, the others expect it to be replaced.
        RefPtr<IBDValue> value = MakeValue(kValueString, "old");
        c.set(*value);
        EXPECT_EQ(TextOf(value.Get()), c.expected);
        EXPECT_EQ(value->GetType(), kValueString); // setters never change the kind
    }
}

TEST(CLQValueTest, NumberGettersReadTheText)
{
    RefPtr<IBDValue> value = MakeValue(kValueUInt);
    const uint32_t all = 0xFFFFFFFF;
    value->SetUInt(&all);
    // The stored text is "-1", so the wider getter sees -1 and not 4294967295. Only reading it
    // back as 32 bits unsigned restores the number that was set.
    EXPECT_EQ(value->GetInt64(), -1);
    EXPECT_EQ(value->GetUInt(), 0xFFFFFFFFu);

    struct Case
    {
        const char* name;
        const char* text;
        int32_t asInt;
        int8_t asChar;
        uint8_t asByte;
        int64_t asInt64;
    };
    // Narrow getters keep the low byte: 300 - 256 = 44. Numbers out of range stop at the nearest
    // limit, so "9999999999" reads as INT32_MAX, whose low byte 0xFF is -1 as a char and 255 as a
    // byte, while INT32_MIN ends in a zero byte.
    const Case cases[] = {
        {"plain", "300", 300, 44, 44, 300},
        {"no digits", "abc", 0, 0, 0, 0},
        {"no text", nullptr, 0, 0, 0, 0},
        {"leading digits only", "12px", 12, 12, 12, 12},
        {"beyond 32 bits", "9999999999", INT32_MAX, -1, 255, 9999999999},
        {"beyond 64 bits", "-99999999999999999999", INT32_MIN, 0, 0, INT64_MIN},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        value->SetString(c.text);
        EXPECT_EQ(value->GetInt(), c.asInt);
        EXPECT_EQ(value->GetChar(), c.asChar);
        EXPECT_EQ(value->GetByte(), c.asByte);
        EXPECT_EQ(value->GetInt64(), c.asInt64);
    }
}

TEST(CLQValueTest, BoolAndColorGetters)
{
    struct Case
    {
        const char* text;
        bool asBool;
        uint32_t asColor;
    };
    // Bool words are matched without regard to case, and the number 2 counts as true, but "i255"
    // is a colour form only and reads as false. Colours hold red in the low byte, and a text of
    // three parts gets alpha 0xFF: "0,255,0" is 0xFF00FF00.
    const Case cases[] = {
        {"YES", true, 0},           {"Ok", true, 0},
        {"true", true, 0},          {"2", true, 2},
        {"no", false, 0},           {nullptr, false, 0},
        {"i255", false, 255},       {"i-1", false, 0xFFFFFFFF},
        {"red", false, 0xFF0000FF}, {"0,255,0", false, 0xFF00FF00},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text != nullptr ? c.text : "(null)");
        RefPtr<IBDValue> value = MakeValue(kValueString, c.text);
        EXPECT_EQ(value->GetBool(), c.asBool);
        EXPECT_EQ(value->GetColor(), c.asColor);
    }
}

TEST(CLQValueTest, GeometryGettersAndTheirDefaults)
{
    struct Case
    {
        const char* name;
        const char* text;
        // What GetPoint() must return. The result of GetSize() is not checked, only the size it
        // writes.
        bool pointRead;
        CGPPoint point;
        CGPPoint size;
        bool rectRead;
        CGPRect rect;
    };
    // A missing text gives the point (-1, -1) but the size (0, 0). A failed read can still leave
    // parsed parts behind: "7,8" is no rectangle, yet its left side becomes 7.
    const Case cases[] = {
        {"missing", nullptr, false, CGPPoint(-1, -1), CGPPoint(0, 0), false, CGPRect()},
        {"one number", "5", false, CGPPoint(0, 0), CGPPoint(0, 0), false, CGPRect()},
        {"number and junk", "5,x", true, CGPPoint(5, 0), CGPPoint(5, 0), false, CGPRect(5, 0, 0, 0)},
        {"pair", "7,8", true, CGPPoint(7, 8), CGPPoint(7, 8), false, CGPRect(7, 0, 0, 0)},
        {"four numbers", "1,2,3,4", false, CGPPoint(2, 0), CGPPoint(2, 0), true, CGPRect(1, 2, 3, 4)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValue> value = MakeValue(kValuePoint, c.text);
        // The 99s here and the 9s below are junk that no row expects, so a getter that left its
        // output alone would be caught. Outputs are written even when the getter returns false.
        CGPPoint point(99, 99);
        EXPECT_EQ(value->GetPoint(point), c.pointRead);
        EXPECT_EQ(point, c.point);
        CGPPoint size(99, 99);
        value->GetSize(size);
        EXPECT_EQ(size, c.size);
        CGPRect rect(9, 9, 9, 9);
        EXPECT_EQ(value->GetRect(rect), c.rectRead);
        EXPECT_EQ(rect, c.rect);
        CGPEdge edge(9, 9, 9, 9);
        value->GetEdge(edge);
        // Edges follow the same parsing and defaults as rectangles, so the rectangle's expected
        // numbers serve here too. Left and bottom are the first and last of the four.
        EXPECT_EQ(edge.left, c.rect.left);
        EXPECT_EQ(edge.bottom, c.rect.bottom);
    }
}

TEST(CLQValueTest, IsTrueByKind)
{
    struct Case
    {
        const char* name;
        int16_t kind;
        const char* text;
        bool expected;
    };
    // Every kind has its own idea of nothing. A string is false only when missing or empty, so "0"
    // is true; a point is unset at -1,-1, so "0,0" is true; a size of "0,0" is false; the
    // rectangle "1,1,1,5" is empty because left equals right. Kind 20 is false even with the text
    // "1".
    const Case cases[] = {
        {"empty string", kValueString, "", false},
        {"string 0", kValueString, "0", true},
        {"missing string", kValueString, nullptr, false},
        {"point without text", kValuePoint, nullptr, false},
        {"point", kValuePoint, "0,0", true},
        {"unset point", kValuePoint, "-1,-1", false},
        {"size zero", kValueSize, "0,0", false},
        {"size", kValueSize, "0,1", true},
        {"empty rectangle", kValueRect, "1,1,1,5", false},
        {"rectangle", kValueRect, "0,0,1,1", true},
        {"edge zeros", kValueEdge, "0,0,0,0", false},
        {"edge", kValueEdge, "0,0,0,1", true},
        {"bool yes", kValueBool, "yes", true},
        {"bool false", kValueBool, "false", false},
        {"float", kValueFloat, "0.5", true},
        {"float zero", kValueFloat, "0.0", false},
        {"int", kValueInt, "-3", true},
        {"int zero", kValueInt, "0", false},
        {"colour i255", kValueColor, "i255", true},
        {"colour i0", kValueColor, "i0", false},
        {"object text is no object", kValueObject, "$\x01$1234", false},
        {"owner kind", 20, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MakeValue(c.kind, c.text)->IsTrue(), c.expected);
    }
}

TEST(CLQValueTest, EqualsByThisValuesKind)
{
    struct Case
    {
        const char* name;
        int16_t kind;
        const char* text;
        int16_t otherKind;
        const char* otherText;
        bool expected;
    };
    // The kind of the value being asked picks the comparison, and the other side is read the same
    // way whatever its own kind. So "true" equals the string "yes", and "i-16777216", which is
    // 0xFF000000, equals "black". Two values of kind 20 differ even with the same text.
    const Case cases[] = {
        {"strings without regard to case", kValueString, "Abc", kValueString, "aBC", true},
        {"different strings", kValueString, "Abc", kValueString, "Abd", false},
        {"two missing strings", kValueString, nullptr, kValueString, nullptr, true},
        {"bool against string", kValueBool, "true", kValueString, "yes", true},
        {"colour by colour", kValueColor, "i255", kValueColor, "i0", false},
        {"colour forms", kValueColor, "i-16777216", kValueColor, "black", true},
        {"ints as numbers", kValueInt, "7", kValueInt, "07", true},
        {"doubles", kValueDouble, "1.5", kValueFloat, "1.5000000", true},
        {"points", kValuePoint, "1,2", kValuePoint, "1,3", false},
        {"rectangles", kValueRect, "1,2,3,4", kValueString, "1,2,3,4", true},
        {"no objects", kValueObject, nullptr, kValueObject, nullptr, true},
        {"owner kind", 20, "1", 20, "1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValue> value = MakeValue(c.kind, c.text);
        RefPtr<IBDValue> other = MakeValue(c.otherKind, c.otherText);
        EXPECT_EQ(value->Equals(other.Get()), c.expected);
        EXPECT_EQ(value->IsEqual(other.Get()), c.expected);
    }
    // An empty text is still a value, so it must not equal a null pointer.
    EXPECT_FALSE(MakeValue(kValueString, "")->Equals(nullptr));
}

TEST(CLQValueTest, CopyFromTakesKindAndValue)
{
    struct Case
    {
        const char* name;
        int16_t kind;
        const char* text;
        std::string expected;
    };
    // Copying rewrites the value in the form of its kind, so the text can change. "255,0,0" is
    // 0xFF0000FF, written as "i-16776961"; the byte 300 keeps its low byte, 44; "5" is no readable
    // point and becomes "0,0".
    const Case cases[] = {
        {"float gets seven decimals", kValueFloat, "1.5", "1.5000000"},
        {"colour in number form", kValueColor, "255,0,0", "i-16776961"},
        {"bool", kValueBool, "yes", "true"},
        {"byte truncates", kValueByte, "300", "44"},
        {"string", kValueString, "Text", "Text"},
        {"point", kValuePoint, "5", "0,0"},
        {"owner kind keeps its own text", 20, "copied?", "mine"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<IBDValue> source = MakeValue(c.kind, c.text);
        RefPtr<IBDValue> copy = MakeValue(kValueString, "mine");
        copy->CopyFrom(source.Get());
        // The kind is taken over even where the value is not: with kind 20 the copy changes its
        // kind but keeps the text "mine".
        EXPECT_EQ(copy->GetType(), c.kind);
        EXPECT_EQ(TextOf(copy.Get()), c.expected);
    }
}

TEST(CLQValueTest, ConstructorsFlagAndTag)
{
    RefPtr<IBDValue> text = MakeRef<CLQValue>("hello", CLQValue::Flag::Set);
    EXPECT_EQ(text->GetType(), kValueString);
    EXPECT_STREQ(text->GetString(), "hello");
    EXPECT_TRUE(text->GetFlag());
    text->SetTag(0xFFFF);
    // A tag keeps 15 bits, so 0xFFFF comes back as 0x7FFF. Setting it must leave the flag alone,
    // whether the flag is set, as here, or clear, as below.
    EXPECT_EQ(text->GetTag(), 0x7FFF);
    EXPECT_TRUE(text->GetFlag());

    RefPtr<IBDValue> empty = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueRect);
    EXPECT_EQ(empty->GetType(), kValueRect);
    EXPECT_EQ(empty->GetString(), nullptr);
    EXPECT_FALSE(empty->GetFlag());
    empty->SetTag(5);
    EXPECT_EQ(empty->GetTag(), 5);
    EXPECT_FALSE(empty->GetFlag());
    empty->SetType(kValueInt);
    EXPECT_EQ(empty->GetType(), kValueInt);
    EXPECT_TRUE(empty->IsKindOf("ibdvalue"));
}

TEST(CLQValueTest, ObjectsAreHeldAndReleased)
{
    ProbeRecord record;
    // Made with plain new, so the test owns one reference and gives it back by hand below. From
    // then on the value alone keeps the probe alive.
    auto* probe = new ProbeObject(record);
    RefPtr<IBDValue> value = MakeValue(kValueObject);
    value->SetObject(probe);
    EXPECT_EQ(record.count, 2);
    ASSERT_NE(value->GetString(), nullptr);
    EXPECT_EQ(std::memcmp(value->GetString(), "$\x01$", 3), 0);
    EXPECT_EQ(value->GetObject(), probe);

    probe->Release(); // the caller's reference
    EXPECT_FALSE(record.deleted);
    EXPECT_TRUE(value->IsTrue());

    RefPtr<IBDValue> shared = MakeValue(kValueString);
    // Copying shares the object instead of cloning it: the count of 2 below is one reference for
    // each value.
    shared->CopyFrom(value.Get());
    EXPECT_EQ(shared->GetObject(), probe);
    EXPECT_EQ(record.count, 2);
    EXPECT_TRUE(shared->Equals(value.Get()));
    shared.Reset();
    EXPECT_EQ(record.count, 1);

    const int32_t number = 3;
    // The value holds the last reference here, so the probe is deleted by this call and its
    // pointer must not be followed afterwards.
    value->SetInt(&number); // overwriting the object releases it
    EXPECT_TRUE(record.deleted);
    EXPECT_EQ(value->GetObject(), nullptr);
    EXPECT_STREQ(value->GetString(), "3");
}

TEST(CLQValueTest, ObjectHeldUntilTheValueGoes)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    RefPtr<IBDValue> value = MakeValue(kValueObject);
    value->SetObject(probe.Get());
    value->SetObject(probe.Get()); // the same object again keeps one reference
    EXPECT_EQ(record.count, 2);
    // Dropping the test's own reference first leaves the value as the only holder, so the deletion
    // below can only come from the value's end.
    probe.Reset();
    EXPECT_FALSE(record.deleted);
    value.Reset();
    EXPECT_TRUE(record.deleted);
}

// A null object still leaves a text behind, so GetString() is not null while GetObject() is.
// Whether an object is held must be asked of GetObject() or IsTrue(), not read from the text.
TEST(CLQValueTest, NullObjectStoresTheReferenceTextOfZero)
{
    RefPtr<IBDValue> value = MakeValue(kValueObject);
    value->SetObject(nullptr);
    EXPECT_EQ(TextOf(value.Get()), std::string("$\x01$0"));
    EXPECT_EQ(value->GetObject(), nullptr);
    EXPECT_FALSE(value->IsTrue());
}

// A text that looks like an object reference, from a form file or a property text, stays
// text: reading it as an address would let the text choose what the library releases.
TEST(CLQValueTest, ReferenceLookingTextIsNeverAnObject)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    // The address belongs to a live object, so a value that followed it would show up in the
    // count.
    const std::string forged = "$\x01$" + std::to_string(reinterpret_cast<intptr_t>(probe.Get()));
    RefPtr<IBDValue> value = MakeValue(kValueObject);
    value->SetString(forged.c_str());
    EXPECT_EQ(value->GetObject(), nullptr);
    EXPECT_EQ(record.count, 1);
    // Overwriting the text and destroying the value are the two moments when a held object is
    // released; neither may touch the count here.
    value->SetString("other");
    value.Reset();
    EXPECT_EQ(record.count, 1);
    EXPECT_FALSE(record.deleted);
}

TEST(CLQValueTest, BinaryRoundTrip)
{
    RefPtr<IBDValue> value = MakeValue(kValueBinary);
    // The zero in the middle shows that the stored length counts, not a terminator.
    const char bytes[] = {'a', '\0', 'b'};
    value->SetBinary(bytes, 3);
    int length = -1;
    const uint8_t* read = value->GetBinary(&length);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::memcmp(read, bytes, 3), 0);

    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    value->SetObject(probe.Get()); // not a byte block: no bytes
    // Starting from -1 proves that the getter writes 0 itself when there are no bytes.
    length = -1;
    EXPECT_EQ(value->GetBinary(&length), nullptr);
    EXPECT_EQ(length, 0);
    value->SetString("abc");
    EXPECT_EQ(value->GetBinary(nullptr), nullptr);
}

TEST(CLQValueTest, TextMayBeStoredFromItself)
{
    RefPtr<IBDValue> value = MakeValue(kValueString, "short");
    value->SetString(value->GetString());
    EXPECT_STREQ(value->GetString(), "short");
    const std::string longText(100, 'x');
    value->SetString(longText.c_str());
    // The source lies inside the value's own long text, so it must not be lost before it is
    // copied. Skipping 90 of 100 characters leaves ten.
    value->SetString(value->GetString() + 90);
    EXPECT_STREQ(value->GetString(), "xxxxxxxxxx");
}

} // namespace
