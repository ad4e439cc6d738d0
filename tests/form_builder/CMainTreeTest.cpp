#include "form_builder/tree/CMainTree.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "BD/BDDataAccessTypes.h"
#include "GP/CLQMadePainter.h"
#include "GP/IGPImage.h"
#include "GP/IGPWidgetSeat.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControl.h"
#include "QUI/IQuiControlEvent.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiTextBase.h"
#include "QUI/IQuiTree.h"
#include "common/graphics/CGPFont.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "form_builder/entry/FormBuilderIds.h"
#include "form_builder/entry/FormBuilderLibrary.h"
#include "form_builder/kit/FbKit.h"
#include "form_builder/pages/CMainFlip.h"
#include "form_builder/pages/CPanelFolder.h"
#include "form_builder/pages/CPanelWelcome.h"
#include "form_builder/palette/CFormTools.h"
#include "form_builder/store/CFormStore.h"
#include "form_builder/support/FormBuilderTestKit.h"
#include "form_builder/window/CMainWindow.h"
#include "gui/layouts/changer/CLQChanger.h"
#include "gui/layouts/elements/CLQImage.h"
#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/toolkit/controls/ControlLinks.h"

namespace {

// The folder tree of the main window.
class CMainTreeTest : public MainWindowTest
{
protected:
    CMainTree& Tree() { return *m_window->GetTree(); }
    IQuiTree* TreeControl() { return Tree().GetTree(); }

    std::string AddStored(const std::string& parent, const char* name, int32_t type)
    {
        char id[CFormStore::kIdLength + 1] = {};
        EXPECT_EQ(GetFormStore()->AddEntry(parent.c_str(), name, type, "", id), kBDWriteDone);
        return id;
    }

    QuiEventRecord RecordFrom(IQuiControl* sender)
    {
        return QuiEventRecord{gui, 0, sender, Tree().GetTreeControl(), 0};
    }

    bool Click(int32_t id, IQuiControl* sender)
    {
        QuiEventRecord record = RecordFrom(sender);
        return Tree().OnClick(id, &record, nullptr);
    }

    // The control of the id in the node's row.
    IQuiControl* InRow(IGPWidgetSeat* node, int32_t id) { return gui->SeatFindControlById(node, id, 0); }

    IGPWidgetSeat* TopNode(int index)
    {
        IGPWidgetSeat* node = TreeControl()->GetFirstItem();
        for (int step = 0; step < index && node != nullptr; ++step)
            node = gui->GetNextSeat(node);
        return node;
    }

    IGPWidgetSeat* Selected() { return TreeControl()->GetSelectionChooser()->GetCurrent(); }

    void Choose(IGPWidgetSeat* node)
    {
        QuiEventRecord record = RecordFrom(TreeControl()->GetItemControl(node));
        EXPECT_TRUE(Tree().OnSelectionChanged(0, &record, nullptr));
    }
};

TEST_F(CMainTreeTest, AnEmptyStoreShowsTheWelcomePage)
{
    Start();
    EXPECT_EQ(TreeControl()->GetFirstItem(), nullptr);
    EXPECT_EQ(Flip().GetShownIndex(), 0);
    EXPECT_NE(dynamic_cast<CPanelWelcome*>(Flip().GetCurrentPage()), nullptr);
    EXPECT_EQ(Tree().GetPaneIndex(), 0);
}

TEST_F(CMainTreeTest, TheButtonsAndLinksAddEntriesAndTheFolderRowShowsTheFolderPage)
{
    Start();
    EXPECT_TRUE(Click(kIdNewTopFolder, nullptr));
    EXPECT_TRUE(Click(kIdNewTopForm, nullptr));
    IGPWidgetSeat* folder = TopNode(0);
    IGPWidgetSeat* form = TopNode(1);
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(TopNode(2), nullptr);
    EXPECT_EQ(Selected(), form);
    // A form row has no links and no expander.
    EXPECT_EQ(InRow(form, kIdAddForm), nullptr);
    EXPECT_EQ(Tree().GetExpanderVisibility(form), -1);

    EXPECT_EQ(Tree().GetDeleteVisibility(folder), 0);
    EXPECT_EQ(Tree().GetExpanderVisibility(folder), 1);
    IQuiControl* link = InRow(folder, kIdAddForm);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(Click(kIdAddForm, link));
    ASSERT_EQ(TreeControl()->GetChildCount(folder), 1);
    EXPECT_EQ(Tree().GetDeleteVisibility(folder), 2);
    EXPECT_EQ(Tree().GetExpanderVisibility(folder), 0);
    EXPECT_EQ(GetFormStore()->CountChildren(Tree().GetEntryId(folder).c_str()), 1);

    Choose(folder);
    EXPECT_EQ(Flip().GetShownIndex(), 1);
    auto* page = dynamic_cast<CPanelFolder*>(Flip().GetCurrentPage());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetItem(), folder);
    EXPECT_EQ(page->GetItemId(false), Tree().GetEntryId(folder));
}

