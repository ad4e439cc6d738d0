/*
 * Draws a workflow graph, its nodes, ports, transitions and labels, onto a surface and reports the
 * space it needs. Layout comes first: it hands the painter's settings to RunWorkflowLayout, which
 * records rectangles and routes in the node and transition property bags and the diagram size in
 * m_diagram. Draw then aligns the diagram in the target rectangle, walks the graph from those bags
 * with an explicit stack, and paints the margins last. Measure runs the same layout without
 * drawing, while AdjustPreferredSize reuses the m_diagram left by the last one. The bags also
 * carry the visit counters of the walk, tied to the current value of m_drawPass.
 */
#include "painter/workflow/CLQWorkflowPainterDefault.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <unordered_set>
#include <vector>

#include "BD/IBDPropBag.h"
#include "BD/IBDWorkflow.h"
#include "GP/CGPTextFormat.h"
#include "GP/IGPImage.h"
#include "GP/IGPSurface.h"
#include "GP/PainterContext.h"
#include "common/graphics/CGPPen.h"
#include "gui/painting/painters/PainterNarrow.h"
#include "gui/painting/surface/CGPHandierFor.h"
#include "painter/entry/PainterLibrary.h"

// note [workflow drawing]
// The graph is walked from the first node. A node with several incoming transitions is
// drawn on its last incoming visit of the pass, so it sits above every line that reaches
// it; its outgoing transitions are walked on its first visit, once per pass
// ("lqwf_draw_index"). The visit counters are kept in the node's bag and restart at 0 on a
// node's first visit of a pass. The first node's own visit counts as one of its arrivals.
// Then every node the walk did not reach is walked the same way, in the workflow's order:
// first those that nothing enters, then the rest (rings that nothing outside enters); such
// a start is not an arrival, so a node of a ring is drawn when the ring's line comes back
// to it. Every transition that leaves a node has then been walked, so a node still undrawn
// is entered by a transition without a source: it is drawn last. The walk keeps its
// pending visits on a heap stack in the recursion's order.

namespace {

// Stands in for a colour when an index lies outside the five-entry palettes, in the getters as
// well as while drawing.
constexpr uint32_t kUndefinedWorkflowColor = 0x01010001;
// The last pass number a draw may use. The increment after it gives 0x7FFFFFFF, which the next
// Draw turns back into 1, so the counter never overflows.
constexpr int32_t kLastDrawPass = 0x7FFFFFFE;
constexpr double kWorkflowPi = 3.141593;

int32_t WorkflowNarrow(int64_t value)
{
    return NarrowToInt32(value);
}

// The sum is formed in 64 bits, so two large coordinates of the same sign cannot overflow before
// the halving.
int32_t WorkflowMidY(const CGPRect& rect)
{
    return WorkflowNarrow((int64_t{rect.top} + rect.bottom) / 2);
}

int32_t WorkflowMidX(const CGPRect& rect)
{
    return WorkflowNarrow((int64_t{rect.left} + rect.right) / 2);
}

// Turns a rectangle stored in diagram coordinates into surface coordinates. The bags keep the
// unmoved values, so scrolling or realigning needs no change to them.
CGPRect WorkflowMoved(const CGPRect& rect, const CGPPoint& origin)
{
    return CGPRect(
        WorkflowNarrow(int64_t{rect.left} + origin.x), WorkflowNarrow(int64_t{rect.top} + origin.y),
        WorkflowNarrow(int64_t{rect.right} + origin.x), WorkflowNarrow(int64_t{rect.bottom} + origin.y));
}

void WorkflowSetInt(IBDPropBag& bag, const char* name, int32_t value)
{
    bag.SetInt(name, &value);
}

CGPPen WorkflowPen(uint32_t color)
{
    CGPPen pen;
    pen.Set(1, 1, color, 0);
    return pen;
}

double WorkflowDegreesToRadians()
{
    // Set while the library loads; pi / 180 before that.
    const double factor = GetPainterDegreesToRadians();
    return factor != 0.0 ? factor : std::acos(0.0) / 90.0;
}

// Where a band of the total size starts within [low, high) for the alignment.
int64_t AlignWorkflowOrigin(uint8_t align, int64_t low, int64_t high, int64_t total)
{
    // With a range of 0 to 100 and a total of 40, both 2 and 7 start at 30. With a total of 140, 2
    // starts at -20 and cuts both ends evenly, while 7 falls through to the low edge and keeps the
    // beginning visible.
    if (align == 2 || (align == 7 && total < high - low))
        return (low + high - total) / 2;
    if (align == 3)
        return high - total;
    return low;
}

} // namespace

