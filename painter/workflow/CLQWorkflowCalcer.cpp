/*
 * Lays a workflow out as a diagram and stores the result in the property bags of its nodes and
 * transitions, where it is found again by name. RunWorkflowLayout drives a calculator through a
 * fixed order: Reset, PlaceNode from the first node, Arrange, then a row for the nodes the walk
 * did not reach. The simple calculator writes rectangles while it walks; the advanced one only
 * fills columns, because its spacing depends on the tallest column, and writes rectangles in
 * Arrange. The workflow's change count is stamped on each placed node as "calc_version", which
 * serves both as the visited mark that ends cycles and as proof that the bag's layout entries are
 * current.
 */
#include "painter/workflow/CLQWorkflowCalcer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDWorkflow.h"
#include "GP/IGPImage.h"
#include "GP/IGPSurface.h"
#include "QXV/IQXVObjectIterator.h"
#include "gui/painting/painters/PainterNarrow.h"

// note [workflow columns]
// Every node goes into the column of its depth along the first path that reaches it. A
// column is a list that starts with a marker entry (holding the column's node count),
// followed by node entries and 1-pixel routing entries for transitions that cross the
// column forwards or come back through it. A node remembers, as "lqwf_prev_node", the
// identity of the entry it follows; a backward transition inserts its routing entry right
// after that entry in each column from the source back to the target, walking the chain
// of "lqwf_from_prop" bags, so the route runs just above the path that placed the nodes.
// Identities are handed out per calculation and read only for nodes placed in it.
// Arrange spreads each column's nodes evenly over the tallest column's height.
//
// The walks keep their pending visits on a heap stack in the recursion's order, so a long
// chain cannot exhaust the thread's stack.

namespace {

// Coordinates are added up in 64 bits and brought back to 32 through here, so a sum of two large
// values does not overflow on the way.
int32_t ClampWorkflow32(int64_t value)
{
    return NarrowToInt32(value);
}

// A stored int that equals the value: an absent entry equals nothing, so a workflow whose
// change count is still 0 is laid out on its first step.
bool WorkflowBagHolds(IBDPropBag& bag, const char* name, int32_t value)
{
    return bag.GetString(name) != nullptr && bag.GetInt(name) == value;
}

void WorkflowBagSetInt(IBDPropBag& bag, const char* name, int32_t value)
{
    bag.SetInt(name, &value);
}

// Null when the stored object is not a property bag; RouteBackward ends its walk on that.
IBDPropBag* WorkflowFromBag(IBDPropBag& bag)
{
    return dynamic_cast<IBDPropBag*>(bag.GetObject("lqwf_from_prop"));
}

} // namespace

// A context dimension of -1 means measure it; any other value is used as it is. A measured
// dimension is the diagonal of the content box, so a node measured both ways is square. With a 32
// x 32 icon and a text 36 wide and 13 high the box is 36 by 32 + 3 + 13 = 48, and the node becomes
// 60 x 60. If just one dimension is -1, the fixed one enters the diagonal in place of the
// content's.
CGPPoint MeasureWorkflowNode(const WorkflowCalcContext& context, BDWorkflowNode* node)
{
    CGPPoint size(context.nodeWidth, context.nodeHeight);
    if (context.nodeWidth != -1 && context.nodeHeight != -1)
        return size;
    int iconWidth = 0;
    int iconHeight = 0;
    IBDPropBag* bag = context.workflow != nullptr ? context.workflow->GetNodeProps(node) : nullptr;
    if (bag != nullptr) {
        if (auto* icon = dynamic_cast<IGPImage*>(bag->GetObject("lqwf_icon")); icon != nullptr) {
            iconWidth = icon->GetWidth();
            // The 3 extra pixels count only when there is an icon; a node without one is measured
            // by its text alone.
            iconHeight = icon->GetHeight() + 3;
        }
    }
    // The text counts as 0 x 0 when there is no surface to measure it on.
    int text[2] = {0, 0};
    if (context.surface != nullptr && context.workflow != nullptr)
        context.surface->MeasureText(context.workflow->GetNodeName(node), context.font, text);
    const double width = context.nodeWidth == -1 ? std::max(iconWidth, text[0]) : context.nodeWidth;
    const double height =
        context.nodeHeight == -1 ? static_cast<double>(iconHeight) + text[1] : context.nodeHeight;
    // The limit keeps the casts below defined, since converting a double beyond the int32_t range
    // is undefined behaviour.
    const double diagonal = std::min(std::sqrt(width * width + height * height), double{INT32_MAX});
    if (context.nodeWidth == -1)
        size.x = static_cast<int32_t>(diagonal);
    if (context.nodeHeight == -1)
        size.y = static_cast<int32_t>(diagonal);
    return size;
}

