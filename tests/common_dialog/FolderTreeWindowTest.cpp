#include <algorithm>
#include <cstddef>
#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdCaption.h"
#include "QUI/IQuiBuddy.h"
#include "QUI/IQuiChoosers.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiDragger.h"
#include "QUI/IQuiList.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiTree.h"
#include "QUI/IQuiWindow.h"
#include "common_dialog/files/CQcdFilePanelImpl.h"
#include "common_dialog/files/CQcdFolderPanelImpl.h"
#include "common_dialog/kit/QcdKit.h"
#include "common_dialog/support/QcdPanelKit.h"
#include "common_dialog/support/QcdTestKit.h"
#include "gui/controls/support/ControlKit.h"
#include "gui/layouts/scrolling/CLMMoveScroller.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/toolkit/content/CQuiActivity.h"
#include "gui/toolkit/content/CQuiPopupSash.h"
#include "gui/toolkit/controls/CQuiControlInner.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/window/CQuiWindowImpl.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/requests/CArrangeBatch.h"
#include "gui/widgets/requests/CArrangeBatchStack.h"
#include "gui/widgets/requests/CRedrawBatch.h"
#include "gui/widgets/root/CLKLayoutRooter.h"
#include "gui/widgets/support/RootDoubles.h"
#include "gui/widgets/support/TrackingWindow.h"

// The folder and file panels in a toolkit window whose root is bound to a window double: a
// node's opening and a folder's choice run inside the window's update bracket, so the window
// arranges once after the walk has added every node or row, and draws nothing while the
// bracket is open. Outside a window the bracket does nothing, which the other panel tests see.

namespace {

// A node of the test's own in the tree: a leaf that logs each vertical pass it is arranged
// in ("probe.v") and each draw ("probe.draw(...)").
class QcdProbeControl final : public CQuiControlX
{
public:
    static RefPtr<IQuiControl> Make(RootLog* log)
    {
        auto* probe = new QcdProbeControl(new RootLeaf(log, "probe"));
        return RefPtr<IQuiControl>::Adopt(probe->GetInner());
    }

    IQuiControl* GetInner() override { return &m_inner; }

private:
    explicit QcdProbeControl(RootLeaf* leaf) { AttachWidget(leaf); }
    ~QcdProbeControl() override = default;

    class Impl final : public CQuiControlXInner<IQuiControlX>
    {
    public:
        using CQuiControlXInner::CQuiControlXInner;
    };

    Impl m_inner{this};
};

const CGPRect kQcdWindowClient(0, 0, 700, 480);

struct OpenTrigger;

// A window made by the toolkit, its root bound to a tracking window over a spy surface as
// the platform's window would bind it.
class FolderTreeWindowTest : public QcdPanelTest
{
protected:
    void SetUp() override
    {
        QcdPanelTest::SetUp();
        window = RefPtr<IQuiWindow>::Adopt(gui->CreateWindowObject(nullptr));
        ASSERT_TRUE(window);
        notifier = static_cast<CQuiWindowImpl*>(window.Get());
        activity = notifier->GetActivity();
        activity->GetRoot()->SetGPWindow(&native);
        resource->pictures = {"collapse.png", "expand.png"};
    }

    void TearDown() override
    {
        if (activity != nullptr)
            activity->GetMainSash()->SetControl(nullptr);
        window = nullptr;
        QcdPanelTest::TearDown();
    }

    // The control fills the window's main sash; the window arranges and draws.
    void Show(IQuiControl* control)
    {
        CQuiPopupSash* sash = activity->GetMainSash();
        sash->SetControl(control);
        sash->SetRect(kQcdWindowClient.left, kQcdWindowClient.top, kQcdWindowClient.right,
                      kQcdWindowClient.bottom);
        activity->OnPaint(&native, native.GetSurface(), &kQcdWindowClient, &kQcdWindowClient);
    }

    // The panel, built whole, fills the window; null when it could not be built.
    IQuiControl* ShowFilePanel(CQcdFilePanelImpl* panel)
    {
        IQuiControl* whole = panel->BuildPanel(gui, true);
        if (whole != nullptr)
            Show(whole);
        return whole;
    }

