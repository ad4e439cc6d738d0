/*
 * Checks a CLQStringArray, a list of texts with two rules set when it is made: whether equal texts
 * may repeat and whether letter case counts. Adding, inserting, renaming and removing have to keep
 * the positions, the lookup by text, the modified flag and the listener's reports in step. A
 * change is reported before and after with one bag, and a call that changes nothing in a unique
 * array is not reported. Texts also arrive from and leave to a TestMemoryStream, and the test with
 * many lines counts lookup work, so its result does not depend on the speed of the machine.
 */
#include "common/tables/CLQStringArray.h"

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

namespace {

using Uniqueness = CLQStringArray::Uniqueness;
using LetterCase = CLQStringArray::LetterCase;

// The defaults give an array that keeps duplicates, tells upper from lower case and writes nothing
// between or after its items.
RefPtr<CLQStringArray> MakeArray(Uniqueness uniqueness = Uniqueness::Any,
                                 LetterCase letterCase = LetterCase::Sensitive,
                                 const char* separator = nullptr, const char* suffix = nullptr)
{
    return MakeRef<CLQStringArray>(uniqueness, letterCase, separator, suffix);
}

// Copies the texts out, so a result stays as it was when the array changes later.
std::vector<std::string> Items(IBDStringArray* array)
{
    std::vector<std::string> items;
    for (int i = 0; i < array->GetCount(); ++i)
        items.push_back(array->GetAt(i));
    return items;
}

// Records every change report as "before:" or "after:" followed by the bag's pairs in
// insertion order, and the bag itself so a test can see both calls got the same one.
class RecordingListener : public CLQStringArrayListener
{
public:
    // Only a reference to the log is kept, so the log has to outlive the array that owns this
    // listener; the tests declare it before the array.
    explicit RecordingListener(std::vector<std::string>& log) : m_log(log) {}

    void OnBeforeChange(IBDPropBag* change) override
    {
        // Remembered for its address alone, which OnAfterChange compares. One pointer is enough
        // because each before report is followed by its own after report.
        m_before = change;
        m_log.push_back("before:" + Describe(change));
    }
    void OnAfterChange(IBDPropBag* change) override
    {
        // A different bag loses the words in brackets, so the comparison with the expected log
        // fails.
        m_log.push_back(std::string(change == m_before ? "after(same bag):" : "after:") + Describe(change));
    }

private:
    static std::string Describe(IBDPropBag* change)
    {
        std::string text;
        IQXVObjectIterator* names = change->CreateOrderedIterator();
        for (names->First(0); !names->IsEnd(0); names->Next()) {
            const auto* name = static_cast<const char*>(names->GetCurrent());
            text += std::string(name) + "=" + change->GetString(name) + ";";
        }
        // The iterator is a plain pointer that nothing here releases by itself, so it has to be
        // destroyed by hand once the last name was read.
        names->Destroy();
        return text;
    }

    std::vector<std::string>& m_log;
    IBDPropBag* m_before = nullptr;
};

TEST(CLQStringArrayTest, ListenerHearsEveryChangeWithOneBag)
{
    std::vector<std::string> log;
    RefPtr<CLQStringArray> array = MakeArray();
    array->SetListener(std::make_unique<RecordingListener>(log));
    array->Add("a");
    // Inserting at the front makes the items b, a. The rename at 1 therefore reports old_str=a,
    // and the removal at 0 reports str=b. An insert names its position, while the other reports
    // carry texts only.
    array->Insert(0, "b");
    array->Rename(1, "c");
    array->RemoveAt(0);
    array->RemoveAll(); // reports nothing
    // Takes the listener away, so the add that follows must leave no line in the log.
    array->SetListener(nullptr);
    array->Add("unheard");
    const std::vector<std::string> expected = {
        "before:op=add;str=a;",
        "after(same bag):op=add;str=a;",
        "before:op=insert;pos=0;str=b;",
        "after(same bag):op=insert;pos=0;str=b;",
        "before:op=rename;old_str=a;new_str=c;",
        "after(same bag):op=rename;old_str=a;new_str=c;",
        "before:op=remove;str=b;",
        "after(same bag):op=remove;str=b;",
    };
    EXPECT_EQ(log, expected);
}

TEST(CLQStringArrayTest, UniqueAddOfAnExistingTextChangesNothing)
{
    std::vector<std::string> log;
    RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique);
    array->Add("x");
    array->Add("y");
    // The flag is lowered and the listener set only after the two adds, so that what they did
    // cannot hide a change made by the calls under test.
    array->SetModified(false);
    array->SetListener(std::make_unique<RecordingListener>(log));
    EXPECT_EQ(array->Add("y"), 1);
    // A real insert would answer 0 as well; it is the empty log and the count of 2 that show
    // nothing was put in.
    EXPECT_EQ(array->Insert(0, "x"), 0);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(array->IsModified());
    EXPECT_EQ(array->GetCount(), 2);
}

