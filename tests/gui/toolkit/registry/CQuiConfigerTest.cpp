/*
 * Tests the configer, which keeps one table of method handlers and one of property handlers, each
 * found by exact name, and passes a call on to the handler it finds. The handlers here do nothing
 * but note their arguments in a shared record and return a status, so a test can check both what
 * arrived and what came back. Because the record is global, it has to be cleared before a call
 * whose effect is to be judged. The last test covers the helper that takes a single object out of
 * an argument list.
 */
#include "gui/toolkit/registry/CQuiConfiger.h"

#include <string>

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/toolkit/registry/HandlerArguments.h"

namespace {

// What the last handler saw.
struct Seen
{
    // The defaults double as the "nothing was called" state: an empty handler name means no
    // handler ran since the last reset.
    IQuiControl* control = nullptr;
    IBDValueList* arguments = nullptr;
    IBDValue* value = nullptr;
    uintptr_t extra = 0;
    std::string handler;
};
// Handlers are plain functions without a place for test state, so they report through this global.
Seen g_seen;

// Returns a bare 1, so that a test can see the configer hand the status through unchanged.
int MethodA(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    g_seen = {control, arguments, result, extra, "A"};
    return 1;
}

int MethodB(IQuiControl* control, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    g_seen = {control, arguments, result, extra, "B"};
    return kCallDone;
}

// A property handler gets a value and no argument list, so the list is noted as null and the value
// goes into the same field as a method's result.
int PropertyA(IQuiControl* control, IBDValue* value, uintptr_t extra)
{
    g_seen = {control, nullptr, value, extra, "pA"};
    return 2;
}

class CQuiConfigerTest : public testing::Test
{
protected:
    void SetUp() override { g_seen = {}; }

