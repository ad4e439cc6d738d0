/*
 * Shows tasks in four boxes (waiting, running, complete, failed) and keeps them between sessions
 * through a store. Adding a task leads to MoveTo, which links it into a ring on first entry, seats
 * a new control in the target box, and records its key and stored script; Remove undoes this. Load
 * recreates stored tasks through the class registry and sends them down the same path. The public
 * panel class forwards to a part that can be shared by copies, and two process-wide panels are
 * made on demand and freed together.
 */
#include "QCD/CQcdRunningPanel.h"

#include <cstring>
#include <memory>
#include <new>
#include <vector>

#include "BD/IBDPropBag.h"
#include "BD/IBDRecordSet.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPPainterBackground.h"
#include "GP/IGPResource.h"
#include "GP/IGPWidgetSeat.h"
#include "QCD/CQcdCaption.h"
#include "QCD/CQcdRunnable.h"
#include "QCD/CQcdScrollbar.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiBackground.h"
#include "QUI/IQuiBorder.h"
#include "QUI/IQuiBox.h"
#include "QUI/IQuiControlY.h"
#include "QUI/IQuiEmptyTip.h"
#include "QUI/IQuiFlip.h"
#include "QUI/IQuiOpenshut.h"
#include "QUI/IQuiScrollBar.h"
#include "QUI/IQuiScrollFrame.h"
#include "QUI/IQuiTaskPanel.h"
#include "common/text/CLQString.h"
#include "common_dialog/entry/QcdLibrary.h"
#include "common_dialog/kit/QcdKit.h"
#include "common_dialog/kit/QcdSharedPart.h"
#include "common_dialog/running/CQcdRunnableDynamicObjs.h"
#include "common_dialog/running/CQcdRunnableImpl.h"
#include "common_dialog/running/CQcdRunningPanelImpl.h"
#include "common_dialog/running/CRunnableStore.h"
#include "common_dialog/running/RunningPanels.h"