TEST_F(CMainTreeTest, TheTopLevelIsReadAtStartAndDeeperLevelsWhenOpened)
{
    const std::string a = AddStored("0", "A", CFormStore::kTypeFolder);
    const std::string b = AddStored(a, "B", CFormStore::kTypeFolder);
    AddStored(b, "F", CFormStore::kTypeForm);
    Start();
    IGPWidgetSeat* nodeA = TopNode(0);
    ASSERT_NE(nodeA, nullptr);
    EXPECT_EQ(Tree().GetNodeData(nodeA), "1" + a);
    EXPECT_EQ(Selected(), nodeA);
    EXPECT_TRUE(TreeControl()->IsItemExpanded(nodeA));
    ASSERT_EQ(TreeControl()->GetChildCount(nodeA), 1);
    // The initial entry is shown: the first folder's page.
    EXPECT_EQ(Flip().GetShownIndex(), 1);
    IGPWidgetSeat* nodeB = Tree().GetChildNodes(nodeA).at(0);
    EXPECT_EQ(Tree().GetNodeData(nodeB), "0" + b);
    EXPECT_EQ(Tree().GetExpanderVisibility(nodeB), 0);
    EXPECT_EQ(Tree().GetDeleteVisibility(nodeB), 2);
    EXPECT_EQ(TreeControl()->GetChildCount(nodeB), 0);

    auto opened = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const bool open = true;
    opened->SetBool("is_open", &open);
    opened->SetObject("seat", nodeB);
    QuiEventRecord record = RecordFrom(nullptr);
    EXPECT_TRUE(Tree().OnOpenChanging(0, &record, opened.Get()));
    EXPECT_EQ(Tree().GetNodeData(nodeB), "1" + b);
    EXPECT_EQ(TreeControl()->GetChildCount(nodeB), 1);
    EXPECT_TRUE(Tree().OnOpenChanging(0, &record, opened.Get()));
    EXPECT_EQ(TreeControl()->GetChildCount(nodeB), 1) << "a second open reads nothing again";
}

// The children of a node never opened are read before the new one is added, so that
// opening it later lists each once.
TEST_F(CMainTreeTest, AChildAddedUnderANeverOpenedFolderIsListedOnce)
{
    const std::string a = AddStored("0", "A", CFormStore::kTypeFolder);
    const std::string b = AddStored(a, "B", CFormStore::kTypeFolder);
    AddStored(b, "Old", CFormStore::kTypeForm);
    Start();
    IGPWidgetSeat* nodeB = Tree().GetChildNodes(TopNode(0)).at(0);
    IQuiControl* link = InRow(nodeB, kIdAddFolder);
    ASSERT_NE(link, nullptr);
    EXPECT_TRUE(Click(kIdAddFolder, link));
    EXPECT_EQ(TreeControl()->GetChildCount(nodeB), 2);
    EXPECT_TRUE(TreeControl()->IsItemExpanded(nodeB));

    auto opened = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const bool open = true;
    opened->SetBool("is_open", &open);
    opened->SetObject("seat", nodeB);
    QuiEventRecord record = RecordFrom(nullptr);
    Tree().OnOpenChanging(0, &record, opened.Get());
    EXPECT_EQ(TreeControl()->GetChildCount(nodeB), 2);
    EXPECT_EQ(GetFormStore()->CountChildren(b.c_str()), 2);
}