// The size is the far corner of everything placed, measured from the origin. It can only grow
// here, so whoever starts a new layout has to zero it first.
void GrowWorkflowDiagram(const CGPRect& rect, CGPPoint& size)
{
    size.x = std::max(size.x, rect.right);
    size.y = std::max(size.y, rect.bottom);
}

// Copies the transitions into a list, in iterator order, so that the iterator is already destroyed
// when a walk goes on to other nodes and opens more of them. Empty when the workflow gives no
// iterator.
std::vector<BDWorkflowTrans*> CollectWorkflowOutTransitions(IBDWorkflow& workflow, BDWorkflowNode* node)
{
    std::vector<BDWorkflowTrans*> out;
    IQXVObjectIterator* iterator = workflow.NewOutTransIterator(node);
    if (iterator == nullptr)
        return out;
    for (; !iterator->IsEnd(0); iterator->Next())
        out.push_back(static_cast<BDWorkflowTrans*>(iterator->GetCurrent()));
    iterator->Destroy();
    return out;
}

std::vector<BDWorkflowNode*> CollectWorkflowNodes(IBDWorkflow& workflow)
{
    std::vector<BDWorkflowNode*> nodes;
    IQXVObjectIterator* iterator = workflow.CreateIterator();
    if (iterator == nullptr)
        return nodes;
    for (; !iterator->IsEnd(0); iterator->Next())
        nodes.push_back(static_cast<BDWorkflowNode*>(iterator->GetCurrent()));
    iterator->Destroy();
    return nodes;
}

// Walks depth first and gives each node its final rectangle on entry. The first child starts at
// its parent's top, one gapX to the right, and each further transition moves the slot down. For a
// parent at (0, 0, 100, 40) with gapX 20 and gapY 10, the children start at (120, 0), (120, 50)
// and (120, 120). A transition to a node that is already placed still uses up its slot.
void CLQWorkflowCalcerSimple::PlaceNode(WorkflowCalcContext& context, BDWorkflowNode* node,
                                        const CGPRect& position, CGPPoint& size)
{
    if (context.workflow == nullptr)
        return;
    IBDWorkflow& workflow = *context.workflow;
    struct Frame
    {
        std::vector<BDWorkflowTrans*> out;
        size_t next;
        CGPRect child;
    };
    std::vector<Frame> pending;
    // Skips a node that has no bag or already carries this version's stamp, so a node with several
    // incoming transitions stays where the first path put it.
    auto enter = [&](BDWorkflowNode* entered, const CGPRect& at) {
        IBDPropBag* bag = workflow.GetNodeProps(entered);
        if (bag == nullptr || WorkflowBagHolds(*bag, "calc_version", context.version))
            return;
        const CGPPoint measured = MeasureWorkflowNode(context, entered);
        const CGPRect rect(at.left, at.top, ClampWorkflow32(int64_t{at.left} + measured.x),
                           ClampWorkflow32(int64_t{at.top} + measured.y));
        bag->SetRect("lqwf_rect", rect);
        GrowWorkflowDiagram(rect, size);
        // The stamp is set before the node's transitions are followed, so a cycle leading back
        // here finds the node placed and the walk ends.
        WorkflowBagSetInt(*bag, "calc_version", context.version);
        // Only left, top and bottom matter in this slot: enter takes the position from left and
        // top and measures the size anew, while bottom is where the next slot begins.
        const CGPRect child(ClampWorkflow32(int64_t{rect.right} + context.gapX), rect.top, 0, rect.bottom);
        pending.push_back(Frame{CollectWorkflowOutTransitions(workflow, entered), 0, child});
    };
    enter(node, position);
    while (!pending.empty()) {
        Frame& frame = pending.back();
        if (frame.next == frame.out.size()) {
            pending.pop_back();
            continue;
        }
        if (frame.next > 0) {
            // The slots below the first are a fixed 60 pixels, whatever the children's size.
            frame.child.top = ClampWorkflow32(int64_t{frame.child.bottom} + context.gapY);
            frame.child.bottom = ClampWorkflow32(int64_t{frame.child.top} + 60);
        }
        BDWorkflowTrans* trans = frame.out[frame.next++];
        // The slot is copied because enter takes it by reference and may push a frame, which can
        // move the vector's storage and the frame with it.
        const CGPRect at = frame.child;
        enter(workflow.GetTransTarget(trans), at);
    }
}

