/*
 * Drives a wrapping control through its by-name interface and checks the status codes and, where
 * there is one, the visible effect. A name is looked up in the kind's own table first and then in
 * the tables shared by controls, so the tests cover both levels and the order between them. The
 * value helpers build arguments with a flag that decides whether text may stand in for a number.
 * Cases within a test share one control, so their order matters.
 */
#include "gui/toolkit/controls/SharedControlTable.h"

#include <gtest/gtest.h>

#include "BD/IBDValue.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "common/values/CLQValueList.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/widgets/support/TestWidgets.h"

namespace {

RefPtr<IBDValue> IntValue(int32_t number, bool flagged)
{
    auto value = MakeRef<CLQValue>(flagged ? CLQValue::Flag::Set : CLQValue::Flag::Clear, kValueInt);
    value->SetInt(&number);
    return value;
}

// With the flag set, text "7" is accepted where an int is wanted and becomes 7; without it the
// same text is refused as the wrong kind.
RefPtr<IBDValue> TextValue(const char* text, bool flagged)
{
    return MakeRef<CLQValue>(text, flagged ? CLQValue::Flag::Set : CLQValue::Flag::Clear);
}

RefPtr<IBDValueList> ListOf(std::initializer_list<RefPtr<IBDValue>> values)
{
    auto list = MakeRef<CLQValueList>();
    for (const RefPtr<IBDValue>& value : values)
        list->AddTail(value.Get());
    return list;
}

class SharedControlTableTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        control->Release();
        WidgetTest::TearDown();
    }

    // Made anew for each test along with the fixture, so the id starts at 0.
    IQuiControl* control = TestWrapControl::Create(nullptr);
};

TEST_F(SharedControlTableTest, SetIdChecksItsArgumentsThroughEveryTable)
{
    struct Case
    {
        const char* what;
        RefPtr<IBDValueList> arguments;
        int status;
        int32_t id;
    };
    // The first case sets the id to 12 and the four refused calls must leave it there; only the
    // last one changes it, to 7. A null list counts as an empty one, so it fails on the count and
    // not on the kind.
    const Case cases[] = {
        {"one int", ListOf({IntValue(12, false)}), kCallDone, 12},
        {"no argument", ListOf({}), kCallBadArgumentCount, 12},
        {"no list", nullptr, kCallBadArgumentCount, 12},
        {"two ints", ListOf({IntValue(1, false), IntValue(2, false)}), kCallBadArgumentCount, 12},
        {"unflagged text", ListOf({TextValue("7", false)}), kCallBadArgumentKind, 12},
        {"flagged text", ListOf({TextValue("7", true)}), kCallDone, 7},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(control->Call("SetID", c.arguments.Get(), nullptr, nullptr, 0), c.status) << c.what;
        EXPECT_EQ(control->GetID(), c.id) << c.what;
    }
}

TEST_F(SharedControlTableTest, UnknownNamesAndAlignmentValues)
{
    EXPECT_EQ(control->Call("NoSuchMethod", ListOf({}).Get(), nullptr, nullptr, 0), kCallNoMethod);
    EXPECT_EQ(control->Call("setid", ListOf({IntValue(1, false)}).Get(), nullptr, nullptr, 0), kCallNoMethod)
        << "method names keep their case";
    EXPECT_EQ(control->SetProperty("no_such_property", TextValue("x", true).Get(), 0, 0), kCallNoProperty);
    EXPECT_EQ(control->SetProperty("horz_align", TextValue("center", true).Get(), 0, 0), kCallDone);
    // The flag helps text become a number but does not let a number stand for an alignment word.
    EXPECT_EQ(control->SetProperty("horz_align", IntValue(2, true).Get(), 0, 0), kCallBadArgumentKind)
        << "the flag is not enough for an alignment";
    EXPECT_EQ(control->SetProperty("horz_align", nullptr, 0, 0), kCallBadArgumentKind);
    EXPECT_EQ(control->Call("Ping", nullptr, nullptr, nullptr, 0), kCallDone) << "the kind's own table";
}

TEST_F(SharedControlTableTest, PropertiesFromTextSetTheIdAndName)
{
    // Text given this way can set a numeric property, whereas SetProperty below refuses unflagged
    // text for min_width.
    control->SetPropertyText("id", "31");
    EXPECT_EQ(control->GetID(), 31);
    control->SetPropertyText("name", "okay");
    EXPECT_STREQ(control->GetName(), "okay");
    // The number does not fit in 32 bits, yet the call must still report success; the resulting
    // width is not checked.
    EXPECT_EQ(control->SetProperty("layout_width", TextValue("fill:99999999999", false).Get(), 0, 0),
              kCallDone);
    EXPECT_EQ(control->SetProperty("min_width", TextValue("3", false).Get(), 0, 0), kCallBadArgumentKind);
    EXPECT_EQ(control->SetProperty("min_width", IntValue(3, false).Get(), 0, 0), kCallDone);
    // Null names and null text only have to be survived; no result is checked.
    control->SetPropertyText(nullptr, nullptr);
    control->SetPropertyText("name", nullptr);
}

TEST_F(SharedControlTableTest, TheFirstTableThatKnowsTheNameAnswers)
{
    // KindTable only registers the kind. The Ping call below gets its methods filled in before the
    // test adds one more.
    IQuiConfiger* kind = TestWrapControl::KindTable();
    ASSERT_NE(kind, nullptr);
    (void)control->Call("Ping", nullptr, nullptr, nullptr, 0);
    // The stub's 1 differs from the shared method's answer, so the status alone shows which table
    // replied.
    kind->AddMethod("SetID", [](IQuiControl*, IBDValueList*, IBDValue*, uintptr_t) { return 1; });
    EXPECT_EQ(control->Call("SetID", ListOf({IntValue(3, false)}).Get(), nullptr, nullptr, 0), 1);
    EXPECT_EQ(control->GetID(), 0) << "the shared table was not asked";
    // A null function takes the entry out again. The table belongs to the registry and not to this
    // control, so a stub left behind would answer for later controls of the kind too.
    kind->AddMethod("SetID", nullptr);
    EXPECT_EQ(control->Call("SetID", ListOf({IntValue(3, false)}).Get(), nullptr, nullptr, 0), kCallDone);
}

TEST_F(SharedControlTableTest, MethodsThatOnlyCheckTheirArguments)
{
    struct Case
    {
        const char* method;
        RefPtr<IBDValueList> arguments;
        int status;
    };
    // These check only the status. Position counts as well as kind: an int followed by text passes
    // for SetLayoutWidth, while the same two values swapped fail on the kind.
    const Case cases[] = {
        {"SetMinWidth", ListOf({IntValue(3, false)}), kCallDone},
        {"SetMinWidth", ListOf({}), kCallBadArgumentCount},
        {"SetMinWidth", ListOf({TextValue("3", false)}), kCallBadArgumentKind},
        {"SetLayoutWidth", ListOf({IntValue(3, false), TextValue("fill", false)}), kCallDone},
        {"SetLayoutWidth", ListOf({TextValue("fill", false), IntValue(3, false)}), kCallBadArgumentKind},
        {"SetHorzAlign", ListOf({TextValue("right", false)}), kCallDone},
        {"SetDefaultPainterParam", ListOf({TextValue("a", false), TextValue("b", false), IntValue(1, false)}),
         kCallDone},
        {"SetDefaultLayouterParam", ListOf({TextValue("a", false), TextValue("b", false)}),
         kCallBadArgumentCount},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control->Call(c.method, c.arguments.Get(), nullptr, nullptr, 0), c.status) << c.method;
}

} // namespace
