/*
 * Checks the property bag, a map from names to values kept as text or as counted objects, which
 * remembers the order in which names were added and also sorts them into hash buckets. The tests
 * cover case folding, typed setters and getters, the written text form, ownership of objects, and
 * copying and merging. Objects are watched through ProbeRecord, whose count shows how many
 * references are held. At the end, long random runs compare the bag with BagModel, a plain
 * std::map that follows the same lookup rules.
 */
#include "common/values/CLQBDPropBag.h"

#include "QXV/IQXVObjectIterator.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/ProbeObject.h"
#include "common/support/TestMemoryStream.h"
#include "common/text/LQStringHash.h"
#include "resource/support/HeapWorkCounter.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The bag starts with one reference, which RefPtr gives back, so resetting the RefPtr destroys the
// bag unless something else holds it.
RefPtr<CLQBDPropBag> MakeBag(CaseFold fold = CaseFold::Off)
{
    return MakeRef<CLQBDPropBag>(fold);
}

// The names an iterator walks; the iterator is destroyed.
std::vector<std::string> Walk(IQXVObjectIterator* iterator)
{
    std::vector<std::string> names;
    for (iterator->First(0); !iterator->IsEnd(0); iterator->Next())
        names.push_back(static_cast<const char*>(iterator->GetCurrent()));
    // The walk is finished and its names copied before this call; the iterator pointer must not be
    // used afterwards.
    iterator->Destroy();
    return names;
}

std::vector<std::string> Ordered(IBDPropBag* bag)
{
    return Walk(bag->CreateOrderedIterator());
}

std::string Written(CLQBDPropBag* bag)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
    bag->WriteText(stream.Get(), 0);
    return stream->GetBytes();
}

void SetInt(IBDPropBag* bag, const char* name, int32_t value)
{
    // The setter takes a pointer, where null means that nothing is stored; this wrapper lets the
    // tests pass plain numbers.
    bag->SetInt(name, &value);
}

// Big bags find names through a hash index; the bucket rule holds there as well.
TEST(CLQBDPropBagTest, CaseFoldingDecidesTheBucket)
{
    struct Case
    {
        const char* name;
        CaseFold fold;
        int fillers;
    };
    const Case cases[] = {
        {"fold clear", CaseFold::Off, 0},
        {"fold set", CaseFold::On, 0},
        {"big bag, fold clear", CaseFold::Off, 300},
        {"big bag, fold set", CaseFold::On, 300},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool folds = c.fold == CaseFold::On;
        RefPtr<CLQBDPropBag> bag = MakeBag(c.fold);
        for (int i = 0; i < c.fillers; ++i)
            SetInt(bag.Get(), ("filler" + std::to_string(i)).c_str(), i);
        SetInt(bag.Get(), "Name", 1); // bucket 44; "name" 65, "NAME" 3 without folding
        EXPECT_EQ(bag->GetInt("name"), folds ? 1 : 0);
        EXPECT_EQ(bag->GetInt("Name"), 1);
        EXPECT_EQ(bag->GetInt("NAME"), folds ? 1 : 0);
        SetInt(bag.Get(), "NAME", 2);
        // With folding, "NAME" finds the entry "Name" and overwrites it; without, it hashes to
        // another bucket and becomes a second entry. With 300 fillers that makes 301 or 302.
        EXPECT_EQ(bag->GetCount(), c.fillers + (folds ? 1 : 2));
    }
}

TEST(CLQBDPropBagTest, SettingANameAgainKeepsItsSpellingAndPlace)
{
    RefPtr<CLQBDPropBag> bag = MakeBag(CaseFold::On);
    SetInt(bag.Get(), "Name", 1);
    SetInt(bag.Get(), "x", 2);
    SetInt(bag.Get(), "NAME", 3);
    EXPECT_EQ(bag->GetCount(), 2);
    // The third call changed only the value: the entry keeps its first spelling "Name" and its
    // place before "x".
    EXPECT_EQ(Ordered(bag.Get()), (std::vector<std::string>{"Name", "x"}));
    EXPECT_EQ(bag->GetInt("name"), 3);
}

