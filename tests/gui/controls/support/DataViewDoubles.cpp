/*
 * Stands in for the graph core, the Gantt tasks and the chart painter, writing what is done to
 * them as text lines a test can compare. ScopedDataViewDoubles puts the test's objects into
 * file-level slots and points the shared makers at small functions that read those slots. Code
 * under test then reaches the doubles through the makers. The plotter logs a call before answering
 * it, the tasks form a tree whose parents own their children, and the painter draws real pixels
 * from a table. The logs and the objects given must outlive the guard and every task made.
 */
#include "gui/controls/support/DataViewDoubles.h"

#include <algorithm>

#include "BD/IBDRecordData.h"
#include "BD/IBDTableData.h"
#include "GP/IGPSurface.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectIterator.h"
#include "common/object/MakeRef.h"

namespace {

std::string Number(int64_t value)
{
    return std::to_string(value);
}

// Turns the made-up addresses of Object() back into short names: 0x1000 is "o0" and 0x1090 is
// "o9". Just 16 slots are known, so Object(16), at 0x1100, reads as "object", as does a real
// pointer. The address is compared and never dereferenced.
std::string NameOf(const void* object)
{
    if (object == nullptr)
        return "null";
    const auto address = reinterpret_cast<uintptr_t>(object);
    if (address < 0x1000 || address >= 0x1000 + 16 * 0x10 || address % 0x10 != 0)
        return "object";
    // Appended, not concatenated: the optimiser warns falsely about the concatenation.
    std::string name = "o";
    name += std::to_string((address - 0x1000) / 0x10);
    return name;
}

// The slot a test finds its plotter in; the maker answers it for every widget.
RecordingGraphPlotter* g_plotter = nullptr;
// The makers are plain functions that carry no state of their own, so what they answer or log into
// has to sit in these slots.
std::vector<std::string>* g_ganttLog = nullptr;
ChartPainterDouble* g_chartPainter = nullptr;

IGPGraphPlotter* PlotterOf(CLQGraphPlotter*)
{
    return g_plotter;
}

// The new task starts with one reference, which goes to the caller. The log pointer is read here,
// so a root keeps the log that was set when it was made.
IQXVObject* MakeRoot()
{
    return static_cast<IBDGanttTask*>(new GanttTaskDouble("root", g_ganttLog));
}

IGPPainterProvider* MakeChartPainter()
{
    return g_chartPainter;
}

} // namespace

// Spaced 0x10 apart from 0x1000, which NameOf relies on; change both together. The result may be
// compared and passed on, but a call through it would read an invalid address.
IGPGraphObject* RecordingGraphPlotter::Object(int index)
{
    return reinterpret_cast<IGPGraphObject*>(uintptr_t{0x1000} + static_cast<uintptr_t>(index) * 0x10);
}

IPATCommandHistory* RecordingGraphPlotter::History()
{
    return reinterpret_cast<IPATCommandHistory*>(uintptr_t{0x2000});
}

// Joins the arguments with commas and no spaces: OffsetSelection(3, -4) becomes
// "OffsetSelection(3,-4)", and a call without arguments ends in "()". Getters come through here
// too, so reads also show up in an expected log.
void RecordingGraphPlotter::Log(const std::string& name, const std::vector<std::string>& arguments)
{
    std::string line = name + "(";
    for (size_t i = 0; i < arguments.size(); ++i)
        line += (i == 0 ? "" : ",") + arguments[i];
    log.push_back(line + ")");
}

IGPGraphObject* RecordingGraphPlotter::GetRoot()
{
    Log("GetRoot", {});
    return Object(0);
}

void RecordingGraphPlotter::SetRoot(IGPGraphObject* root)
{
    Log("SetRoot", {NameOf(root)});
}

IQXVObject* RecordingGraphPlotter::GetFactory()
{
    Log("GetFactory", {});
    return m_factory.Get();
}

void RecordingGraphPlotter::SetFactory(IQXVObject* factory)
{
    Log("SetFactory", {NameOf(factory)});
    m_factory = factory;
}

IQXVObject* RecordingGraphPlotter::GetTracker()
{
    Log("GetTracker", {});
    return m_tracker.Get();
}

