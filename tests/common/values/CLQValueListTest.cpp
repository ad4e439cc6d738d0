/*
 * Exercises the value list through its IBDValueList interface: adding, walking, removing and
 * iterating, with a check of who owns each reference. The list takes a reference of its own for
 * each value added, and the tests measure this by comparing reference counts before and after a
 * call. Removal by position or of all elements drops those references, whereas the calls that
 * return a removed element pass its reference to the caller.
 */
#include "common/values/CLQValueList.h"

#include "BD/IBDValue.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

RefPtr<IBDValue> Text(const char* text)
{
    return MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
}

RefPtr<IBDValueList> MakeList()
{
    return MakeRef<CLQValueList>();
}

// The texts of the list, front to back, through GetNext.
std::vector<std::string> Texts(IBDValueList* list)
{
    std::vector<std::string> texts;
    // A null position means "start at the front". The loop stops at the first null returned, so
    // this helper suits only lists without null elements.
    BDPosition position = nullptr;
    while (IBDValue* value = list->GetNext(&position))
        texts.push_back(value->GetString());
    return texts;
}

// How many references the test's value has besides the test's own.
int HeldBeyondTest(IBDValue* value)
{
    // Release returns the count that remains, so the AddRef and Release pair reads it without
    // changing it. The 1 taken off is the caller's own RefPtr, which must therefore be alive and
    // the only one in the test.
    value->AddRef();
    return value->Release() - 1;
}

TEST(CLQValueListTest, AddsAtBothEndsWithAReferenceEach)
{
    RefPtr<IBDValueList> list = MakeList();
    RefPtr<IBDValue> a = Text("a");
    RefPtr<IBDValue> b = Text("b");
    EXPECT_NE(list->AddTail(a.Get()), nullptr);
    EXPECT_NE(list->AddHead(b.Get()), nullptr);
    EXPECT_NE(list->AddTail(nullptr), nullptr); // a null element is kept as null
    EXPECT_EQ(list->GetCount(), 3);
    EXPECT_EQ(HeldBeyondTest(a.Get()), 1);
    EXPECT_EQ(list->GetFirst(), b.Get());
    // Dropping the last reference destroys the list, which must release both values and cope with
    // the null element between its other duties.
    list.Reset();
    EXPECT_EQ(HeldBeyondTest(a.Get()), 0);
    EXPECT_EQ(HeldBeyondTest(b.Get()), 0);
}

TEST(CLQValueListTest, GetNextWrapsToTheFrontAfterTheEnd)
{
    RefPtr<IBDValueList> list = MakeList();
    // The temporary RefPtr ends with this statement, so from here on only the list's reference
    // keeps the value alive.
    list->AddTail(Text("a").Get());
    list->AddTail(Text("b").Get());
    BDPosition position = nullptr;
    EXPECT_STREQ(list->GetNext(&position)->GetString(), "a");
    EXPECT_STREQ(list->GetNext(&position)->GetString(), "b");
    // Reaching the end returns null and leaves the position at null again, which is why the next
    // call starts over with "a".
    EXPECT_EQ(list->GetNext(&position), nullptr);
    EXPECT_STREQ(list->GetNext(&position)->GetString(), "a");
    EXPECT_EQ(list->GetNext(nullptr), nullptr);

    RefPtr<IBDValueList> empty = MakeList();
    // The position still belongs to the first list after the wrap, so it is cleared before being
    // used with another one.
    position = nullptr;
    EXPECT_EQ(empty->GetNext(&position), nullptr);
    EXPECT_EQ(empty->GetFirst(), nullptr);
}