TEST_F(CMainTreeTest, DeletingTheLastEntryShowsTheWelcomePageAndItsTitle)
{
    const std::string a = AddStored("0", "A", CFormStore::kTypeFolder);
    AddStored(a, "Only", CFormStore::kTypeForm);
    Start();
    IGPWidgetSeat* folder = TopNode(0);
    IGPWidgetSeat* child = Tree().GetChildNodes(folder).at(0);
    EXPECT_TRUE(Click(kIdDeleteEntry, InRow(child, kIdDeleteEntry)));
    EXPECT_EQ(TreeControl()->GetChildCount(folder), 0);
    EXPECT_EQ(Tree().GetDeleteVisibility(folder), 0);
    EXPECT_EQ(Tree().GetExpanderVisibility(folder), 1);
    EXPECT_TRUE(Click(kIdDeleteEntry, InRow(folder, kIdDeleteEntry)));
    EXPECT_EQ(TreeControl()->GetFirstItem(), nullptr);
    EXPECT_EQ(Flip().GetShownIndex(), 0);
    EXPECT_EQ(Flip().GetTitle(), "IDS_WELCOME_TITLE");
    EXPECT_EQ(GetFormStore()->CountChildren("0"), 0);
    // A click without a row deletes nothing.
    EXPECT_TRUE(Click(kIdDeleteEntry, nullptr));
    EXPECT_FALSE(Click(4242, nullptr));
}

// A folder row's expander steps the tree that holds the row: the window, its tree and their
// rows still go together, every painter of theirs with them.
TEST_F(CMainTreeTest, TheTreeAndItsFolderRowsGoWithTheWindow)
{
    const std::string a = AddStored("0", "A", CFormStore::kTypeFolder);
    AddStored(a, "Only", CFormStore::kTypeForm);
    AddStored("0", "B", CFormStore::kTypeFolder);
    const int32_t before = CLQMadePainter::GetLiveCount();
    Start();
    ASSERT_NE(TopNode(1), nullptr) << "both folders listed";
    ASSERT_GT(CLQMadePainter::GetLiveCount(), before);
    SetMainWindow(nullptr);
    m_window.reset();
    EXPECT_EQ(CLQMadePainter::GetLiveCount(), before);
}

TEST_F(CMainTreeTest, AFailedInsertAddsNoNode)
{
    ASSERT_TRUE(std::filesystem::create_directory(TablePath()));
    Start();
    EXPECT_TRUE(Click(kIdNewTopFolder, nullptr));
    EXPECT_EQ(TreeControl()->GetFirstItem(), nullptr);
    EXPECT_NE(Tree().AddEntry(gui, nullptr, "Lost", CFormStore::kTypeFolder, ""), kBDWriteDone);
    EXPECT_EQ(TreeControl()->GetFirstItem(), nullptr);
}

// The palette's page is made the first time the pane flips to it, and only then.
TEST_F(CMainTreeTest, ThePaletteIsMadeWhenThePaneFirstFlipsToIt)
{
    Start();
    CFormTools* tools = Tree().GetTools();
    auto* pages = dynamic_cast<IQuiFlip*>(Tree().BuildLeftPane(gui));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(tools->GetPalette(), nullptr);
    m_window->ToggleToolPane();
    IQuiControl* palette = tools->GetPalette();
    ASSERT_NE(palette, nullptr);
    EXPECT_EQ(pages->GetItem(1), palette);
    m_window->ToggleToolPane();
    m_window->ToggleToolPane();
    EXPECT_EQ(Tree().GetPaneIndex(), 1);
    EXPECT_EQ(tools->GetPalette(), palette);
    EXPECT_EQ(pages->GetItem(1), palette);
}

TEST_F(CMainTreeTest, ToolsChosenReachTheCurrentPageAndTheToolboxFlips)
{
    Start();
    EXPECT_EQ(Tree().GetPaneIndex(), 0);
    m_window->ToggleToolPane();
    EXPECT_EQ(Tree().GetPaneIndex(), 1);
    m_window->ToggleToolPane();
    EXPECT_EQ(Tree().GetPaneIndex(), 0);
    // Ids below the rows' are not the tree's.
    RefPtr<IQuiControl> stray = RefPtr<IQuiControl>::Adopt(gui->CreateBox("", 0));
    stray->SetID(999);
    QuiEventRecord record = RecordFrom(stray.Get());
    EXPECT_FALSE(Tree().OnSelectionChanged(0, &record, nullptr));
    stray->SetID(kIdFirstTool + 3);
    EXPECT_TRUE(Tree().OnSelectionChanged(0, &record, nullptr));
}