void RecordingGraphPlotter::SetTracker(IQXVObject* tracker)
{
    Log("SetTracker", {NameOf(tracker)});
    m_tracker = tracker;
}

IGPGraphNotifier* RecordingGraphPlotter::GetNotifier()
{
    Log("GetNotifier", {});
    return nullptr;
}

void RecordingGraphPlotter::SetNotifier(IGPGraphNotifier* notifier)
{
    Log("SetNotifier", {NameOf(notifier)});
}

// One step serves both axes: after SetGridStep(0, 8), GetGridStep(1) answers 8. The axis shows in
// the log alone.
uint8_t RecordingGraphPlotter::GetGridStep(uint8_t axis)
{
    Log("GetGridStep", {Number(axis)});
    return gridStep;
}

void RecordingGraphPlotter::SetGridStep(uint8_t axis, uint8_t step)
{
    Log("SetGridStep", {Number(axis), Number(step)});
    gridStep = step;
}

void RecordingGraphPlotter::GetArrowSteps(uint8_t* ctrlMultiplier, uint8_t* shiftAddition)
{
    Log("GetArrowSteps", {});
    *ctrlMultiplier = arrowSteps[0];
    *shiftAddition = arrowSteps[1];
}

// Leaves arrowSteps as the test set it, so GetArrowSteps answers the same pair before and after
// this call.
void RecordingGraphPlotter::SetArrowSteps(uint8_t ctrlMultiplier, uint8_t shiftAddition)
{
    Log("SetArrowSteps", {Number(ctrlMultiplier), Number(shiftAddition)});
}

bool RecordingGraphPlotter::IsImmediateEdit()
{
    Log("IsImmediateEdit", {});
    return immediate;
}

void RecordingGraphPlotter::SetImmediateEdit(bool on)
{
    Log("SetImmediateEdit", {Number(on)});
    immediate = on;
}

IPATCommandHistory* RecordingGraphPlotter::GetCommandHistory()
{
    Log("GetCommandHistory", {});
    return History();
}

IGPActionExecuter* RecordingGraphPlotter::GetActionExecuter()
{
    Log("GetActionExecuter", {});
    return nullptr;
}

IGPGraphObject* RecordingGraphPlotter::GetActiveLayer()
{
    Log("GetActiveLayer", {});
    return activeLayer;
}

// The rectangle is not written, so the caller's values stay in it.
void RecordingGraphPlotter::GetDragRect(CMouserTrackInfo*, CGPRect*)
{
    Log("GetDragRect", {});
}

bool RecordingGraphPlotter::SetCursor(CWidgetInputEvent*, const CGPPoint*, const CGPPoint*, CGPCursor*)
{
    Log("SetCursor", {});
    return false;
}

bool RecordingGraphPlotter::IsModified()
{
    Log("IsModified", {});
    return false;
}

void RecordingGraphPlotter::SetModified(bool modified)
{
    Log("SetModified", {Number(modified)});
}

void RecordingGraphPlotter::AddObject(IGPGraphObject* object, IGPGraphObject* layer)
{
    Log("AddObject", {NameOf(object), NameOf(layer)});
}

void RecordingGraphPlotter::DeleteObject(IGPGraphObject* object)
{
    Log("DeleteObject", {NameOf(object)});
}

void RecordingGraphPlotter::OffsetLayerSelection(IGPGraphObject* layer, int32_t dx, int32_t dy)
{
    Log("OffsetLayerSelection", {NameOf(layer), Number(dx), Number(dy)});
}

void RecordingGraphPlotter::AlignLayerToGrid(uint8_t mode, IGPGraphObject* layer)
{
    Log("AlignLayerToGrid", {Number(mode), NameOf(layer)});
}

void RecordingGraphPlotter::FlipPair(IGPGraphObject* first, IGPGraphObject* second)
{
    Log("FlipPair", {NameOf(first), NameOf(second)});
}

void RecordingGraphPlotter::OffsetSelection(int32_t dx, int32_t dy)
{
    Log("OffsetSelection", {Number(dx), Number(dy)});
}

void RecordingGraphPlotter::AlignSelection(uint8_t horizontal, uint8_t vertical)
{
    Log("AlignSelection", {Number(horizontal), Number(vertical)});
}

