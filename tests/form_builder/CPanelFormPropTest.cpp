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
#include "QUI/IQuiListBase.h"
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
#include "gui/widgets/core/IGPWidgetImpl.h"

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
    // The window's spy surface, which measures every letter this wide.
    IGPSurface* Surface() { return window.GetSurface(); }
    int LetterWidth() const { return window.m_surface.charWidth; }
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
    std::vector<IQuiControl*> ModeItems(bool horizontal) { return ListItems(Grid().GetDropdown(horizontal)); }
    std::vector<IQuiControl*> ListItems(IQuiControl* dropdown)
    {
        std::vector<IQuiControl*> found;
        auto* combo = dynamic_cast<IQuiCombo*>(dropdown);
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

    // The follow list's item of the index chosen, as its click reaches the page.
    void Pick(bool horizontal, size_t index)
    {
        IQuiControl* dropdown = Grid().GetFollowDropdown(horizontal);
        const int32_t id = CPanelFormProp::kFollowItemBase + static_cast<int32_t>(index);
        const std::vector<IQuiControl*> items = ListItems(dropdown);
        IQuiControl* item = index < items.size() ? items[index] : nullptr;
        ASSERT_NE(item, nullptr) << "follow item " << index;
        EXPECT_EQ(item->GetID(), id);
        QuiEventRecord record{gui, reinterpret_cast<uintptr_t>(dropdown), item, item, 0};
        EXPECT_TRUE(Page()->OnClick(id, &record, nullptr));
    }

    // The node under the parent whose row shows the name; null when none does.
    IGPWidgetSeat* NodeNamed(IGPWidgetSeat* parent, const char* name)
    {
        for (IGPWidgetSeat* node : Tree().GetChildNodes(parent)) {
            if (Tree().GetNodeData(node)->name == name)
                return node;
        }
        return nullptr;
    }

    // The form the page shows.
    IGPWidgetSeat* FormNode()
    {
        CMainTree* folders = m_window->GetTree();
        for (IGPWidgetSeat* node : folders->GetChildNodes(nullptr)) {
            if (folders->GetEntryId(node) == Page()->GetLoadedId())
                return node;
        }
        return nullptr;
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
    "IDS_ARRANGE_SUBSCRIBE",
    "IDS_ARRANGE_CONSULT",
    "IDS_ARRANGE_SIZE_LTCONSULT",
    "IDS_ARRANGE_SIZE_GTCONSULT",
};

// The drop-downs offer the seventeen modes in mode order: the thirteen a seat takes alone,
// then the four that follow another seat.
TEST_F(CPanelFormPropTest, TheDropDownsOfferTheSeventeenModesInOrder)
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

// The property pane opens, in a window of the designer's size, wide enough that the width's
// drop-down shows every mode caption whole beside its arrow, and that a list as wide as the
// value column holds each caption with its item's room around it, as the window's surface
// measures them (the spy: 7 pixels a letter); the name column stays whole beside it.
TEST_F(CPanelFormPropTest, TheValueColumnHoldsTheLongestModeCaptionWithTheNamesInView)
{
    Tree().SelectNode(picture);
    PropKit kit;
    kit.SetUp();
    const CGPRect window{0, 0, 1280, 1024};
    ASSERT_NE(kit.Seat(m_window->BuildBody(), window), nullptr);
    Page()->FitPropertyPane(kit.Surface());
    QuiEventRecord record{gui, 0, nullptr, nullptr, 0};
    Page()->OnClick(CPanelForm::kIdProperty, &record, nullptr);
    ASSERT_TRUE(Page()->IsPaneShown(false));
    kit.Redraw();
    kit.Redraw();
    auto rectOf = [](IQuiControl* control) {
        CGPRect rect;
        if (IGPWidgetImpl* widget = WidgetFromControl(control))
            widget->GetRectInWindow(nullptr, &rect);
        return rect;
    };
    auto* columns = dynamic_cast<IQuiListBase*>(Grid().GetControl()->FindControl("pl", nullptr, false));
    ASSERT_NE(columns, nullptr);
    auto columnRect = [&](int32_t index) {
        CGPRect rect;
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(columns->GetColumnSeat(index)))
            placer->GetRectInWindow(nullptr, &rect);
        return rect;
    };
    const CGPRect grid = rectOf(Grid().GetControl());
    const CGPRect names = columnRect(1);
    const CGPRect values = columnRect(2);
    // The drop-down's display, left of its arrow.
    CGPRect shown;
    auto* combo = dynamic_cast<IQuiCombo*>(Grid().GetDropdown(true));
    ASSERT_NE(combo, nullptr);
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(combo->GetTextSeat()))
        placer->GetRectInWindow(nullptr, &shown);
    const int letter = kit.LetterWidth();
    for (const char* key : kOfferedModeKeys) {
        const std::string caption = ModeCaption(key);
        SCOPED_TRACE(caption);
        const int measured = letter * static_cast<int>(caption.size());
        EXPECT_GE(shown.Width(), measured + 4) << "the drop-down shows it whole";
        EXPECT_GE(values.Width(), measured + 10) << "a list item holds it";
    }
    EXPECT_EQ(names.Width(), 90);
    EXPECT_GE(names.left, grid.left);
    EXPECT_LE(names.right, values.left);
    EXPECT_LE(grid.right, window.right);
    EXPECT_LE(shown.right, grid.right);
    kit.Close();
}

