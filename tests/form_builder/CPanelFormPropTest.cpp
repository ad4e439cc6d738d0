#include "form_builder/propgrid/CPanelFormProp.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPBitmap.h"
#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeat.h"
#include "GP/IGPWidgetSeatAdvance.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiTree.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "form_builder/controltree/CPanelFormTree.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/form/CPanelForm.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/pages/CMainFlip.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "form_builder/surface/CPanelFormPreview.h"
#include "form_builder/tree/CMainTree.h"
#include "form_builder/window/CMainWindow.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// As the platform window hands keys on: a key going down carries this base.
constexpr uint32_t kKeyDown = 0x7f000000;
constexpr uint32_t kReturn = 0x0d;

// The kit's window root, with keys pressed as the platform window offers them.
class PropKit final : public DesignerWindowKit
{
public:
    void PressKey(uint32_t key)
    {
        root->OnKey(&window, kKeyDown + key, 0, 1);
        root->OnKey(&window, key, 0, 2);
    }
};

// The main window started and a form chosen, its body holding a box with a picture named
// "pic" in it, dropped as the palette drops them on the page's control tree.
class CPanelFormPropTest : public MainWindowTest
{
protected:
    void SetUp() override
    {
        MainWindowTest::SetUp();
        Start();
        m_window->NewForm(gui, nullptr);
        std::vector<IGPWidgetSeat*> forms = m_window->GetTree()->GetChildNodes(nullptr);
        ASSERT_FALSE(forms.empty());
        m_window->GetTree()->ShowEntryOf(gui, CFormStore::kTypeForm, forms.back());
        ASSERT_NE(Page(), nullptr);
        body = Tree().GetBodyNode();
        Drop(Tree(), "box", body, nullptr, "IDS_TOOL_box");
        Drop(Tree(), "picture", nullptr, body, "pic");
        std::vector<IGPWidgetSeat*> children = Tree().GetChildNodes(body);
        ASSERT_EQ(children.size(), 1u);
        picture = children[0];
    }

    CPanelForm* Page() { return dynamic_cast<CPanelForm*>(Flip().GetPage(2)); }
    CPanelFormTree& Tree() { return *Page()->GetFormTree(); }
    CPanelFormProp& Grid() { return *Page()->GetProp(); }

    // Drops the tool onto the node (seat) or under the parent, as the dropper reports it.
    void Drop(CPanelFormTree& tree, const char* kind, IGPWidgetSeat* seat, IGPWidgetSeat* parent,
              const char* caption)
    {
        RefPtr<CLQBDDragData> drag = MakeRef<CLQBDDragData>(0u);
        drag->AddText(caption, BDTextKind::Multibyte);
        drag->AddText(kind, BDTextKind::Multibyte);
        RefPtr<IGPBitmap> icon = RefPtr<IGPBitmap>::Adopt(resource->LoadBitmap(kind, false, nullptr));
        drag->AddBitmap(icon.Get());
        drag->SetKind(1);
        RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
        bag->SetObject("data", drag.Get());
        bag->SetObject("seat", seat);
        bag->SetObject("seat_parent", parent);
        QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
        EXPECT_TRUE(tree.OnDrop(0, &record, bag.Get()));
    }

    IGPWidgetPlacer* PlacerOf(IGPWidgetSeat* node)
    {
        const CPanelFormTree::NodeData* data = Tree().GetNodeData(node);
        return data != nullptr ? dynamic_cast<IGPWidgetPlacer*>(data->seat) : nullptr;
    }
    IQuiControl* ControlOf(IGPWidgetSeat* node)
    {
        const CPanelFormTree::NodeData* data = Tree().GetNodeData(node);
        return data != nullptr ? gui->GetSeatControl(data->seat) : nullptr;
    }
    // What the node's row shows as its name.
    std::string RowName(CPanelFormTree& tree, IGPWidgetSeat* node)
    {
        IQuiControl* row = tree.GetTree()->GetItemControl(node);
        return row != nullptr ? FbGetText(row->FindControl("name", nullptr, false)) : "<no row>";
    }