// Creates the columns up to the index as needed, each with its marker, so the entries of a column
// are never empty and front() and back() can be used unchecked. The index must not be negative.
CLQWorkflowCalcerAdvance::Column& CLQWorkflowCalcerAdvance::ColumnAt(int32_t index)
{
    while (static_cast<int64_t>(m_columns.size()) <= index) {
        Column& made = m_columns.emplace_back();
        Entry marker;
        marker.marker = true;
        marker.id = m_nextId++;
        made.entries.push_back(marker);
        // The marker gets a place like any other entry, because the first node of a column names
        // it as the entry it follows.
        m_places.emplace(marker.id,
                         EntryPlace{static_cast<int32_t>(m_columns.size() - 1), made.entries.begin()});
    }
    return m_columns[static_cast<size_t>(index)];
}

// Assigns the identity itself, overwriting whatever the caller's entry holds, and records the
// place so that a later route can find the entry by that number.
uint64_t CLQWorkflowCalcerAdvance::Append(int32_t column, const Entry& entry)
{
    Column& record = ColumnAt(column);
    Entry added = entry;
    added.id = m_nextId++;
    auto at = record.entries.insert(record.entries.end(), added);
    m_places.emplace(added.id, EntryPlace{column, at});
    return added.id;
}

// A list inserts before a position, hence the step to the next one; after the last entry that is
// the end of the list, which works too. The places recorded for other entries stay valid, as list
// insertion leaves their iterators alone.
uint64_t CLQWorkflowCalcerAdvance::InsertAfter(const EntryPlace& place, const Entry& entry)
{
    Column& record = ColumnAt(place.column);
    Entry added = entry;
    added.id = m_nextId++;
    auto at = record.entries.insert(std::next(place.at), added);
    m_places.emplace(added.id, EntryPlace{place.column, at});
    return added.id;
}

// Entries stack downwards, so the width is the widest entry's and the height is a sum. The running
// maximum over the columns, m_tallest, is what ArrangeColumn spreads each column to.
void CLQWorkflowCalcerAdvance::GrowColumn(Column& column, int64_t width, int64_t height)
{
    column.width = std::max(column.width, ClampWorkflow32(width));
    column.height = ClampWorkflow32(int64_t{column.height} + height);
    m_tallest = std::max(m_tallest, column.height);
}