namespace {

constexpr size_t kQcdKeyBuffer = 64;
// In pixels of the head's fixed seat; the strut inside the header is derived from it, so the two
// change together.
constexpr int32_t kQcdSectionHeaderHeight = 28;

// The ring's anchor: no key, no control.
class CQcdRunnableNull final : public CQcdRunnable
{
public:
    const char* GetUniqueKey(char*) override { return nullptr; }
    IQuiControl* CreateControl(IQXVGui*) override { return nullptr; }
};

size_t BoxIndex(QcdRunnableBox box)
{
    return static_cast<size_t>(box);
}

// Null stays null here, so a box the caller leaves out becomes an empty slot.
IQuiControl* AsControl(IQuiBox* box)
{
    return box;
}

// Builds the header from the outside in, then wraps the row in the border and the border in the
// background. The flip comes back through the last parameter because the caller needs it as the
// context of the section's event handler.
RefPtr<IQuiControl> MakeSectionHeader(IQXVGui* gui, const char* titleKey, RefPtr<IQuiControl>& flip)
{
    RefPtr<IQuiControl> background = RefPtr<IQuiControl>::Adopt(gui->CreateBackground(""));
    if (auto* face = dynamic_cast<IQuiBackground*>(background.Get())) {
        auto* painter = dynamic_cast<IGPPainterBackground*>(face->GetPainter());
        if (painter != nullptr)
            QcdSetGradient(painter->GetNormalBrush(), 0xfff5d2b7, 0xffeec3a4);
    }
    RefPtr<IQuiControl> border = RefPtr<IQuiControl>::Adopt(gui->CreateBorder(""));
    if (auto* edge = dynamic_cast<IQuiBorder*>(border.Get())) {
        // This single bottom edge of 1 is what the strut below leaves out: 27 for the strut and 1
        // for the edge give 28.
        edge->SetEdges(0, 0, 0, 1);
        QcdSetBorderColor(edge, 0xffe7b48f);
    }
    RefPtr<IQuiControl> row = QcdMakeBox(gui, "", 0, 3);
    QcdSetMargins(row.Get(), 3, 0, 3, 0);
    flip = RefPtr<IQuiControl>::Adopt(gui->CreateFlip("", false, false));
    if (auto* pages = dynamic_cast<IQuiFlip*>(flip.Get())) {
        // The order of the two pages matters: OnOpenChanged picks them by number, 0 for this
        // picture and 1 for the next.
        pages->AddItem(QcdMakePicture(gui, "", QcdLoadBitmap(gui, "expand.png", false).Get()).Get(), 0,
                       false);
        pages->AddItem(QcdMakePicture(gui, "", QcdLoadBitmap(gui, "collapse.png", false).Get()).Get(), 0,
                       false);
    }
    QcdAlign(QcdAddItem(row.Get(), flip.Get()), false, kQcdAlignCentre);
    RefPtr<IQuiControl> title = QcdMakeStatic(
        gui, "", CQcdCaption::LoadUrlString("common_dialog.txt", titleKey), {9, false, 0xff080808});
    IGPWidgetSeat* titleSeat = QcdAddItem(row.Get(), title.Get());
    QcdSetHorz(titleSeat, kQcdFill);
    QcdAlign(titleSeat, false, kQcdAlignCentre);
    // The head's seat is fixed at the header height, but a seat measures what its widget
    // measures: without this strut the section would measure the flip's height and cut its
    // last task off. The strut and the border's bottom edge make up the height.
    QcdSetVert(QcdAddItem(row.Get(), QcdMakeBox(gui, "", 0, 0).Get()), kQcdSize, kQcdSectionHeaderHeight - 1);
    QcdWrap(border.Get(), row.Get());
    QcdWrap(background.Get(), border.Get());
    return background;
}

// The section's task box inside an empty tip that says so while the box is empty.
RefPtr<IQuiControl> MakeSectionContent(IQXVGui* gui, RefPtr<IQuiControl>& box)
{
    // The box goes out through the parameter whatever happens next, since tasks are later added to
    // it and not to the tip around it.
    box = QcdMakeBox(gui, "", 1, 9);
    if (auto* margins = dynamic_cast<IQuiControlX*>(box.Get()))
        margins->SetMarginsHV(8, 8);
    RefPtr<IQuiControl> tip = RefPtr<IQuiControl>::Adopt(gui->CreateEmptyTip(""));
    auto* empty = dynamic_cast<IQuiEmptyTip*>(tip.Get());
    // Without the tip the bare box serves as the section's content; only the note for an empty
    // section is lost.
    if (empty == nullptr)
        return box;
    empty->SetContent(box.Get());
    QcdSetHorz(empty->GetContentSeat(), kQcdFill);
    RefPtr<IQuiControl> note =
        QcdMakeStatic(gui, "", CQcdCaption::LoadQcdString("IDS_COMMONDLG_NULL"), {0, false, 0xff999999});
    if (note) {
        QcdSetMargins(note.Get(), 3, 3, 3, 3);
        empty->SetTipControl(note.Get());
        QcdAlign(empty->GetTipSeat(), true, kQcdAlignCentre);
    }
    return tip;
}

} // namespace

// note [running ring]
// Tasks of a panel form a ring through their shared parts: the sentinel, then the tasks in
// the order they entered, the newest (the head) last and linked back to the sentinel. A task
// outside every panel has no links. A task enters right after the head and becomes the
// head; one that leaves while it is the head hands that place to the task before it.

CQcdRunningPanelImpl::CQcdRunningPanelImpl(IQXVGui* gui)
{
    // Without a toolkit there are no sections and the box slots stay empty, yet the ring is still
    // made, so tasks can be tracked without being shown.
    if (gui != nullptr)
        BuildSections(gui);
    flags = kQcdRunningRunning | kQcdRunningComplete;
    MakeRing();
    CRunnableStore::Instance().Open();
}