    // The drop-down's items in their order.
    std::vector<IQuiControl*> ModeItems(bool horizontal)
    {
        std::vector<IQuiControl*> found;
        auto* combo = dynamic_cast<IQuiCombo*>(Grid().GetDropdown(horizontal));
        auto* items = combo != nullptr ? dynamic_cast<IQuiBoxBase*>(combo->GetListControl()) : nullptr;
        for (int32_t index = 0; items != nullptr && items->GetSeatAt(index) != nullptr; ++index)
            found.push_back(items->GetSeatControl(items->GetSeatAt(index)));
        return found;
    }

    // The mode item chosen in the drop-down, as its click reaches the page.
    void Choose(bool horizontal, int32_t mode)
    {
        IQuiControl* dropdown = Grid().GetDropdown(horizontal);
        IQuiControl* item = nullptr;
        for (IQuiControl* candidate : ModeItems(horizontal)) {
            if (candidate->GetID() == CPanelFormProp::kModeItemBase + mode)
                item = candidate;
        }
        ASSERT_NE(item, nullptr) << "mode " << mode;
        QuiEventRecord record{gui, reinterpret_cast<uintptr_t>(dropdown), item, item, 0};
        EXPECT_TRUE(Page()->OnClick(CPanelFormProp::kModeItemBase + mode, &record, nullptr));
    }

    static std::string ModeCaption(const char* key)
    {
        return CQcdCaption::LoadStringW(kFormBuilderName, key);
    }

    IGPWidgetSeat* body = nullptr;
    IGPWidgetSeat* picture = nullptr;
};

constexpr const char* kOfferedModeKeys[] = {
    "IDS_ARRANGE_FIXED",
    "IDS_ARRANGE_PERTENMILL",
    "IDS_ARRANGE_PERTENMILL_FILL",
    "IDS_ARRANGE_PERTENMILL_SIZE",
    "IDS_ARRANGE_COMPRESS",
    "IDS_ARRANGE_COMPRESS_FILL",
    "IDS_ARRANGE_FILL",
    "IDS_ARRANGE_SIZE",
    "IDS_ARRANGE_EQUAL_SIZE",
    "IDS_ARRANGE_NOTEXCEED_SIZE",
    "IDS_ARRANGE_NOTEXCEED_FIXED",
    "IDS_ARRANGE_SPREAD_SIZE",
    "IDS_ARRANGE_SPREAD_FIXED",
};

// Modes 14 to 17 size an axis by another seat or object, which the grid cannot name: the
// drop-downs offer the thirteen a seat takes alone, in mode order.
TEST_F(CPanelFormPropTest, TheDropDownsOfferTheThirteenModesASeatTakesAlone)
{
    for (bool horizontal : {true, false}) {
        SCOPED_TRACE(horizontal ? "width" : "height");
        std::vector<int32_t> ids;
        std::vector<std::string> captions;
        for (IQuiControl* item : ModeItems(horizontal)) {
            ids.push_back(item->GetID());
            captions.push_back(FbGetText(item->FindControl("cbot", nullptr, false)));
        }
        ASSERT_EQ(ids.size(), std::size(kOfferedModeKeys));
        for (size_t index = 0; index < ids.size(); ++index) {
            EXPECT_EQ(ids[index], CPanelFormProp::kModeItemBase + static_cast<int32_t>(index) + 1);
            EXPECT_EQ(captions[index], ModeCaption(kOfferedModeKeys[index]));
        }
    }
}

// Every offered mode, chosen for either axis, is the seat's when the node is selected
// again, and the drop-down shows it; the other axis keeps its mode.
TEST_F(CPanelFormPropTest, AChosenModeIsTheSeatsAndShowsWhenTheNodeIsSelectedAgain)
{
    IGPWidgetPlacer* placer = PlacerOf(picture);
    ASSERT_NE(placer, nullptr);
    for (bool horizontal : {true, false}) {
        for (int32_t mode = 1; mode <= CPanelFormProp::kLastOfferedMode; ++mode) {
            SCOPED_TRACE(std::string(horizontal ? "width " : "height ") + kOfferedModeKeys[mode - 1]);
            Tree().SelectNode(picture);
            Tree().SetChanged(false);
            const uint8_t other = placer->GetArrangeType(horizontal ? 1 : 0);
            Choose(horizontal, mode);
            EXPECT_TRUE(Tree().IsChanged());
            Tree().SelectNode(body);
            EXPECT_EQ(Grid().GetShownText(horizontal ? "pw" : "ph"), ModeCaption("IDS_ARRANGE_SIZE"))
                << "the box's seat";
            Tree().SelectNode(picture);
            EXPECT_EQ(placer->GetArrangeType(horizontal ? 0 : 1), mode);
            EXPECT_EQ(placer->GetArrangeType(horizontal ? 1 : 0), other);
            EXPECT_EQ(Grid().GetShownText(horizontal ? "pw" : "ph"), ModeCaption(kOfferedModeKeys[mode - 1]));
        }
    }
}

