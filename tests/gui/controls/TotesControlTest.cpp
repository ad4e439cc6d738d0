/*
 * Checks the totes control from two sides: calls go in through IQuiTotes, and most results are
 * read from the CLQTotes widget behind the same control. The fixture makes one control for a test
 * and borrows both views from it, so neither may be used once the control is released. The last
 * test hands the widget to a CLQMenu, where the totes, their default object and the control's ID
 * come together in one item row.
 */
#include <typeinfo>

#include <gtest/gtest.h>

#include "QUI/IQuiTotes.h"
#include "common/object/CLQObjectImpl.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/layouts/totes/CLQTotes.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// A popupper that is also an object, as a totes' default object must be to become an item's
// popupper; one count for both faces.
class ObjectPopupper final : public CQuiPopupperInternal, public CLQObjectImpl<IQXVObject>
{
public:
    ObjectPopupper() : CQuiPopupperInternal(false, 1) {}

    // A reference taken through either face has to come off the same total; with two counts the
    // object could be freed through one face while still held through the other.
    void AddRef() override { CQuiPopupperInternal::AddRef(); }
    int Release() override { return CQuiPopupperInternal::Release(); }
};

RefPtr<ObjectPopupper> MakeObjectPopupper()
{
    return RefPtr<ObjectPopupper>::Adopt(new ObjectPopupper());
}

class TotesControlTest : public ControlKitTest
{
protected:
    void SetUp() override
    {
        ControlKitTest::SetUp();
        control = MakeKitControl("totes", "t", nullptr);
        totes = dynamic_cast<IQuiTotes*>(control.Get());
        // A fatal failure in SetUp keeps the test body from running, so the tests use both
        // pointers unchecked.
        ASSERT_NE(totes, nullptr);
        widget = dynamic_cast<CLQTotes*>(WidgetFromControl(control.Get()));
        ASSERT_NE(widget, nullptr);
    }

    RefPtr<IQuiControl> control;
    // Borrowed from the control above, with no reference of their own.
    IQuiTotes* totes = nullptr;
    CLQTotes* widget = nullptr;
};

TEST_F(TotesControlTest, TotesAreAddedInOrderAndOnlyTheAddedOnesGo)
{
    EXPECT_EQ(totes->GetDefaultObject(), nullptr);
    EXPECT_EQ(totes->GetValue(), 0);
    RefPtr<IQuiControl> icon = MakeKitFace(0xFF0000FF);
    RefPtr<IQuiControl> content = MakeKitFace(0xFF00FF00);
    RefPtr<IQuiControl> stranger = MakeKitFace(0xFFFF0000);
    totes->AddTote(icon.Get(), 1);
    totes->AddTote(content.Get(), 2);
    // A null control adds no entry, so the count below stays at 2.
    totes->AddTote(nullptr, 3);
    ASSERT_EQ(widget->GetCount(), 2);
    // The totes hand out the control's widget, not the control; the cast makes both sides the same
    // base face.
    EXPECT_EQ(widget->GetObjectAt(0), static_cast<IQXVObject*>(WidgetFromControl(icon.Get())));
    EXPECT_EQ(widget->GetValueAt(1), 2);
    totes->RemoveTote(stranger.Get());
    totes->RemoveTote(nullptr);
    EXPECT_EQ(widget->GetCount(), 2) << "a control never added changes nothing";
    totes->RemoveTote(icon.Get());
    ASSERT_EQ(widget->GetCount(), 1);
    // With the icon gone, the content moves from index 1 to index 0.
    EXPECT_EQ(widget->GetObjectAt(0), static_cast<IQXVObject*>(WidgetFromControl(content.Get())));
    totes->SetValue(INT32_MIN);
    EXPECT_EQ(totes->GetValue(), INT32_MIN);
}

// The default object becomes a menu item's popupper, so the totes keep it alive.
TEST_F(TotesControlTest, TheDefaultObjectIsHeldUntilReplaced)
{
    RefPtr<ObjectPopupper> popupper = MakeObjectPopupper();
    RefPtr<ObjectPopupper> other = MakeObjectPopupper();
    totes->SetDefaultObject(popupper.Get());
    EXPECT_EQ(totes->GetDefaultObject(), static_cast<IQXVObject*>(popupper.Get()));
    // Dropping the caller's reference leaves the totes' own.
    ObjectPopupper* held = popupper.Get();
    popupper = nullptr;
    EXPECT_EQ(totes->GetDefaultObject(), static_cast<IQXVObject*>(held));
    totes->SetDefaultObject(other.Get()); // LeakSanitizer: the first one goes here
    EXPECT_EQ(totes->GetDefaultObject(), static_cast<IQXVObject*>(other.Get()));
    totes->SetDefaultObject(nullptr);
    EXPECT_EQ(totes->GetDefaultObject(), nullptr);
}

TEST_F(TotesControlTest, AMenuGivenTheTotesAsAChildMakesOneItemRowOfThem)
{
    // Kinds whose widgets copy themselves.
    RefPtr<IQuiControl> icon = MakeKitControl("mouser", "icon");
    RefPtr<IQuiControl> content = MakeKitControl("flash", "content");
    totes->AddTote(icon.Get(), 0);
    totes->AddTote(content.Get(), 0);
    RefPtr<ObjectPopupper> popupper = MakeObjectPopupper();
    totes->SetDefaultObject(popupper.Get());
    // The totes control's own ID becomes the menu item's, as checked below.
    control->SetID(77);

    auto menu = RefPtr<CLQMenu>::Adopt(new CLQMenu(0, 1));
    EXPECT_NE(menu->InsertChild(widget, false), nullptr);
    ASSERT_EQ(menu->GetRowCount(), 1);
    // Totes fill the row in the order they were added: the icon in column 0, the content in column
    // 1.
    IGPWidgetImpl* iconCell = menu->GetCellWidget(0, 0);
    IGPWidgetImpl* contentCell = menu->GetCellWidget(0, 1);
    ASSERT_NE(iconCell, nullptr);
    ASSERT_NE(contentCell, nullptr);
    // Copies, not the tote widgets themselves.
    EXPECT_NE(iconCell, WidgetFromControl(icon.Get()));
    EXPECT_NE(contentCell, WidgetFromControl(content.Get()));
    // Compares run-time classes, which a copy shares with its source. The assertions above must
    // come first, since typeid of a dereferenced null pointer throws.
    EXPECT_EQ(typeid(*iconCell), typeid(*WidgetFromControl(icon.Get())));
    EXPECT_EQ(typeid(*contentCell), typeid(*WidgetFromControl(content.Get())));
    CLQMenu::CMenuItemMouser* item = menu->GetItemMouser(0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetId(), 77u);
    // The totes were given a plain object; the item finds the popupper face on that same object.
    EXPECT_EQ(item->GetPopupService(), static_cast<IGPPopupperProvider*>(popupper.Get()));
    EXPECT_NE(menu->GetColumn2Widget(0), nullptr) << "the arrow of an item with a popupper";
}

} // namespace