// Every offered mode, chosen for either axis, is the seat's when the node is selected
// again, and the drop-down shows it; the other axis keeps its mode.
TEST_F(CPanelFormPropTest, AChosenModeIsTheSeatsAndShowsWhenTheNodeIsSelectedAgain)
{
    IGPWidgetPlacer* placer = PlacerOf(picture);
    ASSERT_NE(placer, nullptr);
    for (bool horizontal : {true, false}) {
        for (int32_t mode = 1; mode <= CPanelFormProp::kLastModeAlone; ++mode) {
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

// A mode of 14 to 17 and a seat picked from the follow list, in either order, make the
// picture's axis follow the static's seat: subscribed, or consulted with the comparison the
// mode names. The form saved and opened again has the same: the loaded picture's axis follows
// the loaded static's seat, and the grid shows mode and seat.
TEST_F(CPanelFormPropTest, ModesFourteenToSeventeenFollowThePickedSeatThroughASave)
{
    Drop(Tree(), "static", nullptr, body, "lbl");
    ASSERT_EQ(Tree().GetChildNodes(body).size(), 2u);
    IGPWidgetSeat* label = NodeNamed(body, "lbl");
    ASSERT_NE(label, nullptr);
    const struct
    {
        const char* name;
        bool horizontal;
        int32_t mode;
        bool pickFirst;
        uint8_t seatMode;
        uint8_t comparison;
        const char* caption;
    } kCases[] = {
        {"width subscribes", true, 14, false, 14, 1, "IDS_ARRANGE_SUBSCRIBE"},
        {"height consults", false, 15, true, 15, 1, "IDS_ARRANGE_CONSULT"},
        {"width, the smaller", true, 16, true, 15, 0, "IDS_ARRANGE_SIZE_LTCONSULT"},
        {"height, the larger", false, 17, false, 15, 2, "IDS_ARRANGE_SIZE_GTCONSULT"},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        // A fresh form, the picture's seat as the fixture leaves it and a static beside it.
        Tree().SelectNode(picture);
        Choose(row.horizontal, 8);
        Tree().SelectNode(picture);
        const std::vector<IGPWidgetSeat*>& offered = Grid().GetFollowNodes();
        ASSERT_EQ(offered, std::vector<IGPWidgetSeat*>{label}) << "neither the box that holds it nor itself";
        Tree().SetChanged(false);
        if (row.pickFirst)
            Pick(row.horizontal, 0);
        else
            Choose(row.horizontal, row.mode);
        EXPECT_EQ(PlacerOf(picture)->GetArrangeType(row.horizontal ? 0 : 1), 8) << "half chosen: nothing yet";
        if (row.pickFirst)
            Choose(row.horizontal, row.mode);
        else
            Pick(row.horizontal, 0);
        EXPECT_TRUE(Tree().IsChanged());
        IGPWidgetPlacer* placer = PlacerOf(picture);
        uint8_t comparison = 9;
        EXPECT_EQ(placer->GetArrangeType(row.horizontal ? 0 : 1), row.seatMode);
        EXPECT_EQ(placer->GetAdvance()->GetAxisObject(row.horizontal, &comparison),
                  Tree().GetNodeData(label)->seat);
        EXPECT_EQ(comparison, row.comparison);

        // Saved, another form shown, and the form again: its tree is made from the loaded
        // controls.
        IGPWidgetSeat* form = FormNode();
        m_window->NewForm(gui, nullptr);
        m_window->GetTree()->ShowEntryOf(gui, CFormStore::kTypeForm,
                                         m_window->GetTree()->GetChildNodes(nullptr).back());
        m_window->GetTree()->ShowEntryOf(gui, CFormStore::kTypeForm, form);
        ASSERT_EQ(Tree().GetChildNodes(body).size(), 2u) << "the loaded box's two controls";
        IGPWidgetSeat* loadedPictureNode = NodeNamed(body, "pic");
        IGPWidgetSeat* loadedLabelNode = NodeNamed(body, "lbl");
        ASSERT_NE(loadedLabelNode, nullptr);
        IGPWidgetPlacer* loadedPicture = PlacerOf(loadedPictureNode);
        ASSERT_NE(loadedPicture, nullptr);
        comparison = 9;
        EXPECT_EQ(loadedPicture->GetArrangeType(row.horizontal ? 0 : 1), row.seatMode);
        EXPECT_EQ(loadedPicture->GetAdvance()->GetAxisObject(row.horizontal, &comparison),
                  Tree().GetNodeData(loadedLabelNode)->seat)
            << "the loaded static's seat";
        EXPECT_EQ(comparison, row.comparison);
        Tree().SelectNode(loadedPictureNode);
        EXPECT_EQ(Grid().GetShownText(row.horizontal ? "pw" : "ph"), ModeCaption(row.caption));
        EXPECT_EQ(Grid().GetShownText(row.horizontal ? "pwf" : "phf"), "lbl");
        EXPECT_EQ(Grid().GetShownText(row.horizontal ? "phf" : "pwf"), "");

        // The next row starts over on the same form: box, picture and static again.
        Drop(Tree(), "box", body, nullptr, "IDS_TOOL_box");
        Drop(Tree(), "picture", nullptr, body, "pic");
        Drop(Tree(), "static", nullptr, body, "lbl");
        picture = NodeNamed(body, "pic");
        label = NodeNamed(body, "lbl");
        ASSERT_EQ(Tree().GetChildNodes(body).size(), 2u);
    }
}

// The follow list leaves out the seat itself and every seat that holds it, through its
// controls or the seats it follows, since each seat holds the one it follows; a fixed node's
// seat follows none.
TEST_F(CPanelFormPropTest, TheFollowListLeavesOutTheSeatsThatHoldTheSelectedOne)
{
    Drop(Tree(), "static", nullptr, body, "lbl");
    IGPWidgetSeat* label = NodeNamed(body, "lbl");
    ASSERT_NE(label, nullptr);
    // The static follows the picture's width.
    Tree().SelectNode(label);
    Choose(true, 15);
    Pick(true, 0);
    ASSERT_EQ(PlacerOf(label)->GetArrangeType(0), 15);
    const struct
    {
        const char* name;
        IGPWidgetSeat* selected;
        std::vector<IGPWidgetSeat*> offered;
    } kCases[] = {
        {"the picture: the static follows it", picture, {}},
        {"the static", label, {picture}},
        {"the body root", body, {}},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        Tree().SelectNode(row.selected);
        EXPECT_EQ(Grid().GetFollowNodes(), row.offered);
    }
}

// The follow lists name each seat as its row does and tell apart rows that show the same
// name by their place among them in the tree's order; a name no other row of the root
// shows stands alone. The picked seat shows under that name, and again when its follower
// is selected anew.
TEST_F(CPanelFormPropTest, TheFollowListTellsApartRowsOfTheSameName)
{
    Drop(Tree(), "static", nullptr, body, "lbl");
    Drop(Tree(), "static", nullptr, body, "lbl");
    const std::vector<IGPWidgetSeat*> children = Tree().GetChildNodes(body);
    ASSERT_EQ(children.size(), 3u);
    ASSERT_EQ(children[2], picture) << "each drop lands first under the box";
    auto captions = [&](bool horizontal) {
        std::vector<std::string> shown;
        for (IQuiControl* item : ListItems(Grid().GetFollowDropdown(horizontal)))
            shown.push_back(FbGetText(item->FindControl("cbot", nullptr, false)));
        return shown;
    };
    const struct
    {
        const char* name;
        IGPWidgetSeat* selected;
        std::vector<std::string> offered;
    } kCases[] = {
        {"the picture", picture, {"lbl 1", "lbl 2"}},
        {"the first static", children[0], {"lbl 2", "pic"}},
        {"the second static", children[1], {"lbl 1", "pic"}},
    };
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.name);
        Tree().SelectNode(row.selected);
        EXPECT_EQ(captions(true), row.offered);
        EXPECT_EQ(captions(false), row.offered);
    }

    Tree().SelectNode(picture);
    Choose(false, 15);
    Pick(false, 1);
    EXPECT_EQ(Grid().GetShownText("phf"), "lbl 2");
    Tree().SelectNode(children[0]);
    Tree().SelectNode(picture);
    EXPECT_EQ(Grid().GetShownText("phf"), "lbl 2");
    EXPECT_EQ(PlacerOf(picture)->GetAdvance()->GetAxisObject(false, nullptr),
              Tree().GetNodeData(children[1])->seat);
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