void CLQWorkflowCalcerAdvance::PlaceOne(WorkflowCalcContext& context, BDWorkflowNode* node, IBDPropBag& bag)
{
    const int32_t column = std::max(context.column, 0);
    Column& record = ColumnAt(column);
    const CGPPoint measured = MeasureWorkflowNode(context, node);
    bag.SetPoint("lqwf_size", measured);
    WorkflowBagSetInt(bag, "lqwf_col_index", column);
    WorkflowBagSetInt(bag, "calc_version", context.version);
    // Must be read before Append, or the node would name itself as the entry it follows.
    const uint64_t previous = record.entries.back().id;
    bag.SetUInt64("lqwf_prev_node", &previous);
    Entry entry;
    entry.node = &bag;
    Append(column, entry);
    // Each node brings one gapY into the column's height; ArrangeColumn relies on that when it
    // works out the spare space.
    GrowColumn(record, measured.x, int64_t{context.gapY} + measured.y);
    record.entries.front().nodeCount += 1;
}

// Uses neither the position nor the size, since rectangles come only with Arrange; the starting
// column is taken from the context. A target seen for the first time goes one column to the right
// of its source, and a transition to a node already placed is handed to Route.
void CLQWorkflowCalcerAdvance::PlaceNode(WorkflowCalcContext& context, BDWorkflowNode* node, const CGPRect&,
                                         CGPPoint&)
{
    if (context.workflow == nullptr)
        return;
    IBDWorkflow& workflow = *context.workflow;
    struct Frame
    {
        IBDPropBag* bag;
        std::vector<BDWorkflowTrans*> out;
        size_t next;
        int32_t column;
    };
    std::vector<Frame> pending;
    auto enter = [&](BDWorkflowNode* entered, IBDPropBag& bag, int32_t column) {
        context.column = column;
        PlaceOne(context, entered, bag);
        pending.push_back(Frame{&bag, CollectWorkflowOutTransitions(workflow, entered), 0, column});
    };
    // PlaceOne reads its column from the context, which enter overwrites for each node, so the
    // caller's value is kept here and put back at the end.
    const int32_t startColumn = context.column;
    IBDPropBag* first = workflow.GetNodeProps(node);
    if (first == nullptr || WorkflowBagHolds(*first, "calc_version", context.version))
        return;
    enter(node, *first, startColumn);
    while (!pending.empty()) {
        Frame& frame = pending.back();
        if (frame.next == frame.out.size()) {
            pending.pop_back();
            continue;
        }
        BDWorkflowTrans* trans = frame.out[frame.next++];
        IBDPropBag* source = frame.bag;
        const int32_t column = frame.column;
        IBDPropBag* transBag = workflow.GetTransProps(trans);
        if (transBag != nullptr) {
            // ArrangeColumn numbers a transition's rectangles from this counter, so it has to
            // start from 0 in each calculation. Type 0 stands unless Route changes it.
            WorkflowBagSetInt(*transBag, "lqwf_hop_count", 0);
            WorkflowBagSetInt(*transBag, "lqwf_trans_type", 0);
        }
        BDWorkflowNode* target = workflow.GetTransTarget(trans);
        IBDPropBag* targetBag = workflow.GetNodeProps(target);
        if (targetBag == nullptr)
            continue;
        if (!WorkflowBagHolds(*targetBag, "calc_version", context.version)) {
            // Set before the target is entered, so that a backward transition found deeper in the
            // walk can already follow the chain. The list tells ForgetSources which bags to clear.
            targetBag->SetObject("lqwf_from_prop", source);
            m_sourced.push_back(targetBag);
            enter(target, *targetBag, ClampWorkflow32(int64_t{column} + 1)); // invalidates frame
        } else if (transBag != nullptr) {
            Route(context, *source, *targetBag, *transBag);
        }
    }
    context.column = startColumn;
}