// A seat that takes its width from another widget (a loaded form's) shows that mode; an
// offered mode chosen then replaces it.
TEST_F(CPanelFormPropTest, ASeatThatConsultsAnotherShowsItsModeAndTakesAnOfferedOne)
{
    IGPWidgetPlacer* placer = PlacerOf(picture);
    ASSERT_NE(placer, nullptr);
    ASSERT_NE(placer->GetAdvance(), nullptr);
    placer->GetAdvance()->SetConsult(true, WidgetFromControl(ControlOf(body)), 1);
    ASSERT_EQ(placer->GetArrangeType(0), 15);
    Tree().SelectNode(picture);
    EXPECT_EQ(Grid().GetShownText("pw"), ModeCaption("IDS_ARRANGE_CONSULT"));
    Choose(true, 7);
    EXPECT_EQ(placer->GetArrangeType(0), 7);
    Tree().SelectNode(picture);
    EXPECT_EQ(Grid().GetShownText("pw"), ModeCaption("IDS_ARRANGE_FILL"));
}

// In a window, text typed into a field and Return commit it: a name shows on the node's
// row at once (a name taken away shows the tool's caption), an id is the control's. Another
// key commits nothing.
TEST_F(CPanelFormPropTest, ReturnInAGridFieldCommitsItAndTheTreeRowShowsTheName)
{
    Tree().SelectNode(picture);
    ASSERT_EQ(RowName(Tree(), picture), "pic");
    // A grid of its own seated in the kit, its fields raising their events at the page.
    CPanelFormProp grid(&Tree(), Page());
    ASSERT_NE(grid.Build(gui), nullptr);
    grid.OnNodeSelected(picture);
    PropKit kit;
    kit.SetUp();
    ASSERT_NE(kit.Seat(grid.GetControl(), CGPRect{0, 0, 300, 200}), nullptr);
    kit.Redraw();
    kit.Redraw();
    struct Case
    {
        const char* name;
        const char* field;
        const char* text;
        uint32_t key;
        const char* savedName;
        int32_t savedId;
        const char* rowName;
    };
    // The picture tool's caption names a picture without a name. Another key leaves the
    // typed text in the field only: moving on commits it, so it comes last.
    const Case kCases[] = {
        {"a name and Return", "pname", "Title", kReturn, "Title", 0, "Title"},
        {"an id and Return", "pid", "42", kReturn, "Title", 42, "Title"},
        {"an id that is no number", "pid", "x", kReturn, "Title", 42, "Title"},
        {"no name and Return", "pname", "", kReturn, "", 42, "IDS_TOOL_IMAGE"},
        {"a name and another key", "pname", "Other", 'A', "", 42, "IDS_TOOL_IMAGE"},
    };
    for (const Case& row : kCases) {
        SCOPED_TRACE(row.name);
        IQuiControl* edit = grid.GetControl()->FindControl(row.field, nullptr, false);
        ASSERT_NE(edit, nullptr);
        kit.Click(KitCentreOf(WidgetFromControl(edit)));
        FbSetText(edit, row.text);
        kit.PressKey(row.key);
        EXPECT_STREQ(ControlOf(picture)->GetName(), row.savedName);
        EXPECT_EQ(ControlOf(picture)->GetID(), row.savedId);
        EXPECT_EQ(RowName(Tree(), picture), row.rowName);
        EXPECT_EQ(Tree().GetNodeData(picture)->name, row.rowName);
    }
    // The row keeps the icon the drop gave it.
    ASSERT_NE(Tree().GetNodeData(picture)->icon, nullptr);
    EXPECT_STREQ(Tree().GetNodeData(picture)->icon->GetName(), "picture");
    kit.Close();
}