    void Click(const CGPPoint& point)
    {
        native.m_script = {TrackEnd(point.x, point.y)};
        notifier->OnMouseEnter(&native, point);
        notifier->OnMouseDown(&native, point, 1);
        notifier->OnMouseUp(&native, point, 1);
    }

    // Opens Work, which has two sub-folders, by the trigger, and checks the window
    // throughout.
    void OpenTwoChildNodes(const OpenTrigger& row);

    CArrangeBatch* ArrangeLevel()
    {
        return activity->GetRoot()->GetWindowContext()->arrangeBatches->GetCurrent();
    }
    CRedrawBatch* Redraws() { return activity->GetRoot()->GetWindowContext()->redrawBatch.get(); }

    // Declared first: the window's root uses it until the window goes.
    TrackingWindow native;
    RefPtr<IQuiWindow> window;
    CQuiWindowImpl* notifier = nullptr;
    CQuiActivity* activity = nullptr;
};

CGPRect QcdRectInWindow(IQuiControl* control)
{
    CGPRect rect;
    if (IGPWidgetImpl* widget = WidgetFromControl(control))
        widget->GetRectInWindow(nullptr, &rect);
    return rect;
}

// The node's expander: the first item of its row.
IQuiControl* QcdExpanderOf(IQuiTree* tree, IGPWidgetSeat* node)
{
    auto* button = dynamic_cast<IQuiControlY*>(tree->GetItemControl(node));
    return QcdBoxItem(button != nullptr ? button->GetControl() : nullptr, 0);
}

// The window while the walk reports an entry.
struct QcdWalkMoment
{
    int32_t arrangeDepth;
    int32_t redrawLocks;
    size_t surfaceCalls;
    size_t probeLines;
};

struct OpenTrigger
{
    const char* name;
    bool click;
    // The levels open while the walk runs: the panel's bracket, and for a click the
    // bracket the pressed button keeps around its click.
    int32_t depth;
};

const OpenTrigger kOpenTriggers[] = {
    {"the expander's binding opens the node", false, 1},
    {"a click on the expander", true, 2},
};

// The bound value by which a node's expander opens it in the tree.
constexpr uint32_t kQcdOpenState = 2;

void FolderTreeWindowTest::OpenTwoChildNodes(const OpenTrigger& row)
{
    RootLog log; // outlives the tree, whose probe writes into it
    QcdShellDouble rowShell;
    platform().fileSystem = &rowShell;
    QcdShellDouble::Entry* work = rowShell.AddFolder(nullptr, "Work", "C:\\Work");
    QcdShellDouble::Entry* first = rowShell.AddFolder(work, "First", "C:\\Work\\First");
    QcdShellDouble::Entry* second = rowShell.AddFolder(work, "Second", "C:\\Work\\Second");
    QcdPart<CQcdFolderPanelImpl> panel(new CQcdFolderPanelImpl(0));
    IQuiControl* frame = panel->BuildTree(gui);
    IQuiTree* tree = QcdTreeOf(frame);
    ASSERT_NE(tree, nullptr);
    // The probe stands under the desktop after Work, so the opening moves it down.
    RefPtr<IQuiControl> probe = QcdProbeControl::Make(&log);
    ASSERT_NE(tree->AddItem(probe.Get(), panel->GetRootNode(), false), nullptr);
    Show(frame);
    IGPWidgetSeat* workNode = panel->NodeOf(QcdShellDouble::HandleOf(work));
    ASSERT_NE(workNode, nullptr);
    const CGPRect workRect = QcdRectInWindow(tree->GetItemControl(workNode));
    ASSERT_FALSE(workRect.IsEmpty());
    log.clear();

    std::vector<QcdWalkMoment> moments;
    rowShell.beforeReport = [&](const QcdShellDouble::Entry& folder, const QcdShellDouble::Entry&) {
        if (&folder != work)
            return;
        moments.push_back({ArrangeLevel()->GetDepth(), Redraws()->GetLockCount(),
                           native.m_surface.calls.size(), log.size()});
        // A redraw asked at once waits while the bracket is open.
        if (moments.size() == 1)
            WidgetFromControl(probe.Get())->Redraw(false);
    };
    IGPWidgetImpl* expander = WidgetFromControl(QcdExpanderOf(tree, workNode));
    ASSERT_NE(expander, nullptr);
    if (row.click) {
        Click(KitCentreOf(expander));
    } else {
        auto* layout = dynamic_cast<CLKLayoutTree*>(WidgetFromControl(dynamic_cast<IQuiControl*>(tree)));
        ASSERT_NE(layout, nullptr);
        layout->SetBoundValue(expander, kQcdOpenState, 1, false);
    }
    rowShell.beforeReport = nullptr;

    EXPECT_TRUE(tree->IsItemExpanded(workNode));
    ASSERT_EQ(tree->GetChildCount(workNode), 2);
    ASSERT_EQ(moments.size(), 2u) << "both sub-folders reported";
    for (const QcdWalkMoment& moment : moments) {
        EXPECT_EQ(moment.arrangeDepth, row.depth) << "arrangement waits for the bracket";
        EXPECT_EQ(moment.redrawLocks, row.depth) << "redrawing is locked";
    }
    EXPECT_EQ(moments[1].surfaceCalls, moments[0].surfaceCalls) << "nothing drawn during the walk";
    EXPECT_EQ(moments[1].probeLines, moments[0].probeLines) << "nor arranged";

    // Closed: everything pending was arranged once, then drawn.
    EXPECT_EQ(ArrangeLevel()->GetDepth(), 0);
    EXPECT_EQ(ArrangeLevel()->GetPendingCount(), 0);
    EXPECT_EQ(Redraws()->GetLockCount(), 0);
    const RootLog afterWalk(log.begin() + static_cast<std::ptrdiff_t>(moments[1].probeLines), log.end());
    ASSERT_EQ(afterWalk.size(), 2u) << ::testing::PrintToString(log);
    EXPECT_EQ(afterWalk[0], "probe.v") << "one arrangement for both nodes";
    EXPECT_EQ(afterWalk[1].rfind("probe.draw", 0), 0u) << "drawn once, after it";
    EXPECT_GT(native.m_surface.calls.size(), moments[1].surfaceCalls);

    // Both children stand under Work, indented, and the probe under them.
    const CGPRect firstRect =
        QcdRectInWindow(tree->GetItemControl(panel->NodeOf(QcdShellDouble::HandleOf(first))));
    const CGPRect secondRect =
        QcdRectInWindow(tree->GetItemControl(panel->NodeOf(QcdShellDouble::HandleOf(second))));
    EXPECT_FALSE(firstRect.IsEmpty());
    EXPECT_GT(firstRect.left, workRect.left);
    EXPECT_EQ(firstRect.top, workRect.bottom);
    EXPECT_EQ(secondRect.left, firstRect.left);
    EXPECT_EQ(secondRect.top, firstRect.bottom);
    EXPECT_EQ(QcdRectInWindow(probe.Get()).top, secondRect.bottom);
}

TEST_F(FolderTreeWindowTest, OpeningANodeArrangesTheWindowOnceAfterItsChildNodes)
{
    for (const OpenTrigger& row : kOpenTriggers) {
        SCOPED_TRACE(row.name);
        OpenTwoChildNodes(row);
        activity->GetMainSash()->SetControl(nullptr);
        platform().fileSystem = &shell;
    }
}

// A folder chosen in the file panel's tree: the list is emptied and refilled inside the
// bracket, and its rows stand in place once it closes.
TEST_F(FolderTreeWindowTest, ChoosingAFolderRefillsTheFileListInsideOneBracket)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    shell.AddFile(work, "a.txt", "C:\\Work\\a.txt", "Text");
    shell.AddFile(work, "b.txt", "C:\\Work\\b.txt", "Text");
    shell.AddFile(nullptr, "desk.txt", "C:\\Users\\Desktop\\desk.txt", "Text");
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    ASSERT_NE(ShowFilePanel(panel.part), nullptr);
    panel->ChooseNode(panel->GetRootNode());
    IQuiList* list = panel->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->GetRow(0), nullptr) << "the desktop's file";
    CQuiSelectionChooser* chooser = panel->GetTree()->GetSelectionChooser();
    ASSERT_NE(chooser, nullptr);

    std::vector<QcdWalkMoment> moments;
    shell.beforeReport = [&](const QcdShellDouble::Entry& folder, const QcdShellDouble::Entry&) {
        if (&folder == work)
            moments.push_back(
                {ArrangeLevel()->GetDepth(), Redraws()->GetLockCount(), native.m_surface.calls.size(), 0});
    };
    chooser->Select(panel->NodeOf(QcdShellDouble::HandleOf(work)));
    shell.beforeReport = nullptr;

    ASSERT_EQ(moments.size(), 2u) << "both files reported";
    for (const QcdWalkMoment& moment : moments) {
        EXPECT_EQ(moment.arrangeDepth, 1) << "arrangement waits for the bracket";
        EXPECT_EQ(moment.redrawLocks, 1) << "redrawing is locked";
    }
    EXPECT_EQ(moments[1].surfaceCalls, moments[0].surfaceCalls) << "nothing drawn during the walk";
    EXPECT_EQ(ArrangeLevel()->GetPendingCount(), 0);
    EXPECT_EQ(Redraws()->GetLockCount(), 0);
    EXPECT_GT(native.m_surface.calls.size(), moments[1].surfaceCalls) << "drawn once the bracket closed";
    ASSERT_EQ(list->GetRow(2), nullptr);
    const CGPRect listRect = QcdRectInWindow(dynamic_cast<IQuiControl*>(list));
    CGPRect above;
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(index);
        const CGPRect row = QcdRectInWindow(gui->GetSeatControl(list->GetRow(index)));
        EXPECT_FALSE(row.IsEmpty()) << "arranged";
        EXPECT_GE(row.top, index == 0 ? listRect.top : above.bottom);
        EXPECT_LE(row.bottom, listRect.bottom);
        above = row;
    }
}