// One stack frame of the walk: a single arrival at a node, not the node itself. A node with three
// incoming transitions gets a frame for each, and what must survive between them is kept in its
// bag.
struct CLQWorkflowPainterDefault::NodeVisit
{
    BDWorkflowNode* node = nullptr;
    IBDPropBag* bag = nullptr;
    bool arrival = true; // counts as one of the node's arrivals
    int32_t color = 0;
    CGPRect rect;
    // Set by BeginVisit when this visit painted the body; FinishVisit adds ports and clears the
    // counters on such a visit alone.
    bool drawn = false;
    // The body was painted as two bands instead of an ellipse, which also shifts the output port
    // by one pixel.
    bool partial = false;
    // The number of incoming transitions the workflow reports, against which the arrivals are
    // counted.
    int32_t inDegree = 0;
    int32_t param = 0;
    // Filled on the node's first visit of a pass. Later visits leave it empty, so they end at once
    // and cycles cannot keep the walk running.
    std::vector<BDWorkflowTrans*> out;
    size_t next = 0;
    // Starts as the node's own colour index and follows the index of each transition walked from
    // it; the input port is outlined with the final value.
    int32_t lastColor = 0;
};

CLQWorkflowPainterDefault::CLQWorkflowPainterDefault() : CLQPainterImpl("workflow", "workflow")
{
    m_nodeFont.SetTextColor(0xFFFFFFFF);
    // The names lie on the node's colour; an opaque backdrop would draw them as white blocks.
    m_nodeFont.SetTransparentBack(true);
}

// The painter owns both calculators. RunWorkflowLayout makes them on first use and they stay for
// later layouts, so a slot may still be null here, which delete accepts.
CLQWorkflowPainterDefault::~CLQWorkflowPainterDefault()
{
    delete m_simple;
    delete m_advance;
}

// The rectangle type merely holds four edge widths here. They shift the diagram, count towards the
// total size and are painted over by FillMarginBand.
void CLQWorkflowPainterDefault::SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_margins = CGPRect(left, top, right, bottom);
}

// Also four widths rather than a rectangle: space between margin and diagram that FillMarginBand
// does not paint.
void CLQWorkflowPainterDefault::SetInset(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    m_inset = CGPRect(left, top, right, bottom);
}

// Either pointer may be null when the caller wants one dimension; the other size getters follow
// the same rule.
void CLQWorkflowPainterDefault::GetNodeSize(int32_t* width, int32_t* height)
{
    if (width != nullptr)
        *width = m_nodeSize.x;
    if (height != nullptr)
        *height = m_nodeSize.y;
}

void CLQWorkflowPainterDefault::GetNodeGap(int32_t* x, int32_t* y)
{
    if (x != nullptr)
        *x = m_nodeGap.x;
    if (y != nullptr)
        *y = m_nodeGap.y;
}

void CLQWorkflowPainterDefault::SetPortColor(bool output, uint32_t color)
{
    (output ? m_outPortColor : m_inPortColor) = color;
}

void CLQWorkflowPainterDefault::GetPortSize(bool output, int32_t* width, int32_t* height)
{
    const CGPPoint& size = output ? m_outPortSize : m_inPortSize;
    if (width != nullptr)
        *width = size.x;
    if (height != nullptr)
        *height = size.y;
}

void CLQWorkflowPainterDefault::SetPortSize(bool output, int32_t width, int32_t height)
{
    (output ? m_outPortSize : m_inPortSize) = CGPPoint(width, height);
}

uint32_t CLQWorkflowPainterDefault::GetNodeColor(uint8_t index)
{
    return index < m_nodeColors.size() ? m_nodeColors[index] : kUndefinedWorkflowColor;
}