void RecordingGraphPlotter::AlignSelectionToGrid(uint8_t mode)
{
    Log("AlignSelectionToGrid", {Number(mode)});
}

void RecordingGraphPlotter::SameSizeSelection(uint8_t mode)
{
    Log("SameSizeSelection", {Number(mode)});
}

void RecordingGraphPlotter::SpaceSelection(int32_t horizontalGap, int32_t verticalGap)
{
    Log("SpaceSelection", {Number(horizontalGap), Number(verticalGap)});
}

void RecordingGraphPlotter::SpaceSelectionEvenly(uint8_t mode)
{
    Log("SpaceSelectionEvenly", {Number(mode)});
}

void RecordingGraphPlotter::FlipSelection()
{
    Log("FlipSelection", {});
}

void RecordingGraphPlotter::DeleteSelection()
{
    Log("DeleteSelection", {});
}

void RecordingGraphPlotter::Draw(IGPSurface*, const CGPPoint*)
{
    Log("Draw", {});
}

void RecordingGraphPlotter::Reset()
{
    Log("Reset", {});
}

namespace {

// Walks its own copy of the child list, so adding or unlinking children meanwhile does not shift
// the position. The copied pointers hold no references, so a child must not be freed before it is
// visited.
class TaskChildIterator final : public CLQObjectIterator
{
public:
    explicit TaskChildIterator(std::vector<GanttTaskDouble*> children) : m_children(std::move(children)) {}
    void First(uint32_t) override { m_index = 0; }
    void Next() override { ++m_index; }
    bool IsEnd(uint32_t) override { return m_index >= m_children.size(); }
    // The cast fixes which base the void pointer addresses; a reader must cast it back to
    // IBDGanttTask. Valid only while IsEnd is false, as the index is not checked.
    void* GetCurrent() override { return static_cast<IBDGanttTask*>(m_children[m_index]); }

private:
    std::vector<GanttTaskDouble*> m_children;
    size_t m_index = 0;
};

} // namespace

// Children go first, so if nobody else holds them, a root with children a and b logs "freed a",
// "freed b", "freed root".
GanttTaskDouble::~GanttTaskDouble()
{
    RemoveAllChildren();
    if (m_log != nullptr)
        m_log->push_back("freed " + m_name);
}

// A task without children gives null, not an empty iterator, so callers must test the result.
IQXVObjectIterator* GanttTaskDouble::CreateIterator()
{
    return m_children.empty() ? nullptr : new TaskChildIterator(m_children);
}

void GanttTaskDouble::Touch()
{
    ++m_version;
    if (m_log != nullptr)
        m_log->push_back("changed " + m_name);
}

// The child's initial reference becomes the parent's, and the returned pointer is borrowed. The
// notice names the parent, whose list changed, not the child.
IBDGanttTask* GanttTaskDouble::AddChild(const char* name)
{
    auto* child = new GanttTaskDouble(name, m_log);
    Append(child);
    Touch();
    return child;
}

// Takes over a reference without adding one. The child must not be in another list at this point,
// since its old parent is not told.
void GanttTaskDouble::Append(GanttTaskDouble* child)
{
    child->m_parent = this;
    m_children.push_back(child);
}

// Releases nothing: the reference the list held passes to the caller, which must release it or
// hand it on.
bool GanttTaskDouble::Unlink(GanttTaskDouble* child)
{
    auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found == m_children.end())
        return false;
    m_children.erase(found);
    child->m_parent = nullptr;
    return true;
}

void GanttTaskDouble::RemoveChild(IBDGanttTask* child, bool release)
{
    auto* task = dynamic_cast<GanttTaskDouble*>(child);
    if (task == nullptr || !Unlink(task))
        return;
    // Without release the parent's reference is left to the caller. With it, the child may be
    // freed here, so "freed a" comes before "changed root" in the log.
    if (release)
        task->Release();
    Touch();
}

void GanttTaskDouble::SetName(const char* name)
{
    // Stored before Touch, so the notice already carries the new name.
    m_name = name != nullptr ? name : "";
    Touch();
}

void GanttTaskDouble::AddToBeginTime(int64_t amount)
{
    // Added as unsigned because signed overflow is undefined; the sum wraps instead. A begin of
    // 100 with an amount of -30 still gives 70.
    m_begin = static_cast<int64_t>(static_cast<uint64_t>(m_begin) + static_cast<uint64_t>(amount));
    Touch();
}