// Works on boxes the caller has laid out. No frame is built, so GetControl has nothing to return
// for such a panel.
CQcdRunningPanelImpl::CQcdRunningPanelImpl(IQuiBox* wait, IQuiBox* running, IQuiBox* complete, IQuiBox* error)
{
    boxes[BoxIndex(QcdRunnableBox::kWait)] = AsControl(wait);
    boxes[BoxIndex(QcdRunnableBox::kRunning)] = AsControl(running);
    boxes[BoxIndex(QcdRunnableBox::kComplete)] = AsControl(complete);
    boxes[BoxIndex(QcdRunnableBox::kError)] = AsControl(error);
    // The mask mirrors the boxes given: with only wait and error passed, it is kQcdRunningWait |
    // kQcdRunningError.
    flags = static_cast<uint8_t>(
        (wait != nullptr ? kQcdRunningWait : 0) | (running != nullptr ? kQcdRunningRunning : 0) |
        (complete != nullptr ? kQcdRunningComplete : 0) | (error != nullptr ? kQcdRunningError : 0));
    MakeRing();
    CRunnableStore::Instance().Open();
}

// Every task of the ring is released once, oldest first, then the sentinel. The sections
// may outlive the panel in a window: they stop calling it first.
CQcdRunningPanelImpl::~CQcdRunningPanelImpl()
{
    for (const RefPtr<IQuiControl>& section : m_sections)
        section->RemoveEventHandler(this);
    // The tasks are gathered first because the walk needs the links that the next loop clears.
    std::vector<CQcdRunnable*> tasks;
    if (m_sentinel != nullptr && m_sentinel->m_impl != nullptr) {
        for (CQcdRunnable* task = m_sentinel->m_impl->next; task != m_sentinel; task = task->m_impl->next)
            tasks.push_back(task);
    }
    // All links go before the first release. A task whose last share dies unlinks itself through
    // its neighbours, and by then a neighbour may already have been deleted.
    for (CQcdRunnable* task : tasks) {
        task->m_impl->prev = nullptr;
        task->m_impl->next = nullptr;
    }
    // The table holds bare pointers without references, so it is emptied before the tasks can go.
    m_keys.clear();
    for (CQcdRunnable* task : tasks)
        task->Release();
    if (m_sentinel != nullptr) {
        m_sentinel->m_impl->prev = nullptr;
        m_sentinel->m_impl->next = nullptr;
        m_sentinel->Release();
    }
}

// Makes the empty ring: a sentinel linked to itself both ways, which is also the head. Link and
// Unlink then need no case for an empty ring. If the sentinel or its part cannot be allocated,
// both pointers stay null and MoveTo refuses every task.
void CQcdRunningPanelImpl::MakeRing()
{
    m_sentinel = new (std::nothrow) CQcdRunnableNull();
    if (m_sentinel != nullptr && m_sentinel->m_impl == nullptr) {
        delete m_sentinel;
        m_sentinel = nullptr;
    }
    if (m_sentinel != nullptr) {
        m_sentinel->m_impl->prev = m_sentinel;
        m_sentinel->m_impl->next = m_sentinel;
    }
    m_head = m_sentinel;
}

