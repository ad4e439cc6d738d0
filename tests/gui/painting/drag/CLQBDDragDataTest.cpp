/*
 * Tests the drag payload, which keeps texts, files, bitmaps, vectors and custom objects in
 * separate lists inside an attribute bag. Adders append to a list, and getters walk it through a
 * caller-held position that starts at null and moves on with each call. Many tests look into the
 * bag by key as well, to see which lists exist. Reference counts show what the payload holds on to
 * and when it lets go.
 */
#include "gui/painting/drag/CLQBDDragData.h"

#include <string>
#include <vector>

#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"

#include <gtest/gtest.h>

#include "common/support/ReferenceCount.h"

namespace {

// Collects the texts of one kind in list order. The count ends the loop, so an empty text in the
// list would not cut the walk short.
std::vector<std::string> TextsOf(IBDDragData& data, BDTextKind kind)
{
    std::vector<std::string> texts;
    BDPosition position = nullptr;
    for (int i = 0; i < data.GetTextCount(kind); ++i)
        texts.push_back(data.GetText(kind, &position));
    return texts;
}

// Makes a separate counted object, so tests can tell entries apart by pointer and follow their
// reference counts.
RefPtr<CLQValue> MakeObject(const char* text)
{
    return MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
}

TEST(CLQBDDragDataTest, NewPayloadIsEmptyDataObject)
{
    CLQBDDragData data(0x1234);
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetKind(), 0);
    EXPECT_EQ(data.GetCreationValue(), 0x1234u);
    EXPECT_STREQ(data.GetTypeName(), "IBDDragData");
    EXPECT_EQ(data.GetVersion(), 1);
    EXPECT_STREQ(data.GetSubName(), "");
    EXPECT_EQ(data.GetHeldObject(), nullptr);
    EXPECT_EQ(data.CreateIterator(), nullptr);
}

// Each adder makes the payload non-empty and lands in its own list.
TEST(CLQBDDragDataTest, AddersFillTheirLists)
{
    RefPtr<CLQValue> object = MakeObject("picture");
    // The lambdas capture nothing, so they convert to plain function pointers; adders that need no
    // object ignore the second argument.
    struct Case
    {
        const char* name;
        void (*add)(IBDDragData&, IQXVObject*);
        // Key of the list in the attribute bag that the adder must fill.
        const char* key;
    };
    const Case cases[] = {
        {"text", [](IBDDragData& d, IQXVObject*) { d.AddText("a", BDTextKind::Multibyte); }, "text"},
        {"unitext", [](IBDDragData& d, IQXVObject*) { d.AddText("a", BDTextKind::Unicode); }, "unitext"},
        {"bitmap", [](IBDDragData& d, IQXVObject* o) { d.AddBitmap(o); }, "bitmap"},
        {"vector", [](IBDDragData& d, IQXVObject* o) { d.AddVector(o); }, "vector"},
        {"file", [](IBDDragData& d, IQXVObject*) { d.AddFile("c:\\a.txt"); }, "file"},
        {"custom", [](IBDDragData& d, IQXVObject* o) { d.AddCustom("rows", o); }, "custom"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh payload for each case, so an earlier adder can't make a later one pass.
        CLQBDDragData data(0);
        c.add(data, object.Get());
        EXPECT_FALSE(data.IsEmpty());
        // The cast is unchecked: it relies on these keys holding value lists. The null check must
        // come before the count is read.
        auto* list = static_cast<IBDValueList*>(data.GetAttributes()->GetObject(c.key));
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->GetCount(), 1);
    }
}

