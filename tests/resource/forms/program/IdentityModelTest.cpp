/*
 * Checks the tables in which a program's names live: scope lookup through the manager, the rules
 * by which variables, arrays, pointers, functions and classes share a name, and the type records
 * built for arrays and pointers. Further tests take the name bags and the parameter list on their
 * own. Much of the checking concerns ownership, read from reference counts and from a statement
 * that reports its destruction. The fixture's manager owns the table the tests fill, so destroying
 * the manager must release what the table holds.
 */
#include <cstring>

#include <gtest/gtest.h>

#include "CP/ICPIdArray.h"
#include "CP/ICPIdClass.h"
#include "CP/ICPIdFunction.h"
#include "CP/ICPIdPointer.h"
#include "CP/ICPIdVariable.h"
#include "CP/ICPIdentityTable.h"
#include "CP/ICPStatement.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/MakeRef.h"
#include "common/support/ReferenceCount.h"
#include "common/values/CLQValue.h"
#include "resource/forms/program/CCPCompTypeDAGIndex.h"
#include "resource/forms/program/CCPIdentityManager.h"
#include "resource/forms/program/CCPIdentityNames.h"
#include "resource/forms/program/CCPIdentityTable.h"
#include "resource/forms/program/CCPParamList.h"

namespace {

// A statement that counts how often it was destroyed.
class CountedStatement final : public CLQRefCountImpl<CountedStatement, CLQObjectImpl<ICPStatement>>
{
    // Gives the counting base access to the private destructor and to m_count, while other code
    // cannot delete a statement directly.
    friend CLQRefCountImpl<CountedStatement, CLQObjectImpl<ICPStatement>>;

public:
    explicit CountedStatement(int* destroyed) : m_destroyed(destroyed) {}
    bool AddStatement(ICPStatement*) override { return false; }
    bool AddBranch(ICPExpression*, ICPStatement*) override { return false; }
    ICPStatement* GetOpenStatement() override { return nullptr; }
    void SetBody(ICPStatement*) override {}
    ICPIdentityTable* GetScope() override { return nullptr; }
    int Execute(ICPIdentityManager*, ICodeProgramNotifier*) override { return 0; }

private:
    // Writes through a pointer to the test's own counter, so the last reference must go while that
    // counter still exists. The release test destroys the manager inside its body for this reason
    // too; TearDown would come after the local is gone.
    ~CountedStatement() { ++*m_destroyed; }
    // Starts at one for the creator, which is the reference that Adopt takes over without adding
    // another.
    int m_count = 1;
    int* m_destroyed;
};

// A manager with one table of its own, destroyed at the end.
class IdentityModelTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // The table belongs to the manager, so the pointer is only cleared and not released. The
        // type index is reached through a static Get and outlives any one manager, so it is
        // released separately, after the manager.
        table = nullptr;
        manager->Destroy();
        CCPCompTypeDAGIndex::Release();
    }

    // Has to be declared before table, whose initializer already calls it.
    ICPIdentityManager* manager = new CCPIdentityManager();
    ICPIdentityTable* table = manager->NewNamedTable("scope");
};

RefPtr<IBDValue> Int(int32_t number)
{
    RefPtr<CLQValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, static_cast<int16_t>(kValueInt));
    value->SetInt(&number);
    return value;
}

TEST_F(IdentityModelTest, FindIdentitySearchesTheScopesFromTheInnermostOut)
{
    EXPECT_EQ(manager->GetScope(), nullptr);
    EXPECT_EQ(manager->FindIdentity("x", kCPFindVariable), nullptr) << "an empty stack";
    ICPIdentityTable* outer = manager->NewNamedTable("outer");
    // Both scopes get an "x" but only the outer one gets "f", so the lookups show shadowing as
    // well as falling through to the outer scope.
    ICPIdVariable* outerX = outer->SetVariable("x", nullptr, 0);
    ICPIdVariable* innerX = table->SetVariable("x", nullptr, 0);
    (void)outer->SetFunction("f", nullptr, nullptr, 0);
    manager->PushScope(outer);
    manager->PushScope(table);
    EXPECT_EQ(manager->GetScope(), table);
    EXPECT_EQ(manager->FindIdentity("x", kCPFindVariable), innerX);
    EXPECT_NE(manager->FindIdentity("f", kCPFindFunction), nullptr);
    EXPECT_EQ(manager->FindIdentity("f", kCPFindClass), nullptr);
    // A number that is none of the kinds used here finds nothing, although "x" itself exists.
    EXPECT_EQ(manager->FindIdentity("x", 7), nullptr);
    EXPECT_EQ(manager->FindIdentity("X", kCPFindVariable), nullptr) << "names keep their case";
    manager->PopScope();
    EXPECT_EQ(manager->FindIdentity("x", kCPFindVariable), outerX);
    manager->PopScope();
    // The third pop follows only two pushes: popping an empty stack must do nothing.
    manager->PopScope();
    EXPECT_EQ(manager->GetScope(), nullptr);
}