TEST(CLQStringArrayTest, LetterCaseRule)
{
    struct Case
    {
        const char* name;
        LetterCase letterCase;
        int count;
        int found;
    };
    // Without regard to case, abc is answered by ABC at 0 and one item remains. With regard to it
    // both are kept, and the lookup passes over ABC to 1.
    const Case cases[] = {
        {"insensitive", LetterCase::Insensitive, 1, 0},
        {"sensitive", LetterCase::Sensitive, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique, c.letterCase);
        array->Add("ABC");
        array->Add("abc");
        EXPECT_EQ(array->GetCount(), c.count);
        EXPECT_EQ(array->Find("abc", BDFindMode::Equal), c.found);
    }
}

// The steps of a unique, case-insensitive array after which the next lookup must still find
// every item where it now is: items move on inserts and removals before the end.
TEST(CLQStringArrayTest, UniqueArrayFindsItemsAfterEveryChange)
{
    RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique, LetterCase::Insensitive);
    struct Step
    {
        const char* name;
        std::function<int()> change; // answers what the operation answers, 0 for none
        int answer;
        std::vector<std::string> items;
    };
    // The steps share one array and build on each other, so a changed step changes the items
    // expected of those after it. The first answer is a sum of positions, 0 + 1 + 2 = 3. The
    // rename to D is refused because d at 4 equals it without regard to case; removing B then
    // drops b at 1, and d moves from 4 to 3.
    const Step steps[] = {
        {"appends", [&] { return array->Add("a") + array->Add("b") + array->Add("c"); }, 3, {"a", "b", "c"}},
        {"insert at the front", [&] { return array->Insert(0, "d"); }, 0, {"d", "a", "b", "c"}},
        {"a moved item is found", [&] { return array->Add("C"); }, 3, {"d", "a", "b", "c"}},
        {"removal in the middle", [&] { return array->RemoveAt(1), 0; }, 0, {"d", "b", "c"}},
        {"the removed text is gone", [&] { return array->Add("A"); }, 3, {"d", "b", "c", "A"}},
        {"rename", [&] { return array->Rename(0, "e") ? 1 : 0; }, 1, {"e", "b", "c", "A"}},
        {"the new name is there", [&] { return array->Add("E"); }, 0, {"e", "b", "c", "A"}},
        {"the old name is gone", [&] { return array->Add("d"); }, 4, {"e", "b", "c", "A", "d"}},
        {"a rename to a present text",
         [&] { return array->Rename(1, "D") ? 1 : 0; },
         0,
         {"e", "b", "c", "A", "d"}},
        {"removal by text",
         [&] { return array->RemoveText("B"), array->Find("D", BDFindMode::Equal); },
         3,
         {"e", "c", "A", "d"}},
        {"removal of the last",
         [&] { return array->RemoveAt(3), array->Find("d", BDFindMode::Equal); },
         -1,
         {"e", "c", "A"}},
        {"emptied", [&] { return array->RemoveAll(), array->Add("c"); }, 0, {"c"}},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // Answer and items are compared after each step, so a lookup that still points at an
        // item's old place shows at the step that moved it.
        EXPECT_EQ(step.change(), step.answer);
        EXPECT_EQ(Items(array.Get()), step.items);
    }
}

// The lines are distinct and each ends with a line feed. Nothing is added for the empty piece
// after the last one, so count lines give count items.
std::string NumberedLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i)
        lines += "Line " + std::to_string(i) + "\n";
    return lines;
}

