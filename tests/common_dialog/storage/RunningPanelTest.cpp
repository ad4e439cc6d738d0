#include <cstdlib>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GP/IGPWidgetPlacer.h"
#include "QCD/CQcdRunnable.h"
#include "QCD/CQcdRunningPanel.h"
#include "QCD/QXVCommonDialogExports.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiBoxBase.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiTaskPanel.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/RefPtr.h"
#include "common/text/CLQString.h"
#include "common/values/CLQValue.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/running/RunningPanels.h"
#include "common_dialog/storage/StorageTestKit.h"
#include "common_dialog/support/QcdTestKit.h"

// Tasks, their ids and subscribers, the running panel's boxes, its store in the data folder
// and the tasks it makes again from there.

namespace {

class RunningPanelTest : public QcdStorageTest
{
protected:
    void SetUp() override
    {
        QcdStorageTest::SetUp();
        for (RefPtr<IQuiControl>& box : boxes)
            box = QcdAdopt(gui->CreateBox("", 1));
    }

    IQuiBox* Box(int index) { return dynamic_cast<IQuiBox*>(boxes[index].Get()); }
    CQcdRunningPanel MakePanel() { return CQcdRunningPanel(Box(0), Box(1), Box(2), Box(3)); }
    // The names of the controls in the four boxes, "wait|running|complete|error".
    std::string Shown()
    {
        std::string text;
        for (int index = 0; index < 4; ++index) {
            if (index > 0)
                text += "|";
            for (const std::string& item : QcdBoxItems(boxes[index].Get()))
                text += item.substr(0, item.find('#')) + ",";
        }
        return text;
    }
    std::string Rows() { return QcdStoredRows(folder.Path()); }