// An index past the palette is ignored, whereas GetNodeColor answers it with the undefined colour.
void CLQWorkflowPainterDefault::SetNodeColor(uint8_t index, uint32_t color)
{
    if (index < m_nodeColors.size())
        m_nodeColors[index] = color;
}

uint32_t CLQWorkflowPainterDefault::GetLineColor(uint8_t index)
{
    return index < m_lineColors.size() ? m_lineColors[index] : kUndefinedWorkflowColor;
}

void CLQWorkflowPainterDefault::SetLineColor(uint8_t index, uint32_t color)
{
    if (index < m_lineColors.size())
        m_lineColors[index] = color;
}

// Takes a signed index because it comes from the workflow's node kinds, which can be negative or
// too large. The check keeps such a kind from reading outside the array.
uint32_t CLQWorkflowPainterDefault::NodeColorAt(int32_t index)
{
    return index >= 0 && index < 5 ? m_nodeColors[static_cast<size_t>(index)] : kUndefinedWorkflowColor;
}

uint32_t CLQWorkflowPainterDefault::LineColorAt(int32_t index)
{
    return index >= 0 && index < 5 ? m_lineColors[static_cast<size_t>(index)] : kUndefinedWorkflowColor;
}

// The context lives for this call alone and borrows the font, workflow and surface. The calculator
// slots go by reference so that new calculators are stored in the members, and m_diagram receives
// the size that the total and alignment code reads.
void CLQWorkflowPainterDefault::Layout(IGPSurface& surface, IBDWorkflow& workflow)
{
    WorkflowCalcContext context;
    context.gapX = m_nodeGap.x;
    context.gapY = m_nodeGap.y;
    context.nodeWidth = m_nodeSize.x;
    context.nodeHeight = m_nodeSize.y;
    context.font = &m_nodeFont;
    context.workflow = &workflow;
    context.surface = &surface;
    RunWorkflowLayout(m_layoutMode, context, m_simple, m_advance, m_diagram);
}

// A diagram 200 wide with margins of 10 and insets of 5 on each side gives 233. Draw offsets the
// diagram by the left margin and inset alone, so the constant 3 ends up as spare room on the far
// side.
int64_t CLQWorkflowPainterDefault::TotalWidth() const
{
    return int64_t{m_diagram.x} + m_margins.left + m_margins.right + m_inset.left + m_inset.right + 3;
}

int64_t CLQWorkflowPainterDefault::TotalHeight() const
{
    return int64_t{m_diagram.y} + m_margins.top + m_margins.bottom + m_inset.top + m_inset.bottom + 3;
}

void CLQWorkflowPainterDefault::MeasureDiagram(IGPSurface* surface, IBDWorkflow* workflow, int32_t* width,
                                               int32_t* height)
{
    int64_t wide = 0;
    int64_t high = 0;
    // Without a surface or workflow the result is 0 by 0 and m_diagram keeps the size of the
    // previous layout.
    if (surface != nullptr && workflow != nullptr) {
        Layout(*surface, *workflow);
        wide = TotalWidth();
        high = TotalHeight();
    }
    if (width != nullptr)
        *width = WorkflowNarrow(wide);
    if (height != nullptr)
        *height = WorkflowNarrow(high);
}

void CLQWorkflowPainterDefault::Measure(IGPSurface* surface, int* width, int* height, PainterContext* context)
{
    // The item must really be an IBDWorkflow; the static cast does not check it.
    auto* workflow = context != nullptr ? static_cast<IBDWorkflow*>(context->item) : nullptr;
    MeasureDiagram(surface, workflow, width, height);
}

void CLQWorkflowPainterDefault::AdjustPreferredSize(IGPWidget*, ArrangeContext*, int32_t* width,
                                                    int32_t* height)
{
    // The arrange pass brings no surface: the diagram the last draw or measure laid out.
    const bool laidOut = m_diagram.x != 0 || m_diagram.y != 0;
    if (width != nullptr)
        *width = laidOut ? WorkflowNarrow(TotalWidth()) : 0;
    if (height != nullptr)
        *height = laidOut ? WorkflowNarrow(TotalHeight()) : 0;
}

void CLQWorkflowPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    auto* workflow = context != nullptr ? static_cast<IBDWorkflow*>(context->item) : nullptr;
    if (surface == nullptr || rect == nullptr || workflow == nullptr)
        return;
    // Pass numbers stay between 1 and kLastDrawPass. BeginVisit recognises a first visit by a
    // differing number in the bag, so every draw needs one that differs from the last.
    if (m_drawPass > kLastDrawPass || m_drawPass < 1)
        m_drawPass = 1;
    // Must precede the alignment, which needs the new diagram size, and the walk, which reads the
    // rectangles from the bags.
    Layout(*surface, *workflow);
    const int64_t x = AlignWorkflowOrigin(m_horzAlign, rect->left, rect->right, TotalWidth());
    const int64_t y = AlignWorkflowOrigin(m_vertAlign, rect->top, rect->bottom, TotalHeight());
    // Scrolling moves the diagram the opposite way: from x = 0 with a margin of 10, an inset of 5
    // and a scroll of 40, the origin is -25.
    const CGPPoint origin(WorkflowNarrow(x + m_margins.left + m_inset.left - m_scroll.x),
                          WorkflowNarrow(y + m_margins.top + m_inset.top - m_scroll.y));
    DrawGraph(*surface, *workflow, origin);
    // Painted after the graph, so parts of the diagram that reach into the margins, for instance
    // when scrolled, are covered.
    FillMarginBand(*surface, *rect);
    ++m_drawPass;
}

void CLQWorkflowPainterDefault::FillMarginBand(IGPSurface& surface, const CGPRect& rect)
{
    const int32_t innerTop = WorkflowNarrow(int64_t{rect.top} + m_margins.top);
    const int32_t innerBottom = WorkflowNarrow(int64_t{rect.bottom} - m_margins.bottom);
    // The top and bottom strips take the full width and the side strips run between them, so the
    // corners belong to the former.
    const CGPRect strips[] = {
        CGPRect(rect.left, rect.top, rect.right, innerTop),
        CGPRect(rect.left, innerBottom, rect.right, rect.bottom),
        CGPRect(rect.left, innerTop, WorkflowNarrow(int64_t{rect.left} + m_margins.left), innerBottom),
        CGPRect(WorkflowNarrow(int64_t{rect.right} - m_margins.right), innerTop, rect.right, innerBottom),
    };
    CGPHandierFor handier(surface);
    for (const CGPRect& strip : strips) {
        // A margin of zero or less gives an empty or reversed strip, which is skipped.
        if (strip.left < strip.right && strip.top < strip.bottom)
            handier->FillRect(strip, m_marginColor);
    }
}

// See note [workflow drawing].
void CLQWorkflowPainterDefault::DrawGraph(IGPSurface& surface, IBDWorkflow& workflow, const CGPPoint& origin)
{
    std::unordered_set<BDWorkflowNode*> drawn;
    if (BDWorkflowNode* first = workflow.GetFirstNode()) {
        // A first node of kind 0 is shown with index 3, and since its start is an arrival, it also
        // counts as a ready one in BeginVisit.
        const int32_t firstKind = workflow.GetNodeKind(first);
        WalkFrom(surface, workflow, origin, first, firstKind == 0 ? 3 : firstKind, WalkStart::Arrival, drawn);
    }
    const std::vector<BDWorkflowNode*> nodes = CollectWorkflowNodes(workflow);
    // The first round starts at unvisited nodes with no incoming transitions, the second at
    // whatever is left. Starting inside a ring too early would walk nodes that a source still
    // leads to.
    for (const bool sourcesOnly : {true, false}) {
        for (BDWorkflowNode* node : nodes) {
            IBDPropBag* bag = workflow.GetNodeProps(node);
            // Read afresh for each node, because a walk started earlier in this loop may have
            // reached it. A node without a bag counts as visited, as BeginVisit would refuse it.
            const bool visited = bag == nullptr || bag->GetInt("lqwf_draw_index") == m_drawPass;
            if (!visited && (!sourcesOnly || workflow.GetInDegree(node) == 0))
                WalkFrom(surface, workflow, origin, node, workflow.GetNodeKind(node), WalkStart::Detached,
                         drawn);
        }
    }
    // Nodes with a bag were all visited by now, so BeginVisit collects no transitions for them and
    // just the body and ports are painted.
    for (BDWorkflowNode* node : nodes) {
        if (drawn.count(node) != 0)
            continue;
        NodeVisit visit;
        visit.node = node;
        visit.color = workflow.GetNodeKind(node);
        visit.arrival = false;
        if (BeginVisit(surface, workflow, origin, visit, VisitDraw::Now))
            FinishVisit(surface, workflow, visit);
    }
}