void CQcdRunningPanelImpl::BuildSections(IQXVGui* gui)
{
    frame = RefPtr<IQuiControl>::Adopt(gui->CreateScrollFrame("", 1));
    taskPanel = RefPtr<IQuiControl>::Adopt(gui->CreateTaskPanel(""));
    auto* scroll = dynamic_cast<IQuiScrollFrame*>(frame.Get());
    auto* panel = dynamic_cast<IQuiTaskPanel*>(taskPanel.Get());
    // Both are needed. Dropping the two together makes GetControl return null instead of a
    // half-built frame, and the box slots stay empty.
    if (scroll == nullptr || panel == nullptr) {
        frame = nullptr;
        taskPanel = nullptr;
        return;
    }
    // The scroll bar's and the sections' pictures come from the dialogs' theme first.
    IGPResource* resource = gui->GetResource();
    if (resource != nullptr)
        resource->SetTheme("CommonDialog");
    scroll->SetControl(taskPanel.Get());
    auto* bar = dynamic_cast<IQuiScrollBar*>(scroll->GetVertScrollBar());
    if (bar != nullptr)
        bar->SetMargins(1, 0, 1, 1);
    scroll->SetBarCellsValue(3);
    scroll->SetHoverTracking(true);
    panel->SetDirection(1);
    CQcdScrollbar::DecorateVertScroll(gui, bar, 1);
    // The task panel's seat is the scroller's cell in the frame: it fills across and keeps
    // the frame's height. Sized to content it would take the scroller's own measure,
    // nothing, and no press would reach a section; the scroller already lays the panel out
    // at its content's height and scrolls what lies beyond.
    QcdSetHorz(taskPanel->GetSeat(), kQcdFill);
    AddSection(gui, "IDS_RUNNING_WAITRECV", QcdRunnableBox::kWait);
    AddSection(gui, "IDS_RUNNING_PROCESS", QcdRunnableBox::kRunning);
    AddSection(gui, "IDS_RUNNING_COMPLETE", QcdRunnableBox::kComplete);
    AddSection(gui, "IDS_RUNNING_ERROR", QcdRunnableBox::kError);
    // This has to follow the last AddSection, because the header pictures are loaded in there
    // under the theme set above.
    if (resource != nullptr)
        resource->SetTheme("");
}

// Relies on BuildSections having checked that taskPanel is an IQuiTaskPanel; the cast is not
// tested again here.
void CQcdRunningPanelImpl::AddSection(IQXVGui* gui, const char* titleKey, QcdRunnableBox box)
{
    auto* panel = dynamic_cast<IQuiTaskPanel*>(taskPanel.Get());
    // Fills the slot in boxes through the reference, so MoveTo has a target even when the section
    // offers no head to decorate.
    RefPtr<IQuiControl> content = MakeSectionContent(gui, boxes[BoxIndex(box)]);
    IGPWidgetSeat* seat = panel->AddSection(content.Get(), false);
    QcdSetHorz(seat, kQcdFill);
    auto* section = dynamic_cast<IQuiOpenshut*>(panel->GetSectionControl(seat));
    if (section == nullptr)
        return;
    RefPtr<IQuiControl> flip;
    RefPtr<IQuiControl> header = MakeSectionHeader(gui, titleKey, flip);
    if (auto* head = dynamic_cast<IQuiControlY*>(section->GetHeadControl()))
        head->SetControl(header.Get());
    QcdSetHorz(section->GetHeadSeat(), kQcdFill);
    QcdSetHorz(section->GetOpenSeat(), kQcdFill);
    QcdSetVert(section->GetHeadSeat(), kQcdFixed, kQcdSectionHeaderHeight);
    QcdSetHorz(header ? header->GetSeat() : nullptr, kQcdFill);
    // The flip follows the section: the handler finds it again by the context.
    section->AddEventHandler(this, reinterpret_cast<uintptr_t>(flip.Get()), 2, false);
    // Remembered so that the destructor can take the handler off again.
    m_sections.push_back(section);
}

// Turns the flip in a section's head to match its state: page 0 when the section is open, page 1
// when it is shut. Records without a context or data are ignored.
bool CQcdRunningPanelImpl::OnOpenChanged(int32_t, QuiEventRecord* record, IBDPropBag* data)
{
    if (record == nullptr || record->context == 0 || data == nullptr)
        return false;
    // The context was made from an IQuiControl pointer, so it must be turned back into exactly
    // that type; the dynamic_cast below then finds the flip interface.
    auto* control = reinterpret_cast<IQuiControl*>(record->context);
    // With notice: a quiet change of page arranges nothing, and the picture of a page never
    // shown before would stay unplaced, an empty head.
    if (auto* pages = dynamic_cast<IQuiFlipBase*>(control))
        pages->SetCurrent(data->GetBool("is_open") ? 0 : 1, true);
    return false;
}