TEST(CLQBDPropBagTest, SettersAndGettersShareTheValueTextForms)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    const int8_t c = -7;
    const uint8_t b = 200;
    const bool yes = true;
    // The text form lists the bytes from the lowest up: 0x30, 0x20, 0x10, 0x80 become
    // 48,32,16,128.
    const uint32_t color = 0x80102030;
    const float f = 0.25f;
    const double d = 2.0;
    const int64_t time = -1234567890123;
    // All 64 bits set are written as the signed number -1, and GetUInt64 turns that text back into
    // the same value.
    const uint64_t big = 0xFFFFFFFFFFFFFFFF;
    bag->SetChar("c", &c);
    bag->SetByte("b", &b);
    bag->SetBool("yes", &yes);
    bag->SetColor("color", &color, ',');
    bag->SetFloat("f", &f, 2);
    bag->SetDouble("d", &d);
    bag->SetTime("time", &time);
    bag->SetUInt64("big", &big);
    bag->SetRect("rect", CGPRect(1, 2, 3, 4));
    bag->SetPoint("point", CGPPoint(5, 6));
    bag->SetSize("size", CGPPoint(7, 8));
    bag->SetEdge("edge", CGPEdge(1, 0, 0, 2));
    // A null value stores nothing, not even the name, which is why the count below is 12 and not
    // 13.
    bag->SetInt("unchanged", nullptr);

    struct Case
    {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"c", "-7"},
        {"b", "200"},
        {"yes", "true"},
        {"color", "48,32,16,128"},
        {"f", "0.25"},
        {"d", "2.000000e+00"},
        {"time", "-1234567890123"},
        {"big", "-1"},
        {"rect", "1,2,3,4"},
        {"point", "5,6"},
        {"size", "7,8"},
        {"edge", "1,0,0,2"},
    };
    // GetString shows the stored text whatever setter wrote it, and the typed getters below read
    // the same entries back into values.
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_STREQ(bag->GetString(k.name), k.text);
    }
    EXPECT_EQ(bag->GetCount(), 12);
    EXPECT_EQ(bag->GetChar("c"), -7);
    EXPECT_EQ(bag->GetByte("b"), 200);
    EXPECT_TRUE(bag->GetBool("yes"));
    EXPECT_EQ(bag->GetColor("color"), color);
    EXPECT_FLOAT_EQ(bag->GetFloat("f"), 0.25f);
    EXPECT_DOUBLE_EQ(bag->GetDouble("d"), 2.0);
    EXPECT_EQ(bag->GetTime("time"), time);
    EXPECT_EQ(bag->GetUInt64("big"), big);
    CGPRect rect;
    EXPECT_TRUE(bag->GetRect("rect", rect));
    EXPECT_EQ(rect, CGPRect(1, 2, 3, 4));
    CGPPoint point;
    EXPECT_TRUE(bag->GetPoint("point", point));
    EXPECT_EQ(point, CGPPoint(5, 6));
}

