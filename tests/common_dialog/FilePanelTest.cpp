/*
 * Runs the folder and file panels against a shell double that keeps its folders and files in
 * memory, and reads the results from the controls they build. A typical test builds a panel, picks
 * a tree node, then looks at the list's rows, the selected paths or the calls an event recorder
 * noted. Clicks and tree openings are raised by hand, by calling the panel's handlers with a
 * filled event record. The double logs its walks and counts the folder references given out, so a
 * panel has to leave its scope before a count of zero can be expected.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "CO/COShellRecords.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdFileDialog.h"
#include "QCD/CQcdFilePanel.h"
#include "QCD/CQcdFolderPanel.h"
#include "QUI/IQuiActionButton.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiCombo.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiTree.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQBDPropBag.h"
#include "common/values/CLQValue.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/files/CQcdFilePanelImpl.h"
#include "common_dialog/files/CQcdFolderPanelImpl.h"
#include "common_dialog/files/PathRules.h"
#include "common_dialog/support/QcdPanelKit.h"
#include "common_dialog/support/QcdTestKit.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

// The path rules, the folder tree over the shell double, the selected paths of both modes,
// the clicks a panel reports and the file dialog's report when it closes.

namespace {

using FilePanelTest = QcdPanelTest;

struct TrimCase
{
    const char* name;
    const char* typed;
    const char* trimmed;
};

// Trimmed are the space, tab, carriage return and line feed, in any mixture and only at the ends.
constexpr TrimCase kTrimCases[] = {
    {"plain", "a.txt", "a.txt"},
    {"blanks around", "  a.txt  ", "a.txt"},
    {"every trimmed character", "\t\r\n a.txt\n\r\t ", "a.txt"},
    {"inner blanks kept", " a b.txt ", "a b.txt"},
    {"only blanks", " \t\r\n", ""},
    {"empty", "", ""},
};

TEST(PathRulesTest, TrimsTypedNameAtBothEnds)
{
    for (const TrimCase& row : kTrimCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(QcdTrimTypedName(row.typed), row.trimmed);
        // The join trims the name too, and puts the folder in front as it stands, here with its
        // closing backslash.
        EXPECT_EQ(QcdJoinSavePath("C:\\Work\\", row.typed), std::string("C:\\Work\\") + row.trimmed);
        // Without a folder the name stands alone, with no backslash before it.
        EXPECT_EQ(QcdJoinSavePath("", row.typed), row.trimmed);
    }
}

struct PathFitCase
{
    const char* name;
    size_t length;
    bool fits;
};

// The buffer has 8192 places and one goes to the closing zero, so 8191 characters are the longest
// path that fits. An empty path counts as none as well.
constexpr PathFitCase kPathFitCases[] = {
    {"short", 8, true},
    {"buffer less its zero", 8191, true},
    {"fills the buffer", 8192, false},
    {"9,000 characters", 9000, false},
    {"empty", 0, false},
};

// A cut path would name another folder, so a path that does not fit counts as none.
TEST(PathRulesTest, PathThatDoesNotFitIsNoPath)
{
    QcdShellDouble shell;
    for (const PathFitCase& row : kPathFitCases) {
        SCOPED_TRACE(row.name);
        QcdShellDouble::Entry* folder = shell.AddFolder(nullptr, "f", std::string(row.length, 'p'));
        // A text no path has, so the checks can tell a cleared result from one left untouched.
        std::string path = "sentinel";
        EXPECT_EQ(QcdReadShellPath(&shell, QcdShellDouble::HandleOf(folder), &path), row.fits);
        EXPECT_EQ(path, row.fits ? folder->path : "");
    }
    std::string path = "sentinel";
    // A missing shell fails and clears the text; a missing handle or a missing place for the
    // answer fails too.
    EXPECT_FALSE(QcdReadShellPath(nullptr, QcdShellDouble::HandleOf(&shell.desktop), &path));
    EXPECT_EQ(path, "");
    EXPECT_FALSE(QcdReadShellPath(&shell, nullptr, &path));
    EXPECT_FALSE(QcdReadShellPath(&shell, QcdShellDouble::HandleOf(&shell.desktop), nullptr));
    // The desktop's path needs no handle from the caller.
    EXPECT_TRUE(QcdReadDesktopPath(&shell, &path));
    EXPECT_EQ(path, "C:\\Users\\Desktop");
}

std::string QcdValueText(IQuiControl* control)
{
    // A control that is not there reads "(none)", so a failed lookup cannot pass for an empty
    // text.
    if (control == nullptr)
        return "(none)";
    // The text travels in a value object that the control fills in; a value whose string is null
    // reads as empty.
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    control->GetValue(value.Get());
    return value->GetString() != nullptr ? value->GetString() : "";
}

void QcdSetValueText(IQuiControl* control, const std::string& text)
{
    RefPtr<IBDValue> value = RefPtr<IBDValue>::Adopt(new CLQValue(CLQValue::Flag::Clear, kValueString));
    value->SetString(text.c_str());
    control->SetValue(value.Get());
}

// The node's changer (first in its row) and name static (in the background, second).
IQuiControl* QcdNodePart(IQuiTree* tree, IGPWidgetSeat* node, bool changer)
{
    // The way down is from the node's item control, a button, to the row inside it. The row's
    // first item is the changer; its second is a background whose own box holds the name as second
    // item.
    auto* button = dynamic_cast<IQuiControlY*>(tree->GetItemControl(node));
    IQuiControl* row = button != nullptr ? button->GetControl() : nullptr;
    if (changer)
        return QcdBoxItem(row, 0);
    auto* background = dynamic_cast<IQuiBuddy*>(QcdBoxItem(row, 1));
    return QcdBoxItem(background != nullptr ? background->GetControl() : nullptr, 1);
}

uint8_t QcdExpanderVisibility(IQuiTree* tree, IGPWidgetSeat* node)
{
    auto* changer = dynamic_cast<IQuiControlX*>(QcdNodePart(tree, node, true));
    // 0xff stands for a changer that was not found; the tests expect only 2 or 3.
    return changer != nullptr ? changer->GetVisibility() : 0xff;
}

// The tree's open event as the tree fires it: the node seat and its new state.
bool QcdFireOpen(CQcdFolderPanelBase* panel, IQuiControl* tree, IGPWidgetSeat* node, bool open)
{
    // The handler gets its facts from the bag, under "is_open" and "seat". The record only names
    // the tree as the sender.
    RefPtr<CLQBDPropBag> bag = MakeRef<CLQBDPropBag>(CaseFold::Off);
    bag->SetBool("is_open", &open);
    bag->SetObject("seat", node);
    QuiEventRecord record{nullptr, 0, tree, tree, 0};
    // The answer is true for an opening the panel dealt with, and false for a closing.
    return panel->OnOpenChanged(0, &record, bag.Get());
}

// The id is passed beside the record. The path bar's buttons have id 0, so the panel must tell
// them apart by the sender in the record.
bool QcdFireClick(CQcdFolderPanelBase* panel, IQuiControl* sender, int id)
{
    QuiEventRecord record{nullptr, 0, sender, sender, 0};
    return panel->OnClick(id, &record, nullptr);
}

TEST_F(FilePanelTest, TreeStartsAtDesktopWithItsFolders)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    shell.AddFolder(nullptr, "Music", "C:\\Music");
    shell.AddFile(nullptr, "note.txt", "C:\\Users\\Desktop\\note.txt", "Text");
    CQcdFolderPanel panel;
    // Neither a false flag nor a missing gui gives a panel, and the failed calls do not keep the
    // next one from building it.
    EXPECT_EQ(panel.CreatePanel(gui, false), nullptr);
    EXPECT_EQ(panel.CreatePanel(nullptr, true), nullptr);
    RefPtr<IQuiControl> frame = QcdAdopt(panel.CreatePanel(gui, true));
    ASSERT_TRUE(frame);
    // Each call hands out a reference of its own to the one frame, so this result is adopted too.
    RefPtr<IQuiControl> again = QcdAdopt(panel.CreatePanel(gui, true));
    EXPECT_EQ(again.Get(), frame.Get()) << "the tree is made once";
    IQuiTree* tree = QcdTreeOf(frame.Get());
    ASSERT_NE(tree, nullptr);
    IGPWidgetSeat* root = tree->GetFirstItem();
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(tree->IsItemExpanded(root));
    EXPECT_EQ(tree->GetChildCount(root), 2) << "folders only";
    EXPECT_EQ(QcdValueText(QcdNodePart(tree, root, false)), "") << "the desktop shows no text";
    // A row's click selects its node, its double click opens it.
    auto* rowButton = dynamic_cast<IQuiActionButton*>(tree->GetItemControl(root));
    ASSERT_NE(rowButton, nullptr);
    EXPECT_TRUE(rowButton->GetPassDragEnd());
    EXPECT_TRUE(rowButton->GetFireOnDoubleClick());
    // CQcdFolderPanel does not show its inner part, so the test reaches it as the event handler
    // the tree holds. NodeOf then finds a node by its shell handle.
    auto* base = dynamic_cast<CQcdFolderPanelBase*>(tree->GetEventHandler(nullptr));
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(QcdValueText(QcdNodePart(tree, base->NodeOf(QcdShellDouble::HandleOf(work)), false)), "Work");
    // Only the desktop is walked at the start; Work and Music wait until they are opened.
    EXPECT_EQ(shell.walks, (std::vector<std::string>{"folders Desktop"}));
    // The two references are those of Work and Music; the desktop's node adds none.
    EXPECT_EQ(shell.HeldReferences(), 2) << "one per node";
    // Before a choice the folder is an empty text, not null.
    EXPECT_STREQ(panel.GetSelectedFolder(), "");
}

TEST_F(FilePanelTest, EmptyDesktopListingLeavesTheRootAlone)
{
    // The inner part is made directly here, with tag 0, which gives access to the root node and to
    // ChooseNode.
    QcdPart<CQcdFolderPanelImpl> panel(new CQcdFolderPanelImpl(0));
    IQuiTree* tree = QcdTreeOf(panel->BuildTree(gui));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetChildCount(panel->GetRootNode()), 0);
    panel->ChooseNode(panel->GetRootNode());
    EXPECT_STREQ(panel->GetSelectedFolder(), "C:\\Users\\Desktop") << "the desktop's own folder";
}

struct OpenCase
{
    const char* name;
    int subFolders;
    // Set after the tree is built, so the node is there while its folder no longer is.
    bool vanished;
    int added;
    uint8_t expander; // the changer's visibility after the opening (2 hidden, 3 the default)
};

// An expander is shown until an opening finds nothing below the node; then it is hidden. A
// vanished folder ends up like one without sub-folders.
constexpr OpenCase kOpenCases[] = {
    {"no sub-folders", 0, false, 0, 2},
    {"two sub-folders", 2, false, 2, 3},
    {"vanished since the walk", 2, true, 0, 2},
};

TEST_F(FilePanelTest, OpeningNodeWalksItsSubFoldersOnce)
{
    for (const OpenCase& row : kOpenCases) {
        SCOPED_TRACE(row.name);
        // A shell for each row, so the log of walks and the reference count start empty.
        QcdShellDouble rowShell;
        // The panel takes its shell from the platform, so the exchange has to come before the
        // panel is built.
        platform().fileSystem = &rowShell;
        QcdShellDouble::Entry* folder = rowShell.AddFolder(nullptr, "Folder", "C:\\Folder");
        for (int index = 0; index < row.subFolders; ++index)
            rowShell.AddFolder(folder, "Sub" + std::to_string(index),
                               "C:\\Folder\\Sub" + std::to_string(index));
        // The file must not become a node, so the count of children stays that of the sub-folders.
        rowShell.AddFile(folder, "file.txt", "C:\\Folder\\file.txt", "Text");
        {
            QcdPart<CQcdFolderPanelImpl> panel(new CQcdFolderPanelImpl(0));
            IQuiControl* frame = panel->BuildTree(gui);
            IQuiTree* tree = QcdTreeOf(frame);
            ASSERT_NE(tree, nullptr);
            IGPWidgetSeat* node = panel->NodeOf(QcdShellDouble::HandleOf(folder));
            ASSERT_NE(node, nullptr);
            // Only now does the folder disappear; earlier it would have been missing from the
            // desktop's own walk.
            folder->vanished = row.vanished;
            EXPECT_EQ(QcdExpanderVisibility(tree, node), 3)
                << "every folder node shows its expander at first";
            EXPECT_FALSE(QcdFireOpen(panel.part, tree, node, false)) << "closing walks nothing";
            EXPECT_TRUE(QcdFireOpen(panel.part, tree, node, true));
            EXPECT_EQ(tree->GetChildCount(node), row.added);
            EXPECT_EQ(QcdExpanderVisibility(tree, node), row.expander);
            EXPECT_TRUE(QcdFireOpen(panel.part, tree, node, true));
            std::vector<std::string> walks{"folders Desktop", "folders Folder"};
            // The second opening walks again only if the first added no children. With two
            // sub-folders "folders Folder" is logged once, otherwise twice.
            if (row.added == 0)
                walks.push_back("folders Folder");
            EXPECT_EQ(rowShell.walks, walks) << "a node with children is not walked again";
            // One reference belongs to the node of Folder, and one to each sub-folder added below
            // it.
            EXPECT_EQ(rowShell.HeldReferences(), 1 + row.added);
        }
        // The panel went with the inner scope, so the folders held by its nodes must be back by
        // now.
        EXPECT_EQ(rowShell.HeldReferences(), 0);
        EXPECT_EQ(rowShell.unbalancedReleases, 0);
        // The row's shell ends with this pass, and the platform must not go on pointing at it.
        platform().fileSystem = &shell;
    }
}

// A folder chosen in the tree through its chooser reaches the panel as the tree's event.
TEST_F(FilePanelTest, ChoosingNodeSelectsItsFolder)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    // With 9000 characters the path is longer than the 8191 that fit, so this folder can be chosen
    // but has no usable path.
    QcdShellDouble::Entry* deep = shell.AddFolder(nullptr, "Deep", std::string(9000, 'd'));
    QcdShellDouble::Entry* gone = shell.AddFolder(nullptr, "Gone", "C:\\Gone");
    QcdPart<CQcdFolderPanelImpl> panel(new CQcdFolderPanelImpl(0));
    IQuiTree* tree = QcdTreeOf(panel->BuildTree(gui));
    ASSERT_NE(tree, nullptr);
    CQuiSelectionChooser* chooser = tree->GetSelectionChooser();
    ASSERT_NE(chooser, nullptr);
    // Selecting through the chooser goes the long way round, by the tree's own event; ChooseNode
    // below calls the panel directly.
    chooser->Select(panel->NodeOf(QcdShellDouble::HandleOf(work)));
    EXPECT_STREQ(panel->GetSelectedFolder(), "C:\\Work");
    chooser->Select(panel->NodeOf(QcdShellDouble::HandleOf(deep)));
    EXPECT_STREQ(panel->GetSelectedFolder(), "") << "a path that does not fit is not cut";
    // Choosing Work again puts a path back, so the empty text checked next comes from the vanished
    // folder and not from the one before.
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(work)));
    gone->vanished = true;
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(gone)));
    EXPECT_STREQ(panel->GetSelectedFolder(), "") << "a vanished folder has no path";
}

struct FolderClickCase
{
    const char* name;
    int tag;
    bool chooseFirst;
    // The ids are 1 for OK and 2 for Cancel.
    int id;
    // False means that the panel leaves the click to the dialog around it.
    bool handled;
    std::vector<std::string> calls;
};

TEST_F(FilePanelTest, FolderPanelReportsItsOwnClicksUnlessInDialog)
{
    shell.AddFolder(nullptr, "Work", "C:\\Work");
    // "folder " with nothing behind it is a report of an empty path: OK is reported even when no
    // folder was chosen. With the dialog's tag neither OK nor Cancel is reported.
    const FolderClickCase cases[] = {
        {"OK before a selection", 0, false, 1, true, {"folder "}},
        {"OK after a selection", 0, true, 1, true, {"folder C:\\Work"}},
        {"Cancel", 0, true, 2, true, {"cancel"}},
        {"another id", 0, true, 3, false, {}},
        {"other tags are free-standing", 5, false, 1, true, {"folder "}},
        {"dialog's OK", kQcdDialogTag, true, 1, false, {}},
        {"dialog's Cancel", kQcdDialogTag, true, 2, false, {}},
    };
    // Only the address counts: the recorder expects to get this very pointer back.
    int user = 0;
    for (const FolderClickCase& row : cases) {
        SCOPED_TRACE(row.name);
        QcdEventRecorder recorder;
        recorder.expectedUser = &user;
        CQcdFolderPanel panel(row.tag);
        // A tag other than the dialog's is not kept: 5 reads back as 0.
        EXPECT_EQ(panel.GetMagic(), row.tag == kQcdDialogTag ? kQcdDialogTag : 0);
        panel.SetEvent(&recorder, &user);
        void* userBack = nullptr;
        EXPECT_EQ(panel.GetEvent(userBack), &recorder);
        EXPECT_EQ(userBack, &user);
        RefPtr<IQuiControl> frame = QcdAdopt(panel.CreatePanel(gui, true));
        IQuiTree* tree = QcdTreeOf(frame.Get());
        auto* base = dynamic_cast<CQcdFolderPanelBase*>(tree->GetEventHandler(nullptr));
        ASSERT_NE(base, nullptr);
        // The desktop's first child is Work, the only folder this test adds.
        if (row.chooseFirst)
            base->ChooseNode(base->NodeOf(QcdShellDouble::HandleOf(shell.desktop.children[0])));
        EXPECT_EQ(QcdFireClick(base, tree, row.id), row.handled);
        EXPECT_EQ(recorder.calls, row.calls);
        // Without a callback the same click has nobody to go to, so it must count as unhandled.
        panel.SetEvent(nullptr, nullptr);
        EXPECT_FALSE(QcdFireClick(base, tree, row.id)) << "no callback, nothing handled";
        EXPECT_FALSE(base->OnClick(row.id, nullptr, nullptr));
    }
}

// The copies share one part: it goes, with the folders its nodes hold, with the last copy,
// and the tree that outlives it no longer calls it.
TEST_F(FilePanelTest, CopiesShareOnePartFreedWithTheLast)
{
    shell.AddFolder(nullptr, "Work", "C:\\Work");
    shell.AddFolder(nullptr, "Music", "C:\\Music");
    RefPtr<IQuiControl> frame;
    {
        // The panels live on the heap so that they can be destroyed one at a time, in an order the
        // test picks.
        auto first = std::make_unique<CQcdFolderPanel>();
        frame = QcdAdopt(first->CreatePanel(gui, true));
        auto second = std::make_unique<CQcdFolderPanel>(*first);
        // Starts with a part of its own and the dialog's tag; the assignment lets that part go and
        // joins the shared one.
        auto third = std::make_unique<CQcdFolderPanel>(kQcdDialogTag);
        *third = *second;
        EXPECT_EQ(third->GetMagic(), 0) << "the assignment shares the free-standing part";
        RefPtr<IQuiControl> shared = QcdAdopt(third->CreatePanel(gui, true));
        EXPECT_EQ(shared.Get(), frame.Get());
        first.reset();
        second.reset();
        // The third copy alone still keeps the part, and with it the references of Work and Music.
        EXPECT_EQ(shell.HeldReferences(), 2);
        *third = *third;
        EXPECT_EQ(shell.HeldReferences(), 2) << "assigning a panel to itself keeps its part";
    }
    // The last copy is gone while the frame is still held, so the folders are freed by the part
    // and not by the tree.
    EXPECT_EQ(shell.HeldReferences(), 0);
    EXPECT_EQ(shell.unbalancedReleases, 0);
    IQuiTree* tree = QcdTreeOf(frame.Get());
    ASSERT_NE(tree, nullptr);
    // The part cleared itself as handler before it went; otherwise the tree's next event would
    // call a freed object.
    EXPECT_EQ(tree->GetEventHandler(nullptr), nullptr);
}

// The nodes' expanders and row buttons toggle them through bindings that hold the tree: the
// panel lets them go with itself, so that nothing inside the tree keeps the tree alive once
// its holders let it go.
TEST_F(FilePanelTest, TheNodesLetTheTreeGoWithThePanel)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    // A folder below Work gives the tree a second level, so nodes added by a later opening are
    // covered as well as those made at the start.
    shell.AddFolder(work, "Sub", "C:\\Work\\Sub");
    shell.AddFolder(nullptr, "Music", "C:\\Music");
    RefPtr<IQuiControl> frame;
    RefPtr<IQuiControl> tree;
    {
        CQcdFolderPanel panel;
        frame = QcdAdopt(panel.CreatePanel(gui, true));
        IQuiTree* nodes = QcdTreeOf(frame.Get());
        ASSERT_NE(nodes, nullptr);
        // Constructed from the pointer, so the test takes a reference of its own: one of the two
        // counted at the end.
        tree = RefPtr<IQuiControl>(dynamic_cast<IQuiControl*>(nodes));
        ASSERT_TRUE(tree);
        auto* base = dynamic_cast<CQcdFolderPanelBase*>(nodes->GetEventHandler(nullptr));
        ASSERT_NE(base, nullptr);
        IGPWidgetSeat* workNode = base->NodeOf(QcdShellDouble::HandleOf(work));
        EXPECT_TRUE(QcdFireOpen(base, tree.Get(), workNode, true));
        EXPECT_EQ(nodes->GetChildCount(workNode), 1);
    }
    EXPECT_EQ(KitCountOf(tree.Get()), 2) << "the frame and the test hold the tree, none of its nodes";
}

// Each node's expander and row step the tree, so they hold it: with the panel gone only
// its holders keep it, here the frame until the frame lets it go, or the tree and its nodes
// keep each other for ever.
TEST_F(FilePanelTest, TheTreeGoesWithItsLastHolder)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    shell.AddFolder(work, "Sub", "C:\\Work\\Sub");
    shell.AddFolder(nullptr, "Music", "C:\\Music");
    RefPtr<IQuiControl> frame;
    RefPtr<IGPWidgetImpl> tree;
    {
        CQcdFolderPanel panel;
        frame = QcdAdopt(panel.CreatePanel(gui, true));
        auto* control = dynamic_cast<IQuiControl*>(QcdTreeOf(frame.Get()));
        ASSERT_NE(control, nullptr);
        // Holds the widget behind the control, so the count can still be read once the frame has
        // dropped the tree.
        tree = RefPtr<IGPWidgetImpl>(WidgetFromControl(control));
        ASSERT_TRUE(tree);
    }
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    ASSERT_NE(scroll, nullptr);
    // Takes the tree out of the frame, which gives up the frame's reference and leaves only the
    // test's.
    scroll->SetControl(nullptr);
    EXPECT_EQ(KitCountOf(tree.Get()), 1);
}

// A folder with files of several kinds and one item without a path.
struct QcdFileFolder
{
    explicit QcdFileFolder(QcdShellDouble& shell)
    {
        work = shell.AddFolder(nullptr, "Work", "C:\\Work");
        shell.AddFolder(work, "Sub", "C:\\Work\\Sub");
        // The order of adding is the order of the rows: a.txt is row 0, b.png row 1 and c.doc row
        // 2, as the item without a path takes no row.
        shell.AddFile(work, "a.txt", "C:\\Work\\a.txt", "Text");
        shell.AddFile(work, "b.png", "C:\\Work\\b.png", "Picture");
        shell.AddFile(work, "virtual", "", "Shell item");
        shell.AddFile(work, "c.doc", "C:\\Work\\c.doc", "Document");
    }
    // The entry belongs to the shell, so this helper must not be used after the shell is gone.
    QcdShellDouble::Entry* work;
};

TEST_F(FilePanelTest, ChoosingFolderListsItsFiles)
{
    QcdFileFolder folder(shell);
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    ASSERT_NE(panel->BuildPanel(gui, true), nullptr);
    IQuiList* list = panel->GetList();
    ASSERT_NE(list, nullptr);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(folder.work)));
    // Choosing a folder walks its files at once, in a walk separate from the one for its
    // sub-folders.
    EXPECT_EQ(shell.walks.back(), "files Work");
    const char* expected[] = {"C:\\Work\\a.txt", "C:\\Work\\b.png", "C:\\Work\\c.doc"};
    for (int index = 0; index < 3; ++index) {
        SCOPED_TRACE(index);
        ASSERT_NE(list->GetRow(index), nullptr);
        EXPECT_EQ(panel->GetRowPath(index), expected[index]);
    }
    // A row outside the list has an empty path, whether the index is too high or negative.
    EXPECT_EQ(panel->GetRowPath(3), "");
    EXPECT_EQ(panel->GetRowPath(-1), "");
    EXPECT_EQ(list->GetRow(3), nullptr) << "the item without a path is not listed";
    // The desktop has no files of its own here, so the rows of Work must be gone.
    panel->ChooseNode(panel->GetRootNode());
    EXPECT_EQ(list->GetRow(0), nullptr) << "the list is rebuilt for every folder";
}

// The path bar's parts are there by their names; the buttons and the combo's list tell the
// panel, and the buttons carry no id (in a dialog an id would close the window).
TEST_F(FilePanelTest, PathBarHoldsItsNamedPartsHandledByThePanel)
{
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    IQuiControl* whole = panel->BuildPanel(gui, true);
    ASSERT_NE(whole, nullptr);
    IQuiControl* bar = whole->FindControl("top_box", nullptr, true);
    ASSERT_NE(bar, nullptr);
    for (const char* name : {"file_type", "combo_border", "combo_filetype", "button_backward", "button_up",
                             "button_newfolder", "image_backward", "image_up", "image_newfolder"})
        EXPECT_NE(bar->FindControl(name, nullptr, true), nullptr) << name;
    for (const char* name : {"button_backward", "button_up", "button_newfolder"}) {
        SCOPED_TRACE(name);
        IQuiControl* control = bar->FindControl(name, nullptr, true);
        ASSERT_NE(control, nullptr);
        EXPECT_EQ(control->GetID(), 0);
        // The cast gives the address of the panel's event interface, which is the pointer the
        // control holds.
        EXPECT_EQ(control->GetEventHandler(nullptr), static_cast<IQuiControlEvent*>(panel.part));
    }
    auto* combo = dynamic_cast<IQuiCombo*>(bar->FindControl("combo_filetype", nullptr, true));
    ASSERT_NE(combo, nullptr);
    IQuiControl* shown = combo->GetTextControl();
    ASSERT_NE(shown, nullptr);
    EXPECT_STREQ(shown->GetName(), "combo_box");
    EXPECT_NE(shown->FindControl("image_filetype", nullptr, true), nullptr);
    // The label is loaded from the same resource as the panel's, so the test does not depend on
    // the language.
    EXPECT_EQ(QcdValueText(shown->FindControl("text_filetype", nullptr, true)),
              CQcdCaption::LoadQcdString("IDS_FILEDLG_ALLFILES"));
    ASSERT_NE(panel->GetTypeList(), nullptr);
    EXPECT_EQ(dynamic_cast<IQuiControl*>(panel->GetTypeList())->GetEventHandler(nullptr),
              static_cast<IQuiControlEvent*>(panel.part));
    // With no folder chosen yet there are no types to offer, so the row for all files stands
    // alone.
    EXPECT_NE(panel->GetTypeList()->GetRow(0), nullptr) << "all files";
    EXPECT_EQ(panel->GetTypeList()->GetRow(1), nullptr);
}

// The paths of the list's rows, joined with "|".
std::string QcdListedPaths(CQcdFilePanelImpl* panel)
{
    std::string joined;
    IQuiList* list = panel->GetList();
    // The first missing row ends the loop, so a list without rows, or no list, gives an empty
    // text. Two rows read like "C:\Work\a.txt|C:\Work\c.txt".
    for (int index = 0; list != nullptr && list->GetRow(index) != nullptr; ++index)
        joined += (index > 0 ? "|" : "") + panel->GetRowPath(index);
    return joined;
}

// Work holds Sub, which holds Deep; each folder a file of its own.
struct QcdNavigationTree
{
    // The single file in each of the three folders makes the listed path show which folder the
    // panel is in.
    explicit QcdNavigationTree(QcdShellDouble& shell)
    {
        work = shell.AddFolder(nullptr, "Work", "C:\\Work");
        sub = shell.AddFolder(work, "Sub", "C:\\Work\\Sub");
        deep = shell.AddFolder(sub, "Deep", "C:\\Work\\Sub\\Deep");
        shell.AddFolder(nullptr, "Music", "C:\\Music");
        shell.AddFile(work, "w.txt", "C:\\Work\\w.txt", "Text");
        shell.AddFile(sub, "s.txt", "C:\\Work\\Sub\\s.txt", "Text");
        shell.AddFile(deep, "d.txt", "C:\\Work\\Sub\\Deep\\d.txt", "Text");
    }
    QcdShellDouble::Entry* work;
    QcdShellDouble::Entry* sub;
    QcdShellDouble::Entry* deep;
};

struct NavigationStep
{
    const char* name;
    const char* action; // "choose <folder>", "back", "up" or "click back" / "click up"
    // What GoBack, GoUp or the button's click must answer. Choosing a folder has no answer and
    // counts as true.
    bool done;
    const char* listed; // the paths listed afterwards
};

TEST_F(FilePanelTest, BackAndUpStepThroughTheFoldersShown)
{
    QcdNavigationTree folders(shell);
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(true, kQcdDialogTag));
    IQuiControl* whole = panel->BuildPanel(gui, true);
    ASSERT_NE(whole, nullptr);
    EXPECT_FALSE(panel->GoBack()) << "nothing shown before";
    EXPECT_FALSE(panel->GoUp());
    // Looked up when called, because the nodes of Sub and Deep do not exist until their parents
    // have been opened.
    const auto nodeOf = [&](QcdShellDouble::Entry* entry) {
        return panel->NodeOf(QcdShellDouble::HandleOf(entry));
    };
    IGPWidgetSeat* workNode = nodeOf(folders.work);
    auto* treeControl = dynamic_cast<IQuiControl*>(QcdTreeOf(panel->BuildTree(gui)));
    ASSERT_NE(treeControl, nullptr);
    // Work has to be opened before Sub, as opening Work is what makes the node of Sub.
    ASSERT_TRUE(QcdFireOpen(panel.part, treeControl, workNode, true));
    ASSERT_TRUE(QcdFireOpen(panel.part, treeControl, nodeOf(folders.sub), true));
    // Steps up are remembered like choices. After the third step up the folders shown were Work,
    // Deep, Sub, Work and the desktop, so going back gives Work, Sub, Deep and Work again. The
    // refused step up adds nothing to that list, and the refused step back leaves Work in view.
    const NavigationStep steps[] = {
        {"choose Work", "choose Work", true, "C:\\Work\\w.txt"},
        {"choose Deep", "choose Deep", true, "C:\\Work\\Sub\\Deep\\d.txt"},
        {"up to Sub", "up", true, "C:\\Work\\Sub\\s.txt"},
        {"up to Work by the button", "click up", true, "C:\\Work\\w.txt"},
        {"up to the desktop", "up", true, ""},
        {"no folder above the desktop", "up", false, ""},
        {"back to Work", "back", true, "C:\\Work\\w.txt"},
        {"back to Sub by the button", "click back", true, "C:\\Work\\Sub\\s.txt"},
        {"back to Deep", "back", true, "C:\\Work\\Sub\\Deep\\d.txt"},
        {"back to Work, the first folder", "back", true, "C:\\Work\\w.txt"},
        {"nothing further back", "back", false, "C:\\Work\\w.txt"},
    };
    IQuiControl* backButton = whole->FindControl("button_backward", nullptr, true);
    IQuiControl* upButton = whole->FindControl("button_up", nullptr, true);
    for (const NavigationStep& step : steps) {
        SCOPED_TRACE(step.name);
        const std::string action = step.action;
        bool done = true;
        if (action == "choose Work")
            panel->SelectNode(workNode);
        else if (action == "choose Deep")
            panel->SelectNode(nodeOf(folders.deep));
        else if (action == "up")
            done = panel->GoUp();
        else if (action == "back")
            done = panel->GoBack();
        else
            done = QcdFireClick(panel.part, action == "click up" ? upButton : backButton, 0);
        EXPECT_EQ(done, step.done);
        EXPECT_EQ(QcdListedPaths(panel.part), step.listed);
    }
    // The steps reached the save path too.
    QcdSetValueText(panel->GetEdit(), "x.txt");
    EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()), "C:\\Work\\x.txt");
}

struct NewFolderCase
{
    const char* name;
    // With 2, both the bare name and the one with "(2)" are in use, so the new folder has to get
    // "(3)".
    int taken;  // folders of the new name already there: "New folder", "(2)", ...
    bool fails; // the file system refuses
    bool made;
    // Null in the refused row, where no folder is made and the suffix is not read.
    const char* suffix; // of the folder made and shown
};

TEST_F(FilePanelTest, NewFolderIsMadeInTheShownFolderAndShown)
{
    // Loaded from the resources as the panel's own name is, so the expected paths hold in any
    // language.
    const std::string name = CQcdCaption::LoadQcdString("IDS_FILEDLG_NEWFOLDER");
    const NewFolderCase cases[] = {
        {"first", 0, false, true, ""},
        {"name taken", 1, false, true, " (2)"},
        {"two taken", 2, false, true, " (3)"},
        {"the file system refuses", 0, true, false, nullptr},
    };
    for (const NewFolderCase& row : cases) {
        SCOPED_TRACE(row.name);
        QcdShellDouble rowShell;
        platform().fileSystem = &rowShell;
        QcdShellDouble::Entry* work = rowShell.AddFolder(nullptr, "Work", "C:\\Work");
        rowShell.AddFile(work, "w.txt", "C:\\Work\\w.txt", "Text");
        // Index 0 takes the bare name and index 1 the one with " (2)". The numbering starts at 2,
        // hence index + 1.
        for (int index = 0; index < row.taken; ++index)
            rowShell.AddFolder(work, "taken",
                               "C:\\Work\\" + name +
                                   (index == 0 ? "" : " (" + std::to_string(index + 1) + ")"));
        rowShell.createFails = row.fails;
        {
            QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(true, kQcdDialogTag));
            IQuiControl* whole = panel->BuildPanel(gui, true);
            IGPWidgetSeat* workNode = panel->NodeOf(QcdShellDouble::HandleOf(work));
            IQuiTree* tree = QcdTreeOf(panel->BuildTree(gui));
            ASSERT_NE(tree, nullptr);
            // With no folder shown there is no place to make one in, so the call is refused.
            EXPECT_FALSE(panel->MakeNewFolder()) << "no folder shown";
            // Opened first, so that the folders already there have their nodes before the children
            // are counted.
            ASSERT_TRUE(QcdFireOpen(panel.part, dynamic_cast<IQuiControl*>(tree), workNode, true));
            panel->SelectNode(workNode);
            const int childrenBefore = tree->GetChildCount(workNode);
            EXPECT_EQ(QcdFireClick(panel.part, whole->FindControl("button_newfolder", nullptr, true), 0),
                      true);
            if (!row.made) {
                // After a refusal the panel stays in Work and the tree gains no node.
                EXPECT_EQ(panel->GetCurrentNode(), workNode);
                EXPECT_EQ(tree->GetChildCount(workNode), childrenBefore);
                continue;
            }
            const std::string made = "C:\\Work\\" + name + row.suffix;
            // Asked of the shell itself, so the folder was really made and not just shown in the
            // tree.
            EXPECT_TRUE(rowShell.Exists(made.c_str()));
            IGPWidgetSeat* shown = panel->GetCurrentNode();
            ASSERT_NE(shown, workNode) << "the new folder is shown";
            EXPECT_EQ(panel->ParentOf(shown), workNode);
            // Work already had its other nodes, so a full second listing would show here as more
            // than one new child.
            EXPECT_EQ(tree->GetChildCount(workNode), childrenBefore + 1) << "no folder is listed twice";
            EXPECT_TRUE(tree->IsItemExpanded(workNode));
            EXPECT_EQ(QcdListedPaths(panel.part), "");
            // The save path follows into the new folder, as it does when a folder is chosen by
            // hand.
            QcdSetValueText(panel->GetEdit(), "a.txt");
            EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()), made + "\\a.txt");
            // Showing the new folder counts as a step, so going back returns to Work and lists its
            // file again.
            EXPECT_TRUE(panel->GoBack());
            EXPECT_EQ(QcdListedPaths(panel.part), "C:\\Work\\w.txt");
        }
        EXPECT_EQ(rowShell.HeldReferences(), 0);
        platform().fileSystem = &shell;
    }
}

// A row of the type combo's list chosen as a click there chooses it: the list's chooser
// takes the row and the list raises its selection event.
void QcdChooseType(CQcdFilePanelImpl* panel, IQuiList* types, int row)
{
    // The choice comes before the event, because the handler is to find the chosen row already in
    // the list's chooser.
    types->GetChooser()->Select(types->GetRow(row));
    auto* list = dynamic_cast<IQuiControl*>(types);
    QuiEventRecord record{nullptr, 0, list, list, 0};
    EXPECT_TRUE(panel->OnSelectionChanged(0, &record, nullptr));
}

struct TypeCase
{
    const char* name;
    // Counted on the combo's rows, so type number 1 is the first type of the folder and 0 takes
    // the filter away.
    int chosen; // the combo's row: 0 all files, then the types in order
    const char* listed;
    const char* shown; // the combo's text; null: all files
};

TEST_F(FilePanelTest, TheTypeComboListsOnlyTheChosenType)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    shell.AddFile(work, "a.txt", "C:\\Work\\a.txt", "Text");
    shell.AddFile(work, "b.png", "C:\\Work\\b.png", "Picture");
    shell.AddFile(work, "c.txt", "C:\\Work\\c.txt", "Text");
    shell.AddFile(work, "d.doc", "C:\\Work\\d.doc", "Document");
    QcdShellDouble::Entry* music = shell.AddFolder(nullptr, "Music", "C:\\Music");
    shell.AddFile(music, "e.png", "C:\\Music\\e.png", "Picture");
    shell.AddFile(music, "f.mp3", "C:\\Music\\f.mp3", "Sound");
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    IQuiControl* whole = panel->BuildPanel(gui, true);
    panel->SelectNode(panel->NodeOf(QcdShellDouble::HandleOf(work)));
    // Types stand in the order in which they are first met, once each: a.txt and c.txt are both
    // "Text" and give one entry.
    EXPECT_EQ(panel->GetTypes(), (std::vector<std::string>{"Text", "Picture", "Document"}));
    IQuiList* types = panel->GetTypeList();
    ASSERT_NE(types, nullptr);
    // One row for all files and three for the types make four, with 3 as the last index.
    ASSERT_NE(types->GetRow(3), nullptr);
    EXPECT_EQ(types->GetRow(4), nullptr);
    IQuiControl* text = whole->FindControl("text_filetype", nullptr, true);
    // The rows run one after the other on the same panel. Going from text straight to pictures
    // shows that a filter works on the folder's whole listing and not on the rows the last filter
    // left.
    const TypeCase cases[] = {
        {"text", 1, "C:\\Work\\a.txt|C:\\Work\\c.txt", "Text"},
        {"pictures", 2, "C:\\Work\\b.png", "Picture"},
        {"all files again", 0, "C:\\Work\\a.txt|C:\\Work\\b.png|C:\\Work\\c.txt|C:\\Work\\d.doc", nullptr},
        {"documents", 3, "C:\\Work\\d.doc", "Document"},
    };
    for (const TypeCase& row : cases) {
        SCOPED_TRACE(row.name);
        QcdChooseType(panel.part, types, row.chosen);
        EXPECT_EQ(QcdListedPaths(panel.part), row.listed);
        EXPECT_EQ(QcdValueText(text),
                  row.shown != nullptr ? row.shown : CQcdCaption::LoadQcdString("IDS_FILEDLG_ALLFILES"));
    }
    // A type the next folder has stays chosen; one it lacks gives way to every type.
    QcdChooseType(panel.part, types, 2);
    panel->SelectNode(panel->NodeOf(QcdShellDouble::HandleOf(music)));
    EXPECT_EQ(QcdListedPaths(panel.part), "C:\\Music\\e.png");
    EXPECT_EQ(panel->GetTypes(), (std::vector<std::string>{"Picture", "Sound"}));
    panel->SelectNode(panel->NodeOf(QcdShellDouble::HandleOf(work)));
    // Document is the third type of Work and is missing in Music, so the filter falls back to the
    // empty text and both files are listed.
    panel->ChooseType(3);
    panel->SelectNode(panel->NodeOf(QcdShellDouble::HandleOf(music)));
    EXPECT_EQ(panel->GetTypeFilter(), "");
    EXPECT_EQ(QcdListedPaths(panel.part), "C:\\Music\\e.png|C:\\Music\\f.mp3");
    panel->ChooseType(9);
    EXPECT_EQ(panel->GetTypeFilter(), "") << "an index past the types changes nothing";
}

TEST_F(FilePanelTest, OpenModeAnswersSelectedRowsInSelectionOrder)
{
    QcdFileFolder folder(shell);
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    panel->BuildPanel(gui, true);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(folder.work)));
    // In open mode the edit has no say: the typed name must not turn up among the paths.
    QcdSetValueText(panel->GetEdit(), "typed.txt");
    EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()), "") << "no selection: an empty array";
    IQuiList* list = panel->GetList();
    CQuiSelectionChooser* chooser = panel->GetChooser();
    ASSERT_NE(chooser, nullptr);
    // Selected out of row order on purpose, so the result shows the order of the clicks and not
    // that of the list.
    for (int index : {2, 0, 1})
        chooser->Select(list->GetRow(index));
    EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()), "C:\\Work\\c.doc|C:\\Work\\a.txt|C:\\Work\\b.png");
    // Taking a.txt out and selecting it again moves it from the middle to the end.
    chooser->Unselect(list->GetRow(0));
    chooser->Select(list->GetRow(0));
    EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()), "C:\\Work\\c.doc|C:\\Work\\b.png|C:\\Work\\a.txt");
    panel->ChooseNode(panel->GetRootNode());
    EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()), "") << "a new folder starts without selection";
}

struct FindCase
{
    const char* name;
    const char* text;
    // The place in the order of selection, or -1 for a path that is not in the array.
    int found;
};

// The chosen paths come in a string array of the data library's, whose texts compare without
// regard to case, as the file system's paths do. Without that library the panel has no array
// to answer, and its Open reports none.
TEST_F(FilePanelTest, PathsComeInTheDataLibrarysArray)
{
    QcdFileFolder folder(shell);
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    panel->BuildPanel(gui, true);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(folder.work)));
    // Row 2 is selected before row 1, so c.doc is at 0 in the array and b.png at 1.
    for (int index : {2, 1})
        panel->GetChooser()->Select(panel->GetList()->GetRow(index));
    IBDStringArray* paths = panel->GetSelectedPaths();
    ASSERT_NE(paths, nullptr);
    constexpr FindCase kCases[] = {
        {"as listed", "C:\\Work\\b.png", 1},
        {"in capitals", "C:\\WORK\\C.DOC", 0},
        {"in small letters", "c:\\work\\b.png", 1},
        {"a path not chosen", "C:\\Work\\a.txt", -1},
    };
    for (const FindCase& row : kCases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(paths->Find(row.text, BDFindMode::Equal), row.found);
    }

    // Takes the data library away before the second panel is made, so that this panel has nowhere
    // to get an array from.
    SetQcdDataSource(nullptr);
    QcdEventRecorder recorder;
    QcdPart<CQcdFilePanelImpl> alone(new CQcdFilePanelImpl(false, 0));
    alone->SetEvent(&recorder, nullptr);
    IQuiControl* whole = alone->BuildPanel(gui, true);
    EXPECT_EQ(alone->GetSelectedPaths(), nullptr);
    // The click still counts as handled; the callback gets a null array, so a receiver has to be
    // ready for one.
    EXPECT_TRUE(QcdFireClick(alone.part, whole, 1));
    EXPECT_EQ(recorder.calls, std::vector<std::string>{"files (null)"});
}

struct SaveCase
{
    const char* name;
    const char* folder; // the node chosen: "Work", "Deep" or none
    std::string typed;
    std::string expected;
    bool keyboard = false; // typed a key at a time into the edit, else set as its value
};

TEST_F(FilePanelTest, SaveModeAnswersFolderAndTypedName)
{
    QcdFileFolder folder(shell);
    QcdShellDouble::Entry* deep = shell.AddFolder(nullptr, "Deep", std::string(9000, 'd'));
    // Longer than the buffer used for folder paths, to show that the typed name and the joined
    // path are not cut to that size.
    const std::string longName(10000, 'n');
    // A folder whose path does not fit counts as no folder, so only the name is answered. With
    // nothing typed the answer is the folder with its backslash, still as one path.
    const SaveCase cases[] = {
        {"folder chosen", "Work", "  a.txt \t", "C:\\Work\\a.txt"},
        {"no folder chosen", nullptr, "a.txt", "a.txt"},
        {"folder that does not fit", "Deep", "a.txt", "a.txt"},
        {"nothing typed", "Work", "", "C:\\Work\\"},
        {"10,000 characters typed", "Work", longName, "C:\\Work\\" + longName},
        {"typed with the keyboard", "Work", "new.txt", "C:\\Work\\new.txt", true},
    };
    for (const SaveCase& row : cases) {
        SCOPED_TRACE(row.name);
        QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(true, 0));
        panel->BuildPanel(gui, false);
        EXPECT_TRUE(panel->IsSave());
        if (row.folder != nullptr)
            panel->ChooseNode(panel->NodeOf(
                QcdShellDouble::HandleOf(std::string(row.folder) == "Work" ? folder.work : deep)));
        // Both ways must end in the same place, as the panel reads the name back from the edit.
        if (row.keyboard)
            ASSERT_TRUE(QcdTypeInto(panel->GetEdit(), row.typed.c_str()));
        else
            QcdSetValueText(panel->GetEdit(), row.typed);
        IBDStringArray* paths = panel->GetSelectedPaths();
        ASSERT_NE(paths, nullptr);
        EXPECT_EQ(paths->GetCount(), 1);
        EXPECT_EQ(QcdJoinPaths(paths), row.expected);
        // Asking again fills the same array anew instead of adding to it, so the count stays 1. A
        // caller that keeps the pointer sees its content change with the next call.
        EXPECT_EQ(panel->GetSelectedPaths(), paths) << "the panel keeps and refills one array";
        EXPECT_EQ(paths->GetCount(), 1);
    }
}

struct FileClickCase
{
    const char* name;
    bool save;
    int tag;
    int id;
    bool handled;
    std::vector<std::string> calls;
};

// With tag 0 the panel answers OK and Cancel itself. With the dialog's tag both are left unhandled
// in either mode, and the recorder must stay empty.
const FileClickCase kFileClickCases[] = {
    {"Save", true, 0, 1, true, {"files C:\\Work\\new.txt"}},
    {"Open", false, 0, 1, true, {"files C:\\Work\\b.png"}},
    {"Cancel", true, 0, 2, true, {"cancel"}},
    {"dialog's Save", true, kQcdDialogTag, 1, false, {}},
    {"dialog's Cancel", false, kQcdDialogTag, 2, false, {}},
};

TEST_F(FilePanelTest, FilePanelReportsItsOwnClicksUnlessInDialog)
{
    QcdFileFolder folder(shell);
    for (const FileClickCase& row : kFileClickCases) {
        SCOPED_TRACE(row.name);
        QcdEventRecorder recorder;
        QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(row.save, row.tag));
        panel->SetEvent(&recorder, nullptr);
        IQuiControl* whole = panel->BuildPanel(gui, true);
        panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(folder.work)));
        // Typed in both modes, so the Open row also shows that the name is ignored there.
        QcdSetValueText(panel->GetEdit(), "new.txt");
        // Row 1 is b.png, the path the Open row expects.
        if (!row.save)
            panel->GetChooser()->Select(panel->GetList()->GetRow(1));
        EXPECT_EQ(QcdFireClick(panel.part, whole, row.id), row.handled);
        EXPECT_EQ(recorder.calls, row.calls);
    }
}

struct CloseCase
{
    const char* name;
    // The code is the id of the button that closed the window: 1, 2, or 15 for the caption's close
    // button. 0 stands for a close with no code announced.
    uint32_t code;
    std::vector<std::string> calls;
};

// Only Open or Save reports paths; Cancel and the caption's close decline.
TEST_F(FilePanelTest, DialogReportsPathsOnlyWhenClosedWithOk)
{
    QcdFileFolder folder(shell);
    // The first row's list is empty because its expected path is read from the panel while the
    // test runs.
    const CloseCase cases[] = {
        {"Save", 1, {}},
        {"Cancel", 2, {"cancel"}},
        {"caption's close", 15, {"cancel"}},
        {"closed without a code", 0, {"cancel"}},
    };
    int user = 0;
    for (const CloseCase& row : cases) {
        SCOPED_TRACE(row.name);
        QcdEventRecorder recorder;
        recorder.expectedUser = &user;
        CQcdFileDialog dialog(true);
        // The dialog gives its panel the dialog's tag, so the report comes from the closing and
        // not from the click, and is not made twice.
        EXPECT_EQ(dialog.GetPanel().GetMagic(), kQcdDialogTag);
        EXPECT_TRUE(dialog.GetPanel().IsSave());
        dialog.GetPanel().SetEvent(&recorder, &user);
        RefPtr<IQuiControl> whole = QcdAdopt(dialog.GetPanel().CreatePanel(gui, true));
        ASSERT_TRUE(whole);
        // The dialog's panel answers the same part through every copy.
        CQcdFilePanel copy = dialog.GetPanel();
        // The copy shares the inner part, so it answers the frame that was already built and does
        // not make a second one.
        RefPtr<IQuiControl> same = QcdAdopt(copy.CreatePanel(gui, true));
        EXPECT_EQ(same.Get(), whole.Get());
        // Read before the dialog closes, so the report can be compared with what the panel held at
        // that moment.
        const std::string chosen = QcdJoinPaths(dialog.GetPanel().GetSelectedPaths());
        // OnWillClose brings the code and OnClose makes the report. Leaving out the first shows
        // that a close without a code counts as declined.
        if (row.code != 0)
            dialog.OnWillClose(nullptr, row.code);
        dialog.OnClose();
        EXPECT_EQ(recorder.calls, row.code == 1 ? std::vector<std::string>{"files " + chosen} : row.calls);
    }
    // Built without arguments the dialog is for opening. It has no callback here, so closing with
    // OK must pass without a report.
    CQcdFileDialog silent;
    EXPECT_FALSE(silent.GetPanel().IsSave());
    silent.OnWillClose(nullptr, 1);
    silent.OnClose();
}

// The dialog's window takes the dialog's 690 x 480, centred on the monitor, and no more than
// a smaller monitor gives (it filled the whole monitor).
TEST_F(FilePanelTest, DialogWindowTakesTheDialogsSize)
{
    // On the large monitor the left edge is (1280 - 690) / 2 = 295 and the top (1024 - 480) / 2 =
    // 272, so the window ends at 985 and 752. The small one is below 690 and 480 both ways, so the
    // window takes all of its 640 by 400.
    QcdExpectDialogWindowRects({{"a large monitor", 1280, 1024, CGPRect(295, 272, 985, 752)},
                                {"a small monitor", 640, 400, CGPRect(0, 0, 640, 400)}},
                               [] { return std::make_unique<CQcdFileDialog>(false); });
}

TEST_F(FilePanelTest, HostileListingsStayWhole)
{
    QcdShellDouble::Entry* big = shell.AddFolder(nullptr, "Big", "C:\\Big");
    // Ten thousand files check that the list has no upper bound of its own: the last row is 9999
    // and there is none after it.
    for (int index = 0; index < 10000; ++index)
        shell.AddFile(big, "f" + std::to_string(index), "C:\\Big\\f" + std::to_string(index), "File");
    std::string every;
    // Gathers the printable ASCII characters, 32 to 126, without the nine that Windows does not
    // allow in a file name.
    for (int code = 32; code < 127; ++code) {
        if (std::string("\\/:*?\"<>|").find(static_cast<char>(code)) == std::string::npos)
            every += static_cast<char>(code);
    }
    // Adds UTF-8 characters of two, three and four bytes, so a cut or a conversion by single bytes
    // would show.
    every += "\xc3\xa9\xe6\x97\xa5\xf0\x9f\x98\x80";
    QcdShellDouble::Entry* odd = shell.AddFolder(nullptr, every, "C:\\" + every);
    // Added first and so row 0: a name of 255 characters. The file with the odd characters is row
    // 1.
    shell.AddFile(odd, std::string(255, 'x'), "C:\\" + every + "\\" + std::string(255, 'x'), "File");
    shell.AddFile(odd, every, "C:\\" + every + "\\" + every, "File");

    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    panel->BuildPanel(gui, true);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(big)));
    EXPECT_NE(panel->GetList()->GetRow(9999), nullptr);
    EXPECT_EQ(panel->GetList()->GetRow(10000), nullptr);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(odd)));
    // Row 1 is selected before row 0, so the odd name comes first in the answer. Both paths must
    // come back byte for byte.
    panel->GetChooser()->Select(panel->GetList()->GetRow(1));
    panel->GetChooser()->Select(panel->GetList()->GetRow(0));
    EXPECT_EQ(QcdJoinPaths(panel->GetSelectedPaths()),
              "C:\\" + every + "\\" + every + "|C:\\" + every + "\\" + std::string(255, 'x'));
}

} // namespace