// The rows of the file list in the window's view, scrolled by the offset: each row's index.
std::vector<int> QcdRowsInView(IQuiList* list, const CGPRect& view, int32_t offset)
{
    std::vector<int> shown;
    for (int index = 0; list->GetRow(index) != nullptr; ++index) {
        CGPRect row;
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(list->GetRow(index)))
            placer->GetRectInWindow(nullptr, &row);
        if (row.bottom - offset > view.top && row.top - offset < view.bottom)
            shown.push_back(index);
    }
    return shown;
}

// The scroll frame around the list; null when there is none.
IQuiScrollFrame* QcdFrameOf(IQuiList* list)
{
    IQuiControl* around = dynamic_cast<IQuiControl*>(list);
    while (around != nullptr && dynamic_cast<IQuiScrollFrame*>(around) == nullptr)
        around = around->GetParent();
    return dynamic_cast<IQuiScrollFrame*>(around);
}

// The frame's view of the list, in the window.
CGPRect QcdViewOf(IQuiScrollFrame* frame)
{
    CGPRect view;
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(frame->GetScrollerCell()))
        placer->GetRectInWindow(nullptr, &view);
    return view;
}

// The rows of the list that hold controls.
int QcdRowsMade(IQXVGui* gui, IQuiList* list)
{
    int made = 0;
    for (int index = 0; list->GetRow(index) != nullptr; ++index)
        made += gui->GetSeatControl(list->GetRow(index)) != nullptr ? 1 : 0;
    return made;
}