// Sets the type: 0 for a target in the next column, 1 for a forward transition that crosses
// columns, 2 for one to an earlier or the same column, 3 for a node's transition to itself. From
// column 1 to column 4 it adds entries in columns 2 and 3 and the type is 1; from column 1 to
// column 2 the loop does not run and the type stays 0.
void CLQWorkflowCalcerAdvance::Route(WorkflowCalcContext& context, IBDPropBag& source, IBDPropBag& target,
                                     IBDPropBag& trans)
{
    const int32_t sourceColumn = source.GetInt("lqwf_col_index");
    const int32_t targetColumn = target.GetInt("lqwf_col_index");
    int32_t type = 0;
    if (sourceColumn < targetColumn) {
        for (int32_t k = sourceColumn + 1; k < targetColumn; ++k) {
            Entry entry;
            entry.node = &source;
            entry.trans = &trans;
            Append(k, entry);
            GrowColumn(ColumnAt(k), 1, 1);
            type = 1;
        }
    } else if (&source == &target) {
        type = 3;
    } else {
        RouteBackward(context, source, sourceColumn, targetColumn, trans);
        type = 2;
    }
    WorkflowBagSetInt(trans, "lqwf_trans_type", type);
}

// Adds one routing entry in each column from the source's to the target's, both included: from
// column 3 back to column 1 that makes three. The walk ends early, keeping the entries already
// made, when the chain of sources breaks off.
void CLQWorkflowCalcerAdvance::RouteBackward(WorkflowCalcContext& context, IBDPropBag& source,
                                             int32_t sourceColumn, int32_t targetColumn, IBDPropBag& trans)
{
    IBDPropBag* walked = &source;
    for (int32_t k = sourceColumn; k >= targetColumn && walked != nullptr; --k) {
        // Without the stamp, "lqwf_prev_node" could be an identity from an earlier calculation and
        // must not be looked up.
        if (!WorkflowBagHolds(*walked, "calc_version", context.version))
            return;
        auto found = m_places.find(walked->GetUInt64("lqwf_prev_node"));
        if (found == m_places.end())
            return;
        // Copied, so that it does not depend on the map iterator once InsertAfter has added to
        // m_places.
        const EntryPlace place = found->second;
        // A route right after the marker lies above every node of its column; ArrangeColumn starts
        // the columns lower when there are such routes.
        if (place.at->marker)
            ++m_topRoutes;
        Entry entry;
        entry.node = &source;
        entry.trans = &trans;
        const uint64_t added = InsertAfter(place, entry);
        GrowColumn(ColumnAt(place.column), 1, 1);
        // The node now follows the new routing entry, so the next route through this gap goes
        // below this one, nearer to the node.
        walked->SetUInt64("lqwf_prev_node", &added);
        walked = WorkflowFromBag(*walked);
    }
}

// Shares the column's spare height among its gaps, one more than it has nodes. With gapY 10,
// m_tallest 140 and two nodes 30 high, the column's height is 80 and the gap (30 + 60) / 3 = 30;
// starting from -10 the nodes take 20..50 and 80..110. In the tallest column the gap is gapY
// itself, so its first node starts at 0.
void CLQWorkflowCalcerAdvance::ArrangeColumn(const WorkflowCalcContext& context, Column& column, int32_t x,
                                             CGPPoint& size)
{
    // At least 1, even for a column that holds nothing but routing entries, so the division is
    // defined.
    const int64_t count = int64_t{column.entries.front().nodeCount} + 1;
    const int64_t gap = (int64_t{context.gapY} * count + m_tallest - column.height) / count;
    int64_t pendingGap = gap;
    // A route at the top moves down by half a gap only. In the tallest column with gapY 10 it then
    // lands at -5 + 5 = 0, where a start of -10 would put it above the diagram. One such route
    // shifts all columns alike.
    int64_t top = m_topRoutes > 0 ? -(int64_t{context.gapY} / 2) : -int64_t{context.gapY};
    const int32_t right = ClampWorkflow32(int64_t{x} + column.width);
    for (auto entry = std::next(column.entries.begin()); entry != column.entries.end(); ++entry) {
        CGPRect rect;
        if (entry->trans != nullptr) {
            // The first route in a gap takes half of it, further ones follow directly below, a
            // pixel each, and the next node takes the rest. A gap of 11 splits into 5 above the
            // routes and 6 below them.
            if (pendingGap == gap) {
                top += gap / 2;
                pendingGap -= gap / 2;
            }
            rect = CGPRect(x, ClampWorkflow32(top), right, ClampWorkflow32(top + 1));
            const int32_t hop = entry->trans->GetInt("lqwf_hop_count");
            char name[40];
            // The columns are arranged from left to right, so the hop numbers rise in that
            // direction; for a backward transition hop 0 lies in the target's column.
            std::snprintf(name, sizeof(name), "lqwf_hop%d_rect", hop);
            entry->trans->SetRect(name, rect);
            WorkflowBagSetInt(*entry->trans, "lqwf_hop_count", ClampWorkflow32(int64_t{hop} + 1));
        } else {
            top += pendingGap;
            CGPPoint nodeSize;
            entry->node->GetPoint("lqwf_size", nodeSize);
            // The rectangle spans the column's full width, so all nodes of a column come out as
            // wide as its widest; the node's own width stays in "lqwf_size".
            rect = CGPRect(x, ClampWorkflow32(top), right, ClampWorkflow32(top + nodeSize.y));
            entry->node->SetRect("lqwf_rect", rect);
            pendingGap = gap;
        }
        GrowWorkflowDiagram(rect, size);
        top = rect.bottom;
    }
}