TEST(CLQValueListTest, RemoveByPosition)
{
    RefPtr<IBDValueList> list = MakeList();
    RefPtr<IBDValue> b = Text("b");
    list->AddTail(Text("a").Get());
    // AddTail returns the position of the new element, which serves as the handle for Remove.
    BDPosition middle = list->AddTail(b.Get());
    list->AddTail(Text("c").Get());
    EXPECT_TRUE(list->Remove(middle));
    EXPECT_EQ(HeldBeyondTest(b.Get()), 0);
    EXPECT_EQ(Texts(list.Get()), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(list->GetCount(), 2);
    EXPECT_FALSE(list->Remove(nullptr));

    // A position from another list is refused, and the count stays at 2.
    RefPtr<IBDValueList> other = MakeList();
    BDPosition foreign = other->AddTail(Text("x").Get());
    EXPECT_FALSE(list->Remove(foreign));
    EXPECT_EQ(list->GetCount(), 2);
}

TEST(CLQValueListTest, RemoveHeadAndTailHandOverTheReference)
{
    RefPtr<IBDValueList> list = MakeList();
    // On an empty list each of these calls returns null, and the count stays at 0 instead of going
    // below it.
    EXPECT_EQ(list->RemoveHead(), nullptr);
    EXPECT_EQ(list->RemoveTail(), nullptr);
    EXPECT_EQ(list->PopHead(), nullptr);
    EXPECT_EQ(list->GetCount(), 0);

    list->AddTail(Text("a").Get());
    list->AddTail(Text("b").Get());
    list->AddTail(Text("c").Get());
    // Adopt takes over the reference the list gave up without adding another. The count is then 1,
    // held by tail alone, so HeldBeyondTest gives 0; without adopting it, the value would leak.
    RefPtr<IBDValue> tail = RefPtr<IBDValue>::Adopt(list->RemoveTail());
    EXPECT_STREQ(tail->GetString(), "c");
    EXPECT_EQ(HeldBeyondTest(tail.Get()), 0);
    RefPtr<IBDValue> head = RefPtr<IBDValue>::Adopt(list->RemoveHead());
    EXPECT_STREQ(head->GetString(), "a");
    RefPtr<IBDValue> popped = RefPtr<IBDValue>::Adopt(list->PopHead());
    EXPECT_STREQ(popped->GetString(), "b");
    EXPECT_EQ(list->GetCount(), 0);
    list->AddTail(Text("d").Get()); // the list works on after being emptied
    EXPECT_EQ(Texts(list.Get()), (std::vector<std::string>{"d"}));
}

TEST(CLQValueListTest, RemoveAllReleasesEveryValue)
{
    RefPtr<IBDValueList> list = MakeList();
    RefPtr<IBDValue> a = Text("a");
    list->AddTail(a.Get());
    // The same value may be in the list twice, and each entry holds its own reference, hence 2
    // below.
    list->AddTail(a.Get());
    EXPECT_EQ(HeldBeyondTest(a.Get()), 2);
    list->RemoveAll();
    EXPECT_EQ(HeldBeyondTest(a.Get()), 0);
    EXPECT_EQ(list->GetCount(), 0);
    EXPECT_EQ(list->GetFirst(), nullptr);
}

TEST(CLQValueListTest, IteratorWalksFromTheFront)
{
    RefPtr<IBDValueList> list = MakeList();
    list->AddTail(Text("a").Get());
    list->AddTail(Text("b").Get());
    // The iterator is held by a plain pointer, so it has to be ended by hand with Destroy.
    IQXVObjectIterator* iterator = list->CreateIterator();
    ASSERT_NE(iterator, nullptr);
    std::vector<std::string> seen;
    for (; !iterator->IsEnd(0); iterator->Next())
        seen.push_back(static_cast<IBDValue*>(iterator->GetCurrent())->GetString());
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(iterator->GetCurrent(), nullptr);
    // First rewinds an iterator that has already run past the end, where GetCurrent gave null.
    iterator->First(0);
    EXPECT_STREQ(static_cast<IBDValue*>(iterator->GetCurrent())->GetString(), "a");
    iterator->Destroy();
}

TEST(CLQValueListTest, DataObjectAnswers)
{
    RefPtr<IBDValueList> list = MakeList();
    EXPECT_STREQ(list->GetTypeName(), "IBDValueList");
    char buffer[kObjectIdBufferSize];
    EXPECT_EQ(std::string(list->GetObjectId(buffer, sizeof buffer, 0)),
              std::string("IBDValueList_1_@") + kObjectDomain);
    IBDPropBag* attributes = list->GetAttributes();
    EXPECT_NE(attributes, nullptr);
    // A second call must return the same bag, not a fresh one.
    EXPECT_EQ(list->GetAttributes(), attributes);
}

} // namespace
