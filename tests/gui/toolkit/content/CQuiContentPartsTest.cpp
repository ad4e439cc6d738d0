/*
 * Checks the parts that carry content outside an ordinary window: the control bag, the popuppers
 * and the registered fore kind. A bag keeps its controls and key handlers in the activity of a
 * phony window, from which they are looked up or copied to another activity. A popupper holds a
 * body, flags and settings, and makes its underlying popupper on request. Many checks count
 * references, so the tests release what they create and use inner scopes to observe what a
 * destructor gives back.
 */
#include <string>

#include <gtest/gtest.h>

#include "GP/IGPPopupSetting.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiPopupSash.h"
#include "common/object/MakeRef.h"
#include "common/support/ProbeObject.h"
#include "gui/layouts/fore/CLKLayoutFore.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiControlBag.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/content/CQuiPopupperTooltip.h"
#include "gui/toolkit/content/support/ContentDoubles.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/TestControls.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/popups/IGPPopupSettingImpl.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/root/CWindowKeyHandlers.h"

namespace {

// Owns a fresh bag for each test, plus one reference to each control made through Control(), so
// tests need not release those controls themselves.
class CQuiControlBagTest : public WidgetTest
{
protected:
    void TearDown() override
    {
        // The bag is dropped while the fixture still holds its controls, so a control placed in
        // the phony window is alive when the bag lets go of it. The base teardown runs last.
        bag = nullptr;
        for (IQuiControl* control : controls)
            control->Release();
        WidgetTest::TearDown();
    }
    IQuiControl* Control(const char* name)
    {
        IQuiControl* control = TestBoxControl::Create(nullptr);
        control->SetName(name);
        controls.push_back(control);
        return control;
    }