// Works once per placing: the columns are dropped at the end, so a second call without PlaceNode
// would find nothing to arrange.
void CLQWorkflowCalcerAdvance::Arrange(WorkflowCalcContext& context, CGPPoint& size)
{
    int64_t x = 0;
    for (Column& column : m_columns) {
        ArrangeColumn(context, column, ClampWorkflow32(x), size);
        x = int64_t{ClampWorkflow32(x + column.width)} + context.gapX;
    }
    Reset();
}

void CLQWorkflowCalcerAdvance::ForgetSources()
{
    // Two nodes of a changed graph can name each other as source; dropping the entries when
    // the calculation ends keeps the bags from holding each other alive.
    for (IBDPropBag* bag : m_sourced)
        bag->Remove("lqwf_from_prop");
    m_sourced.clear();
}

// Leaves m_nextId running, so identities do not repeat from one calculation of this object to the
// next.
void CLQWorkflowCalcerAdvance::Reset()
{
    ForgetSources();
    m_columns.clear();
    m_places.clear();
    m_topRoutes = 0;
    m_tallest = 0;
}

namespace {

// The nodes reached from the first node, then those it does not reach, each counted once.
void ScanWorkflowExtent(WorkflowCalcContext& context, CGPPoint& size)
{
    IBDWorkflow& workflow = *context.workflow;
    // This walk has its own stamp, "version", taken from the workflow's user value, so it does not
    // disturb "calc_version". Nodes that already carry the current value are skipped and add
    // nothing to the size.
    const auto version = static_cast<int32_t>(workflow.GetUserValue());
    std::vector<BDWorkflowNode*> pending = CollectWorkflowNodes(workflow);
    // The list is popped from the back: reversing it restores the workflow's order, and the first
    // node, pushed last, is visited first.
    std::reverse(pending.begin(), pending.end());
    pending.push_back(workflow.GetFirstNode());
    while (!pending.empty()) {
        BDWorkflowNode* node = pending.back();
        pending.pop_back();
        IBDPropBag* bag = workflow.GetNodeProps(node);
        if (bag == nullptr || WorkflowBagHolds(*bag, "version", version))
            continue;
        CGPRect rect;
        bag->GetRect("lqwf_rect", rect);
        GrowWorkflowDiagram(rect, size);
        WorkflowBagSetInt(*bag, "version", version);
        std::vector<BDWorkflowTrans*> out = CollectWorkflowOutTransitions(workflow, node);
        // Pushed in reverse so that the first transition is popped, and followed, first.
        for (auto trans = out.rbegin(); trans != out.rend(); ++trans)
            pending.push_back(workflow.GetTransTarget(*trans));
    }
}

// A transition leaving a node the first node does not reach: a plain line, or a loop.
void MarkUnreachedWorkflowTransitions(IBDWorkflow& workflow, BDWorkflowNode* node)
{
    for (BDWorkflowTrans* trans : CollectWorkflowOutTransitions(workflow, node)) {
        IBDPropBag* bag = workflow.GetTransProps(trans);
        if (bag == nullptr)
            continue;
        // These nodes stand outside the columns, so their transitions get no routing rectangles
        // and the hop count stays 0.
        WorkflowBagSetInt(*bag, "lqwf_hop_count", 0);
        WorkflowBagSetInt(*bag, "lqwf_trans_type", workflow.GetTransTarget(trans) == node ? 3 : 0);
    }
}

// The nodes that the placing walk did not reach keep the others' layout: they stand in a
// row below the diagram, in the workflow's order, each at its measured size.
void PlaceUnreachedWorkflowNodes(WorkflowCalcContext& context, CGPPoint& size)
{
    IBDWorkflow& workflow = *context.workflow;
    const bool placed = size.x != 0 || size.y != 0;
    // The row starts at the top edge when nothing has been placed yet, otherwise one gapY below
    // the diagram. It is fixed before the loop, because size grows with each node added.
    const int32_t top = placed ? ClampWorkflow32(int64_t{size.y} + context.gapY) : 0;
    int64_t left = 0;
    for (BDWorkflowNode* node : CollectWorkflowNodes(workflow)) {
        IBDPropBag* bag = workflow.GetNodeProps(node);
        // The placing walk has stamped every node it reached, so a bag without the current stamp
        // marks one that is left over.
        if (bag == nullptr || WorkflowBagHolds(*bag, "calc_version", context.version))
            continue;
        const CGPPoint measured = MeasureWorkflowNode(context, node);
        const CGPRect rect(ClampWorkflow32(left), top, ClampWorkflow32(left + measured.x),
                           ClampWorkflow32(int64_t{top} + measured.y));
        bag->SetRect("lqwf_rect", rect);
        WorkflowBagSetInt(*bag, "calc_version", context.version);
        GrowWorkflowDiagram(rect, size);
        MarkUnreachedWorkflowTransitions(workflow, node);
        left = int64_t{rect.right} + context.gapX;
    }
}

} // namespace