// A folder's rows get their controls, and their files are described (named and given their
// icons by the shell), as the rows come into the list's view, not as the files are listed:
// the first paint of a folder of 5,000 files makes as many rows, asks the shell as often and
// measures as many texts as that of 30, whatever the names of the files out of view. Every
// row in view is made, described and arranged in its place.
TEST_F(FolderTreeWindowTest, ChoosingAFolderMakesOnlyTheRowsInView)
{
    struct Case
    {
        const char* name;
        int count;
        size_t tail; // the length of the names' filler past the first 30 files
    };
    constexpr Case kCases[] = {{"30 files", 30, 0},
                               {"300 files", 300, 0},
                               {"5,000 files", 5000, 0},
                               {"5,000 files, long names", 5000, 60}};
    constexpr size_t kCaseCount = std::size(kCases);
    size_t described[kCaseCount] = {};
    int measures[kCaseCount] = {};
    int made[kCaseCount] = {};
    for (size_t at = 0; at < kCaseCount; ++at) {
        const Case& c = kCases[at];
        SCOPED_TRACE(c.name);
        const std::string name = "Many" + std::to_string(at);
        QcdShellDouble::Entry* many = shell.AddFolder(nullptr, name, "C:\\" + name);
        for (int index = 0; index < c.count; ++index) {
            const std::string file =
                "f" + std::to_string(index) + std::string(index < 30 ? 0 : c.tail, 'x') + ".txt";
            shell.AddFile(many, file, "C:\\" + name + "\\" + file, index % 2 == 0 ? "Text" : "Another text");
        }
        QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
        IQuiControl* whole = panel->BuildPanel(gui, true);
        ASSERT_NE(whole, nullptr);
        Show(whole);
        shell.described.clear();
        const size_t callsBefore = native.m_surface.calls.size();
        panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(many)));
        described[at] = shell.described.size();
        for (size_t call = callsBefore; call < native.m_surface.calls.size(); ++call)
            measures[at] += native.m_surface.calls[call].starts_with("Measure");
        IQuiList* list = panel->GetList();
        ASSERT_NE(list->GetRow(c.count - 1), nullptr) << "every file has its row";
        made[at] = QcdRowsMade(gui, list);
        IQuiScrollFrame* frame = QcdFrameOf(list);
        ASSERT_NE(frame, nullptr);
        const std::vector<int> inView = QcdRowsInView(list, QcdViewOf(frame), 0);
        EXPECT_GT(inView.size(), 5u);
        EXPECT_LT(inView.size(), 30u);
        for (int index : inView) {
            const std::string file = "f" + std::to_string(index) + ".txt";
            SCOPED_TRACE(file);
            EXPECT_NE(std::find(shell.described.begin(), shell.described.end(), file), shell.described.end());
            const CGPRect row = QcdRectInWindow(gui->GetSeatControl(list->GetRow(index)));
            const CGPRect type = QcdRectInWindow(list->GetCellControl(index, 1));
            EXPECT_FALSE(row.IsEmpty()) << "made and arranged";
            EXPECT_GE(type.top, row.top);
            EXPECT_LE(type.bottom, row.bottom);
        }
        EXPECT_GE(made[at], static_cast<int>(std::min<size_t>(inView.size(), c.count)));
        EXPECT_LE(made[at], static_cast<int>(inView.size()) + 1) << "rows made out of view";
        activity->GetMainSash()->SetControl(nullptr);
    }
    EXPECT_GT(described[0], 0u);
    for (size_t at = 1; at < kCaseCount; ++at) {
        SCOPED_TRACE(kCases[at].name);
        EXPECT_EQ(made[at], made[0]) << "rows made for the first paint";
        EXPECT_EQ(described[at], described[0]);
        EXPECT_EQ(measures[at], measures[0]) << "texts measured for the first paint";
    }
}