void CLQWorkflowPainterDefault::WalkFrom(IGPSurface& surface, IBDWorkflow& workflow, const CGPPoint& origin,
                                         BDWorkflowNode* start, int32_t color, WalkStart how,
                                         std::unordered_set<BDWorkflowNode*>& drawn)
{
    // Depth-first walk: the top frame advances by one transition at a time, and a child is
    // finished completely before its parent goes on. Keeping frames here rather than on the call
    // stack lets long chains pass without deep recursion.
    std::vector<NodeVisit> pending;
    NodeVisit first;
    first.node = start;
    first.color = color;
    first.arrival = how == WalkStart::Arrival;
    if (BeginVisit(surface, workflow, origin, first, VisitDraw::OnLastArrival))
        pending.push_back(std::move(first));
    while (!pending.empty()) {
        NodeVisit& visit = pending.back();
        // No transitions left, either because all were walked or because this was a repeat visit.
        // Finishing now paints the ports above the lines that leave the node.
        if (visit.next == visit.out.size()) {
            if (visit.drawn)
                drawn.insert(visit.node);
            FinishVisit(surface, workflow, visit);
            pending.pop_back();
            continue;
        }
        BDWorkflowTrans* trans = visit.out[visit.next++];
        NodeVisit child;
        child.node = workflow.GetTransTarget(trans);
        int32_t index = workflow.GetNodeKind(child.node);
        // A target of kind 0 is raised to index 3 when the source has index 1 and its parameter
        // selects this transition. The value 0x7FFFFFFF selects all of them; otherwise it must
        // equal the transition's kind.
        if (index == 0 && visit.color == 1 &&
            (visit.param == 0x7FFFFFFF || visit.param == workflow.GetTransKind(trans)))
            index = 3;
        child.color = index;
        visit.lastColor = index;
        const CGPRect source = visit.rect;
        // The line goes down before the target is visited, so a body painted by that visit covers
        // the line's end.
        DrawTransition(surface, workflow, trans, origin, source, index);
        if (BeginVisit(surface, workflow, origin, child, VisitDraw::OnLastArrival))
            pending.push_back(std::move(child)); // invalidates visit
    }
}

// Counts one visit and paints the body if it is due. Returns false for a node without a bag, which
// is then neither drawn nor walked further; otherwise the caller must give the visit to
// FinishVisit.
bool CLQWorkflowPainterDefault::BeginVisit(IGPSurface& surface, IBDWorkflow& workflow, const CGPPoint& origin,
                                           NodeVisit& visit, VisitDraw when)
{
    visit.bag = workflow.GetNodeProps(visit.node);
    if (visit.bag == nullptr)
        return false;
    IBDPropBag& bag = *visit.bag;
    const bool firstVisit = bag.GetInt("lqwf_draw_index") != m_drawPass;
    // Counters in the bag hold for the current pass alone, so a first visit ignores them. For a
    // node with two incoming transitions, the first arrival stores 1 and the second makes 2 and
    // paints it. A detached start adds nothing.
    const int32_t seen =
        WorkflowNarrow((firstVisit ? 0 : int64_t{bag.GetInt("lqwf_in_degree")}) + (visit.arrival ? 1 : 0));
    int32_t ready = firstVisit ? 0 : bag.GetInt("lqwf_in_degree_ready");
    visit.inDegree = workflow.GetInDegree(visit.node);
    visit.param = workflow.GetNodeParam(visit.node);
    CGPRect rect;
    bag.GetRect("lqwf_rect", rect);
    visit.rect = WorkflowMoved(rect, origin);
    visit.lastColor = visit.color;
    // Counts arrivals that came with index 3, which decides whether the body is shown as partly
    // filled.
    if (visit.color == 3 && visit.arrival)
        ready = WorkflowNarrow(int64_t{ready} + 1);
    // More arrivals are expected, so the counts are saved for the next visit. VisitDraw::Now skips
    // the wait, for nodes whose arrivals can never be complete.
    if (seen < visit.inDegree && when == VisitDraw::OnLastArrival) {
        WorkflowSetInt(bag, "lqwf_in_degree", seen);
        WorkflowSetInt(bag, "lqwf_in_degree_ready", ready);
    } else {
        visit.drawn = true;
        DrawNodeBody(surface, workflow, visit, ready);
    }
    // Marking the node and collecting its transitions happen together, and even when the body is
    // postponed, because the walk must go on through the node to reach the rest.
    if (firstVisit) {
        WorkflowSetInt(bag, "lqwf_draw_index", m_drawPass);
        visit.out = CollectWorkflowOutTransitions(workflow, visit.node);
    }
    return true;
}