// Both links are set and cleared together, so testing one is enough. The answer comes from the
// shared part, so a copy of a linked task counts as linked too.
bool CQcdRunningPanelImpl::InRing(CQcdRunnable* task)
{
    return task->m_impl->next != nullptr;
}

// The task must be outside any ring and the sentinel must exist. Example: with sentinel S and
// tasks A and B, the ring is S, A, B, S and the head is B; linking C gives S, A, B, C, S and C
// becomes the head.
void CQcdRunningPanelImpl::Link(CQcdRunnable* task)
{
    CQcdRunnable* after = m_head;
    task->m_impl->prev = after;
    task->m_impl->next = after->m_impl->next;
    // The old successor is still reached through the old head here, so this must come before the
    // head's next link is overwritten.
    after->m_impl->next->m_impl->prev = task;
    after->m_impl->next = task;
    m_head = task;
}

// The task must be in the ring. When the only task leaves, the head falls back to the sentinel,
// and the two relinking lines leave the sentinel linked to itself again.
void CQcdRunningPanelImpl::Unlink(CQcdRunnable* task)
{
    if (task == m_head)
        m_head = task->m_impl->prev;
    task->m_impl->prev->m_impl->next = task->m_impl->next;
    task->m_impl->next->m_impl->prev = task->m_impl->prev;
    task->m_impl->prev = nullptr;
    task->m_impl->next = nullptr;
}

// Puts a task into the target box, entering it into the ring if it is new. A null storageType
// means that nothing is written to the store, as for completed tasks and those just loaded from
// it.
void CQcdRunningPanelImpl::MoveTo(CQcdRunnable* task, QcdRunnableBox target, const char* storageType)
{
    if (task == nullptr || task->m_impl == nullptr || m_sentinel == nullptr)
        return;
    CQcdRunnableImpl* part = task->m_impl;
    // A fresh control is made for each move; the old one is not carried over to the new box.
    RefPtr<IQuiControl> control = RefPtr<IQuiControl>::Adopt(task->CreateControl(QcdToolkit()));
    const bool isNew = !InRing(task);
    if (isNew)
        Link(task);
    // The old seat goes before the new one is made, while the part still knows which box holds it.
    if (part->box && part->seat) {
        if (auto* items = dynamic_cast<IQuiBoxBase*>(part->box.Get()))
            items->RemoveItemSeat(part->seat.Get());
    }
    part->box = nullptr;
    part->seat = nullptr;
    IQuiControl* box = boxes[BoxIndex(target)].Get();
    auto* items = dynamic_cast<IQuiBoxBase*>(box);
    // With no box for this state, or a task that makes no control, the task stays in the ring
    // unseen, and box and seat remain null.
    if (items != nullptr && control) {
        IGPWidgetSeat* seat = items->AddItem(control.Get(), false);
        QcdSetHorz(seat, kQcdFill);
        part->box = box;
        part->seat = seat;
    }
    // What follows happens once per stay in the ring. A reference taken again on each move would
    // outnumber the single Release in Remove.
    if (!isNew)
        return;
    // The panel's own reference, held until Remove or the destructor gives it back.
    task->AddRef();
    char key[kQcdKeyBuffer] = {};
    const char* answered = task->GetUniqueKey(key);
    // A task may answer with the buffer or with a string of its own; at most 64 characters are
    // read either way. When two tasks answer the same key, the later one takes over the entry.
    if (answered != nullptr && *answered != '\0')
        m_keys[std::string(answered, strnlen(answered, kQcdKeyBuffer))] = task;
    // A task without an id (no platform to make one) is shown but cannot be stored.
    if (storageType != nullptr && task->NeedSave() && *task->GetID() != '\0') {
        // Lent to GetScript for its text, so it has to live until Insert is done.
        CLQString script;
        CRunnableStore::Instance().Insert(task->GetID(), task->GetClassNameW(), storageType,
                                          QcdText(task->GetScript(script)));
    }
}