// A row scrolled into view gets its controls and its file's description before it is drawn:
// the list scrolled to the middle of 5,000 files draws the names of the rows wholly in view,
// each row in view arranged in its place, while the rows between the first view and this one stay
// without controls.
TEST_F(FolderTreeWindowTest, RowsScrolledIntoViewAreMadeBeforeTheyAreDrawn)
{
    constexpr int kFiles = 5000;
    QcdShellDouble::Entry* many = shell.AddFolder(nullptr, "Many", "C:\\Many");
    for (int index = 0; index < kFiles; ++index) {
        const std::string file = "f" + std::to_string(index) + ".txt";
        shell.AddFile(many, file, "C:\\Many\\" + file, "Text");
    }
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    IQuiControl* whole = panel->BuildPanel(gui, true);
    ASSERT_NE(whole, nullptr);
    Show(whole);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(many)));
    IQuiList* list = panel->GetList();
    IQuiScrollFrame* frame = QcdFrameOf(list);
    ASSERT_NE(frame, nullptr);
    auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(frame->GetScroller()));
    ASSERT_NE(scroller, nullptr);
    scroller->SetSmooth(0);
    const int firstMade = QcdRowsMade(gui, list);
    const int32_t range = scroller->GetRange(1);
    const int32_t rowHeight = QcdRectInWindow(gui->GetSeatControl(list->GetRow(0))).Height();
    ASSERT_GT(rowHeight, 0);
    const CGPRect view = QcdViewOf(frame);
    CGPRect last;
    if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(list->GetRow(kFiles - 1)))
        placer->GetRectInWindow(nullptr, &last);
    EXPECT_EQ(last.Height(), rowHeight) << "a row not made stands as high as one made";
    EXPECT_EQ(range, last.bottom - view.bottom) << "the range reaches the last row";

    shell.described.clear();
    scroller->ScrollTo(nullptr, 1, static_cast<float>(range / 2), false);
    const size_t callsBefore = native.m_surface.calls.size();
    activity->OnPaint(&native, native.GetSurface(), &kQcdWindowClient, &kQcdWindowClient);
    const std::vector<std::string> drawn(native.m_surface.calls.begin() +
                                             static_cast<std::ptrdiff_t>(callsBefore),
                                         native.m_surface.calls.end());
    const auto offset = static_cast<int32_t>(scroller->GetPosition(1));
    ASSERT_EQ(offset, range / 2);
    const std::vector<int> inView = QcdRowsInView(list, view, offset);
    ASSERT_GT(inView.size(), 5u);
    EXPECT_GT(inView.front(), 2000);
    EXPECT_LT(inView.back(), 3000);
    for (size_t at = 1; at < inView.size(); ++at)
        EXPECT_EQ(inView[at], inView[at - 1] + 1) << "rows in order";
    for (int index : inView) {
        const std::string file = "f" + std::to_string(index) + ".txt";
        SCOPED_TRACE(file);
        EXPECT_NE(std::find(shell.described.begin(), shell.described.end(), file), shell.described.end());
        CGPRect seat;
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(list->GetRow(index)))
            placer->GetRectInWindow(nullptr, &seat);
        const CGPRect type = QcdRectInWindow(list->GetCellControl(index, 1));
        EXPECT_EQ(QcdRectInWindow(gui->GetSeatControl(list->GetRow(index))), seat) << "arranged in its row";
        EXPECT_GE(type.top, seat.top);
        EXPECT_LE(type.bottom, seat.bottom);
        if (seat.top - offset < view.top || seat.bottom - offset > view.bottom)
            continue;
        EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const std::string& call) {
            return call.starts_with("OutputTextRun") && call.find("\"" + file + "\"") != std::string::npos;
        })) << "its name drawn";
    }
    EXPECT_LE(QcdRowsMade(gui, list), firstMade + static_cast<int>(inView.size()) + 1);
    EXPECT_EQ(gui->GetSeatControl(list->GetRow(1000)), nullptr) << "a row never in view";
}