// Modes 1 and 2 compute a layout with the simple or the advanced calculator; any other mode only
// measures the rectangles already stored. The calculators are created on first use and stay in the
// caller's slots for later calls; nothing here deletes them. When the layout is current or no
// calculator can be allocated, size keeps the value the caller passed in.
void RunWorkflowLayout(uint8_t mode, WorkflowCalcContext& context, CLQWorkflowCalcer*& simple,
                       CLQWorkflowCalcer*& advance, CGPPoint& size)
{
    if (context.workflow == nullptr)
        return;
    IBDWorkflow& workflow = *context.workflow;
    if (mode != 1 && mode != 2) {
        ScanWorkflowExtent(context, size);
        return;
    }
    const int32_t version = workflow.GetChangeCount();
    IBDPropBag* attributes = workflow.GetAttributes();
    if (attributes != nullptr && WorkflowBagHolds(*attributes, "last_version", version))
        return;
    // A reference to the caller's pointer, so the calculator made below is still there on the next
    // call.
    CLQWorkflowCalcer*& slot = mode == 1 ? simple : advance;
    if (slot == nullptr) {
        if (mode == 1)
            slot = new (std::nothrow) CLQWorkflowCalcerSimple();
        else
            slot = new (std::nothrow) CLQWorkflowCalcerAdvance();
        if (slot == nullptr)
            return;
    }
    slot->Reset();
    size = CGPPoint(0, 0);
    context.version = version;
    context.column = 0;
    slot->PlaceNode(context, workflow.GetFirstNode(), CGPRect(0, 0, 0, 0), size);
    slot->Arrange(context, size);
    // Has to follow Arrange, since the row goes below the finished diagram.
    PlaceUnreachedWorkflowNodes(context, size);
    // Written last, so that a layout that did not finish is not taken for a current one.
    if (attributes != nullptr)
        WorkflowBagSetInt(*attributes, "last_version", version);
}