// The key from a control that is no grid field, or without data, is not the page's.
TEST_F(CPanelFormPropTest, OnlyReturnFromAGridFieldReachesTheGrid)
{
    Tree().SelectNode(picture);
    IQuiControl* field = Grid().GetControl()->FindControlById(CPanelFormProp::kIdFieldName, 0);
    ASSERT_NE(field, nullptr);
    IQuiControl* edit = field->FindControl("pname", nullptr, false);
    FbSetText(edit, "Typed");
    RefPtr<CLQBDPropBag> returnKey = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const int32_t value = kReturn;
    returnKey->SetInt("v", &value);
    const struct
    {
        const char* name;
        IQuiControl* registrar;
        IBDPropBag* data;
        bool handled;
    } kKeys[] = {
        {"no data", field, nullptr, false},
        {"from no field", ControlOf(body), returnKey.Get(), false},
        {"from the name field", field, returnKey.Get(), true},
    };
    for (const auto& key : kKeys) {
        SCOPED_TRACE(key.name);
        QuiEventRecord record{gui, 0, edit, key.registrar, 0};
        EXPECT_EQ(Page()->OnKeyDown(0, &record, key.data), key.handled);
        EXPECT_STREQ(ControlOf(picture)->GetName(), key.handled ? "Typed" : "pic");
    }
}

// A child row is its icon, its title and its name: a click on any of them, or beside them
// on the row, selects the node.
TEST_F(CPanelFormPropTest, AClickAnywhereOnAChildRowSelectsItsNode)
{
    // A tree of its own, over a surface of its own, seated in the kit.
    CPanelFormPreview preview;
    IGPWidgetSeat* captionSeat = nullptr;
    IGPWidgetSeat* bodySeat = nullptr;
    ASSERT_NE(preview.Build(gui, &captionSeat, &bodySeat), nullptr);
    CPanelFormTree tree;
    IQuiControl* view = tree.Build(gui, captionSeat, bodySeat);
    ASSERT_NE(view, nullptr);
    IGPWidgetSeat* root = tree.GetBodyNode();
    Drop(tree, "box", root, nullptr, "IDS_TOOL_box");
    Drop(tree, "static", nullptr, root, "label");
    ASSERT_EQ(tree.GetChildNodes(root).size(), 1u);
    IGPWidgetSeat* child = tree.GetChildNodes(root)[0];
    PropKit kit;
    kit.SetUp();
    ASSERT_NE(kit.Seat(view, CGPRect{0, 0, 300, 300}), nullptr);
    kit.Redraw();
    kit.Redraw();
    IQuiControl* row = tree.GetTree()->GetItemControl(child);
    ASSERT_NE(row, nullptr);
    CGPRect rowRect;
    CGPRect nameRect;
    CGPRect iconRect;
    WidgetFromControl(row)->GetRectInWindow(nullptr, &rowRect);
    WidgetFromControl(row->FindControl("name", nullptr, false))->GetRectInWindow(nullptr, &nameRect);
    WidgetFromControl(row->FindControl("icon", nullptr, false))->GetRectInWindow(nullptr, &iconRect);
    ASSERT_FALSE(nameRect.IsEmpty());
    ASSERT_GT(rowRect.right, nameRect.right + 4) << "the row reaches past its name";
    const int32_t middle = (nameRect.top + nameRect.bottom) / 2;
    const struct
    {
        const char* name;
        CGPPoint point;
    } kClicks[] = {
        {"the name's first letter", {nameRect.left + 2, middle}},
        {"the name's middle", {(nameRect.left + nameRect.right) / 2, middle}},
        {"the icon", {(iconRect.left + iconRect.right) / 2, (iconRect.top + iconRect.bottom) / 2}},
        {"the row right of its name", {(nameRect.right + rowRect.right) / 2, middle}},
    };
    for (const auto& click : kClicks) {
        SCOPED_TRACE(click.name);
        tree.SelectNode(root);
        kit.Click(click.point);
        EXPECT_EQ(tree.GetSelectedNode(), child);
    }
    kit.Close();
}

} // namespace