void CLQWorkflowPainterDefault::DrawNodeBody(IGPSurface& surface, IBDWorkflow& workflow, NodeVisit& visit,
                                             int32_t ready)
{
    const CGPRect& rect = visit.rect;
    const CGPPen pen = WorkflowPen(LineColorAt(visit.color));
    CGPHandierFor handier(surface);
    int32_t iconIndex = visit.color;
    // Some but not all arrivals were ready. The condition implies an in-degree of at least 2, so
    // the division below cannot be by zero.
    if (ready > 0 && ready < visit.inDegree) {
        // The upper band grows with the ready share: with the top at 100, a height of 60 and 1 of
        // 3 ready, the split lies at 120.
        const int64_t split = int64_t{rect.top} + int64_t{rect.Height()} * ready / visit.inDegree;
        handier->FillRect(CGPRect(rect.left, rect.top, rect.right, WorkflowNarrow(split)), m_nodeColors[3]);
        handier->FillRect(CGPRect(rect.left, WorkflowNarrow(split), rect.right, rect.bottom),
                          m_nodeColors[0]);
        handier->DrawRect(rect, &pen);
        visit.partial = true;
        // The two-band body looks for "lqwf_icon4", whatever index the visit had.
        iconIndex = 4;
    } else {
        const CGPRect grown(rect.left, rect.top, WorkflowNarrow(int64_t{rect.right} + 1),
                            WorkflowNarrow(int64_t{rect.bottom} + 1));
        handier->FillEllipse(grown, NodeColorAt(visit.color));
        handier->DrawEllipse(rect, &pen);
    }
    IGPImage* icon = nullptr;
    if (iconIndex != 0) {
        char name[32];
        std::snprintf(name, sizeof(name), "lqwf_icon%d", iconIndex);
        // The cast yields null when the object is missing or is no image, and the general
        // "lqwf_icon" is tried next. Index 0 goes straight to that one.
        icon = dynamic_cast<IGPImage*>(visit.bag->GetObject(name));
    }
    if (icon == nullptr)
        icon = dynamic_cast<IGPImage*>(visit.bag->GetObject("lqwf_icon"));
    const char* name = workflow.GetNodeName(visit.node);
    CGPRect textRect = rect;
    if (icon != nullptr) {
        int text[2] = {0, 0};
        surface.MeasureText(name, &m_nodeFont, text);
        // Icon, a gap of 3 and the name are centred as one block. In a node from 100 to 160, an
        // icon 24 high and a text 13 high make 40, so the icon starts at 110 and the text takes
        // 137 to 150.
        const int64_t block = int64_t{icon->GetHeight()} + 3 + text[1];
        const int64_t top = (int64_t{rect.top} + rect.bottom - block) / 2;
        textRect.top = WorkflowNarrow(top);
        textRect.bottom = WorkflowNarrow(top + block);
        handier->DrawImage(icon, WorkflowNarrow((int64_t{rect.left} + rect.right - icon->GetWidth()) / 2),
                           textRect.top, false);
        textRect.top = WorkflowNarrow(int64_t{textRect.top} + icon->GetHeight() + 3);
    }
    CGPTextFormat format{1, 0, 0, 2, 2, &m_nodeFont};
    surface.DrawText(&textRect, name, &format);
}