void GanttTaskDouble::SetEndTime(int64_t time)
{
    m_end = time;
    Touch();
}

void GanttTaskDouble::SetDescription(const char* text)
{
    m_description = text != nullptr ? text : "";
    Touch();
}

void GanttTaskDouble::SetBeginTime2(int64_t time)
{
    m_secondBegin = time;
    Touch();
}

void GanttTaskDouble::SetEndTime2(int64_t time)
{
    m_secondEnd = time;
    Touch();
}

void GanttTaskDouble::SetPercent(int32_t percent)
{
    m_percent = percent;
    Touch();
}

// Moves the parent's reference along with the task, so the count stays the same. The task lands
// last in the new list: with children a, b, c, setting a's parent to the same root gives b, c, a.
// Only the moved task sends a notice.
void GanttTaskDouble::SetParent(IBDGanttTask* parent)
{
    if (m_parent != nullptr)
        m_parent->Unlink(this);
    if (auto* to = dynamic_cast<GanttTaskDouble*>(parent))
        to->Append(this);
    Touch();
}

void GanttTaskDouble::RemoveAllChildren()
{
    std::vector<GanttTaskDouble*> children;
    // Emptied before any release, so code run by a child's destruction sees no half-freed list.
    // Clearing each parent pointer keeps a child that someone else still holds from pointing at a
    // dead task.
    children.swap(m_children);
    for (GanttTaskDouble* child : children) {
        child->m_parent = nullptr;
        child->Release();
    }
}

void ChartPainterDouble::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    void* item = context != nullptr ? context->item : nullptr;
    // Pushed once per drawing, null included, so items[i] belongs to log[i]; the log line itself
    // holds just the rectangle, as in "draw 0,0,200,100".
    items.push_back(item);
    log.push_back("draw " + std::to_string(rect->left) + "," + std::to_string(rect->top) + "," +
                  std::to_string(rect->right) + "," + std::to_string(rect->bottom));
    const CGPBrush back(0xFFF0F0F0);
    surface->FillRect(rect->left, rect->top, rect->right, rect->bottom, &back);
    auto* table = static_cast<IBDTableData*>(item);
    const int rows = table != nullptr ? table->GetRecordCount() : 0;
    const CGPBrush bar(0xFF2060C0);
    for (int row = 0; row < rows; ++row) {
        IBDRecordData* record = table->GetRecord(row);
        // Column 2 gives the height at 10 pixels a unit, cut to whole pixels. In a rectangle with
        // left 0 and bottom 100, row 1 with value 3.5 fills from (18, 61) to (28, 96): 10 wide,
        // with 4 to the next bar.
        const int height = static_cast<int>(record->GetDouble(2, nullptr) * 10);
        const int left = rect->left + 4 + row * 14;
        surface->FillRect(left, rect->bottom - 4 - height, left + 10, rect->bottom - 4, &bar);
    }
}

ScopedDataViewDoubles::ScopedDataViewDoubles(RecordingGraphPlotter* plotter,
                                             std::vector<std::string>* ganttLog,
                                             ChartPainterDouble* chartPainter)
    : m_saved(GetDataViewMakers())
{
    g_plotter = plotter;
    g_ganttLog = ganttLog;
    g_chartPainter = chartPainter;
    // A reference, so the assignments change the shared makers; m_saved already holds the earlier
    // ones. A null argument clears its maker instead of leaving the earlier one in place.
    DataViewMakers& makers = GetDataViewMakers();
    makers.graphPlotterOf = plotter != nullptr ? PlotterOf : nullptr;
    makers.makeGanttTask = ganttLog != nullptr ? MakeRoot : nullptr;
    makers.makeChartPainter = chartPainter != nullptr ? MakeChartPainter : nullptr;
}

ScopedDataViewDoubles::~ScopedDataViewDoubles()
{
    // Makers go back before the slots are cleared, so none of this guard's functions is left
    // installed over an empty slot.
    GetDataViewMakers() = m_saved;
    g_plotter = nullptr;
    g_ganttLog = nullptr;
    g_chartPainter = nullptr;
}
