/*
 * Tests the form builder's plugin through its entry function, FormBuilderGetGuiPlugin, and the
 * object it returns. Each test gets the plugin by passing the shared test platform and the gui,
 * then checks who owns the platform, which controls are made by name, or what is attached to a
 * target box. The two name-driven tests run over tables of cases, and the tables include unknown
 * and null names that must yield nothing.
 */
#include "form_builder/entry/CQXVFormBuilderPlugin.h"

#include <gtest/gtest.h>

#include <string>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiSplitter.h"
#include "QUI/IQuiStatic.h"
#include "common/object/MakeRef.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "common/values/CLQValue.h"
#include "form_builder/entry/FormBuilderEntry.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/support/FormBuilderTestKit.h"

namespace {

using CQXVFormBuilderPluginTest = FormBuilderTest;

TEST_F(CQXVFormBuilderPluginTest, TheEntryAnswersOnePluginAndKeepsTheFirstPlatform)
{
    // A local that dies with this test, so an entry that switched to it would leave a dangling
    // platform for later tests.
    FakePlatform second;
    IQXVGuiPlugin* first = FormBuilderGetGuiPlugin(&FormBuilderTestPlatform(), gui);
    IQXVGuiPlugin* again = FormBuilderGetGuiPlugin(&second, gui);
    // Two null answers would pass the equality check below, so null is ruled out first.
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(GetPlatform(), &FormBuilderTestPlatform());
    EXPECT_STREQ(first->GetPluginName(), "QXVFormBuilder");
    EXPECT_EQ(first->ReservedA(), nullptr);
}

// The text a static control shows.
std::string StaticText(IQuiControl* control)
{
    RefPtr<IBDValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueString);
    control->GetValue(value.Get());
    const char* text = value->GetString();
    // A std::string can't be built from a null pointer, so a value without text reads as empty.
    return text != nullptr ? text : "";
}

// "title1" is the empty tip holding the first-level title's static; "title2" the static
// showing "2". Names compare without case; no other part is made.
TEST_F(CQXVFormBuilderPluginTest, CreateControlMakesTheTitlesByName)
{
    IQXVGuiPlugin* plugin = FormBuilderGetGuiPlugin(&FormBuilderTestPlatform(), gui);
    const struct
    {
        const char* name;
        const char* made;   // the made control's name; null: nothing is made
        const char* inside; // the static it is or holds
        const char* text;   // what that static shows
    } cases[] = {{"TITLE2", "title2", "title2", "2"},   {"title2", "title2", "title2", "2"},
                 {"Title1", "empty_tip", "title1", ""}, {"flip", nullptr, nullptr, nullptr},
                 {"list", nullptr, nullptr, nullptr},   {"x", nullptr, nullptr, nullptr},
                 {"", nullptr, nullptr, nullptr},       {nullptr, nullptr, nullptr, nullptr}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        RefPtr<IQuiControl> part = RefPtr<IQuiControl>::Adopt(plugin->CreateControl(c.name, 0));
        if (c.made == nullptr) {
            EXPECT_FALSE(part);
            continue;
        }
        ASSERT_TRUE(part);
        EXPECT_STREQ(part->GetName(), c.made);
        // The search must also match the control it starts from: for "TITLE2" the part is itself
        // "title2", while for "Title1" the part is "empty_tip" and "title1" sits inside it.
        IQuiControl* title = part->FindControl(c.inside, nullptr, true);
        ASSERT_NE(title, nullptr);
        EXPECT_NE(dynamic_cast<IQuiStatic*>(title), nullptr);
        EXPECT_EQ(StaticText(title), c.text);
    }
}

TEST_F(CQXVFormBuilderPluginTest, AttachControlHandsTheAddressBarToTheTarget)
{
    IQXVGuiPlugin* plugin = FormBuilderGetGuiPlugin(&FormBuilderTestPlatform(), gui);
    const struct
    {
        const char* name;
        int children;
    } cases[] = {{"list", 1}, {"FLIP", 1}, {"x", 0}, {nullptr, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        // A fresh box for each case, so a bar attached for "list" can't be counted for "x".
        RefPtr<IQuiControl> target = RefPtr<IQuiControl>::Adopt(gui->CreateBox("target", 1));
        plugin->AttachControl(target.Get(), c.name);
        auto* box = dynamic_cast<IQuiBoxBase*>(target.Get());
        ASSERT_NE(box, nullptr);
        IQuiControl* bar = box->GetSeatControl(box->GetSeatAt(0));
        // Only the first seat is examined, so children is 1 when a control sits there and 0 when
        // the box stayed empty.
        EXPECT_EQ(bar != nullptr ? 1 : 0, c.children);
        if (bar == nullptr)
            continue;
        // A vertical box of the toolbar and a splitter whose second pane is a task panel.
        auto* items = dynamic_cast<IQuiBoxBase*>(bar);
        ASSERT_NE(items, nullptr);
        EXPECT_EQ(items->GetDirection(), 1);
        auto* splitter = dynamic_cast<IQuiSplitter*>(items->GetSeatControl(items->GetSeatAt(1)));
        ASSERT_NE(splitter, nullptr);
        EXPECT_NE(splitter->GetItem(false), nullptr);
    }
    // A null target has no result to compare; the call only has to return.
    plugin->AttachControl(nullptr, "list");
}

} // namespace