// The file list's two columns, name and type, each headed by its text: a row's name cell
// holds the file's icon and display name, its type cell its type, and each cell stands
// exactly under its header. The name column is 300 wide and dragged between 60 and 360 by
// the grip at position 1 of its header, 6 by 13 and centred vertically; the type column is
// 120 wide.
TEST_F(FolderTreeWindowTest, FileRowsStandInTheirColumnsUnderTheHeaders)
{
    QcdShellDouble::Entry* work = shell.AddFolder(nullptr, "Work", "C:\\Work");
    shell.AddFile(work, "a.txt", "C:\\Work\\a.txt", "Text");
    shell.AddFile(work, "b.png", "C:\\Work\\b.png", "Picture");
    QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
    ASSERT_NE(ShowFilePanel(panel.part), nullptr);
    panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(work)));
    IQuiList* list = panel->GetList();
    ASSERT_NE(list, nullptr);

    struct Column
    {
        const char* header;
        const char* mode;
        int32_t min;
        int32_t max;
    };
    constexpr Column kColumns[] = {{"IDS_FILEDLG_NAME", "1 300", 60, 360},
                                   {"IDS_FILEDLG_TYPE", "1 120", 6, 1024}};
    EXPECT_EQ(list->GetColumnSeat(2), nullptr) << "two columns";
    CGPRect headers[2];
    for (int column = 0; column < 2; ++column) {
        const Column& c = kColumns[column];
        SCOPED_TRACE(c.header);
        IQuiControl* header = list->GetColumnControl(column);
        ASSERT_NE(header, nullptr);
        EXPECT_NE(QcdFindText(header, CQcdCaption::LoadQcdString(c.header)), nullptr);
        EXPECT_EQ(QcdSeatMode(list->GetColumnSeat(column), 0), c.mode);
        auto* placer = dynamic_cast<IGPWidgetPlacer*>(list->GetColumnSeat(column));
        ASSERT_NE(placer, nullptr);
        EXPECT_EQ(placer->GetMinSize(0), c.min);
        EXPECT_EQ(placer->GetMaxSize(0), c.max);
        headers[column] = QcdRectInWindow(header);
        EXPECT_FALSE(headers[column].IsEmpty());
    }
    EXPECT_EQ(headers[0].Width(), 300);
    EXPECT_EQ(headers[1].left, headers[0].right);

    struct Row
    {
        const char* name;
        const char* type;
    };
    constexpr Row kRows[] = {{"a.txt", "Text"}, {"b.png", "Picture"}};
    for (int index = 0; index < 2; ++index) {
        SCOPED_TRACE(kRows[index].name);
        IQuiControl* nameCell = list->GetCellControl(index, 0);
        IQuiControl* typeCell = list->GetCellControl(index, 1);
        ASSERT_NE(nameCell, nullptr);
        ASSERT_NE(typeCell, nullptr);
        EXPECT_EQ(QcdBoxItems(nameCell).size(), 2u) << "the icon and the name";
        EXPECT_EQ(QcdControlText(QcdBoxItem(nameCell, 1)), kRows[index].name);
        EXPECT_EQ(QcdControlText(typeCell), kRows[index].type);
        const CGPRect name = QcdRectInWindow(nameCell);
        const CGPRect type = QcdRectInWindow(typeCell);
        EXPECT_EQ(name.left, headers[0].left);
        EXPECT_EQ(name.right, headers[0].right);
        EXPECT_EQ(type.left, headers[1].left);
        EXPECT_EQ(type.right, headers[1].right);
        EXPECT_GE(name.top, headers[0].bottom) << "under the header";
    }

    auto* nameHeader = dynamic_cast<IQuiBuddy*>(list->GetColumnControl(0));
    ASSERT_NE(nameHeader, nullptr);
    IQuiControl* grip = QcdBoxItem(nameHeader->GetControl(), 1);
    ASSERT_NE(dynamic_cast<IQuiDragger*>(grip), nullptr);
    const CGPRect gripRect = QcdRectInWindow(grip);
    EXPECT_EQ(gripRect.Width(), 6);
    EXPECT_EQ(gripRect.Height(), 13);
    EXPECT_LE(std::abs((gripRect.top - headers[0].top) - (headers[0].bottom - gripRect.bottom)), 1)
        << "centred vertically";
    auto* typeHeader = dynamic_cast<IQuiBuddy*>(list->GetColumnControl(1));
    ASSERT_NE(typeHeader, nullptr);
    EXPECT_EQ(dynamic_cast<IQuiDragger*>(QcdBoxItem(typeHeader->GetControl(), 1)), nullptr) << "no grip";
    activity->GetMainSash()->SetControl(nullptr);
}

