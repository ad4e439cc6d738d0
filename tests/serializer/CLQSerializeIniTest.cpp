#include "serializer/plaintext/CLQSerializeIni.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/values/CLQBDPropBag.h"
#include "resource/strings/CLQPropBagINIRobot.h"
#include "serializer/CQXVSerializerImpl.h"

namespace {

using IniEntries = std::vector<std::pair<std::string, std::string>>;
using IniMap = std::map<std::string, std::string>;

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

// The INI reader's rules, as the factory's robot sets them (comments, a tab continues a
// value, quoted values, "\r\n" both end lines), written out by hand for each text: keys end
// at the first '=', which may be lines later; values end at their line end, the last one at
// the end of the text; a quoted value loses its quotes and keeps its line ends; a line
// beginning with a tab adds "\r\n" and its text to the value before it; a value with no
// key before it is dropped; a key read again takes the later value. Both the serializer
// over such a robot and the factory's own serializer read so.
TEST(CLQSerializeIniTest, ReadsAsTheIniReaderWithTheFactorysRobot)
{
    struct Case
    {
        const char* name;
        const char* text;
        IniMap entries;
    };
    const Case cases[] = {
        {"two lines", "a=1\r\nb=two words\r\n", {{"a", "1"}, {"b", "two words"}}},
        {"comment, quotes, a blank line, a continued value and no last line end",
         "# comment\r\nkey=\"quoted\"\r\n\r\nlong=first\r\n\tsecond\r\nlast=x",
         {{"key", "quoted"}, {"long", "first\r\nsecond"}, {"last", "x"}}},
        {"a line without a key runs on into the next key",
         "=\r\nempty=\r\nk=v=w\n",
         {{"=\r\nempty", ""}, {"k", "v=w"}}},
        {"empty", "", {}},
        {"blanks around the equals sign", "a = b\r\n", {{"a ", " b"}}},
        {"a key read again", "a=1\r\na=2\r\n", {{"a", "2"}}},
        {"a continuation before any key", "\tlost\r\nk=v\r\n", {{"k", "v"}}},
        {"a quoted value over two lines", "q=\"x\r\ny\"\r\nr=1\r\n", {{"q", "x\r\ny"}, {"r", "1"}}},
        {"a comment that looks like a key", "#c=1\r\nk=v\r\n", {{"k", "v"}}},
    };
    CLQPropBagINIRobot robot;
    robot.Configure(true, '\t', true, "\r\n");
    CQXVSerializerImpl factory;
    const struct
    {
        const char* name;
        RefPtr<IBDSerializer> serializer;
    } serializers[] = {
        {"over a robot set as the factory's", MakeRef<CLQSerializeIni>(&robot)},
        {"the factory's", RefPtr<IBDSerializer>::Adopt(factory.NewIniSerializer())},
    };
    for (const auto& made : serializers) {
        SCOPED_TRACE(made.name);
        ASSERT_TRUE(made.serializer);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.name);
            RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(c.text);
            RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(made.serializer->Read(stream.Get(), nullptr));
            ASSERT_TRUE(read);
            ASSERT_TRUE(read->IsKindOf("IBDPropBag"));
            const IniEntries entries = EntriesOfBag(static_cast<IBDPropBag*>(read.Get()));
            EXPECT_EQ(IniMap(entries.begin(), entries.end()), c.entries);
            EXPECT_EQ(entries.size(), c.entries.size()) << "each key once";
        }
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