TEST_F(IdentityModelTest, AVariableDeclaredTwiceIsOneIdentityWithTheNewValue)
{
    RefPtr<IBDValue> first = Int(1);
    RefPtr<IBDValue> second = Int(2);
    // SetVariable returns the identity only when it makes a new one. Null means either that an
    // existing variable was updated, as below, or that the name was refused, as for an array's
    // name; FindVariable tells the two apart.
    ICPIdVariable* made = table->SetVariable("v", first.Get(), 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetMark(), 0);
    EXPECT_EQ(made->GetFlag(), 3);
    EXPECT_EQ(table->SetVariable("v", second.Get(), 4), nullptr) << "updated in place";
    EXPECT_EQ(table->FindVariable("v", nullptr), made);
    EXPECT_EQ(made->GetValue(), second.Get());
    EXPECT_EQ(made->GetFlag(), 4);
    EXPECT_EQ(ReferenceCountOf(first.Get()), 1) << "the old value was let go";
    // One reference is the test's and the other is the variable's.
    EXPECT_EQ(ReferenceCountOf(second.Get()), 2);
    ICPIdVariable* marked = table->SetVariableMarked("m", nullptr);
    ASSERT_NE(marked, nullptr);
    EXPECT_EQ(marked->GetMark(), 1);
}

TEST_F(IdentityModelTest, DataNamesRefuseOtherDataKindsButNotFunctionsOrClasses)
{
    ASSERT_NE(table->SetVariable("n", nullptr, 0), nullptr);
    EXPECT_EQ(table->NewArray("n", 0), nullptr);
    EXPECT_EQ(table->NewPointer("n", 0), nullptr);
    // The flag separates two reasons for a null result: true means that the name is held by a
    // different data kind, false that no data identity has it.
    bool exists = false;
    EXPECT_EQ(table->FindArray("n", &exists), nullptr);
    EXPECT_TRUE(exists) << "the name is taken by another data identity";
    // Functions and classes are kept apart from data names, so "n" can be a variable, a function
    // and a class at once.
    EXPECT_NE(table->SetFunction("n", nullptr, nullptr, 0), nullptr);
    EXPECT_NE(table->NewClass("n"), nullptr);
    EXPECT_EQ(table->NewClass("n"), nullptr) << "a class of the name exists";
    ASSERT_NE(table->NewArray("a", 0), nullptr);
    EXPECT_EQ(table->SetVariable("a", nullptr, 0), nullptr) << "an array keeps its name";
    EXPECT_EQ(table->FindVariable("a", &exists), nullptr);
    EXPECT_TRUE(exists);
    EXPECT_EQ(table->FindVariable("none", &exists), nullptr);
    EXPECT_FALSE(exists);
    ICPIdClass* one = table->NewClassKind1("k1");
    ICPIdClass* two = table->NewClassKind2("k2");
    ASSERT_NE(one, nullptr);
    ASSERT_NE(two, nullptr);
    EXPECT_EQ(one->GetClassKind(), 1);
    EXPECT_EQ(two->GetClassKind(), 2);
    // The lookup does not filter by kind, despite its name: asked for "k1", it returns the class
    // of kind 1.
    EXPECT_EQ(table->FindClassKind2("k1", nullptr), one);
    // Clears data, functions and classes alike, while the table itself stays usable for lookups.
    table->RemoveAll();
    EXPECT_EQ(table->Find("n", kCPFindVariable), nullptr);
    EXPECT_EQ(table->Find("n", kCPFindFunction), nullptr);
    EXPECT_EQ(table->Find("k1", kCPFindClass), nullptr);
}