void CLQWorkflowPainterDefault::FinishVisit(IGPSurface& surface, IBDWorkflow& workflow,
                                            const NodeVisit& visit)
{
    // A visit that did not paint must leave the counters alone, since later arrivals still add to
    // them.
    if (!visit.drawn)
        return;
    if (visit.inDegree >= 1)
        DrawPort(surface, visit.rect, visit.lastColor, false, 0);
    if (workflow.GetOutDegree(visit.node) > 0)
        DrawPort(surface, visit.rect, visit.color, true, visit.partial ? 1 : 0);
    // Cleared once the node is painted, so that a further visit in the same pass does not count on
    // from the old totals.
    WorkflowSetInt(*visit.bag, "lqwf_in_degree", 0);
    WorkflowSetInt(*visit.bag, "lqwf_in_degree_ready", 0);
}

void CLQWorkflowPainterDefault::DrawPort(IGPSurface& surface, const CGPRect& node, int32_t lineIndex,
                                         bool output, int32_t extra)
{
    const CGPPoint& size = output ? m_outPortSize : m_inPortSize;
    // A port size below 1 in either direction turns the port off.
    if (size.x < 1 || size.y < 1)
        return;
    // Places the box across the node's edge. For a width of 7 this is 4, so an input port spans
    // from 3 left of the node's left edge to 4 right of it, and an output port from 5 left of the
    // right edge to 2 right of it.
    const int64_t d = (int64_t{size.x} + 1) / 2;
    const int64_t top = (int64_t{node.top} + node.bottom) / 2 - d;
    const int64_t left = output ? int64_t{node.right} + extra - d - 1 : int64_t{node.left} - d + 1;
    const CGPRect box(WorkflowNarrow(left), WorkflowNarrow(top), WorkflowNarrow(left + size.x),
                      WorkflowNarrow(top + size.y));
    const CGPPen pen = WorkflowPen(LineColorAt(lineIndex));
    CGPHandierFor handier(surface);
    handier->FillRect(box, output ? m_outPortColor : m_inPortColor);
    handier->DrawRect(box, &pen);
}

void CLQWorkflowPainterDefault::DrawTransition(IGPSurface& surface, IBDWorkflow& workflow,
                                               BDWorkflowTrans* trans, const CGPPoint& origin,
                                               const CGPRect& source, int32_t index)
{
    IBDPropBag* targetBag = workflow.GetNodeProps(workflow.GetTransTarget(trans));
    IBDPropBag* transBag = workflow.GetTransProps(trans);
    // Without either bag there is no target position or route, so line and label are both left
    // out.
    if (targetBag == nullptr || transBag == nullptr)
        return;
    CGPRect stored;
    targetBag->GetRect("lqwf_rect", stored);
    const CGPRect target = WorkflowMoved(stored, origin);
    const int32_t hops = transBag->GetInt("lqwf_hop_count");
    const int32_t type = transBag->GetInt("lqwf_trans_type");
    const CGPPen pen = WorkflowPen(LineColorAt(index));
    const int64_t gapX = m_nodeGap.x;
    const int64_t gapY = m_nodeGap.y;
    const CGPPoint sourceOut(source.right, WorkflowMidY(source));
    const CGPPoint targetIn(target.left, WorkflowMidY(target));
    CGPRect segment;
    // An unrouted transition of type 3 arcs over the source: it leaves on the right, passes half a
    // vertical gap above the top and comes back to the target's left side. With a top of 100 and a
    // gap of 30, the arc's height is 85.
    if (hops < 1 && type == 3) {
        const int32_t above = WorkflowNarrow(source.top - gapY / 2);
        const CGPPoint points[7] = {
            sourceOut,
            CGPPoint(WorkflowNarrow(source.right + gapX / 2), source.top),
            CGPPoint(source.right, above),
            CGPPoint(WorkflowMidX(source), above),
            CGPPoint(target.left, above),
            CGPPoint(WorkflowNarrow(target.left - gapX / 2), source.top),
            targetIn,
        };
        surface.DrawBezier(points, 7, &pen);
        // The label gets a flat line at the arc's height, so its text is horizontal.
        segment = CGPRect(target.left, above, source.right, above);
    } else if (hops < 1) {
        segment = CGPRect(sourceOut.x, sourceOut.y, targetIn.x, targetIn.y);
        surface.DrawLine(sourceOut.x, sourceOut.y, targetIn.x, targetIn.y, &pen);
    } else {
        // Hop counts come from the bag: a larger one than the calculator wrote finds no
        // rectangles and draws at the origin, harmlessly; the count is bounded for memory.
        const int32_t used = std::min(hops, 100000);
        std::vector<CGPPoint> points;
        points.reserve(static_cast<size_t>(used) * 3 + 2);
        // Type 1 lists its hops from source to target, the other types from target to source, so
        // the end points are swapped to match.
        points.push_back(type == 1 ? sourceOut : targetIn);
        for (int32_t k = 0; k < used; ++k) {
            char name[40];
            std::snprintf(name, sizeof(name), "lqwf_hop%d_rect", k);
            CGPRect hop;
            transBag->GetRect(name, hop);
            hop = WorkflowMoved(hop, origin);
            const int32_t middle = WorkflowMidY(hop);
            // Type 2 runs past its outermost hops by a third of the gap, 20 pixels for a gap of
            // 60, before it turns towards the nodes.
            const int64_t before = (k == 0 && type == 2) ? -(gapX / 3) : 0;
            const int64_t after = (k == used - 1 && type == 2) ? gapX / 3 : 0;
            points.emplace_back(WorkflowNarrow(hop.left + before), middle);
            points.emplace_back(WorkflowMidX(hop), middle);
            points.emplace_back(WorkflowNarrow(hop.right + after), middle);
        }
        points.push_back(type == 1 ? targetIn : sourceOut);
        surface.DrawPolyline(points.data(), static_cast<int>(points.size()), &pen);
        // The label goes on the leg that touches the source: the first one for type 1, the last
        // one otherwise, where it is turned round to begin at the source.
        if (type == 1) {
            segment = CGPRect(points[0].x, points[0].y, points[1].x, points[1].y);
        } else {
            const CGPPoint& last = points[points.size() - 2];
            segment = CGPRect(sourceOut.x, sourceOut.y, last.x, last.y);
        }
    }
    const char* text = workflow.GetTransText(trans);
    if (text != nullptr && text[0] != '\0')
        DrawLabel(surface, text, segment, index);
}