void CQcdRunningPanelImpl::DeleteStored(CQcdRunnable* task)
{
    // Reads the id field directly, since GetID would make a new id for a task that never had one,
    // and such a task has no record to delete.
    if (task != nullptr && task->m_impl != nullptr && task->m_impl->id[0] != '\0')
        CRunnableStore::Instance().Delete(task->m_impl->id);
}

void CQcdRunningPanelImpl::ForgetKey(CQcdRunnable* task)
{
    // Searches by task and not by key, because the task might answer another key now than when it
    // entered. erase returns the next entry, so the loop goes on from a valid iterator.
    for (auto entry = m_keys.begin(); entry != m_keys.end();) {
        if (entry->second == task)
            entry = m_keys.erase(entry);
        else
            ++entry;
    }
}

// Takes the task off the screen, out of the ring, out of the key table and out of the store. The
// sentinel is refused, as the ring cannot do without its anchor.
void CQcdRunningPanelImpl::Remove(CQcdRunnable* task)
{
    if (task == nullptr || task->m_impl == nullptr || task == m_sentinel)
        return;
    CQcdRunnableImpl* part = task->m_impl;
    if (part->box && part->seat) {
        if (auto* items = dynamic_cast<IQuiBoxBase*>(part->box.Get()))
            items->RemoveItemSeat(part->seat.Get());
    }
    part->box = nullptr;
    part->seat = nullptr;
    // A task that never entered holds no reference of the panel, so there is nothing to release.
    if (!InRing(task))
        return;
    Unlink(task);
    // The key table must not keep a task the panel no longer holds.
    ForgetKey(task);
    DeleteStored(task);
    // Comes last: this may be the final reference, and the steps above still use the task.
    task->Release();
}

// The returned task is borrowed: no reference is added for the caller.
CQcdRunnable* CQcdRunningPanelImpl::Find(const char* key)
{
    if (key == nullptr || *key == '\0')
        return nullptr;
    auto found = m_keys.find(key);
    return found != m_keys.end() ? found->second : nullptr;
}

// Recreates the stored tasks in the order of the records, each in the box its stored type names.
void CQcdRunningPanelImpl::Load()
{
    RefPtr<IBDRecordSet> records = CRunnableStore::Instance().QueryAll();
    CQcdRunnableDynamicObjs* registry = GetRunnableRegistry();
    if (!records || registry == nullptr)
        return;
    for (int position = 0; position < records->GetCount(); ++position) {
        const char* id = records->GetText(position, "FID");
        const char* className = records->GetText(position, "FClass");
        const char* type = records->GetText(position, "FType");
        const char* script = records->GetText(position, "FScript");
        CQcdRunnable* task = registry->CreateRunnable(className);
        // A record whose class has no factory is skipped and stays in the store.
        if (task == nullptr)
            continue;
        // The stored id is restored before the task enters, so that a later removal deletes this
        // same record.
        task->SetID(id);
        task->Parse(script);
        MoveTo(task, QcdBoxOfStoredType(type), nullptr);
        // The panel took its own reference; the factory's goes.
        task->Release();
    }
}

// If memory runs out the part stays null; the methods below test for that and then do nothing or
// return null or 0.
CQcdRunningPanel::CQcdRunningPanel() : m_impl(new (std::nothrow) CQcdRunningPanelImpl(QcdToolkit()))
{
    if (m_impl != nullptr)
        m_impl->flags = kQcdRunningRunning | kQcdRunningComplete;
}

CQcdRunningPanel::CQcdRunningPanel(IQuiBox* wait, IQuiBox* running, IQuiBox* complete, IQuiBox* error)
    : m_impl(new (std::nothrow) CQcdRunningPanelImpl(wait, running, complete, error))
{
}

// A copy takes a share of the same part, so both panels work on the same ring, boxes and flags.
CQcdRunningPanel::CQcdRunningPanel(const CQcdRunningPanel& other) : m_impl(QcdTakeShare(other.m_impl)) {}

CQcdRunningPanel& CQcdRunningPanel::operator=(const CQcdRunningPanel& other)
{
    QcdAssignShare(m_impl, other.m_impl);
    return *this;
}