TEST_F(IdentityModelTest, TypeRecordsOfPlainKindsAreSharedAndArraysCountTheirRange)
{
    CCPCompTypeDAGIndex* index = CCPCompTypeDAGIndex::Get();
    ASSERT_NE(index, nullptr);
    // Equal kind numbers give the same node, so plain records can be compared by pointer.
    EXPECT_EQ(index->InternPlain(6), index->InternPlain(6));
    EXPECT_NE(index->InternPlain(6), index->InternPlain(7));

    ICPIdArray* array = table->NewArray("a", 0);
    ASSERT_NE(array, nullptr);
    int32_t lower = -1;
    int32_t upper = -1;
    array->GetBounds(&lower, &upper);
    EXPECT_EQ(lower, 0);
    EXPECT_EQ(upper, 0);
    array->SetKindNumber(6, nullptr);
    // The record's count is upper minus lower, without adding one: 7 - 3 = 4. The bounds
    // themselves are not in the record.
    array->SetBounds(3, 7);
    CCPCompTypeDAGNode* record = array->BuildTypeRecord();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(array->GetTypeRecord(), record);
    // One byte for the array tag, one for the element and four for the count make six.
    ASSERT_EQ(record->GetBytes().size(), 6u);
    EXPECT_EQ(record->GetBytes()[0], 2) << "an array record";
    EXPECT_EQ(record->GetBytes()[1], 6) << "its element record";
    int32_t count = 0;
    // The count starts at offset 2 in a byte vector, so it is copied out rather than read through
    // an int32_t pointer.
    std::memcpy(&count, record->GetBytes().data() + 2, sizeof count);
    EXPECT_EQ(count, 4);

    ICPIdPointer* pointer = table->NewPointer("p", 0);
    ASSERT_NE(pointer, nullptr);
    pointer->SetKindNumber(9, nullptr);
    CCPCompTypeDAGNode* pointed = pointer->BuildTypeRecord();
    ASSERT_NE(pointed, nullptr);
    // A pointer record is just its tag 3 and the kind number 9 set above, with no count.
    EXPECT_EQ(pointed->GetBytes(), (std::vector<int8_t>{3, 9}));
}

TEST(CCPCompTypeDAGNodeTest, AppendingStopsAtTheCapacityAndShorterRecordsSortFirst)
{
    CCPCompTypeDAGNode small(2);
    const int8_t bytes[] = {1, -1, 5};
    // Only the first two of the three bytes fit; the rest is dropped without an error. That leaves
    // small as a prefix of longer, which sorts before it.
    small.Append(bytes, 3);
    EXPECT_EQ(small.GetBytes(), (std::vector<int8_t>{1, -1}));
    CCPCompTypeDAGNode longer(3);
    longer.Append(bytes, 3);
    CCPCompTypeDAGNode other(2);
    const int8_t higher[] = {1, 0};
    other.Append(higher, 2);
    EXPECT_LT(CCPCompTypeDAGNode::Compare(small, longer), 0);
    // The second bytes decide: -1 is less than 0. Compared as unsigned, -1 would be 255 and the
    // order would turn round.
    EXPECT_LT(CCPCompTypeDAGNode::Compare(small, other), 0) << "bytes compare as signed";
    EXPECT_EQ(CCPCompTypeDAGNode::Compare(other, other), 0);
}

TEST(CCPIdentityNamesTest, BagsWithAndWithoutFoldingAndTheNumberTable)
{
    struct Case
    {
        NameCase nameCase;
        const char* asked;
        int32_t found;
    };
    const Case cases[] = {
        {NameCase::Kept, "Dim", 3},
        {NameCase::Kept, "DIM", 0},
        {NameCase::Folded, "DIM", 3},
        {NameCase::Folded, "dim", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.asked);
        auto* names = new CCPIdentityNames(c.nameCase, 4);
        names->SetBagCount(2);
        names->Add(0, "Dim", 3);
        EXPECT_EQ(names->Find(0, c.asked), c.found);
        EXPECT_EQ(names->Find(1, c.asked), 0);
        // Only bags 0 and 1 exist; a bag number out of range finds nothing, just as an empty bag
        // does.
        EXPECT_EQ(names->Find(5, c.asked), 0);
        names->Destroy();
    }

    auto* names = new CCPIdentityNames(NameCase::Kept, 4);
    names->SetBagCount(3);
    // The same name goes into three bags with the numbers 0, -2 and 2, so FindInAny has to pass
    // over bags 0 and 1 and report bag 2.
    names->Add(0, "zero", 0);
    names->Add(1, "zero", -2);
    names->Add(2, "zero", 2);
    // The number 9 exceeds the capacity of 4 given above. The bag still finds it by name, but
    // GetName cannot turn it back into a name.
    names->Add(1, "big", 9);
    // Starts at a value that is no valid answer, so both the bag number 2 and the -1 for a failed
    // search show up as writes.
    int32_t bag = 7;
    EXPECT_EQ(names->FindInAny("zero", &bag), 2) << "non-positive numbers are skipped";
    EXPECT_EQ(bag, 2);
    EXPECT_EQ(names->FindInAny("none", &bag), 0);
    EXPECT_EQ(bag, -1);
    EXPECT_STREQ(names->GetName(2), "zero");
    EXPECT_STREQ(names->GetName(9), "") << "beyond the capacity";
    EXPECT_STREQ(names->GetName(-1), "");
    // Within the capacity, but no name was added under the number 3, so the result is the empty
    // text and not null.
    EXPECT_STREQ(names->GetName(3), "");
    names->SetBagCount(3);
    EXPECT_EQ(names->Find(1, "big"), 9) << "the same count keeps the bags";
    names->SetBagCount(2);
    EXPECT_EQ(names->Find(1, "big"), 0) << "another count rebuilds them";
    names->Destroy();
}