TEST(CLQBDDragDataTest, CustomFormatListedOnceWithItsObjects)
{
    RefPtr<CLQValue> first = MakeObject("1");
    RefPtr<CLQValue> second = MakeObject("2");
    CLQBDDragData data(0);
    data.AddCustom("rows", first.Get());
    data.AddCustom("rows", second.Get());

    EXPECT_EQ(data.GetCustomFormatCount(), 1);
    BDPosition position = nullptr;
    EXPECT_STREQ(data.GetCustomFormat(&position), "rows");
    // One name is listed although two objects were added, so the second step is already the end,
    // answered with an empty string.
    EXPECT_STREQ(data.GetCustomFormat(&position), "");
    // The objects sit under the format name plus an underscore, while the name itself goes into
    // the "custom" list.
    auto* list = static_cast<IBDValueList*>(data.GetAttributes()->GetObject("rows_"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 2);
    // One reference is the test's own and one is the list's.
    EXPECT_EQ(ReferenceCountOf(first.Get()), 2);

    // The position was used on the list of names; a walk over the objects has to start again from
    // null.
    position = nullptr;
    EXPECT_EQ(data.GetCustom("rows", &position), first.Get());
    EXPECT_EQ(data.GetCustom("rows", &position), second.Get());
    EXPECT_EQ(data.GetCustom("rows", &position), nullptr);
}

TEST(CLQBDDragDataTest, CustomWithoutANameAddsNothing)
{
    RefPtr<CLQValue> object = MakeObject("1");
    CLQBDDragData data(0);
    data.AddCustom(nullptr, object.Get());
    data.AddCustom("", object.Get());
    EXPECT_TRUE(data.IsEmpty());
    EXPECT_EQ(data.GetCustomFormatCount(), 0);
    // "_" is the key an empty name would have produced, so not even an empty list may appear
    // there.
    EXPECT_EQ(data.GetAttributes()->GetObject("_"), nullptr);
    EXPECT_EQ(ReferenceCountOf(object.Get()), 1);
}

TEST(CLQBDDragDataTest, FormatNamesMatchWithoutCase)
{
    RefPtr<CLQValue> object = MakeObject("1");
    CLQBDDragData data(0);
    data.AddCustom("Rows", object.Get());
    // The same object goes in twice under two spellings: the format is listed once, but both
    // entries are kept, so the count is 2.
    data.AddCustom("ROWS", object.Get());
    EXPECT_EQ(data.GetCustomFormatCount(), 1);
    EXPECT_EQ(data.GetCustomCount("rows"), 2);
    BDPosition position = nullptr;
    EXPECT_EQ(data.GetCustom("rOwS", &position), object.Get());
}

// Readers make the list they name: the bag shows an empty "text" list afterwards.
TEST(CLQBDDragDataTest, ReadersMakeEmptyLists)
{
    CLQBDDragData data(0);
    data.AddText("only unicode", BDTextKind::Unicode);
    // Looking into the bag directly makes no list, so this must come before GetTextCount, the call
    // that creates "text".
    ASSERT_EQ(data.GetAttributes()->GetObject("text"), nullptr);
    EXPECT_EQ(data.GetTextCount(BDTextKind::Multibyte), 0);
    auto* list = static_cast<IBDValueList*>(data.GetAttributes()->GetObject("text"));
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(data.GetCustomCount("other"), 0);
    EXPECT_NE(data.GetAttributes()->GetObject("other_"), nullptr);
    EXPECT_EQ(data.GetCustomFormatCount(), 0); // a reader names no format
}

TEST(CLQBDDragDataTest, GettersWalkInOrderAndAnswerEmptyAtTheEnd)
{
    RefPtr<CLQValue> bitmap = MakeObject("b");
    CLQBDDragData data(0);
    data.AddText("a", BDTextKind::Unicode);
    data.AddText("b", BDTextKind::Unicode);
    data.AddFile("x");
    data.AddBitmap(bitmap.Get());
    EXPECT_EQ(TextsOf(data, BDTextKind::Unicode), (std::vector<std::string>{"a", "b"}));

    BDPosition position = nullptr;
    EXPECT_STREQ(data.GetFile(&position), "x");
    EXPECT_STREQ(data.GetFile(&position), "");
    // Each list needs its own walk, so the position goes back to null before the next getter.
    position = nullptr;
    EXPECT_EQ(data.GetBitmap(&position), bitmap.Get());
    EXPECT_EQ(data.GetBitmap(&position), nullptr);
    position = nullptr;
    // With no vector added, the first call is already the end.
    EXPECT_EQ(data.GetVector(&position), nullptr);
}

TEST(CLQBDDragDataTest, HeldObjectIsCountedAndReleased)
{
    RefPtr<CLQValue> first = MakeObject("1");
    RefPtr<CLQValue> second = MakeObject("2");
    {
        // The payload is counted here, so leaving the scope drops its only reference and destroys
        // it.
        RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
        data->SetHeldObject(first.Get());
        EXPECT_EQ(data->GetHeldObject(), first.Get());
        EXPECT_EQ(ReferenceCountOf(first.Get()), 2);
        // Replacing the held object releases the old one: first falls from 2 to 1 and second rises
        // to 2.
        data->SetHeldObject(second.Get());
        EXPECT_EQ(ReferenceCountOf(first.Get()), 1);
        EXPECT_EQ(ReferenceCountOf(second.Get()), 2);
        // Now first is held through the bitmap list and second as the held object, so the checks
        // after the scope cover both ways of letting go.
        data->AddBitmap(first.Get());
        data->SetKind(2);
        EXPECT_EQ(data->GetKind(), 2);
    }
    EXPECT_EQ(ReferenceCountOf(first.Get()), 1);
    EXPECT_EQ(ReferenceCountOf(second.Get()), 1);
}

} // namespace
