/*
 * Tests how a property bag with nested bags and string arrays turns into bytes and back. A
 * BagCluster supplies the serializers; the bag serializer gets the cluster as an argument so that
 * objects inside a bag can be handled by the serializer for their type. One test goes through the
 * cluster for both directions, while the others call the bag serializer directly and work with
 * byte strings put together by hand. As a nested object has no length in the bytes, much of the
 * checking is about where it ends and what remains of a bag when its records break off.
 */
#include "resource/serial/CLQSerializePropBag.h"

#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/SerialBytes.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/serial/CLQSerialCluster.h"
#include "resource/serial/CLQSerializeStringArray.h"

#include <gtest/gtest.h>

namespace {

// Holds one cluster with both serializers registered, so a bag may contain bags and arrays. The
// members are initialized before the constructor body runs, which is why the body can already call
// Add on them.
struct BagCluster
{
    BagCluster()
    {
        cluster->Add(bags.Get());
        cluster->Add(arrays.Get());
    }

    RefPtr<CLQSerialCluster> cluster = MakeRef<CLQSerialCluster>();
    RefPtr<CLQSerializePropBag> bags = MakeRef<CLQSerializePropBag>();
    RefPtr<CLQSerializeStringArray> arrays = MakeRef<CLQSerializeStringArray>();
};

TEST(CLQSerializePropBagTest, ClusterCarriesNestedBagsAndArrays)
{
    BagCluster f;
    RefPtr<CLQBDPropBag> inner = MakeRef<CLQBDPropBag>(CaseFold::Off);
    inner->SetString(" ", "default", BDSetMode::Replace);
    inner->SetString("zh", "\xE4\xB8\xAD", BDSetMode::Replace);
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    array->Add("one");
    array->Add("\xE4\xBA\x8C");
    // CaseFold::Off keeps "title" and "Title" as two entries. Together with "empty", "inner" and
    // "list" that makes the five entries counted after reading; folding the case would leave four.
    RefPtr<CLQBDPropBag> outer = MakeRef<CLQBDPropBag>(CaseFold::Off);
    outer->SetString("title", "Main", BDSetMode::Replace);
    outer->SetString("Title", "other case", BDSetMode::Replace);
    outer->SetString("empty", "", BDSetMode::Replace);
    outer->SetObject("inner", inner.Get());
    outer->SetObject("list", array.Get());

    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(f.cluster->Write(outer.Get(), stream.Get(), ""));
    // Writing leaves the position behind the last byte, so reading must first go back to the
    // start.
    stream->Seek(0);
    // Adopt takes over the reference that Read hands out. The objects fetched from the bag further
    // down are not adopted, so they are used only while this bag is alive.
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.cluster->Read(stream.Get()));
    ASSERT_TRUE(read);
    auto* bag = static_cast<IBDPropBag*>(read.Get());
    EXPECT_EQ(bag->GetCount(), 5);
    EXPECT_STREQ(bag->GetString("title"), "Main");
    EXPECT_STREQ(bag->GetString("Title"), "other case");
    EXPECT_STREQ(bag->GetString("empty"), "");
    auto* readInner = static_cast<IBDPropBag*>(bag->GetObject("inner"));
    ASSERT_NE(readInner, nullptr);
    EXPECT_EQ(readInner->GetCount(), 2);
    EXPECT_STREQ(readInner->GetString(" "), "default");
    EXPECT_STREQ(readInner->GetString("zh"), "\xE4\xB8\xAD");
    auto* readArray = static_cast<IBDStringArray*>(bag->GetObject("list"));
    ASSERT_NE(readArray, nullptr);
    ASSERT_EQ(readArray->GetCount(), 2);
    EXPECT_STREQ(readArray->GetAt(0), "one");
    EXPECT_STREQ(readArray->GetAt(1), "\xE4\xBA\x8C");
}