// Every row shows the same pictures; reading each from its file once per row made a large
// store take minutes to show, so the reads must not grow with the rows.
TEST_F(CMainTreeTest, RowPicturesAreReadOnceWhateverTheNumberOfRows)
{
    for (int top = 0; top < 40; ++top) {
        const std::string folder = AddStored("0", "Folder", CFormStore::kTypeFolder);
        AddStored(folder, "Inner", CFormStore::kTypeFolder);
        AddStored(folder, "Form", CFormStore::kTypeForm);
    }
    resource->loads.clear();
    Start();
    ASSERT_EQ(TreeControl()->GetChildCount(TopNode(39)), 2);
    const auto readsOf = [this](const char* name) {
        return std::count(resource->loads.begin(), resource->loads.end(), name);
    };
    // Outside the rows, the pane's "New folder" button and a page read it once each.
    const struct
    {
        const char* name;
        long most;
    } kRowPictures[] = {{"folder.ico", 3}, {"form_edit.png", 1}, {"collapse2.png", 1}, {"expand2.png", 1}};
    for (const auto& picture : kRowPictures)
        EXPECT_LE(readsOf(picture.name), picture.most) << picture.name;
    EXPECT_EQ(readsOf("form_edit.png"), 1) << "the rows show the picture read once";

    // A folder's children read when it is opened reuse the pictures too.
    resource->loads.clear();
    IGPWidgetSeat* inner = Tree().GetChildNodes(TopNode(0)).at(0);
    AddStored(Tree().GetEntryId(inner), "Deeper", CFormStore::kTypeForm);
    auto opened = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const bool open = true;
    opened->SetBool("is_open", &open);
    opened->SetObject("seat", inner);
    QuiEventRecord record = RecordFrom(nullptr);
    Tree().OnOpenChanging(0, &record, opened.Get());
    EXPECT_EQ(TreeControl()->GetChildCount(inner), 1);
    EXPECT_EQ(readsOf("form_edit.png"), 0);
}

TEST_F(CMainTreeTest, TheFormRowShowsItsPathAsThePageTitle)
{
    const std::string a = AddStored("0", "A", CFormStore::kTypeFolder);
    const std::string b = AddStored(a, "B", CFormStore::kTypeFolder);
    AddStored(b, "F", CFormStore::kTypeForm);
    Start();
    IGPWidgetSeat* nodeB = Tree().GetChildNodes(TopNode(0)).at(0);
    auto opened = MakeRef<CLQBDPropBag>(CaseFold::Off);
    const bool open = true;
    opened->SetBool("is_open", &open);
    opened->SetObject("seat", nodeB);
    QuiEventRecord record = RecordFrom(nullptr);
    Tree().OnOpenChanging(0, &record, opened.Get());
    Choose(Tree().GetChildNodes(nodeB).at(0));
    EXPECT_EQ(Flip().GetShownIndex(), 2);
    EXPECT_EQ(Flip().GetTitle(), "A / B / F");
}

TEST_F(CMainTreeTest, ARenameTheTableRefusesShowsTheStoredName)
{
    const std::string a = AddStored("0", "Stored", CFormStore::kTypeFolder);
    Start();
    IGPWidgetSeat* node = TopNode(0);
    IQuiControl* focuser = InRow(node, kIdTitleFocuser);
    ASSERT_NE(focuser, nullptr);
    IQuiControl* title = focuser->GetChildByName("title");
    ASSERT_NE(title, nullptr);
    FbSetText(title, "  Typed \r\n");
    QuiEventRecord record = RecordFrom(focuser);
    EXPECT_TRUE(Tree().OnLostFocus(0, &record, nullptr));
    std::string name;
    EXPECT_TRUE(GetFormStore()->ReadName(a.c_str(), name));
    EXPECT_EQ(name, "Typed");
    // As the focuser raises the loss: from the title edit inside it, to the handler added to
    // the focuser.
    FbSetText(title, "From the edit");
    QuiEventRecord fromEdit{gui, 0, title, focuser, 0};
    EXPECT_TRUE(Tree().OnLostFocus(kIdTitleFocuser, &fromEdit, nullptr));
    EXPECT_TRUE(GetFormStore()->ReadName(a.c_str(), name));
    EXPECT_EQ(name, "From the edit");
    FormBuilderTestPlatform().files.FailNth(FileOperation::Open, 1);
    FbSetText(title, "Refused");
    EXPECT_TRUE(Tree().OnLostFocus(0, &record, nullptr));
    EXPECT_EQ(Tree().GetRowTitle(gui, node), "From the edit");
}

