#include "form_builder/entry/CQXVFormBuilderPlugin.h"

#include <gtest/gtest.h>

#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiSplitter.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/support/FakePlatform.h"
#include "form_builder/entry/FormBuilderEntry.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/support/FormBuilderTestKit.h"

namespace {

using CQXVFormBuilderPluginTest = FormBuilderTest;

TEST_F(CQXVFormBuilderPluginTest, TheEntryAnswersOnePluginAndKeepsTheFirstPlatform)
{
    FakePlatform second;
    IQXVGuiPlugin* first = FormBuilderGetGuiPlugin(&FormBuilderTestPlatform(), gui);
    IQXVGuiPlugin* again = FormBuilderGetGuiPlugin(&second, gui);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first, again);
    EXPECT_EQ(GetPlatform(), &FormBuilderTestPlatform());
    EXPECT_STREQ(first->GetPluginName(), "QXVFormBuilder");
    EXPECT_EQ(first->ReservedA(), nullptr);
}

TEST_F(CQXVFormBuilderPluginTest, CreateControlMakesTheTitlesByName)
{
    IQXVGuiPlugin* plugin = FormBuilderGetGuiPlugin(&FormBuilderTestPlatform(), gui);
    // The second-level title is a static showing "2".
    constexpr bool kStaticsMade = true;
    const struct
    {
        const char* name;
        bool made;
    } cases[] = {{"TITLE2", kStaticsMade},
                 {"title2", kStaticsMade},
                 {"Title1", true},
                 {"flip", false},
                 {"list", false},
                 {"x", false},
                 {"", false},
                 {nullptr, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name != nullptr ? c.name : "(null)");
        RefPtr<IQuiControl> part = RefPtr<IQuiControl>::Adopt(plugin->CreateControl(c.name, 0));
        EXPECT_EQ(part.Get() != nullptr, c.made);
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
        RefPtr<IQuiControl> target = RefPtr<IQuiControl>::Adopt(gui->CreateBox("target", 1));
        plugin->AttachControl(target.Get(), c.name);
        auto* box = dynamic_cast<IQuiBoxBase*>(target.Get());
        ASSERT_NE(box, nullptr);
        IQuiControl* bar = box->GetSeatControl(box->GetSeatAt(0));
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
    plugin->AttachControl(nullptr, "list");
}

} // namespace