// The writer lays a nested object out as its sub-name, its type identifier and its payload,
// with nothing between them.
TEST(CLQSerializePropBagTest, WritesNestedObjectsWithoutALength)
{
    BagCluster f;
    char id[256] = {};
    // The identifier is copied into a string at once, because the next call fills the same buffer
    // again.
    const std::string bagId = f.bags->GetObjectId(id, sizeof id, 0);
    const std::string arrayId = f.arrays->GetObjectId(id, sizeof id, 0);
    RefPtr<CLQBDPropBag> inner = MakeRef<CLQBDPropBag>(CaseFold::Off);
    inner->SetString("k", "v", BDSetMode::Replace);
    RefPtr<CLQStringArray> array = MakeRef<CLQStringArray>(
        CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
    array->Add("x");
    RefPtr<CLQBDPropBag> outer = MakeRef<CLQBDPropBag>(CaseFold::Off);
    outer->SetString("a", "1", BDSetMode::Replace);
    outer->SetObject("inner", inner.Get());
    outer->SetObject("list", array.Get());
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(f.bags->Write(outer.Get(), stream.Get(), f.cluster.Get()));
    // The records are "a" with marker S and its text, then "inner" with marker o, an empty
    // sub-name, the identifier and the inner bag's own records up to its end marker. The array has
    // no end marker: its single line "\r\nx" is followed directly by the end marker of the outer
    // bag.
    EXPECT_EQ(stream->GetBytes(), Str("a") + "S" + Str("1") + Str("inner") + "o" + Str("") + Str(bagId) +
                                      Str("k") + "S" + Str("v") + kPropertiesEnd + Str("list") + "o" +
                                      Str("") + Str(arrayId) + "\r\nx" + kPropertiesEnd);
}

// A string array's lines end where the record after them begins, whatever the bytes of that
// record's name length look like as text.
TEST(CLQSerializePropBagTest, NestedArrayEndsBeforeTheNextRecord)
{
    BagCluster f;
    char id[256] = {};
    const std::string arrayId = f.arrays->GetObjectId(id, sizeof id, 0);
    struct Case
    {
        const char* name;
        std::vector<std::string> items;
        std::string next; // the name of the record after the array
    };
    // The array reader has to tell a line's text from the length that starts the next record, low
    // byte first. The name lengths are picked for the bytes they produce: 65 gives 'A', 10 and 13
    // give the line-end characters, 255 gives FF, 256 gives 00 followed by 01, and 321 (256 + 65)
    // gives 'A' followed by 01. An empty name gives a length of zero.
    const Case cases[] = {
        {"one-letter name", {"one", "two"}, "b"},
        {"name length reads as A", {"one"}, std::string(65, 'n')},
        {"name length reads as a line feed", {"one"}, std::string(10, 'n')},
        {"name length reads as a carriage return", {"one"}, std::string(13, 'n')},
        {"name length's low byte FF", {"one"}, std::string(255, 'n')},
        {"name length's low byte 0", {"one"}, std::string(256, 'n')},
        {"name length of two bytes", {"one"}, std::string(321, 'n')},
        {"empty name", {"one"}, ""},
        {"empty array", {}, "b"},
        {"items of other scripts", {"\xE4\xB8\xAD", "\xC3\xA9t\xC3\xA9"}, "b"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each item is preceded by its line end, so {"one", "two"} becomes "\r\none\r\ntwo" and an
        // empty array adds no bytes at all.
        std::string lines;
        for (const std::string& item : c.items)
            lines += "\r\n" + item;
        const std::string payload = Str("list") + "o" + Str("") + Str(arrayId) + lines + Str(c.next) + "S" +
                                    Str("after") + kPropertiesEnd;
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(payload);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.bags->Read(stream.Get(), f.cluster.Get()));
        ASSERT_TRUE(read);
        auto* bag = static_cast<IBDPropBag*>(read.Get());
        EXPECT_EQ(bag->GetCount(), 2);
        EXPECT_STREQ(bag->GetString(c.next.c_str()), "after");
        auto* array = static_cast<IBDStringArray*>(bag->GetObject("list"));
        ASSERT_NE(array, nullptr);
        ASSERT_EQ(array->GetCount(), static_cast<int>(c.items.size()));
        for (size_t i = 0; i < c.items.size(); ++i)
            EXPECT_EQ(array->GetAt(static_cast<int>(i)), c.items[i]);

        // The writer's bytes for the same bag are the ones read.
        RefPtr<TestMemoryStream> written = TestMemoryStream::Create();
        ASSERT_TRUE(f.bags->Write(bag, written.Get(), f.cluster.Get()));
        EXPECT_EQ(written->GetBytes(), payload);
    }
}

// A bag whose records end early answers what it read before, or nothing when its reader
// requires the end marker.
TEST(CLQSerializePropBagTest, KeepsOrRefusesRecordsBeforeAFault)
{
    BagCluster f;
    // The strict serializer gets a cluster of its own, since nested bags are read by the
    // serializer registered in the cluster passed along. With f.cluster, the bags inside would be
    // read by the lenient one.
    RefPtr<CLQSerializePropBag> strict = MakeRef<CLQSerializePropBag>(BagListEnd::Required);
    RefPtr<CLQSerialCluster> strictCluster = MakeRef<CLQSerialCluster>();
    strictCluster->Add(strict.Get());
    strictCluster->Add(f.arrays.Get());
    char id[256] = {};
    const std::string bagId = f.bags->GetObjectId(id, sizeof id, 0);
    const std::string arrayId = f.arrays->GetObjectId(id, sizeof id, 0);
    // The part of a nested bag's record that follows its name: marker, empty sub-name and type
    // identifier. The bag's own records and end marker must come after it.
    const std::string nestedBag = "o" + Str("") + Str(bagId);
    struct Case
    {
        const char* name;
        std::string payload;
        int expectedCount; // of the bag that keeps what it read; -1: none
        bool whole;        // the list reached its end marker
    };
    // Marker n carries no value, so that entry is left out and reading goes on. An unknown type
    // stops the list, because without a length its payload cannot be skipped: "b" is kept and "c"
    // is never reached. A nested bag that is cut short still counts as an entry, which gives 2,
    // while an array with no proper record after it is dropped, which gives 1. Le32(9) followed by
    // a single byte announces nine bytes that are not there.
    const Case cases[] = {
        {"end marker", Str("a") + "S" + Str("1") + kPropertiesEnd, 1, true},
        {"could not be written", Str("a") + "n" + Str("b") + "S" + Str("2") + kPropertiesEnd, 1, true},
        {"nested bag", Str("a") + nestedBag + Str("k") + "S" + Str("") + kPropertiesEnd + kPropertiesEnd, 1,
         true},
        {"short text", Str("a") + "S" + Str("1") + Str("b") + "S" + Le32(9) + "x", 1, false},
        {"unknown marker", Str("a") + "S" + Str("1") + Str("b") + "?", 1, false},
        {"no end marker", Str("a") + "S" + Str("1"), 1, false},
        {"nested of unknown type stops the list",
         Str("b") + "S" + Str("2") + Str("a") + "o" + Str("") + Str("Nope_1_@x") + Str("c") + "S" + Str("3") +
             kPropertiesEnd,
         1, false},
        {"nested bag cut", Str("b") + "S" + Str("2") + Str("a") + nestedBag + Str("k") + "S", 2, false},
        {"nested array without a record after it",
         Str("b") + "S" + Str("2") + Str("a") + "o" + Str("") + Str(arrayId) + "\r\none", 1, false},
        {"nested array before no record",
         Str("b") + "S" + Str("2") + Str("a") + "o" + Str("") + Str(arrayId) + "\r\none" + Le32(9) + "S", 1,
         false},
        {"nothing", "", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.payload);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.bags->Read(stream.Get(), f.cluster.Get()));
        ASSERT_TRUE(read);
        EXPECT_EQ(static_cast<IBDPropBag*>(read.Get())->GetCount(), c.expectedCount);
        // Both serializers read the same stream, so the second one needs it rewound.
        stream->Seek(0);
        RefPtr<IQXVObject> strictRead =
            RefPtr<IQXVObject>::Adopt(strict->Read(stream.Get(), strictCluster.Get()));
        EXPECT_EQ(static_cast<bool>(strictRead), c.whole);
    }
}

// A hostile stream of bags nested without end reads in bounded depth.
TEST(CLQSerializePropBagTest, NestingIsBounded)
{
    BagCluster f;
    char id[256] = {};
    const std::string bagId = f.bags->GetObjectId(id, sizeof id, 0);
    // The payload grows from the inside out: it starts as the end marker of the innermost bag, and
    // each round wraps it in a record named "a" plus another end marker. After 1000 rounds it
    // describes 1001 bags, one inside the other.
    std::string payload = kPropertiesEnd;
    for (int i = 0; i < 1000; ++i)
        payload = Str("a") + "o" + Str("") + Str(bagId) + payload + kPropertiesEnd;
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(payload);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.bags->Read(stream.Get(), f.cluster.Get()));
    ASSERT_TRUE(read);
    int depth = 0;
    // Follows the entries named "a" downwards until a bag has none. The outermost bag counts as 1,
    // so at most 256 bags may come out of the 1001 described, and the read must still answer a
    // bag.
    for (IQXVObject* bag = read.Get(); bag != nullptr; bag = static_cast<IBDPropBag*>(bag)->GetObject("a"))
        ++depth;
    EXPECT_LE(depth, 256);
}

} // namespace