TEST(CLQBDPropBagTest, MissingNamesGiveTheDefaults)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    EXPECT_EQ(bag->GetInt("none"), 0);
    EXPECT_FALSE(bag->GetBool("none"));
    EXPECT_EQ(bag->GetString("none"), nullptr);
    EXPECT_EQ(bag->GetObject("none"), nullptr);
    // The outputs start from values that are no defaults, so the checks show that a failed getter
    // overwrites them. The defaults differ: a missing point is (-1, -1), a missing size (0, 0).
    CGPRect rect(9, 9, 9, 9);
    EXPECT_FALSE(bag->GetRect("none", rect));
    EXPECT_EQ(rect, CGPRect());
    CGPPoint point(9, 9);
    EXPECT_FALSE(bag->GetPoint("none", point));
    EXPECT_EQ(point, CGPPoint(-1, -1));
    CGPPoint size(9, 9);
    bag->GetSize("none", size);
    EXPECT_EQ(size, CGPPoint(0, 0));
    CGPEdge edge(9, 9, 9, 9);
    bag->GetEdge("none", edge);
    EXPECT_EQ(edge.left + edge.top + edge.right + edge.bottom, 0);
    int length = -1;
    EXPECT_EQ(bag->GetBinary("none", &length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST(CLQBDPropBagTest, WriteText)
{
    struct Case
    {
        const char* name;
        std::function<void(CLQBDPropBag&)> fill;
        std::string expected;
    };
    // By default each pair is led by ";", the first included. A value without text drops the "="
    // as well, unless quoting is on, which writes name="". A nested bag writes itself after the
    // "=" with its own leading separator, hence "name=;x=1". Names and values are not escaped, so
    // a text holding separators cannot be split back reliably.
    const Case cases[] = {
        {"empty bag", [](CLQBDPropBag&) {}, ""},
        {"two pairs",
         [](CLQBDPropBag& bag) {
             SetInt(&bag, "a", 1);
             SetInt(&bag, "b", 2);
         },
         ";a=1;b=2"},
        {"no leading separator",
         [](CLQBDPropBag& bag) {
             bag.SetTextForm(CLQBDPropBag::Leading::NoSeparator, CLQBDPropBag::Quoting::Plain);
             SetInt(&bag, "a", 1);
             SetInt(&bag, "b", 2);
         },
         "a=1;b=2"},
        {"empty text", [](CLQBDPropBag& bag) { bag.SetString("name", "", BDSetMode::Replace); }, ";name"},
        {"no text", [](CLQBDPropBag& bag) { bag.SetString("name", nullptr, BDSetMode::Replace); }, ";name"},
        {"quoted empty text",
         [](CLQBDPropBag& bag) {
             bag.SetTextForm(CLQBDPropBag::Leading::Separator, CLQBDPropBag::Quoting::Quoted);
             bag.SetString("name", "", BDSetMode::Replace);
         },
         ";name=\"\""},
        {"nested bag",
         [](CLQBDPropBag& bag) {
             // The inner RefPtr ends with the lambda, so only the reference taken by SetObject
             // keeps the nested bag alive until it is written.
             RefPtr<CLQBDPropBag> inner = MakeBag();
             SetInt(inner.Get(), "x", 1);
             bag.SetObject("name", inner.Get());
         },
         ";name=;x=1"},
        {"custom separators",
         [](CLQBDPropBag& bag) {
             // The first argument goes between name and value, the second between pairs.
             ASSERT_TRUE(bag.SetSeparators(":", "&"));
             SetInt(&bag, "a", 1);
             SetInt(&bag, "b", 2);
         },
         "&a:1&b:2"},
        {"nothing escaped", [](CLQBDPropBag& bag) { bag.SetString("a;b", "c=\"d", BDSetMode::Replace); },
         ";a;b=c=\"d"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDPropBag> bag = MakeBag();
        c.fill(*bag);
        EXPECT_EQ(Written(bag.Get()), c.expected);
    }
    RefPtr<CLQBDPropBag> bag = MakeBag();
    // A null stream is accepted and nothing is written.
    bag->WriteText(nullptr, 0);
}

TEST(CLQBDPropBagTest, SetStringAppends)
{
    struct Case
    {
        const char* name;
        const char* before; // null: the name is missing
        const char* appended;
        const char* expected;
    };
    // Appending to a missing name stores the text as new, and appending null leaves the old text
    // as it was. The last case grows from 10 characters to 26, so the value has to move to larger
    // storage without losing its start.
    const Case cases[] = {
        {"missing name", nullptr, "cd", "cd"},
        {"glued", "ab", "cd", "abcd"},
        {"null adds nothing", "ab", nullptr, "ab"},
        {"onto an empty text", "", "cd", "cd"},
        {"grows past the slot", "0123456789", "0123456789abcdef", "01234567890123456789abcdef"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDPropBag> bag = MakeBag();
        if (c.before != nullptr)
            bag->SetString("n", c.before, BDSetMode::Replace);
        bag->SetString("n", c.appended, BDSetMode::Append);
        EXPECT_STREQ(bag->GetString("n"), c.expected);
    }
}

TEST(CLQBDPropBagTest, AppendOntoAnObjectReplacesIt)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    RefPtr<CLQBDPropBag> bag = MakeBag();
    bag->SetObject("o", probe.Get());
    // An object has no text to append to, so the entry becomes plain text and the bag lets the
    // object go; the count of 1 is the test's own reference.
    bag->SetString("o", "tail", BDSetMode::Append);
    EXPECT_STREQ(bag->GetString("o"), "tail");
    EXPECT_EQ(bag->GetObject("o"), nullptr);
    EXPECT_EQ(record.count, 1);
}

// Every way of dropping an object the bag holds releases exactly the bag's reference.
TEST(CLQBDPropBagTest, ObjectOwnership)
{
    struct Case
    {
        const char* name;
        std::function<void(CLQBDPropBag&)> drop;
    };
    // Each entry ends the bag's hold on the object in another way, and all of them must bring the
    // count from 2 back to 1. A missed release would leave 2, and a double release would free the
    // object under the test's own pointer.
    const Case cases[] = {
        {"overwritten by a number", [](CLQBDPropBag& bag) { SetInt(&bag, "o", 1); }},
        {"overwritten by text", [](CLQBDPropBag& bag) { bag.SetString("o", "t", BDSetMode::Replace); }},
        {"overwritten by a text setter", [](CLQBDPropBag& bag) { bag.SetRectText("o", nullptr); }},
        {"another object", [](CLQBDPropBag& bag) { bag.SetObject("o", nullptr); }},
        {"removed", [](CLQBDPropBag& bag) { bag.Remove("o"); }},
        {"all removed", [](CLQBDPropBag& bag) { bag.RemoveAll(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ProbeRecord record;
        RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
        RefPtr<CLQBDPropBag> bag = MakeBag();
        bag->SetObject("o", probe.Get());
        EXPECT_EQ(record.count, 2);
        c.drop(*bag);
        EXPECT_EQ(record.count, 1);
        EXPECT_EQ(bag->GetObject("o"), nullptr);
    }

    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    RefPtr<CLQBDPropBag> bag = MakeBag();
    bag->SetObject("o", probe.Get());
    // Storing the same object again takes a new reference and drops the old one, so the count
    // stays at 2.
    bag->SetObject("o", probe.Get());
    EXPECT_EQ(record.count, 2);
    // The bag is now the only owner, so the object must live until the bag itself goes.
    probe.Reset();
    EXPECT_FALSE(record.deleted);
    bag.Reset();
    EXPECT_TRUE(record.deleted);
}

// The release of a dropped object may remove, clear or store names of the same bag; the
// bag stays whole and keeps serving.
TEST(CLQBDPropBagTest, ReleaseReachingBackIntoTheBag)
{
    struct Case
    {
        const char* name;
        std::function<void(CLQBDPropBag&)> onDelete;
        std::function<void(CLQBDPropBag&)> drop;
        std::vector<std::string> expected;
    };
    // The first three lambdas run from inside the object's destruction; the last three are the
    // calls on the bag that cause it.
    const auto removeOther = [](CLQBDPropBag& bag) { bag.Remove("other"); };
    const auto clear = [](CLQBDPropBag& bag) { bag.RemoveAll(); };
    const auto store = [](CLQBDPropBag& bag) { SetInt(&bag, "late", 1); };
    const auto remove = [](CLQBDPropBag& bag) { bag.Remove("o"); };
    const auto removeAll = [](CLQBDPropBag& bag) { bag.RemoveAll(); };
    const auto overwrite = [](CLQBDPropBag& bag) { SetInt(&bag, "o", 2); };
    // The expected names show what must hold when the bag is changed in the middle of its own
    // call. A name stored while RemoveAll runs survives it, and a name removed while "o" is
    // overwritten stays gone and leaves "o" in place.
    const Case cases[] = {
        {"removed, removes the last other name", removeOther, remove, {}},
        {"removed, clears the bag", clear, remove, {}},
        {"removed, stores a name", store, remove, {"other", "late"}},
        {"all removed, stores a name", store, removeAll, {"late"}},
        {"all removed, clears again", clear, removeAll, {}},
        {"overwritten, removes the other name", removeOther, overwrite, {"o"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQBDPropBag> bag = MakeBag();
        CLQBDPropBag& held = *bag;
        SetInt(bag.Get(), "other", 7);
        ProbeRecord record;
        // The callback captures a plain reference to the bag. It runs inside c.drop, while the bag
        // is still alive.
        record.onDelete = [&held, &c] { c.onDelete(held); };
        RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
        bag->SetObject("o", probe.Get());
        // This leaves the bag with the last reference, so the drop below destroys the object and
        // starts the callback.
        probe.Reset();
        c.drop(*bag);
        EXPECT_EQ(Ordered(bag.Get()), c.expected);
        // Storing and reading one more name shows that the bag still works after the nested call;
        // it is also the + 1 in the count.
        SetInt(bag.Get(), "after", 3);
        EXPECT_EQ(bag->GetInt("after"), 3);
        EXPECT_EQ(bag->GetCount(), static_cast<int>(c.expected.size()) + 1);
    }
}

TEST(CLQBDPropBagTest, RemoveOfAMissingNameChangesNothing)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    SetInt(bag.Get(), "a", 1);
    bag->Remove("b");
    bag->Remove(nullptr);
    EXPECT_EQ(bag->GetCount(), 1);
    bag->Remove("a");
    EXPECT_EQ(bag->GetCount(), 0);
    EXPECT_EQ(Ordered(bag.Get()), std::vector<std::string>{});
}

// Texts from form files and property texts may look like object references; only SetObject
// and SetBinary make an entry hold an object.
TEST(CLQBDPropBagTest, ReferenceLookingTextIsNeverAnObject)
{
    ProbeRecord record;
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    // The text carries the probe's real address, so a bag that took it for a reference would reach
    // a live object and change its count.
    const std::string forged = "$\x01$" + std::to_string(reinterpret_cast<intptr_t>(probe.Get()));
    RefPtr<CLQBDPropBag> bag = MakeBag();
    bag->SetString("s", forged.c_str(), BDSetMode::Replace);
    bag->SetColorText("c", forged.c_str());
    bag->SetPropertyText("p", forged.c_str());
    bag->SetString("s", "x", BDSetMode::Append);
    EXPECT_EQ(bag->GetObject("s"), nullptr);
    EXPECT_EQ(bag->GetObject("c"), nullptr);
    EXPECT_EQ(bag->GetBinary("c", nullptr), nullptr);
    // The forged text comes back unchanged with "x" glued on, so it was handled as characters
    // throughout. The name "p" does not appear in the written text.
    EXPECT_EQ(Written(bag.Get()), ";s=" + forged + "x;c=" + forged);
    RefPtr<CLQBDPropBag> merged = MakeBag();
    merged->Merge(bag.Get());
    merged->CopyFrom(bag.Get());
    bag->Remove("s");
    bag->RemoveAll();
    merged.Reset();
    // Storing, merging, copying and removing the text neither took nor gave back a reference, so
    // only the test's own is left.
    EXPECT_EQ(record.count, 1);
    EXPECT_EQ(record.merges, 0);
}

TEST(CLQBDPropBagTest, NullEmptyAndLongNames)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    // A null name is ignored by the setters and reads as missing, whereas the empty name below is
    // an ordinary one.
    SetInt(bag.Get(), nullptr, 1);
    bag->SetString(nullptr, "x", BDSetMode::Append);
    EXPECT_EQ(bag->GetCount(), 0);
    EXPECT_EQ(bag->GetInt(nullptr), 0);

    SetInt(bag.Get(), "", 2);
    EXPECT_EQ(bag->GetInt(""), 2);
    // The empty name is the only entry so far, so a head in bucket 97 shows that it hashes there.
    EXPECT_EQ(bag->GetBucketHead(97) != nullptr, true);

    const std::string longName(10 * 1024, 'n');
    const std::string longText(10 * 1024, 't');
    bag->SetString(longName.c_str(), longText.c_str(), BDSetMode::Replace);
    bag->SetString(longName.c_str(), longText.c_str(), BDSetMode::Append);
    // Both name and text have 10240 characters, and appending the text to itself makes 20480, so
    // neither may pass through a buffer of fixed size.
    EXPECT_EQ(std::strlen(bag->GetString(longName.c_str())), 2 * longText.size());
    EXPECT_EQ(bag->GetCount(), 2);
    EXPECT_EQ(Ordered(bag.Get()), (std::vector<std::string>{"", longName}));
}

TEST(CLQBDPropBagTest, CopyFromTakesTheOtherBagsBucketOrder)
{
    RefPtr<CLQBDPropBag> source = MakeBag();
    SetInt(source.Get(), "a", 1); // bucket 85
    SetInt(source.Get(), "b", 2); // bucket 84
    SetInt(source.Get(), "c", 3); // bucket 87
    source->SetTextForm(CLQBDPropBag::Leading::NoSeparator, CLQBDPropBag::Quoting::Quoted);
    // Null leaves the separator between pairs as it was, which is why ";" still stands between
    // them in the text below.
    ASSERT_TRUE(source->SetSeparators(":", nullptr));
    source->Remove("a");
    // The source now lists b, c, a by insertion, while its buckets 84, 85 and 87 give b, a, c. The
    // two orders have to differ for the check on the copy to mean anything.
    SetInt(source.Get(), "a", 1); // now added last

    RefPtr<CLQBDPropBag> copy = MakeBag();
    SetInt(copy.Get(), "old", 0);
    copy->CopyFrom(source.Get());
    // The copy adds names as the source's buckets yield them, and that becomes its own insertion
    // order. Its former name "old" is gone.
    EXPECT_EQ(Ordered(copy.Get()), (std::vector<std::string>{"b", "a", "c"}));
    // Quoting, the missing leading separator and the ":" came over with the names.
    EXPECT_EQ(Written(copy.Get()), "b:\"2\";a:\"1\";c:\"3\"");

    source->CopyFrom(source.Get()); // itself: nothing changes
    // Copying from itself must return early: clearing first would lose the names, and refilling
    // would leave them in bucket order.
    EXPECT_EQ(Ordered(source.Get()), (std::vector<std::string>{"b", "c", "a"}));
    copy->CopyFrom(nullptr);
    EXPECT_EQ(copy->GetCount(), 3);
    ProbeRecord record;
    RefPtr<IQXVObject> notABag = MakeRef<ProbeObject>(record);
    // An object that is no bag is turned away before the copy is cleared, so its three names stay.
    copy->CopyFrom(notABag.Get());
    EXPECT_EQ(copy->GetCount(), 3);
}

// An element's attributes: bags filled and read by name, never walked bucket by bucket,
// cost less than their bucket heads would, at either count of bags.
TEST(CLQBDPropBagTest, BagsReadByNameMakeNoBucketHeads)
{
    for (const size_t count : {size_t{16}, size_t{64}}) {
        SCOPED_TRACE(count);
        std::vector<RefPtr<CLQBDPropBag>> bags;
        bags.reserve(count);
        // Counting starts after the vector has reserved its room, so only the work of the bags and
        // their walks is measured.
        const HeapWorkCounter counter;
        for (size_t i = 0; i < count; ++i) {
            bags.push_back(MakeBag());
            bags.back()->SetString("id", "7", BDSetMode::Replace);
            bags.back()->SetString("note", "a note", BDSetMode::Replace);
            EXPECT_STREQ(bags.back()->GetString("note"), "a note");
            // The walk in insertion order is part of the measured work and must manage without the
            // heads too.
            EXPECT_EQ(Ordered(bags.back().Get()), (std::vector<std::string>{"id", "note"}));
        }
        // With 128 buckets and 8-byte pointers, 16 bags have to stay below 16 * 128 * 8 = 16384
        // bytes.
        EXPECT_LT(counter.Get().m_bytes, count * CLQBDPropBag::kBucketCount * sizeof(void*));
    }
}

// The heads, made for the first bucket walk, outlast emptying the bag.
TEST(CLQBDPropBagTest, BucketWalksBeforeAndAfterEmptying)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    SetInt(bag.Get(), "a", 1); // bucket 85
    SetInt(bag.Get(), "b", 2); // bucket 84
    IQXVObjectIterator* early = bag->CreateIterator();
    ASSERT_NE(early, nullptr);
    bag->RemoveAll();
    SetInt(bag.Get(), "c", 3); // bucket 87
    SetInt(bag.Get(), "b", 2);
    // The iterator was made when the bag held a and b. Walk calls First, which looks at the bag
    // anew, so it finds the names stored since: b in bucket 84, then c in 87.
    EXPECT_EQ(Walk(early), (std::vector<std::string>{"b", "c"}));
    EXPECT_EQ(Walk(bag->CreateIterator()), (std::vector<std::string>{"b", "c"}));
}

TEST(CLQBDPropBagTest, CopyFromClonesObjectsWithOneReference)
{
    ProbeRecord cloneRecord;
    ProbeRecord record;
    // Giving the probe a record for its clone is what makes it cloneable here; the plain probe has
    // none.
    record.cloneRecord = &cloneRecord;
    ProbeRecord plainRecord; // cannot be cloned
    RefPtr<IQXVObject> probe = MakeRef<ProbeObject>(record);
    RefPtr<IQXVObject> plain = MakeRef<ProbeObject>(plainRecord);
    RefPtr<CLQBDPropBag> source = MakeBag();
    source->SetObject("o", probe.Get());
    source->SetObject("p", plain.Get());

    RefPtr<CLQBDPropBag> copy = MakeBag();
    copy->CopyFrom(source.Get());
    ASSERT_NE(copy->GetObject("o"), nullptr);
    EXPECT_NE(copy->GetObject("o"), probe.Get());
    // The copy holds the clone's only reference; one more left over from cloning would keep the
    // clone alive after the copy is reset.
    EXPECT_EQ(cloneRecord.count, 1);
    EXPECT_EQ(record.count, 2);
    // An object that cannot be cloned is not shared instead: the copy has no object under "p", and
    // the count of the original stays at 2.
    EXPECT_EQ(copy->GetObject("p"), nullptr);
    copy.Reset();
    EXPECT_TRUE(cloneRecord.deleted);
    EXPECT_EQ(plainRecord.count, 2);
}

TEST(CLQBDPropBagTest, MergeRules)
{
    ProbeRecord mineRecord;
    ProbeRecord theirsRecord;
    ProbeRecord newRecord;
    RefPtr<IQXVObject> mine = MakeRef<ProbeObject>(mineRecord);
    RefPtr<IQXVObject> theirs = MakeRef<ProbeObject>(theirsRecord);
    RefPtr<IQXVObject> added = MakeRef<ProbeObject>(newRecord);

    // The four names meet in different ways: object with object, text with object, object with
    // text, and a name that only this bag has. The other bag adds "new", which makes five in the
    // end.
    RefPtr<CLQBDPropBag> bag = MakeBag();
    bag->SetObject("merged", mine.Get());
    bag->SetString("added", "was text", BDSetMode::Replace);
    bag->SetObject("replaced", added.Get());
    bag->SetString("kept", "k", BDSetMode::Replace);

    RefPtr<CLQBDPropBag> other = MakeBag();
    other->SetObject("merged", theirs.Get());
    other->SetObject("added", added.Get());
    other->SetString("replaced", "text", BDSetMode::Replace);
    other->SetString("new", "n", BDSetMode::Replace);

    bag->Merge(other.Get());
    EXPECT_EQ(mineRecord.merges, 1);
    // Where both sides hold objects, the bag's own object stays and is told to merge the other
    // one; the bag takes no reference to the other, whose count stays at 2.
    EXPECT_EQ(mineRecord.mergedFrom, theirs.Get());
    EXPECT_EQ(bag->GetObject("merged"), mine.Get());
    // Where this bag held text, the other bag's object is shared by reference, not cloned as
    // CopyFrom does.
    EXPECT_EQ(bag->GetObject("added"), added.Get());
    EXPECT_STREQ(bag->GetString("replaced"), "text");
    EXPECT_STREQ(bag->GetString("new"), "n");
    EXPECT_STREQ(bag->GetString("kept"), "k");
    EXPECT_EQ(newRecord.count, 3); // the test, the other bag, and "added" here; "replaced" let go
    EXPECT_EQ(theirsRecord.count, 2);

    bag->Merge(nullptr);
    // Merging null or the bag itself must do nothing; otherwise "merged" would be merged with
    // itself and the count of merges would rise to 2.
    bag->Merge(bag.Get());
    EXPECT_EQ(mineRecord.merges, 1);
    EXPECT_EQ(bag->GetCount(), 5);
}

TEST(CLQBDPropBagTest, BinaryRoundTrip)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    // The zero byte shows that the length is kept apart from the bytes and not found by looking
    // for a terminator.
    const char bytes[] = {'\x00', '\x01', '$'};
    bag->SetBinary("bin", bytes, 3);
    int length = 0;
    const uint8_t* read = bag->GetBinary("bin", &length);
    ASSERT_EQ(length, 3);
    EXPECT_EQ(std::memcmp(read, bytes, 3), 0);
    // The same pointer comes back, so GetBinary hands out the bag's own bytes and not a new copy,
    // and the length is optional.
    EXPECT_EQ(bag->GetBinary("bin", nullptr), read);
    bag->SetBinary("empty", nullptr, 0);
    EXPECT_EQ(bag->GetBinary("empty", &length), nullptr);
    EXPECT_EQ(length, 0);
}

TEST(CLQBDPropBagTest, ManyNamesKeepTheirOrderThroughRemovals)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    std::vector<std::string> expected;
    for (int i = 0; i < 1000; ++i)
        SetInt(bag.Get(), ("n" + std::to_string(i)).c_str(), i);
    // Remove two in three, from the middle outwards, then add some back.
    for (int i = 0; i < 1000; ++i) {
        if (i % 3 != 0)
            bag->Remove(("n" + std::to_string(i)).c_str());
    }
    // The names whose number divides by 3 remain, 334 of them, still in the order they were added.
    for (int i = 0; i < 1000; i += 3)
        expected.push_back("n" + std::to_string(i));
    SetInt(bag.Get(), "n1", 1);
    // A name that was removed and stored again counts as new and goes to the end, not back to its
    // old place after "n0".
    expected.push_back("n1");
    EXPECT_EQ(bag->GetCount(), static_cast<int>(expected.size()));
    EXPECT_EQ(Ordered(bag.Get()), expected);
    EXPECT_EQ(bag->GetInt("n999"), 999);
    EXPECT_EQ(bag->GetInt("n998"), 0);
}

// The lookup rule spelled out on a std::map: a name is its bucket and its spelling without
// regard to case; an entry keeps the spelling it was first stored under.
class BagModel
{
public:
    explicit BagModel(CaseFold fold) : m_fold(fold) {}

    void Set(const std::string& name, const std::string& text)
    {
        // try_emplace leaves an existing entry as it is, so its spelling and age stay and only the
        // text is replaced. The clock moves on only when an entry is added, which gives each entry
        // an age of its own.
        auto [at, added] = m_entries.try_emplace(KeyOf(name), Entry{name, text, m_clock});
        if (added)
            ++m_clock;
        else
            at->second.text = text;
    }
    const char* Get(const std::string& name) const
    {
        // The pointer reaches into the entry's string and holds only until that entry is set again
        // or removed.
        auto at = m_entries.find(KeyOf(name));
        return at != m_entries.end() ? at->second.text.c_str() : nullptr;
    }
    void Remove(const std::string& name) { m_entries.erase(KeyOf(name)); }
    // The clock keeps running, since only the order of the ages matters, not their values.
    void RemoveAll() { m_entries.clear(); }
    int Count() const { return static_cast<int>(m_entries.size()); }
    std::vector<std::string> InsertionOrder() const
    {
        // No two entries share an age, so the order has no ties and does not depend on the sort
        // being stable.
        return Spellings([](const Ranked& a, const Ranked& b) { return a.added < b.added; });
    }
    // Bucket 0 to 127, newest first within a bucket.
    std::vector<std::string> BucketOrder() const
    {
        return Spellings([](const Ranked& a, const Ranked& b) {
            return a.bucket != b.bucket ? a.bucket < b.bucket : a.added > b.added;
        });
    }

private:
    struct Entry
    {
        std::string spelling;
        std::string text;
        int64_t added;
    };
    struct Ranked
    {
        uint32_t bucket;
        int64_t added;
        std::string spelling;
    };
    using NameKey = std::pair<uint32_t, std::string>;

    // The key pairs the bucket with the lower-case spelling. Without folding, "Name" in bucket 44
    // and "name" in 65 are two names, but two spellings that fall into the same bucket are one.
    // With folding the spellings of a name share a bucket, so case never separates them.
    NameKey KeyOf(const std::string& name) const
    {
        std::string folded = name;
        // Only A to Z change, by setting bit 0x20, so 'A' (0x41) becomes 'a' (0x61). '@' and '`'
        // differ in that bit too, but must stay apart.
        for (char& c : folded)
            c = static_cast<char>(c >= 'A' && c <= 'Z' ? c | 0x20 : c);
        return {StringHash(name.c_str(), CLQBDPropBag::kBucketCount, m_fold), folded};
    }
    template <typename Before> std::vector<std::string> Spellings(Before before) const
    {
        // The entries are copied out with their bucket and age, because the map's own order by key
        // is neither of the two orders wanted.
        std::vector<Ranked> ranked;
        for (const auto& [key, entry] : m_entries)
            ranked.push_back({key.first, entry.added, entry.spelling});
        std::sort(ranked.begin(), ranked.end(), before);
        std::vector<std::string> spellings;
        for (const Ranked& r : ranked)
            spellings.push_back(r.spelling);
        return spellings;
    }

    CaseFold m_fold;
    std::map<NameKey, Entry> m_entries;
    int64_t m_clock = 0;
};

// How long the names of a differential run are.
enum class Lengths : uint8_t
{
    // The words are used as they are made, such as "prop0", "Caption_1" and "x2".
    Short,
    // 1 to 50 bytes, every length from one word to several words, and names that differ only
    // in '@' and '`', which are no letters but differ in the case bit alone.
    Spread,
};

// Names and their other spellings, among them spellings that share a bucket without folding:
// those are one name to a bag without folding, found only by comparing without case.
std::vector<std::string> NamesWithSpellings(int words, Lengths lengths = Lengths::Short)
{
    static const char kPadding[] = "_Width@of`the_border_Of_the_CAPTION_of_an_item_no_";
    std::vector<std::string> names;
    std::map<uint32_t, std::vector<std::string>> byBucket;
    for (int w = 0; w < words; ++w) {
        std::string word = (w % 3 == 0 ? "prop" : w % 3 == 1 ? "Caption_" : "x") + std::to_string(w);
        // The padding has 50 characters, so the length 1 + w % 50 can always be cut from the word:
        // w = 0 gives "p", and w = 49 gives 50 characters.
        if (lengths == Lengths::Spread)
            word = (word + kPadding).substr(0, 1 + w % (sizeof kPadding - 1));
        for (int variant = 0; variant < 4; ++variant) {
            std::string spelling = word;
            for (size_t i = 0; i < spelling.size(); ++i) {
                // Bit 0 of the variant raises the letters at even places and bit 1 those at odd
                // places, so "prop0" also gives "PrOp0", "pRoP0" and "PROP0".
                if ((variant >> (i % 2)) & 1)
                    spelling[i] = static_cast<char>(std::toupper(static_cast<unsigned char>(spelling[i])));
            }
            names.push_back(spelling);
            byBucket[StringHash(spelling.c_str(), CLQBDPropBag::kBucketCount, CaseFold::Off)].push_back(
                spelling);
        }
        // Swapping '@' and '`' gives a name that a careless comparison by the case bit would take
        // for the same one; bag and model must keep both.
        if (lengths == Lengths::Spread && word.find_first_of("@`") != std::string::npos) {
            for (char& c : word)
                c = c == '@' ? '`' : c == '`' ? '@' : c;
            names.push_back(word);
        }
    }
    int pairs = 0;
    for (const char* word : {"name", "Width", "onclick", "TEXT", "align"}) {
        const std::string base = word;
        // Each set bit of the mask flips the case of one letter. It starts at 1 so that the other
        // spelling differs from the base, and the search stops at 40 pairs over all the words.
        for (uint32_t mask = 1; mask < (1u << base.size()) && pairs < 40; ++mask) {
            std::string other = base;
            for (size_t i = 0; i < base.size(); ++i)
                other[i] = static_cast<char>(((mask >> i) & 1) ? (other[i] ^ 0x20) : other[i]);
            if (StringHash(other.c_str(), 128, CaseFold::Off) ==
                StringHash(base.c_str(), 128, CaseFold::Off)) {
                names.push_back(base);
                names.push_back(other);
                ++pairs;
            }
        }
    }
    // Without such pairs the run would not reach the rule that two spellings in one bucket are one
    // name when folding is off.
    EXPECT_GT(pairs, 0) << "no spellings that share a bucket";
    return names;
}

// Random stores, lookups and removals agree with the model: small bags (searched entry by
// entry) and big ones (through the index), with and without folding.
TEST(CLQBDPropBagTest, LookupsAgreeWithAMapUnderTheCaseRules)
{
    struct Case
    {
        const char* name;
        CaseFold fold;
        int words;
        Lengths lengths;
    };
    const Case cases[] = {
        {"few names, fold clear", CaseFold::Off, 2, Lengths::Short},
        {"few names, fold set", CaseFold::On, 2, Lengths::Short},
        {"many names, fold clear", CaseFold::Off, 150, Lengths::Short},
        {"many names, fold set", CaseFold::On, 150, Lengths::Short},
        {"names of every length, fold clear", CaseFold::Off, 150, Lengths::Spread},
        {"names of every length, fold set", CaseFold::On, 150, Lengths::Spread},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<std::string> names = NamesWithSpellings(c.words, c.lengths);
        RefPtr<CLQBDPropBag> bag = MakeBag(c.fold);
        BagModel model(c.fold);
        std::mt19937 random(5);
        for (int step = 0; step < 20000; ++step) {
            const std::string& name = names[random() % names.size()];
            // Of 100 steps about 45 store, 25 remove and the rest look up. The value 70 empties
            // the bag once in 20 times, about ten times in 20000 steps, and is otherwise a lookup.
            const uint32_t pick = random() % 100;
            if (pick < 45) {
                // The step number makes the text of each store different, so a value left over
                // from an earlier store would show.
                const std::string text = std::to_string(step);
                bag->SetString(name.c_str(), text.c_str(), BDSetMode::Replace);
                model.Set(name, text);
            } else if (pick < 70) {
                bag->Remove(name.c_str());
                model.Remove(name);
            } else if (pick == 70 && random() % 20 == 0) {
                bag->RemoveAll();
                model.RemoveAll();
            } else {
                const char* expected = model.Get(name);
                const char* found = bag->GetString(name.c_str());
                // Both sides must agree on whether the name exists before the texts are compared.
                ASSERT_EQ(found == nullptr, expected == nullptr) << step << " " << name;
                if (expected != nullptr) {
                    ASSERT_STREQ(found, expected) << step << " " << name;
                }
            }
            ASSERT_EQ(bag->GetCount(), model.Count()) << step;
            // Comparing the whole order is costly, so it happens at step 0 and then every 997
            // steps; the count above is checked after each one.
            if (step % 997 == 0) {
                ASSERT_EQ(Ordered(bag.Get()), model.InsertionOrder()) << step;
                ASSERT_EQ(Walk(bag->CreateIterator()), model.BucketOrder()) << step;
            }
        }
        EXPECT_EQ(Ordered(bag.Get()), model.InsertionOrder());
        EXPECT_EQ(Walk(bag->CreateIterator()), model.BucketOrder());
    }
}

TEST(CLQBDPropBagTest, DataObjectAnswers)
{
    RefPtr<CLQBDPropBag> bag = MakeBag();
    EXPECT_STREQ(bag->GetTypeName(), "IBDPropBag");
    // A bag is its own attribute bag: the same pointer comes back, not a copy.
    EXPECT_EQ(bag->GetAttributes(), bag.Get());
    EXPECT_TRUE(bag->IsKindOf("IBDPROPBAG"));
    char buffer[kObjectIdBufferSize];
    EXPECT_EQ(std::string(bag->GetObjectId(buffer, sizeof buffer, 0)),
              std::string("IBDPropBag_1_@") + kObjectDomain);
    bag->FreeBuffer(nullptr);
    // A bag can also live on the stack, without a RefPtr; the scope ends it. Folding is on, so "X"
    // finds "x".
    CLQBDPropBag onStack(CaseFold::On, 1);
    SetInt(&onStack, "x", 1);
    EXPECT_EQ(onStack.GetInt("X"), 1);
}

} // namespace