// The texts carry their own fonts: the kit sets them and keeps the text; a row's title edit
// shows its name in 12-point bold.
TEST_F(CMainTreeTest, TextsShowInTheirOwnFonts)
{
    AddStored("0", "Stored", CFormStore::kTypeFolder);
    Start();
    IQuiControl* focuser = InRow(TopNode(0), kIdTitleFocuser);
    ASSERT_NE(focuser, nullptr);
    RefPtr<IQuiControl> caption = FbMakeStatic(gui, "", "Designer", {16, true, 0xff080808});
    RefPtr<IQuiControl> later = FbMakeStatic(gui, "", "Kept");
    FbSetFont(later.Get(), {11, false, 0xff3a3a3a});
    struct
    {
        const char* name;
        IQuiControl* control;
        const char* text;
        uint8_t size;
        bool bold;
        uint32_t color;
    } const kTexts[] = {
        {"row title", focuser->GetChildByName("title"), "Stored", 12, true, 0xff000000},
        {"made in its font", caption.Get(), "Designer", 16, true, 0xff080808},
        {"font set after the text", later.Get(), "Kept", 11, false, 0xff3a3a3a},
    };
    for (const auto& text : kTexts) {
        SCOPED_TRACE(text.name);
        auto* shown = dynamic_cast<IQuiTextBase*>(text.control);
        ASSERT_NE(shown, nullptr);
        ASSERT_NE(shown->GetFont(), nullptr);
        EXPECT_EQ(shown->GetFont()->GetSize(), text.size);
        EXPECT_EQ(shown->GetFont()->IsBold(), text.bold);
        EXPECT_EQ(shown->GetFont()->GetTextColor(), text.color);
        EXPECT_EQ(FbGetText(text.control), text.text);
    }
    RefPtr<IQuiControl> box = FbMakeBox(gui, "", 0, 0);
    FbSetFont(box.Get(), {16, true, 0}); // not a text: nothing happens
    EXPECT_EQ(FbGetText(box.Get()), "");
}

// The first stored row is chosen before the window exists: it is measured then, with no
// surface to measure its texts on. In the window it takes the same place as a row chosen
// later, its fixed width and its title's room.
TEST_F(CMainTreeTest, TheRowChosenAtStartTakesItsFullPlaceInTheWindow)
{
    AddStored("0", "Alpha", CFormStore::kTypeFolder);
    AddStored("0", "Gamma", CFormStore::kTypeFolder);
    Start();
    ASSERT_EQ(Selected(), TopNode(0));
    DesignerWindowKit kit;
    kit.SetUp();
    ASSERT_NE(kit.Seat(m_window->BuildBody(), CGPRect{0, 0, 1000, 800}), nullptr);
    kit.Redraw();
    CGPRect rows[2];
    CGPRect titles[2];
    for (int index : {0, 1}) {
        SCOPED_TRACE(index);
        WidgetFromControl(TreeControl()->GetItemControl(TopNode(index)))
            ->GetRectInWindow(nullptr, &rows[index]);
        WidgetFromControl(InRow(TopNode(index), kIdTitleFocuser))->GetRectInWindow(nullptr, &titles[index]);
        EXPECT_EQ(rows[index].Width(), 180);
        // The spy surface measures 7 pixels a letter: "Alpha" and "Gamma" take 35.
        EXPECT_GE(titles[index].Width(), 35);
        // The row's fill and content take the fixed width: the title reaches up to the delete
        // button near the row's right edge, and nothing passes it.
        EXPECT_LE(titles[index].right, rows[index].right - 10);
        EXPECT_GE(titles[index].right, rows[index].right - 30);
    }
    EXPECT_EQ(rows[0].Height(), rows[1].Height());
    EXPECT_EQ(titles[0].Height(), titles[1].Height());
    kit.Close();
}