// Each added item was compared with every earlier one: 80k distinct lines took 15.7 s. The
// work the array counts (items compared or filed) grows with the lines as they do: four
// times the lines cost about four times as much, where comparing each with all before it
// costs sixteen times. Then a hundred thousand lines read into a unique array as into one
// that keeps duplicates, less the two repeated.
TEST(CLQStringArrayTest, UniqueArrayAddsManyDistinctLines)
{
    // Each call fills a new array, so the work it answers belongs to these lines alone.
    const auto lookupWork = [](int count) {
        RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique, LetterCase::Insensitive);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(NumberedLines(count));
        EXPECT_TRUE(array->AddFromData(stream.Get(), '\n'));
        EXPECT_EQ(array->GetCount(), count);
        return array->GetLookupWork();
    };
    const uint64_t few = lookupWork(1000);
    const uint64_t many = lookupWork(4000);
    // If 1000 lines took 1000 looks, 4000 lines might take 5016. Comparing each line with all
    // before it would take about 8 million.
    ASSERT_LE(many, 5 * few + 16) << few << " for 1000 lines, " << many << " for 4000";
    ASSERT_LE(many, 2u * 4000) << "a few looks a line";

    constexpr int kLines = 100000;
    // The two extra lines differ from earlier ones in letter case only and repeat the first and
    // the last of them, so both ends of the filed items are tried.
    const std::string lines = NumberedLines(kLines) + "LINE 0\nline 99999\n";
    const auto add = [&lines](CLQStringArray& array) {
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(lines);
        EXPECT_TRUE(array.AddFromData(stream.Get(), '\n'));
    };
    RefPtr<CLQStringArray> any = MakeArray(Uniqueness::Any, LetterCase::Insensitive);
    add(*any);
    RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique, LetterCase::Insensitive);
    add(*array);
    // The array that keeps duplicates shows that all 100002 lines arrived, so the smaller count of
    // the other one comes from uniqueness and not from a short read.
    EXPECT_EQ(any->GetCount(), kLines + 2);
    EXPECT_EQ(array->GetCount(), kLines) << "the last two lines are equal to earlier ones";
    EXPECT_STREQ(array->GetAt(kLines - 1), "Line 99999");
    EXPECT_EQ(array->Find("line 50000", BDFindMode::Equal), 50000);
    // The limit includes the two repeated lines, which have to be looked up even though they are
    // not added.
    EXPECT_LE(array->GetLookupWork(), 2u * (kLines + 2));
}