CQcdRunningPanel::~CQcdRunningPanel()
{
    QcdDropShare(m_impl);
}

void CQcdRunningPanel::AddWait(CQcdRunnable* task)
{
    if (m_impl != nullptr)
        m_impl->MoveTo(task, QcdRunnableBox::kWait, QcdStoredTypeOfBox(QcdRunnableBox::kWait));
}

void CQcdRunningPanel::AddRunning(CQcdRunnable* task)
{
    if (m_impl != nullptr)
        m_impl->MoveTo(task, QcdRunnableBox::kRunning, QcdStoredTypeOfBox(QcdRunnableBox::kRunning));
}

void CQcdRunningPanel::AddError(CQcdRunnable* task)
{
    if (m_impl != nullptr)
        m_impl->MoveTo(task, QcdRunnableBox::kError, QcdStoredTypeOfBox(QcdRunnableBox::kError));
}

// A completed task is not kept for the next Load: it is moved without being stored, and a record
// left from an earlier state is deleted. The panel's reference keeps the task alive between the
// two steps.
void CQcdRunningPanel::AddComplete(CQcdRunnable* task)
{
    if (m_impl == nullptr || task == nullptr)
        return;
    m_impl->MoveTo(task, QcdRunnableBox::kComplete, nullptr);
    CQcdRunningPanelImpl::DeleteStored(task);
}

void CQcdRunningPanel::RemoveRunnable(CQcdRunnable* task)
{
    if (m_impl != nullptr)
        m_impl->Remove(task);
}

CQcdRunnable* CQcdRunningPanel::GetRunnable(const char* key)
{
    return m_impl != nullptr ? m_impl->Find(key) : nullptr;
}

void CQcdRunningPanel::Load()
{
    if (m_impl != nullptr)
        m_impl->Load();
}

IQuiControl* CQcdRunningPanel::GetControl()
{
    return m_impl != nullptr ? m_impl->frame.Get() : nullptr;
}

uint8_t CQcdRunningPanel::GetBoxFlag()
{
    return m_impl != nullptr ? m_impl->flags : 0;
}

// Only stores the mask; no box or section changes here.
void CQcdRunningPanel::SetBoxFlag(uint8_t flags)
{
    if (m_impl != nullptr)
        m_impl->flags = flags;
}

namespace {

// A static inside a function is made on first use, so the slot is ready however early a panel is
// asked for.
std::unique_ptr<CQcdRunningPanel>& DefaultRunningPanelSlot()
{
    static std::unique_ptr<CQcdRunningPanel> slot;
    return slot;
}

std::unique_ptr<CQcdRunningPanel>& CustomRunningPanelSlot()
{
    static std::unique_ptr<CQcdRunningPanel> slot;
    return slot;
}

} // namespace

// Makes the panel on the first call and lends it out; the slot keeps ownership. After a failed
// allocation the slot is still empty, so the next call tries again.
CQcdRunningPanel* GetRunningPanel()
{
    std::unique_ptr<CQcdRunningPanel>& slot = DefaultRunningPanelSlot();
    if (!slot)
        slot.reset(new (std::nothrow) CQcdRunningPanel());
    return slot.get();
}

// The boxes count only on the call that makes the panel. Later calls return that same panel
// whatever boxes they pass, until QcdFreeRunningPanels empties the slot.
CQcdRunningPanel* GetCustomRunningPanel(IQuiBox* wait, IQuiBox* running, IQuiBox* complete, IQuiBox* error)
{
    std::unique_ptr<CQcdRunningPanel>& slot = CustomRunningPanelSlot();
    if (!slot)
        slot.reset(new (std::nothrow) CQcdRunningPanel(wait, running, complete, error));
    return slot.get();
}

// Pointers got from the two getters end here; a later call to either makes a new panel. The store
// is freed last, after the panels that work with it.
void QcdFreeRunningPanels()
{
    DefaultRunningPanelSlot().reset();
    CustomRunningPanelSlot().reset();
    CRunnableStore::Free();
}