// A folder's expander shows its first face ("collapse2.png") while the folder is shut and its
// second ("expand2.png") while it is open: from the start on, when an added entry opens the
// folder, and through clicks that shut and open it in turn.
TEST_F(CMainTreeTest, AFoldersExpanderShowsAndTogglesItsNodesOpenState)
{
    const std::string a = AddStored("0", "A", CFormStore::kTypeFolder);
    const std::string b = AddStored(a, "B", CFormStore::kTypeFolder);
    AddStored(b, "F", CFormStore::kTypeForm);
    Start();
    DesignerWindowKit kit;
    kit.SetUp();
    ASSERT_NE(kit.Seat(m_window->BuildBody(), CGPRect{0, 0, 1000, 800}), nullptr);
    kit.Redraw();
    IGPWidgetSeat* nodeA = TopNode(0);
    ASSERT_NE(nodeA, nullptr);
    IGPWidgetSeat* nodeB = Tree().GetChildNodes(nodeA).at(0);
    // The changer control's widget is an outer flip holding the changer at position 0.
    auto changerOf = [&](IGPWidgetSeat* node) -> CLQChanger* {
        auto* outer = dynamic_cast<CLKLayoutFlip*>(
            WidgetFromControl(gui->SeatFindControl(node, "changer", nullptr, false)));
        return outer != nullptr ? dynamic_cast<CLQChanger*>(outer->GetWidgetAt(0)) : nullptr;
    };
    CLQChanger* expanderA = changerOf(nodeA);
    CLQChanger* expanderB = changerOf(nodeB);
    ASSERT_NE(expanderA, nullptr);
    ASSERT_NE(expanderB, nullptr);
    ASSERT_NE(expanderA->GetFlip(), nullptr);
    ASSERT_NE(expanderB->GetFlip(), nullptr);
    auto face = [](CLQChanger* changer) { return changer->GetFlip()->GetIndex(); };
    auto faceName = [](CLQChanger* changer) {
        CLKLayoutFlip* flip = changer->GetFlip();
        auto* picture = dynamic_cast<CLQImage*>(flip->GetWidgetAt(flip->GetIndex()));
        IGPImage* image = picture != nullptr ? picture->GetImage() : nullptr;
        return std::string(image != nullptr ? image->GetName() : "");
    };

    EXPECT_TRUE(TreeControl()->IsItemExpanded(nodeA));
    EXPECT_EQ(face(expanderA), 1) << "opened at start";
    EXPECT_EQ(faceName(expanderA), "expand2.png");
    EXPECT_FALSE(TreeControl()->IsItemExpanded(nodeB));
    EXPECT_EQ(face(expanderB), 0);
    EXPECT_EQ(faceName(expanderB), "collapse2.png");

    // A link adding an entry opens a folder never opened before; the expander follows.
    const struct
    {
        const char* name;
        IGPWidgetSeat* node;
        bool byLink;
        bool open;
    } steps[] = {
        {"B given a form by its link", nodeB, true, true},
        {"B shut", nodeB, false, false},
        {"B opened again", nodeB, false, true},
        {"A shut", nodeA, false, false},
        {"A opened again", nodeA, false, true},
        {"A shut again", nodeA, false, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.byLink)
            EXPECT_TRUE(Click(kIdAddForm, InRow(step.node, kIdAddForm)));
        else
            changerOf(step.node)->OnAction(nullptr, nullptr);
        kit.Redraw();
        EXPECT_EQ(TreeControl()->IsItemExpanded(step.node), step.open);
        EXPECT_EQ(face(changerOf(step.node)), step.open ? 1 : 0);
    }
    EXPECT_EQ(TreeControl()->GetChildCount(nodeB), 2) << "B's stored form read once, and the new one";
    kit.Close();
}

} // namespace