TEST(CLQStringArrayTest, InsertClampsThePosition)
{
    struct Case
    {
        const char* name;
        int position;
        int placed;
        std::vector<std::string> items;
    };
    // The answer is the place the item really took: -5 becomes 0, and 12 becomes 2, the count
    // before the insert.
    const Case cases[] = {
        {"before the start", -5, 0, {"new", "a", "b"}},
        {"inside", 1, 1, {"a", "new", "b"}},
        {"at the count", 2, 2, {"a", "b", "new"}},
        {"far past the end", 12, 2, {"a", "b", "new"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQStringArray> array = MakeArray();
        array->Add("a");
        array->Add("b");
        EXPECT_EQ(array->Insert(c.position, "new"), c.placed);
        EXPECT_EQ(Items(array.Get()), c.items);
    }
}

TEST(CLQStringArrayTest, ModifiedFlag)
{
    struct Case
    {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and work on the
        // array passed to them.
        void (*change)(IBDStringArray&);
        bool modified;
    };
    // RemoveAll leaves the flag down although it empties the array, so the flag alone does not
    // tell of it. The calls out of range leave it down because they change nothing.
    const Case cases[] = {
        {"Add", [](IBDStringArray& a) { a.Add("z"); }, true},
        {"Insert", [](IBDStringArray& a) { a.Insert(0, "z"); }, true},
        {"RemoveAt", [](IBDStringArray& a) { a.RemoveAt(0); }, true},
        {"Rename", [](IBDStringArray& a) { a.Rename(0, "z"); }, true},
        {"RemoveAll", [](IBDStringArray& a) { a.RemoveAll(); }, false},
        {"RemoveAt out of range", [](IBDStringArray& a) { a.RemoveAt(5); }, false},
        {"Rename out of range", [](IBDStringArray& a) { a.Rename(-1, "z"); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQStringArray> array = MakeArray();
        array->Add("a");
        array->SetModified(false);
        c.change(*array);
        EXPECT_EQ(array->IsModified(), c.modified);
    }
}

TEST(CLQStringArrayTest, AddSplitSkipsEmptyPieces)
{
    struct Case
    {
        const char* name;
        const char* text;
        char separator;
        std::vector<std::string> items;
    };
    // A separator of 0 turns splitting off, so the comma stays inside the single item.
    const Case cases[] = {
        {"commas", ",a,,b,", ',', {"a", "b"}},
        {"spaces", "one two", ' ', {"one", "two"}},
        {"no separator in the text", "whole", ',', {"whole"}},
        {"separator 0", "whole,text", '\0', {"whole,text"}},
        {"empty", "", ',', {}},
        {"null", nullptr, ',', {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQStringArray> array = MakeArray();
        array->AddSplit(c.text, c.separator);
        EXPECT_EQ(Items(array.Get()), c.items);
    }
}

TEST(CLQStringArrayTest, Rename)
{
    RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique);
    array->Add("a");
    array->Add("b");
    EXPECT_FALSE(array->Rename(0, "a")); // the same text is already there
    EXPECT_FALSE(array->Rename(0, "b"));
    EXPECT_TRUE(array->Rename(7, "q")); // out of range: nothing, but true
    // By text, a missing item answers false, whereas a position out of range answers true above.
    EXPECT_TRUE(array->RenameText("b", "c"));
    EXPECT_FALSE(array->RenameText("missing", "d"));
    // A null name is taken as the empty text: the item stays, with nothing in it.
    EXPECT_TRUE(array->Rename(0, nullptr));
    EXPECT_EQ(Items(array.Get()), (std::vector<std::string>{"", "c"}));
}

TEST(CLQStringArrayTest, FindAndRemoveText)
{
    RefPtr<CLQStringArray> array = MakeArray();
    array->Add("abcd");
    array->Add(nullptr);
    array->Add("bc");
    // Contains answers the first item that holds the text, here abcd at 0, although bc itself
    // stands at 2.
    EXPECT_EQ(array->Find("bc", BDFindMode::Contains), 0);
    EXPECT_EQ(array->Find("bc", BDFindMode::Equal), 2);
    EXPECT_EQ(array->Find(nullptr, BDFindMode::Equal), 1);
    EXPECT_EQ(array->Find("x", BDFindMode::Contains), -1);
    // Removal goes by the whole text, so abcd stays although it contains bc.
    array->RemoveText("bc");
    array->RemoveText("missing");
    EXPECT_EQ(Items(array.Get()), (std::vector<std::string>{"abcd", ""}));
    EXPECT_STREQ(array->GetAt(5), "");
    EXPECT_STREQ(array->GetAt(-1), "");
}

TEST(CLQStringArrayTest, WriteText)
{
    struct Case
    {
        const char* name;
        const char* separator;
        const char* suffix;
        std::vector<const char*> items;
        std::string expected;
    };
    // The separator stands between two items only, while the suffix closes the output once and is
    // written even when there are no items.
    const Case cases[] = {
        {"separator and suffix", ",", ".", {"a", "b"}, "a,b."},
        {"neither", nullptr, nullptr, {"a", "b"}, "ab"},
        {"empty separator", "", "", {"a", "b"}, "ab"},
        {"no items", ",", ".", {}, "."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RefPtr<CLQStringArray> array =
            MakeArray(Uniqueness::Any, LetterCase::Sensitive, c.separator, c.suffix);
        for (const char* item : c.items)
            array->Add(item);
        RefPtr<TestMemoryStream> stream = TestMemoryStream::Create();
        array->WriteText(stream.Get(), 0);
        EXPECT_EQ(stream->GetBytes(), c.expected);
    }
}

TEST(CLQStringArrayTest, KindAndSuffix)
{
    RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique, LetterCase::Insensitive, nullptr, "s");
    array->SetKind(0x11);
    EXPECT_TRUE(array->IsKindUnique());
    array->Add("A");
    array->Add("a"); // the kind left the unique and case bits alone
    EXPECT_EQ(array->GetCount(), 1);
    // IsKindUnique follows the kind: it turns false here although the array was made Unique.
    array->SetKind(2);
    EXPECT_FALSE(array->IsKindUnique());
    EXPECT_STREQ(array->GetSuffix(), "s");
    array->SetSuffix(nullptr);
    EXPECT_STREQ(array->GetSuffix(), "");
    array->SetSuffix("!");
    EXPECT_STREQ(array->GetSuffix(), "!");
}

TEST(CLQStringArrayTest, AddFromData)
{
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("one\ntwo\n\nthree");
    // Moves the stream past "one" and its line feed. The item one is still expected, so reading
    // starts at the beginning wherever the stream stood.
    stream->Seek(4);
    RefPtr<CLQStringArray> array = MakeArray();
    EXPECT_TRUE(array->AddFromData(stream.Get(), '\n'));
    EXPECT_EQ(Items(array.Get()), (std::vector<std::string>{"one", "two", "three"}));

    RefPtr<TestMemoryStream> truncated = TestMemoryStream::Create("ab,cd,ef");
    // Of the 8 bytes the stream gives only the first 4, "ab,c". The piece cut short is kept as an
    // item, and the answer is still true; only a null stream answers false.
    truncated->SetReadLimit(4);
    RefPtr<CLQStringArray> partial = MakeArray();
    EXPECT_TRUE(partial->AddFromData(truncated.Get(), ','));
    EXPECT_EQ(Items(partial.Get()), (std::vector<std::string>{"ab", "c"}));
    EXPECT_FALSE(partial->AddFromData(nullptr, ','));
}

TEST(CLQStringArrayTest, Equals)
{
    RefPtr<CLQStringArray> empty = MakeArray();
    RefPtr<CLQStringArray> otherEmpty = MakeArray();
    EXPECT_TRUE(empty->Equals(otherEmpty.Get()));
    EXPECT_FALSE(empty->Equals(nullptr));

    RefPtr<CLQStringArray> insensitive = MakeArray(Uniqueness::Any, LetterCase::Insensitive);
    RefPtr<CLQStringArray> sensitive = MakeArray();
    insensitive->Add("Abc");
    sensitive->Add("aBC");
    // The letter case rule of the array that is asked decides, not that of its argument, so the
    // same two arrays are equal one way round and different the other.
    EXPECT_TRUE(insensitive->Equals(sensitive.Get()));
    EXPECT_FALSE(sensitive->Equals(insensitive.Get()));
    sensitive->Add("x");
    EXPECT_FALSE(insensitive->Equals(sensitive.Get()));
}

// A listener that drops the last reference to the array from inside a report.
class ReleasingListener : public CLQStringArrayListener
{
public:
    // Takes over the creator's reference without counting one of its own.
    explicit ReleasingListener(IBDStringArray* array) : m_array(array) {}
    void OnBeforeChange(IBDPropBag*) override
    {
        // The member is emptied before Release runs, so the reference is given up once and a later
        // report finds null.
        if (m_array != nullptr)
            std::exchange(m_array, nullptr)->Release();
    }
    void OnAfterChange(IBDPropBag*) override {}

private:
    IBDStringArray* m_array;
};

TEST(CLQStringArrayTest, ArraySurvivesItsListenerUntilTheChangeIsDone)
{
    // Held as a plain pointer because the listener gives up this first reference; a RefPtr here
    // would release it a second time. The pointer must not be used once Add has returned.
    auto* array = new CLQStringArray(Uniqueness::Any, LetterCase::Sensitive, nullptr, nullptr);
    array->SetListener(std::make_unique<ReleasingListener>(array));
    EXPECT_EQ(array->Add("x"), 0); // the array goes when Add returns
}

} // namespace

TEST(CLQStringArrayTest, SetCountGrowsEmptyAndShrinksFreeing)
{
    RefPtr<CLQStringArray> array = MakeArray();
    EXPECT_TRUE(array->SetCount(40));
    EXPECT_EQ(array->GetCount(), 40);
    EXPECT_STREQ(array->GetAt(39), "");
    EXPECT_TRUE(array->SetAt(39, "last"));
    EXPECT_TRUE(array->SetAt(0, "first"));
    // True does not mean that the count was taken: the 40 items stay.
    EXPECT_TRUE(array->SetCount(0)) << "0 or less does nothing";
    EXPECT_EQ(array->GetCount(), 40);
    // Drops the items from 2 on, among them the text at 39 that is looked at again after growing.
    EXPECT_TRUE(array->SetCount(2));
    EXPECT_EQ(array->GetCount(), 2);
    EXPECT_TRUE(array->SetCount(40));
    EXPECT_STREQ(array->GetAt(39), "") << "a count set lower and higher again holds no stale item";
    // Item 0 still holds "first", so the earliest empty item is at 1; items made by growing are
    // found as empty texts.
    EXPECT_EQ(array->Find("", BDFindMode::Equal), 1);
    EXPECT_STREQ(array->GetAt(0), "first");
}

TEST(CLQStringArrayTest, SetAtReplacesInsideTheItemsOnly)
{
    RefPtr<CLQStringArray> array = MakeArray(Uniqueness::Unique);
    array->Add("a");
    array->Add("b");
    EXPECT_TRUE(array->SetAt(1, "c"));
    EXPECT_STREQ(array->GetAt(1), "c");
    EXPECT_EQ(array->Find("c", BDFindMode::Equal), 1) << "the unique index follows";
    EXPECT_EQ(array->Find("b", BDFindMode::Equal), -1);
    EXPECT_TRUE(array->SetAt(0, nullptr));
    EXPECT_STREQ(array->GetAt(0), "");
    // Position 2 is the count, and SetAt does not append. Unlike Rename, it answers false for a
    // position out of range.
    EXPECT_FALSE(array->SetAt(2, "x"));
    EXPECT_FALSE(array->SetAt(-1, "x"));
    EXPECT_EQ(array->GetCount(), 2);
}