    // GoogleTest builds a new fixture object for each test, so every test starts with empty
    // tables.
    RefPtr<CQuiConfiger> configer = MakeRef<CQuiConfiger>(nullptr);
    // Stands for a control: the configer only passes it on.
    IQuiControl* control = reinterpret_cast<IQuiControl*>(uintptr_t{0x1230});
};

TEST_F(CQuiConfigerTest, HandlersAreFoundByTheirExactNameAndPassedEverything)
{
    EXPECT_TRUE(configer->IsMethodTableEmpty());
    EXPECT_TRUE(configer->IsPropertyTableEmpty());
    configer->AddMethod("SetID", MethodA);
    configer->AddProperty("horz_align", PropertyA);
    EXPECT_FALSE(configer->IsMethodTableEmpty());
    EXPECT_FALSE(configer->IsPropertyTableEmpty());
    EXPECT_TRUE(configer->HasMethod("SetID"));
    EXPECT_FALSE(configer->HasMethod("setid"));
    EXPECT_FALSE(configer->HasMethod("horz_align")) << "methods and properties are apart";
    EXPECT_TRUE(configer->HasProperty("horz_align"));

    auto arguments = MakeRef<CLQValueList>();
    auto result = MakeRef<CLQValue>(nullptr, CLQValue::Flag::Clear);
    // The extra number 77, and 5 for the property below, are arbitrary; they only have to arrive
    // as given.
    EXPECT_EQ(configer->CallMethod("SetID", control, arguments.Get(), result.Get(), 77), 1)
        << "the handler's status, whatever it is";
    EXPECT_EQ(g_seen.handler, "A");
    EXPECT_EQ(g_seen.control, control);
    EXPECT_EQ(g_seen.arguments, arguments.Get());
    EXPECT_EQ(g_seen.value, result.Get());
    EXPECT_EQ(g_seen.extra, 77u);
    EXPECT_EQ(configer->SetProperty("horz_align", control, result.Get(), 5), 2);
    EXPECT_EQ(g_seen.handler, "pA");
    EXPECT_EQ(g_seen.extra, 5u);
}

TEST_F(CQuiConfigerTest, UnknownNamesAnswerTheirCodesAndCallNothing)
{
    configer->AddMethod("SetID", MethodA);
    const std::string longName(10 * 1024, 'm');
    // The cast gives all the entries one type, without which the list's element type could not be
    // deduced. The long name must outlive the loop, since only its pointer is in the list.
    for (const char* name : {"SETID", "SetId", "", longName.c_str(), static_cast<const char*>(nullptr)}) {
        EXPECT_EQ(configer->CallMethod(name, control, nullptr, nullptr, 0), kCallNoMethod);
        EXPECT_EQ(configer->SetProperty(name, control, nullptr, 0), kCallNoProperty);
    }
    EXPECT_EQ(g_seen.handler, "");
    // Adding under a null name is ignored, so a null lookup afterwards still finds nothing.
    configer->AddMethod(nullptr, MethodB);
    EXPECT_FALSE(configer->HasMethod(nullptr));
}

TEST_F(CQuiConfigerTest, AHandlerAddedAgainReplacesTheFirst)
{
    configer->AddMethod("Do", MethodA);
    configer->AddMethod("Do", MethodB);
    EXPECT_EQ(configer->CallMethod("Do", control, nullptr, nullptr, 0), kCallDone);
    EXPECT_EQ(g_seen.handler, "B");
    // A null handler takes the place of the earlier one, which makes the name unknown again; this
    // is how a method can be withdrawn.
    configer->AddMethod("Do", nullptr);
    EXPECT_FALSE(configer->HasMethod("Do")) << "0 is no handler";
    EXPECT_EQ(configer->CallMethod("Do", control, nullptr, nullptr, 0), kCallNoMethod);
}

// Names added in any order, prefixes of one another among them, each find their own
// handler; names between or around them find none.
TEST_F(CQuiConfigerTest, EachOfManyNamesFindsItsOwnHandler)
{
    struct Named
    {
        const char* name;
        QuiMethodHandler handler;
        const char* seen;
    };
    const Named kNames[] = {
        {"SetWrapOptions", MethodA, "A"},
        {"SetWrap", MethodB, "B"},
        {"zz", MethodA, "A"},
        {"Set", MethodB, "B"},
        {"AddItem", MethodA, "A"},
        {"SetWrapO", MethodB, "B"},
        {"a", MethodB, "B"},
    };
    for (const Named& entry : kNames)
        configer->AddMethod(entry.name, entry.handler);
    for (const Named& entry : kNames) {
        SCOPED_TRACE(entry.name);
        // Clearing before each call matters: otherwise the "B" left by one entry would satisfy the
        // next entry that expects "B" even if nothing ran.
        g_seen = {};
        // The two handlers return different statuses, so the check is only that the name was
        // found; the record then tells which handler ran.
        EXPECT_NE(configer->CallMethod(entry.name, control, nullptr, nullptr, 0), kCallNoMethod);
        EXPECT_EQ(g_seen.handler, entry.seen);
    }
    // The names aim at the edges of a lookup: cut short ("SetWra"), one letter too long
    // ("SetWrapOptionsX"), between two entries ("SetWrapOp"), ahead of the first in byte order
    // ("A") and behind the last ("zzz").
    for (const char* unknown : {"SetWra", "SetWrapOp", "SetWrapOptionsX", "S", "z", "zzz", "A", "b", "Add"}) {
        SCOPED_TRACE(unknown);
        EXPECT_FALSE(configer->HasMethod(unknown));
        EXPECT_EQ(configer->CallMethod(unknown, control, nullptr, nullptr, 0), kCallNoMethod);
    }
}

TEST(GetObjectArgumentTest, OneObjectValueOnly)
{
    auto object = MakeRef<CLQValueList>();
    auto objectValue = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueObject);
    // Only a value of the object kind that holds an object counts as an object argument.
    objectValue->SetObject(object.Get());
    auto text = MakeRef<CLQValue>("x", CLQValue::Flag::Set);
    auto one = MakeRef<CLQValueList>();
    one->AddTail(objectValue.Get());
    auto two = MakeRef<CLQValueList>();
    two->AddTail(objectValue.Get());
    two->AddTail(objectValue.Get());
    auto wrongKind = MakeRef<CLQValueList>();
    wrongKind->AddTail(text.Get());
    auto empty = MakeRef<CLQValueList>();

    // Starts as a real pointer, so the null after the first failing call proves that the helper
    // cleared it.
    IQXVObject* found = object.Get();
    EXPECT_EQ(GetObjectArgument(nullptr, &found), kCallBadArgumentCount);
    EXPECT_EQ(found, nullptr);
    EXPECT_EQ(GetObjectArgument(empty.Get(), &found), kCallBadArgumentCount);
    EXPECT_EQ(GetObjectArgument(two.Get(), &found), kCallBadArgumentCount);
    // The count is right here, so this is the kind check that fails, with a code of its own.
    EXPECT_EQ(GetObjectArgument(wrongKind.Get(), &found), kCallBadArgumentKind)
        << "even flagged, a text is no object";
    EXPECT_EQ(GetObjectArgument(one.Get(), &found), kCallDone);
    EXPECT_EQ(found, object.Get());
    // The place for the result may be null: the arguments are still checked and the status is
    // still answered.
    EXPECT_EQ(GetObjectArgument(one.Get(), nullptr), kCallDone);
}

} // namespace