// The file list scrolls over its rows: once a folder is chosen, the list's scroller takes
// as its vertical range how far the rows reach below the view, so 300 files reach 200 rows
// further than 100 files do, and a folder that fits has no range at all.
TEST_F(FolderTreeWindowTest, ChoosingAFolderGivesTheFileListItsScrollRange)
{
    constexpr int kCounts[] = {5, 100, 300};
    int32_t ranges[3] = {-1, -1, -1};
    int32_t rowHeights[3] = {0, 0, 0};
    for (int at = 0; at < 3; ++at) {
        SCOPED_TRACE(kCounts[at]);
        const std::string name = "Rows" + std::to_string(at);
        QcdShellDouble::Entry* folder = shell.AddFolder(nullptr, name, "C:\\" + name);
        for (int index = 0; index < kCounts[at]; ++index) {
            const std::string file = "f" + std::to_string(index) + ".txt";
            shell.AddFile(folder, file, "C:\\" + name + "\\" + file, "Text");
        }
        QcdPart<CQcdFilePanelImpl> panel(new CQcdFilePanelImpl(false, 0));
        IQuiControl* whole = panel->BuildPanel(gui, true);
        ASSERT_NE(whole, nullptr);
        Show(whole);
        panel->ChooseNode(panel->NodeOf(QcdShellDouble::HandleOf(folder)));
        IQuiControl* around = dynamic_cast<IQuiControl*>(panel->GetList());
        while (around != nullptr && dynamic_cast<IQuiScrollFrame*>(around) == nullptr)
            around = around->GetParent();
        auto* frame = dynamic_cast<IQuiScrollFrame*>(around);
        ASSERT_NE(frame, nullptr);
        auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(frame->GetScroller()));
        ASSERT_NE(scroller, nullptr);
        ranges[at] = scroller->GetRange(1);
        rowHeights[at] = QcdRectInWindow(gui->GetSeatControl(panel->GetList()->GetRow(0))).Height();
        activity->GetMainSash()->SetControl(nullptr);
    }
    EXPECT_EQ(ranges[0], 0) << "five rows fit the view";
    EXPECT_GT(ranges[1], 0);
    ASSERT_GT(rowHeights[1], 0);
    EXPECT_EQ(rowHeights[2], rowHeights[1]);
    EXPECT_EQ(ranges[2] - ranges[1], 200 * rowHeights[1]) << "the range grows by the rows added";
}