    RefPtr<IQuiControl> boxes[4];
};

QcdTestTask* NewTask(const std::string& script, const std::string& key = {})
{
    auto* task = new QcdTestTask();
    task->script = script;
    task->key = key;
    return task;
}

TEST_F(RunningPanelTest, IdsAreMadeOnceAndCheckedWhenSet)
{
    QcdTestTask* task = NewTask("a");
    const std::string first = task->GetID();
    EXPECT_EQ(first.size(), 22u);
    EXPECT_EQ(std::string(task->GetID()), first);
    const struct
    {
        const char* name;
        const char* id;
        bool accepted;
    } rows[] = {
        {"23 characters", "abcdefghijklmnopqrstuvw", true},
        {"24 characters", "abcdefghijklmnopqrstuvwx", false},
        {"30 characters", "abcdefghijklmnopqrstuvwxyz0123", false},
        {"null", nullptr, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(task->SetID("before"));
        EXPECT_EQ(task->SetID(row.id), row.accepted);
        EXPECT_STREQ(task->GetID(), row.accepted ? row.id : "before");
    }
    task->Release();
    EXPECT_EQ(QcdTestTask::s_alive, 0);
}

TEST_F(RunningPanelTest, BaseTaskAnswersItsDefaults)
{
    QcdTestTask* task = NewTask("a");
    CLQString storage;
    EXPECT_STREQ(task->CQcdRunnable::GetClassNameW(), "CQcdRunnable");
    EXPECT_STREQ(task->CQcdRunnable::GetScript(storage), "");
    EXPECT_TRUE(task->CQcdRunnable::NeedSave());
    char buffer[64] = {};
    EXPECT_EQ(task->CQcdRunnable::GetUniqueKey(buffer), nullptr);
    EXPECT_EQ(QcdCountOf(task), 1);
    task->AddRef();
    EXPECT_EQ(task->Release(), 1);
    EXPECT_EQ(task->Release(), 0);
    EXPECT_EQ(QcdTestTask::s_alive, 0);
}

// Copies share one implementation part: the id set through one is the other's, and the
// part is freed once, whichever goes first.
TEST_F(RunningPanelTest, CopiesShareOnePartFreedOnce)
{
    for (bool originalFirst : {true, false}) {
        SCOPED_TRACE(originalFirst ? "original first" : "copy first");
        auto* original = NewTask("a");
        auto* copy = new QcdTestTask(*original);
        ASSERT_TRUE(copy->SetID("shared"));
        EXPECT_STREQ(original->GetID(), "shared");
        auto* assigned = NewTask("b");
        *static_cast<CQcdRunnable*>(assigned) = *original;
        EXPECT_STREQ(assigned->GetID(), "shared");
        (originalFirst ? original : copy)->Release();
        EXPECT_STREQ((originalFirst ? copy : original)->GetID(), "shared");
        (originalFirst ? copy : original)->Release();
        EXPECT_STREQ(assigned->GetID(), "shared");
        assigned->Release();
    }
    EXPECT_EQ(QcdTestTask::s_alive, 0);
}

// A task in a panel's ring given another task's part by assignment: the ring names the task
// object, so its place goes along into the new part, and the panel (its neighbours leaving,
// its ring walk when it goes) stays whole. Before, the ring led into a part that held no
// links and the panel never released the task.
TEST_F(RunningPanelTest, AssignedTaskKeepsItsPlaceInTheRing)
{
    for (bool shared : {false, true}) {
        SCOPED_TRACE(shared ? "old part shared with a copy" : "old part alone");
        {
            CQcdRunningPanel panel;
            QcdTestTask* before = NewTask("before");
            QcdTestTask* ringed = NewTask("ringed");
            QcdTestTask* after = NewTask("after");
            // Copies and assignments take the count too: each side holds what it will release.
            QcdTestTask* copy = shared ? new QcdTestTask(*ringed) : nullptr;
            panel.AddWait(before);
            panel.AddWait(ringed);
            panel.AddWait(after);
            QcdTestTask* other = NewTask("other");
            other->AddRef();
            *static_cast<CQcdRunnable*>(ringed) = *other;
            other->Release();
            other->Release();
            if (copy != nullptr)
                copy->Release();
            // The panel's two other tasks leave it cleanly and the ring closes behind them.
            panel.RemoveRunnable(before);
            panel.RemoveRunnable(after);
            before->Release();
            ringed->Release();
            after->Release();
        }
        Restart();
        EXPECT_EQ(QcdTestTask::s_alive, 0);
    }
}

TEST_F(RunningPanelTest, SubscriberListsHoldTheirObservers)
{
    QcdTestTask* task = NewTask("a");
    auto* observer = new CLQValue(CLQValue::Flag::Clear, kValueString);
    task->AddSubsciber(observer, nullptr);
    task->AddSubsciber(observer, "other");
    EXPECT_EQ(task->CreateSubsciberIterator("missing"), nullptr);
    for (const char* name : {"0", "", static_cast<const char*>(nullptr), "other"}) {
        IQXVObjectIterator* iterator = task->CreateSubsciberIterator(name);
        ASSERT_NE(iterator, nullptr);
        iterator->First(0);
        ASSERT_FALSE(iterator->IsEnd(0));
        EXPECT_EQ(iterator->GetCurrent(), static_cast<IQXVObjectRef*>(observer));
        iterator->Next();
        EXPECT_TRUE(iterator->IsEnd(0));
        iterator->Destroy();
    }
    task->RemoveSubsciber(observer, "0");
    task->RemoveSubsciber(observer, "never made");
    IQXVObjectIterator* iterator = task->CreateSubsciberIterator("");
    ASSERT_NE(iterator, nullptr);
    iterator->First(0);
    EXPECT_TRUE(iterator->IsEnd(0));
    iterator->Destroy();
    task->Release(); // releases the observer's reference of list "other"
    observer->Release();
}

// A task is stored once, with the type of the box it entered by; moving it later shows it
// elsewhere but keeps its row.
TEST_F(RunningPanelTest, TaskIsStoredByTheBoxItEnteredBy)
{
    {
        CQcdRunningPanel panel = MakePanel();
        QcdTestTask* task = NewTask("first", "key1");
        panel.AddWait(task);
        EXPECT_EQ(Shown(), "first,|||");
        panel.AddRunning(task);
        EXPECT_EQ(Shown(), "|first,||");
        EXPECT_EQ(Rows(), std::string(task->GetID()) + "|QcdTestTask|wait|first");
        EXPECT_EQ(QcdCountOf(task), 2);
        EXPECT_EQ(panel.GetRunnable("key1"), task);
        QcdTestTask* failing = NewTask("second");
        panel.AddError(failing);
        EXPECT_EQ(Rows(), std::string(task->GetID()) + "|QcdTestTask|wait|first;" + failing->GetID() +
                              "|QcdTestTask|error|second");
        task->Release();
        failing->Release();
    }
    // The panel released its references as it went.
    EXPECT_EQ(QcdTestTask::s_alive, 0);
}

TEST_F(RunningPanelTest, CompleteAndUnsavedTasksAreShownButNotStored)
{
    CQcdRunningPanel panel = MakePanel();
    QcdTestTask* done = NewTask("done", "kd");
    panel.AddComplete(done);
    QcdTestTask* unsaved = NewTask("unsaved", "ku");
    unsaved->save = false;
    panel.AddWait(unsaved);
    EXPECT_EQ(Shown(), "unsaved,||done,|");
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(panel.GetRunnable("kd"), done);
    EXPECT_EQ(panel.GetRunnable("ku"), unsaved);
    // A stored task that completes loses its row.
    QcdTestTask* later = NewTask("later");
    panel.AddRunning(later);
    EXPECT_NE(Rows(), "");
    panel.AddComplete(later);
    EXPECT_EQ(Rows(), "");
    EXPECT_EQ(Shown(), "unsaved,||done,later,|");
    for (QcdTestTask* task : {done, unsaved, later})
        task->Release();
}

TEST_F(RunningPanelTest, KeysFindOnlyTasksOfThePanel)
{
    CQcdRunningPanel panel = MakePanel();
    QcdTestTask* task = NewTask("a", "key");
    panel.AddWait(task);
    for (const char* key : {static_cast<const char*>(nullptr), "", "other"})
        EXPECT_EQ(panel.GetRunnable(key), nullptr);
    EXPECT_EQ(panel.GetRunnable("key"), task);
    panel.RemoveRunnable(task);
    // The panel released it: the key must not answer a task it no longer holds.
    EXPECT_EQ(panel.GetRunnable("key"), nullptr);
    EXPECT_EQ(QcdCountOf(task), 1);
    task->Release();
}

TEST_F(RunningPanelTest, RemovingDeletesTheRowAndReleasesOnlyTasksOfThePanel)
{
    CQcdRunningPanel panel = MakePanel();
    QcdTestTask* kept = NewTask("kept");
    QcdTestTask* removed = NewTask("removed");
    panel.AddWait(kept);
    panel.AddRunning(removed);
    const std::string keptRow = std::string(kept->GetID()) + "|QcdTestTask|wait|kept";
    // A stranger carrying a stored id: nothing leaves the store, its count stays.
    QcdTestTask* stranger = NewTask("stranger");
    ASSERT_TRUE(stranger->SetID(kept->GetID()));
    panel.RemoveRunnable(stranger);
    EXPECT_EQ(QcdCountOf(stranger), 1);
    EXPECT_EQ(Rows(), keptRow + ";" + removed->GetID() + "|QcdTestTask|running|removed");
    panel.RemoveRunnable(removed);
    EXPECT_EQ(Rows(), keptRow);
    EXPECT_EQ(Shown(), "kept,|||");
    EXPECT_EQ(QcdCountOf(removed), 1);
    // Removed again: no longer of the panel, not released twice.
    panel.RemoveRunnable(removed);
    EXPECT_EQ(QcdCountOf(removed), 1);
    // The head left: a task added next still links in and is released with the panel.
    QcdTestTask* next = NewTask("next");
    panel.AddError(next);
    EXPECT_EQ(Shown(), "kept,|||next,");
    panel.RemoveRunnable(nullptr);
    for (QcdTestTask* task : {kept, removed, stranger, next})
        task->Release();
}

// Stored rows come back by class name into the box their type names, without regard to
// case; other types go to the complete box, unknown classes are skipped. Nothing is written.
TEST_F(RunningPanelTest, LoadMakesStoredTasksAgainInTheirBoxes)
{
    MakePanel(); // makes the table
    Restart();
    QcdStoreRows(folder.Path(), {
                                    {"id-wait", "QcdTestTask", "wait", "w"},
                                    {"id-running", "QcdTestTask", "Running", "r"},
                                    {"id-error", "QcdTestTask", "ERROR", "e"},
                                    {"id-done", "QcdTestTask", "done", "d"},
                                    {"id-unknown", "Nobody", "wait", "u"},
                                    {"id-empty", "", "wait", "x"},
                                    {std::string(200, 'i'), "QcdTestTask", "wait", "long"},
                                });
    const std::string before = Rows();
    CQcdRunningPanel panel = MakePanel();
    panel.Load();
    EXPECT_EQ(Shown(), "w,long,|r,|d,|e,");
    EXPECT_EQ(Rows(), before);
    const struct
    {
        const char* key;
        const char* id;
    } made[] = {{"k:w", "id-wait"}, {"k:r", "id-running"}, {"k:e", "id-error"}, {"k:d", "id-done"}};
    for (const auto& row : made) {
        SCOPED_TRACE(row.key);
        CQcdRunnable* task = panel.GetRunnable(row.key);
        ASSERT_NE(task, nullptr);
        EXPECT_STREQ(task->GetID(), row.id);
        // Only the panel holds it.
        EXPECT_EQ(QcdCountOf(task), 1);
    }
    // An id too long for a task is refused; the task makes its own.
    CQcdRunnable* longer = panel.GetRunnable("k:long");
    ASSERT_NE(longer, nullptr);
    EXPECT_EQ(std::string(longer->GetID()).size(), 22u);
}

TEST_F(RunningPanelTest, LoadTakesTenThousandRows)
{
    MakePanel();
    Restart();
    std::vector<QcdStoredRow> rows;
    for (int index = 0; index < 10000; ++index)
        rows.push_back({"id" + std::to_string(index), "QcdTestTask", index % 2 == 0 ? "wait" : "error", "s"});
    QcdStoreRows(folder.Path(), rows);
    CQcdRunningPanel panel(nullptr, nullptr, nullptr, nullptr);
    panel.Load();
    EXPECT_EQ(QcdTestTask::s_alive, 10000);
}

// The store cannot be opened: tasks are still shown, nothing is written, and the next use
// tries again.
TEST_F(RunningPanelTest, UnopenableDataFolderStillShowsTasks)
{
    resource->dataPathFails = true;
    CQcdRunningPanel panel = MakePanel();
    QcdTestTask* task = NewTask("shown");
    panel.AddWait(task);
    panel.Load();
    EXPECT_EQ(Shown(), "shown,|||");
    resource->dataPathFails = false;
    QcdTestTask* later = NewTask("later");
    panel.AddRunning(later);
    EXPECT_EQ(Rows(), std::string(later->GetID()) + "|QcdTestTask|running|later");
    task->Release();
    later->Release();
}

TEST_F(RunningPanelTest, NullTasksBoxesAndToolkitChangeNothing)
{
    CQcdRunningPanel panel(nullptr, Box(1), nullptr, nullptr);
    EXPECT_EQ(panel.GetBoxFlag(), kQcdRunningRunning);
    EXPECT_EQ(panel.GetControl(), nullptr);
    panel.AddWait(nullptr);
    panel.AddComplete(nullptr);
    panel.RemoveRunnable(nullptr);
    // A null box shows nothing, but the task is linked and stored.
    QcdTestTask* task = NewTask("hidden", "kh");
    panel.AddWait(task);
    EXPECT_EQ(panel.GetRunnable("kh"), task);
    EXPECT_NE(Rows(), "");
    SetQcdToolkitSource(nullptr);
    QcdTestTask* faceless = NewTask("faceless");
    panel.AddRunning(faceless);
    EXPECT_EQ(Shown(), "|||");
    UseStaticFactories();
    panel.SetBoxFlag(0x9);
    EXPECT_EQ(panel.GetBoxFlag(), 0x9);
    task->Release();
    faceless->Release();
}

TEST_F(RunningPanelTest, PanelCopiesReleaseTheirTasksOnce)
{
    QcdTestTask* task = NewTask("a");
    {
        auto* first = new CQcdRunningPanel(Box(0), Box(1), Box(2), Box(3));
        first->AddWait(task);
        auto* second = new CQcdRunningPanel(*first);
        CQcdRunningPanel third(nullptr, nullptr, nullptr, nullptr);
        third = *second;
        delete first;
        EXPECT_EQ(QcdCountOf(task), 2);
        delete second;
        EXPECT_EQ(third.GetBoxFlag(), 0xf);
    }
    EXPECT_EQ(QcdCountOf(task), 1);
    task->Release();
}

// The process's panels are made once; the custom one keeps the boxes of its first call.
TEST_F(RunningPanelTest, ProcessPanelsAreMadeOnce)
{
    CQcdRunningPanel* custom = GetCustomRunningPanel(Box(0), nullptr, nullptr, nullptr);
    EXPECT_EQ(GetCustomRunningPanel(nullptr, Box(1), Box(2), Box(3)), custom);
    EXPECT_EQ(custom->GetBoxFlag(), kQcdRunningWait);
    CQcdRunningPanel* standard = GetRunningPanel();
    ASSERT_NE(standard, nullptr);
    EXPECT_EQ(GetRunningPanel(), standard);
    EXPECT_NE(standard, custom);
    QcdTestTask* task = NewTask("a");
    standard->AddWait(task);
    task->Release();
    QXVCommonDialogProcessDetach();
    QXVCommonDialogProcessDetach();
    EXPECT_EQ(QcdTestTask::s_alive, 0);
}

// The default panel: a scroll frame around a vertical task panel of four sections, built
// under the dialogs' theme, each section's task box inside an empty tip.
TEST_F(RunningPanelTest, DefaultPanelBuildsFourSections)
{
    CQcdRunningPanel panel;
    EXPECT_EQ(panel.GetBoxFlag(), kQcdRunningRunning | kQcdRunningComplete);
    EXPECT_EQ(resource->themes, "CommonDialog;;");
    auto* frame = dynamic_cast<IQuiScrollFrame*>(panel.GetControl());
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(frame->GetListed());
    auto* tasks = dynamic_cast<IQuiTaskPanel*>(frame->GetControl());
    ASSERT_NE(tasks, nullptr);
    EXPECT_EQ(tasks->GetDirection(), 1);
    QcdTestTask* waiting = NewTask("waiting");
    QcdTestTask* failed = NewTask("failed");
    panel.AddWait(waiting);
    panel.AddError(failed);
    const char* expected[] = {"waiting", nullptr, nullptr, "failed"};
    // The sections in seat order, from any one of them.
    IQuiControl* any = tasks->FindControl("openshut", nullptr, false);
    ASSERT_NE(any, nullptr);
    IGPWidgetSeat* seat = any->GetSeat();
    while (gui->GetPrevSeat(seat) != nullptr)
        seat = gui->GetPrevSeat(seat);
    std::vector<IQuiOpenshut*> sections;
    for (; seat != nullptr; seat = gui->GetNextSeat(seat)) {
        if (auto* section = dynamic_cast<IQuiOpenshut*>(tasks->GetSectionControl(seat)))
            sections.push_back(section);
    }
    ASSERT_EQ(sections.size(), 4u);
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        auto* tip = dynamic_cast<IQuiEmptyTip*>(sections[index]->GetOpenControl());
        ASSERT_NE(tip, nullptr);
        const std::vector<std::string> items = QcdBoxItems(tip->GetContent());
        EXPECT_EQ(items.size(), expected[index] != nullptr ? 1u : 0u);
        if (expected[index] != nullptr && !items.empty()) {
            EXPECT_EQ(items[0].substr(0, items[0].find('#')), expected[index]);
        }
        EXPECT_NE(dynamic_cast<IQuiControlY*>(sections[index]->GetHeadControl())->GetControl(), nullptr);
        // The head measures the height it is shown at, so the section measures what it shows.
        auto* head = dynamic_cast<IGPWidgetPlacer*>(sections[index]->GetHeadSeat());
        ASSERT_NE(head, nullptr);
        int32_t headHeight = -1;
        head->MeasureSeat(nullptr, nullptr, &headHeight);
        EXPECT_EQ(headHeight, 28);
        // The title in its dark grey; the empty sections say so in light grey.
        const char* titles[] = {"IDS_RUNNING_WAITRECV", "IDS_RUNNING_PROCESS", "IDS_RUNNING_COMPLETE",
                                "IDS_RUNNING_ERROR"};
        EXPECT_EQ(QcdFontOf(QcdFindText(sections[index]->GetHeadControl(), titles[index])), "9 - ff080808");
        EXPECT_EQ(QcdFontOf(QcdFindText(tip, "IDS_COMMONDLG_NULL")), "9 - ff999999");
    }
    waiting->Release();
    failed->Release();
}

// The two halves of a restart, run as two programs (a fixture pair of the test list): the
// first stores a task and leaves, the second makes it again. Skipped unless the folder is
// named.
const char* RestartFolder()
{
    return std::getenv("QXV_QCD_RESTART_FOLDER");
}

TEST_F(RunningPanelTest, RestartFirstRunStoresATask)
{
    if (RestartFolder() == nullptr)
        GTEST_SKIP() << "runs as the first half of the restart pair";
    QcdFolderResource* shared = new QcdFolderResource(std::string(RestartFolder()) + "/");
    gui->SetResource(shared);
    SetGPResource(shared);
    std::remove((std::string(RestartFolder()) + "/runnable.qxvdb").c_str());
    std::remove((std::string(RestartFolder()) + "/TRunnable.tab").c_str());
    CQcdRunningPanel* panel = GetRunningPanel();
    QcdTestTask* task = NewTask("survivor");
    ASSERT_TRUE(task->SetID("restart-id"));
    panel->AddWait(task);
    panel->AddRunning(task);
    task->Release();
    QcdFreeRunningPanels();
    SetGPResource(resource);
    gui->SetResource(resource);
    shared->Release();
}

TEST_F(RunningPanelTest, RestartSecondRunLoadsTheTask)
{
    if (RestartFolder() == nullptr)
        GTEST_SKIP() << "runs as the second half of the restart pair";
    QcdFolderResource* shared = new QcdFolderResource(std::string(RestartFolder()) + "/");
    gui->SetResource(shared);
    SetGPResource(shared);
    CQcdRunningPanel panel = MakePanel();
    panel.Load();
    EXPECT_EQ(Shown(), "survivor,|||");
    CQcdRunnable* task = panel.GetRunnable("k:survivor");
    ASSERT_NE(task, nullptr);
    EXPECT_STREQ(task->GetID(), "restart-id");
    QcdFreeRunningPanels();
    SetGPResource(resource);
    gui->SetResource(resource);
    shared->Release();
}

} // namespace