// Centres the text along the segment, rotated to its slope and set off to one side. The rotated
// extents come from the unrotated width and height by way of cosine and sine.
void CLQWorkflowPainterDefault::DrawLabel(IGPSurface& surface, const char* text, const CGPRect& segment,
                                          int32_t index)
{
    const double width = static_cast<double>(segment.right) - segment.left;
    const double height = static_cast<double>(segment.bottom) - segment.top;
    // Positive when the segment climbs, as y grows downwards on the surface.
    const double rise = static_cast<double>(segment.top) - segment.bottom;
    int angle = 0;
    if (width == 0)
        angle = segment.bottom < segment.top ? 90 : 270;
    else
        angle = static_cast<int>(std::atan(rise / width) / WorkflowDegreesToRadians());
    const double radians = angle * kWorkflowPi / 180.0;
    const double d = std::fabs(std::cos(radians));
    const double e = std::fabs(std::sin(radians));
    // The font still has the angle of the previous label, and the formulas below need the extents
    // of level text.
    m_labelFont.SetAngle(0);
    int measured[2] = {0, 0};
    surface.MeasureText(text, &m_labelFont, measured);
    const double s = rise < 1 ? -1.0 : 1.0;
    const double s2 = rise < 0 ? 1.0 : -1.0;
    // For a level segment 100 long and a text of 40 by 12, x comes to 30 and then 33, and y to
    // -13, so the text sits just above the line.
    double x = std::trunc((width - measured[0] * d + 1) * 0.5);
    x = std::trunc(x - (measured[1] * e + 3 * d) * s);
    const double y =
        std::trunc(std::trunc(((height - measured[0] * e) * 0.5 + 1) * s2) - (measured[1] * d + 3 * e));
    m_labelFont.SetTextColor(NodeColorAt(index));
    m_labelFont.SetAngle(angle);
    surface.OutputText(WorkflowNarrow(static_cast<int64_t>(segment.left + x)),
                       WorkflowNarrow(static_cast<int64_t>(segment.top + y)), text, &m_labelFont);
}