    // Adopt takes over the reference that CreateControlBag returns, without adding another.
    RefPtr<CQuiControlBag> bag = RefPtr<CQuiControlBag>::Adopt(GetToolkitObject()->CreateControlBag());
    std::vector<IQuiControl*> controls;
};

TEST_F(CQuiControlBagTest, ControlsAreFoundByPositionAndName)
{
    ASSERT_TRUE(bag);
    CQuiActivity* content = bag->GetPhonyWindow()->GetActivity();
    CLKLayoutFore* fore = content->GetForeLayout();
    EXPECT_EQ(bag->GetCount(), fore->GetSeatCount());

    // What a form reader loads lands in the phony window's main sash.
    IQuiControl* loaded = Control("X");
    IQuiControl* inner = Control("deep");
    loaded->AddChild(inner, false);
    content->GetMainSash()->SetControl(loaded);
    // A bag position is a seat index in the fore, so the main sash is found by comparing seats.
    // The -1 stays if no seat matches, and the assertion below then ends the test.
    int32_t mainIndex = -1;
    for (int32_t index = 0; index < bag->GetCount(); ++index) {
        if (fore->GetSeatAt(index) == content->GetMainSash()->GetSeat())
            mainIndex = index;
    }
    ASSERT_GE(mainIndex, 0);
    EXPECT_EQ(bag->GetControlAt(mainIndex), loaded);
    EXPECT_EQ(bag->GetControl(mainIndex, "x"), loaded) << "names compare without case";
    EXPECT_EQ(bag->GetControl(mainIndex, "DEEP"), inner) << "a different name searches below";
    EXPECT_EQ(bag->GetControl(mainIndex, "none"), nullptr);
    // Positions outside the range answer null at both ends; the first one past the end equals the
    // count.
    EXPECT_EQ(bag->GetControlAt(-1), nullptr);
    EXPECT_EQ(bag->GetControlAt(bag->GetCount()), nullptr);
    EXPECT_EQ(bag->GetControl(1000, "x"), nullptr);
}

TEST_F(CQuiControlBagTest, AnswersItsPhonyWindowOnly)
{
    IQXVObject* window = bag->GetAttachment("PHONY_WINDOW");
    ASSERT_NE(window, nullptr);
    // Compared through IQuiWindow, so the pointer is converted to the attachment's interface
    // before the addresses are matched.
    EXPECT_EQ(window, static_cast<IQuiWindow*>(bag->GetPhonyWindow()));
    EXPECT_EQ(bag->GetAttachment("other"), nullptr);
    EXPECT_EQ(bag->GetAttachment(nullptr), nullptr);
    // Showing the phony window does nothing that yields a GP window: the result is 0 and
    // GetGPWindow stays null.
    EXPECT_EQ(bag->GetPhonyWindow()->Show(nullptr, nullptr), 0);
    EXPECT_EQ(bag->GetPhonyWindow()->GetGPWindow(), nullptr);

    EXPECT_EQ(bag->GetDom(), nullptr);
    auto dom = MakeRef<TestWidget>();
    // The bag has no DOM of its own to give: GetDom answers what is attached to the phony window
    // under this key, and null before that.
    bag->GetPhonyWindow()->SetAttachment("dom@qxvsoft.com", dom.Get());
    EXPECT_EQ(bag->GetDom(), dom.Get());
}

TEST_F(CQuiControlBagTest, KeyHandlersAreCopiedIntoAWindowsContent)
{
    IQuiControl* control = Control("c");
    CQuiActivity* content = bag->GetPhonyWindow()->GetActivity();
    content->AddKeyHandler("k", control);
    content->AddNamedKeyHandler("word", control);
    // Declared before the target, so it outlives the activity that is built on its address.
    RootWindow window;
    auto target = RefPtr<CQuiActivity>::Adopt(new CQuiActivity(nullptr, &window));
    bag->CopyKeyHandlersTo(target.Get());
    CWindowKeyHandlers* tables = target->GetRoot()->FindKeyHandlers();
    ASSERT_NE(tables, nullptr);
    // The two kinds of handler are copied by separate calls, so the word count stays 0 until the
    // named copy below.
    EXPECT_EQ(tables->GetCharCount("k"), 1);
    EXPECT_EQ(tables->GetWordCount("word"), 0);
    bag->CopyNamedKeyHandlersTo(target.Get());
    EXPECT_EQ(tables->GetWordCount("word"), 1);
    bag->CopyKeyHandlersTo(nullptr);
    // Copying the activity onto itself must not double its entries: the count for "k" stays 1. A
    // null target is ignored.
    bag->CopyKeyHandlersTo(content);
    EXPECT_EQ(content->GetRoot()->FindKeyHandlers()->GetCharCount("k"), 1);
}

class CQuiPopupperTest : public WidgetTest
{
};

TEST_F(CQuiPopupperTest, BodyIsKeptUnlessReplaced)
{
    IQuiControl* first = TestBoxControl::Create(nullptr);
    IQuiControl* second = TestBoxControl::Create(nullptr);
    {
        // The inner scope destroys the popupper before the last count, which must fall back to the
        // test's own reference.
        CQuiPopupper popupper(true, first, 0);
        EXPECT_EQ(popupper.GetInitialBody(), WidgetFromControl(first));
        EXPECT_EQ(popupper.GetBodyControl(), first);
        void* body = nullptr;
        // The result tells whether SetBodyControl has been called, not whether a body exists; the
        // body is handed out either way.
        EXPECT_FALSE(popupper.BodyHaveSet(&body));
        EXPECT_EQ(body, WidgetFromControl(first));

        // Without replace the first body stays, but the call still counts as a set, so
        // GetInitialBody answers null from now on.
        popupper.SetBodyControl(second, false);
        EXPECT_TRUE(popupper.BodyHaveSet(&body));
        EXPECT_EQ(body, WidgetFromControl(first)) << "kept without replace";
        EXPECT_EQ(popupper.GetInitialBody(), nullptr);

        popupper.SetBodyControl(second, true);
        EXPECT_TRUE(popupper.BodyHaveSet(nullptr));
        EXPECT_EQ(popupper.GetBodyControl(), second);
        // One reference left is the test's own. The second widget has two, the test's and the
        // popupper's.
        EXPECT_EQ(CountOf(WidgetFromControl(first)), 1) << "the first body released";
        EXPECT_EQ(CountOf(WidgetFromControl(second)), 2);
    }
    EXPECT_EQ(CountOf(WidgetFromControl(second)), 1);
    first->Release();
    second->Release();
}

TEST_F(CQuiPopupperTest, BodiesAreWidgetsOrControlsOnly)
{
    auto widget = MakeRef<TestWidget>();
    CQuiPopupper fromWidget(false, widget.Get(), 0);
    EXPECT_EQ(fromWidget.GetInitialBody(), widget.Get());

    // Lives outside the probe, so the deletion can still be read once the probe is gone.
    ProbeRecord record;
    auto* stranger = new ProbeObject(record);
    CQuiPopupper fromStranger(false, stranger, 0);
    // Gives back the creation reference. Had the constructor kept one for a body it cannot use,
    // the probe would survive this.
    stranger->Release();
    EXPECT_TRUE(record.deleted) << "no reference kept";
    EXPECT_EQ(fromStranger.GetInitialBody(), nullptr);
    EXPECT_EQ(fromStranger.GetBodyControl(), nullptr);
}

TEST_F(CQuiPopupperTest, FlagsSettingsAndCopies)
{
    CQuiPopupper popupper(true, 0);
    EXPECT_TRUE(popupper.IsSashMode());
    EXPECT_FALSE(popupper.IsDocking());
    EXPECT_FALSE(popupper.IsDoModal());
    EXPECT_FALSE(popupper.IgnoreClickActive());
    EXPECT_TRUE(popupper.IsExtendRB());
    popupper.SetDocking(true);
    popupper.SetDoModal(true);
    popupper.SetIgnoreClickActive(true);
    popupper.SetExtendRB(false);
    // Leaves sash mode, which the GetGPPopupper calls at the end rely on.
    popupper.SetSashMode(false);
    {
        CQuiPopupper copy(popupper);
        EXPECT_TRUE(copy.IsDocking()) << "the copy shares the record";
        // Written through the copy but seen by the original after the scope ends, so the shared
        // record must outlive any one popupper that uses it.
        copy.SetDocking(false);
        CQuiPopupper assigned(true, 0);
        // The target began in sash mode with a record of its own; assignment makes it answer from
        // the copy's.
        assigned = copy;
        EXPECT_FALSE(assigned.IsSashMode());
    }
    EXPECT_FALSE(popupper.IsDocking());
    EXPECT_TRUE(popupper.IsDoModal());
    EXPECT_TRUE(popupper.IgnoreClickActive());
    EXPECT_FALSE(popupper.IsExtendRB());
    EXPECT_NE(popupper.GetPopupSetting(), nullptr);
    EXPECT_NE(popupper.GetArrangeSetting(), nullptr);
    // Window mode: a popup window's popupper, made on the first request and kept.
    IGPPopupper* made = popupper.GetGPPopupper(0, 0, nullptr);
    EXPECT_NE(made, nullptr);
    EXPECT_EQ(popupper.GetGPPopupper(0, 0, nullptr), made);
    // The notice names no popupper, so it does not match the one held, and the same pointer is
    // returned afterwards.
    popupper.OnPopupperClosed(nullptr);
    EXPECT_EQ(popupper.GetGPPopupper(0, 0, nullptr), made) << "another popupper's notice forgets nothing";
    popupper.Close();
}

TEST_F(CQuiPopupperTest, ReleaseOfTheLastReferenceDeletes)
{
    auto widget = MakeRef<TestWidget>();
    // The last argument is the starting reference count: 1 here, raised to 2 by AddRef, then 1 and
    // 0 as the releases answer. The popuppers on the stack pass 0, as their scope destroys them.
    auto* popupper = new CQuiPopupper(false, widget.Get(), 1);
    EXPECT_EQ(CountOf(widget.Get()), 2);
    popupper->AddRef();
    EXPECT_EQ(popupper->Release(), 1);
    EXPECT_EQ(popupper->Release(), 0);
    EXPECT_EQ(CountOf(widget.Get()), 1) << "deleted with its body";
}

TEST_F(CQuiPopupperTest, InternalPopuppersDockAndAnchor)
{
    // The same arguments give a plain CQuiPopupper that does not dock, so docking comes from this
    // class.
    CQuiPopupperInternal internal(true, 0);
    EXPECT_TRUE(internal.IsDocking());
    auto anchor = MakeRef<TestWidget>();
    // The anchor and side are stored in the popup setting, where they are read back below.
    internal.SetAnchor(anchor.Get(), 8);
    auto* setting = static_cast<IGPPopupSettingImpl*>(internal.GetPopupSetting());
    EXPECT_EQ(setting->GetAnchorWidget(), anchor.Get());
    EXPECT_EQ(setting->GetSide(), 8);
    // Called with no popup made or shown, so it must cope with having nothing to hide.
    internal.OnHide(0);

    CQuiPopupperTooltip tooltip;
    EXPECT_FALSE(tooltip.IsSashMode());
    EXPECT_TRUE(tooltip.IsDocking());
}

TEST(CQuiForeKindTest, TheForeKindIsRegisteredWithItsCreator)
{
    IQuiControl* fore = GetToolkitObject()->CreateControlByKind("fore", "f", nullptr);
    ASSERT_NE(fore, nullptr);
    // The kind name must lead to a control whose widget really is a CLKLayoutFore, not merely to
    // some control.
    EXPECT_NE(dynamic_cast<CLKLayoutFore*>(WidgetFromControl(fore)), nullptr);
    EXPECT_STREQ(fore->GetName(), "f");
    fore->Release();
    // There is no fixture here, so the test frees the widget registry itself, once its control has
    // been released.
    FreeWidgetRegistry();
}

} // namespace