TEST(CCPParamListTest, ParametersBindInTheOrderAdded)
{
    RefPtr<CCPParamList> list = MakeRef<CCPParamList>();
    list->Add(0, "box");
    list->Add(0, "n");
    EXPECT_EQ(list->GetCount(), 2);
    RefPtr<CCPIdentityTable> scope = MakeRef<CCPIdentityTable>(1);
    RefPtr<CLQValue> one = MakeRef<CLQValue>("1", CLQValue::Flag::Clear);
    RefPtr<CLQValue> two = MakeRef<CLQValue>("2", CLQValue::Flag::Clear);
    // The list keeps a position that moves on with each bound parameter: the first call fills
    // "box" and the second "n". A surplus argument still returns true, and "n" keeps its "2".
    EXPECT_TRUE(list->BindNext(scope.Get(), 0, one.Get()));
    EXPECT_TRUE(list->BindNext(scope.Get(), 0, two.Get()));
    EXPECT_TRUE(list->BindNext(scope.Get(), 0, one.Get())) << "every formal bound: nothing more is bound";
    EXPECT_STREQ(scope->FindVariable("box", nullptr)->GetValue()->GetString(), "1");
    EXPECT_STREQ(scope->FindVariable("n", nullptr)->GetValue()->GetString(), "2");
    // The position does not return to the start by itself, so a list must be rewound before it
    // binds the arguments of another call.
    list->Rewind();
    // The formals were added with kind 0 and the argument comes with kind 1. A refusal leaves the
    // position where it is, which is why the next call still binds "box".
    EXPECT_FALSE(list->BindNext(scope.Get(), 1, two.Get())) << "a formal of another kind refuses";
    EXPECT_TRUE(list->BindNext(scope.Get(), 0, two.Get()));
    EXPECT_STREQ(scope->FindVariable("box", nullptr)->GetValue()->GetString(), "2")
        << "a variable left from an earlier call takes the new value";
}

// Each object is released once: the sanitizer's leak check and the counts watch.
TEST_F(IdentityModelTest, RedefinedFunctionsAndHeldObjectsAreReleasedOnce)
{
    int destroyed = 0;
    RefPtr<CCPParamList> parameters = MakeRef<CCPParamList>();
    for (int k = 0; k < 3; ++k) {
        RefPtr<ICPStatement> body = RefPtr<ICPStatement>::Adopt(new CountedStatement(&destroyed));
        (void)table->SetFunction("f", parameters.Get(), body.Get(), static_cast<uint8_t>(k));
        EXPECT_EQ(ReferenceCountOf(body.Get()), 2) << "the function holds the body";
    }
    // Three bodies were made and two replaced; the third is still held by the function, whose flag
    // 2 comes from the last round.
    EXPECT_EQ(destroyed, 2) << "each redefinition let the old body go";
    ICPIdFunction* function = table->FindFunction("f", nullptr);
    ASSERT_NE(function, nullptr);
    EXPECT_EQ(function->GetFlag(), 2);
    EXPECT_EQ(function->GetParamList(), parameters.Get());

    RefPtr<IBDValue> held = Int(5);
    RefPtr<IBDValue> object = MakeRef<CLQValue>("bound", CLQValue::Flag::Clear);
    table->SetVariable("v", held.Get(), 0);
    manager->SetObject("gui", object.Get());
    // Binding the same object again must not add a reference: the count stays at 2, one for the
    // test and one for the manager.
    manager->SetObject("gui", object.Get());
    EXPECT_EQ(manager->GetObject("gui"), object.Get());
    EXPECT_EQ(ReferenceCountOf(object.Get()), 2);
    ICPIdentityTable* scope = manager->NewIdentityTable(1);
    manager->PushScope(scope);
    manager->PushScope(table);
    // Unlike the named tables, this one came with a reference for the caller. It is released only
    // after the push, when the stack has its own.
    scope->Release(); // the stack holds it now

    manager->Destroy(); // with scopes still pushed
    // TearDown destroys whatever manager points to, so it needs a fresh one. The table went with
    // the old manager and must not be used from here on.
    manager = new CCPIdentityManager();
    EXPECT_EQ(destroyed, 3);
    // A count of 1 leaves only the test's own reference: a lower count would mean a double
    // release, a higher one a leak.
    EXPECT_EQ(ReferenceCountOf(held.Get()), 1);
    EXPECT_EQ(ReferenceCountOf(object.Get()), 1);
    EXPECT_EQ(ReferenceCountOf(parameters.Get()), 1);
}

} // namespace
