#include "serializer/plaintext/CLQSerializeIni.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/strings/CLQPropBagINIRobot.h"
#include "resource/strings/LQIniStrings.h"
#include "serializer/CQXVSerializerImpl.h"

namespace {

using IniEntries = std::vector<std::pair<std::string, std::string>>;

IniEntries EntriesOfBag(IBDPropBag* bag)
{
    IniEntries entries;
    IteratorGuard names(bag->CreateOrderedIterator());
    for (names->First(0); !names->IsEnd(0); names->Next()) {
        const auto* name = static_cast<const char*>(names->GetCurrent());
        entries.emplace_back(name, bag->GetString(name));
    }
    return entries;
}

} // namespace

TEST(CLQSerializeIniTest, ReadsAsTheIniReaderWithTheFactorysRobot)
{
    CLQPropBagINIRobot robot;
    robot.Configure(true, '\t', true, "\r\n");
    RefPtr<CLQSerializeIni> serializer = MakeRef<CLQSerializeIni>(&robot);
    const char* const texts[] = {
        "a=1\r\nb=two words\r\n",
        "# comment\r\nkey=\"quoted\"\r\n\r\nlong=first\r\n\tsecond\r\nlast=x",
        "=\r\nempty=\r\nk=v=w\n",
        "",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        RefPtr<TestMemoryStream> forSerializer = TestMemoryStream::Create(text);
        RefPtr<TestMemoryStream> forReader = TestMemoryStream::Create(text);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(forSerializer.Get(), nullptr));
        RefPtr<CLQBDPropBag> expected =
            RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(forReader.Get(), &robot, "\r\n", 1, 1, '\t'));
        ASSERT_TRUE(read);
        ASSERT_TRUE(read->IsKindOf("IBDPropBag"));
        EXPECT_EQ(EntriesOfBag(static_cast<CLQBDPropBag*>(static_cast<IBDPropBag*>(read.Get()))),
                  EntriesOfBag(expected.Get()));
    }
}

// A text that is well-formed UTF-8 (a byte-order mark or not) is kept as it is; any other
// is read in the "chs" code page, every value of it.
TEST(CLQSerializeIniTest, KeepsUtf8AndConvertsOtherText)
{
    struct Case
    {
        const char* m_name;
        std::string m_text;
        IniEntries m_entries;
    };
    const Case cases[] = {
        {"UTF-8",
         "name=\xE4\xB8\xAD\xE6\x96\x87\r\nother=caf\xC3\xA9\r\n",
         {{"name", "\xE4\xB8\xAD\xE6\x96\x87"}, {"other", "caf\xC3\xA9"}}},
        {"UTF-8 after a byte-order mark",
         "\xEF\xBB\xBFname=\xE4\xB8\xAD\r\n\t\xC3\xA9\r\n",
         {{"name", "\xE4\xB8\xAD\r\n\xC3\xA9"}}},
        {"code page 936", "name=\xD6\xD0\xCE\xC4\r\n", {{"name", "\xE4\xB8\xAD\xE6\x96\x87"}}},
        // C8 AB alone would be well-formed (U+022B), but the text as a whole is not.
        {"code page 936 whose one value looks like UTF-8",
         "a=\xC8\xAB\r\nb=\xD6\xD0\r\n",
         {{"a", "\xE5\x85\xA8"}, {"b", "\xE4\xB8\xAD"}}},
    };
    CLQPropBagINIRobot robot;
    robot.Configure(true, '\t', true, "\r\n");
    RefPtr<CLQSerializeIni> serializer = MakeRef<CLQSerializeIni>(&robot);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.m_text);
        RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(stream.Get(), nullptr));
        ASSERT_TRUE(read);
        EXPECT_EQ(EntriesOfBag(static_cast<IBDPropBag*>(read.Get())), c.m_entries);
    }
}

// The INI form is read only: a write, by the serializer itself or by the factory's, answers
// false and leaves the stream's bytes, its position and the bag as they were.
TEST(CLQSerializeIniTest, WritesNothing)
{
    CLQPropBagINIRobot robot;
    CQXVSerializerImpl factory;
    const struct
    {
        const char* m_name;
        RefPtr<IBDSerializer> m_serializer;
    } cases[] = {
        {"made with a robot", MakeRef<CLQSerializeIni>(&robot)},
        {"made by the factory", RefPtr<IBDSerializer>::Adopt(factory.NewIniSerializer())},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.m_name);
        ASSERT_TRUE(c.m_serializer);
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetString("a", "1", BDSetMode::Replace);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("kept=1\r\n", "r+b");
        stream->Seek(3);
        EXPECT_FALSE(c.m_serializer->Write(bag.Get(), stream.Get(), nullptr));
        EXPECT_EQ(stream->GetBytes(), "kept=1\r\n");
        EXPECT_EQ(stream->Tell(), 3);
        EXPECT_EQ(EntriesOfBag(bag.Get()), (IniEntries{{"a", "1"}}));
    }
}