// A list in a scroll frame, shown, then given rows inside the window's update bracket: the
// scroller takes as its range how far the rows reach below the view, grows by the height of
// each row added, and falls back to 0 when the rows go.
TEST_F(FolderTreeWindowTest, RowsAddedToAListInAScrollFrameGiveItsScrollerTheirOverflow)
{
    RefPtr<IQuiControl> frameControl = RefPtr<IQuiControl>::Adopt(gui->CreateScrollFrame("", 7));
    auto* frame = dynamic_cast<IQuiScrollFrame*>(frameControl.Get());
    ASSERT_NE(frame, nullptr);
    RefPtr<IQuiControl> listControl = RefPtr<IQuiControl>::Adopt(gui->CreateList("", true, false));
    auto* list = dynamic_cast<IQuiList*>(listControl.Get());
    ASSERT_NE(list, nullptr);
    for (int column = 0; column < 2; ++column)
        ASSERT_TRUE(list->SetColumnControl(column, QcdMakeStatic(gui, "", "head").Get()));
    frame->SetControl(listControl.Get());
    Show(frameControl.Get());
    auto* scroller = dynamic_cast<CLMMoveScroller*>(WidgetFromControl(frame->GetScroller()));
    ASSERT_NE(scroller, nullptr);
    EXPECT_EQ(scroller->GetRange(1), 0);

    std::vector<RefPtr<IQuiControl>> texts;
    auto addRows = [&](int count) {
        window->BeginUpdate();
        for (int added = 0; added < count; ++added) {
            const int index = static_cast<int>(texts.size());
            ASSERT_NE(list->AppendRow(), nullptr);
            texts.push_back(QcdMakeStatic(gui, "", ("row " + std::to_string(index)).c_str()));
            // The test's fonts measure texts flat: the margins give each row its height.
            QcdSetMargins(texts.back().Get(), 2, 10, 2, 10);
            ASSERT_TRUE(list->SetCellControl(index, 0, texts.back().Get()));
        }
        window->EndUpdate();
    };
    const CGPRect view = QcdRectInWindow(listControl.Get());
    auto rowRect = [&](int index) {
        CGPRect rect;
        if (auto* placer = dynamic_cast<IGPWidgetPlacer*>(list->GetRow(index)))
            placer->GetRectInWindow(nullptr, &rect);
        return rect;
    };
    auto lastBottom = [&] { return rowRect(static_cast<int>(texts.size()) - 1).bottom; };

    addRows(60);
    const int32_t rowHeight = rowRect(0).Height();
    ASSERT_GT(rowHeight, 0);
    ASSERT_GT(lastBottom(), view.bottom) << "60 rows overflow the view";
    EXPECT_EQ(scroller->GetRange(1), lastBottom() - view.bottom);

    const int32_t before = scroller->GetRange(1);
    addRows(10);
    EXPECT_EQ(scroller->GetRange(1) - before, 10 * rowHeight);

    window->BeginUpdate();
    list->RemoveAllRows();
    window->EndUpdate();
    EXPECT_EQ(scroller->GetRange(1), 0) << "no rows, nothing to scroll";
    activity->GetMainSash()->SetControl(nullptr);
}

} // namespace
