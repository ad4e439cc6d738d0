#include "resource/serial/CLQSerializePropBag.h"

#include <string>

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
    RefPtr<CLQBDPropBag> outer = MakeRef<CLQBDPropBag>(CaseFold::Off);
    outer->SetString("title", "Main", BDSetMode::Replace);
    outer->SetString("Title", "other case", BDSetMode::Replace);
    outer->SetString("empty", "", BDSetMode::Replace);
    outer->SetObject("inner", inner.Get());
    outer->SetObject("list", array.Get());

    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    ASSERT_TRUE(f.cluster->Write(outer.Get(), stream.Get(), ""));
    stream->Seek(0);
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

// A bag whose records end early answers what it read before.
TEST(CLQSerializePropBagTest, KeepsRecordsBeforeAFault)
{
    BagCluster f;
    char id[256] = {};
    const std::string bagId = f.bags->GetObjectId(id, sizeof id, 0);
    struct Case
    {
        const char* name;
        std::string payload;
        int expectedCount;
    };
    const Case cases[] = {
        {"end marker", Str("a") + "S" + Str("1") + kPropertiesEnd, 1},
        {"short text", Str("a") + "S" + Str("1") + Str("b") + "S" + Le32(9) + "x", 1},
        {"unknown marker", Str("a") + "S" + Str("1") + Str("b") + "?", 1},
        {"could not be written", Str("a") + "n" + Str("b") + "S" + Str("2") + kPropertiesEnd, 1},
        {"nested of unknown type is skipped",
         Str("a") + "o" + Str("") + Str("Nope_1_@x") + Le32(3) + "xyz" + Str("b") + "S" + Str("2") +
             kPropertiesEnd,
         1},
        {"nested bag",
         Str("a") + "o" + Str("") + Str(bagId) + Le32(10) + Str("k") + "S" + Str("") + kPropertiesEnd, 1},
        {"nested length past the end", Str("a") + "o" + Str("") + Str(bagId) + Le32(0xFFFFFFF0) + "xyz", 0},
        {"nothing", "", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.payload);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.bags->Read(stream.Get(), f.cluster.Get()));
        ASSERT_TRUE(read);
        EXPECT_EQ(static_cast<IBDPropBag*>(read.Get())->GetCount(), c.expectedCount);
    }
}

// A hostile stream of bags nested without end reads in bounded depth.
TEST(CLQSerializePropBagTest, NestingIsBounded)
{
    BagCluster f;
    char id[256] = {};
    const std::string bagId = f.bags->GetObjectId(id, sizeof id, 0);
    std::string payload = kPropertiesEnd;
    for (int i = 0; i < 1000; ++i)
        payload = Str("a") + "o" + Str("") + Str(bagId) + Le32(static_cast<uint32_t>(payload.size())) +
                  payload + kPropertiesEnd;
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(payload);
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(f.bags->Read(stream.Get(), f.cluster.Get()));
    ASSERT_TRUE(read);
    int depth = 0;
    for (IQXVObject* bag = read.Get(); bag != nullptr; bag = static_cast<IBDPropBag*>(bag)->GetObject("a"))
        ++depth;
    EXPECT_LE(depth, 256);
}

} // namespace
