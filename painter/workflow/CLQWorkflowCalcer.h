#pragma once

#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"

class CGPFont;
class IBDPropBag;
class IBDWorkflow;
class IGPSurface;
struct BDWorkflowNode;
struct BDWorkflowTrans;

// What one layout step works with: borrowed for the step.
struct WorkflowCalcContext
{
    int32_t version = 0;
    int32_t column = 0;
    int32_t gapX = 60;
    int32_t gapY = 30;
    int32_t nodeWidth = 80;  // -1: automatic
    int32_t nodeHeight = 60; // -1: automatic
    CGPFont* font = nullptr;
    IBDWorkflow* workflow = nullptr;
    IGPSurface* surface = nullptr;
};

// The node's size: fixed dimensions as the context gives them; an automatic one becomes the
// diagonal of the name (and icon above it), so an ellipse of that size holds the content.
CGPPoint MeasureWorkflowNode(const WorkflowCalcContext& context, BDWorkflowNode* node);

// Grows the diagram size to hold the rectangle.
void GrowWorkflowDiagram(const CGPRect& rect, CGPPoint& size);

// The outgoing transitions of a node, in the workflow's order.
std::vector<BDWorkflowTrans*> CollectWorkflowOutTransitions(IBDWorkflow& workflow, BDWorkflowNode* node);

// Every node of the workflow, in its order; none when the workflow gives no iterator.
std::vector<BDWorkflowNode*> CollectWorkflowNodes(IBDWorkflow& workflow);

// Places the nodes of a workflow from its first node into the node and transition bags.
class CLQWorkflowCalcer
{
public:
    virtual ~CLQWorkflowCalcer() = default;
    virtual void PlaceNode(WorkflowCalcContext& context, BDWorkflowNode* node, const CGPRect& position,
                           CGPPoint& size) = 0;
    virtual void Arrange(WorkflowCalcContext&, CGPPoint&) {}
    virtual void Reset() {}
};

// A tree growing right, children stacked downwards in fixed 60-pixel slots.
class CLQWorkflowCalcerSimple final : public CLQWorkflowCalcer
{
public:
    void PlaceNode(WorkflowCalcContext& context, BDWorkflowNode* node, const CGPRect& position,
                   CGPPoint& size) override;
};

// Columns by depth: see note [workflow columns] in the .cpp.
class CLQWorkflowCalcerAdvance final : public CLQWorkflowCalcer
{
public:
    ~CLQWorkflowCalcerAdvance() override { Reset(); }
    void PlaceNode(WorkflowCalcContext& context, BDWorkflowNode* node, const CGPRect& position,
                   CGPPoint& size) override;
    void Arrange(WorkflowCalcContext& context, CGPPoint& size) override;
    void Reset() override;

private:
    struct Entry
    {
        uint64_t id = 0;
        IBDPropBag* node = nullptr;  // node entry: the node's bag; routing entry: the source's
        IBDPropBag* trans = nullptr; // routing entry: the transition's bag; null otherwise
        int32_t nodeCount = 0;       // marker entry only
        bool marker = false;
    };
    using Entries = std::list<Entry>;
    struct Column
    {
        int32_t width = 0;
        int32_t height = 0;
        Entries entries;
    };
    struct EntryPlace
    {
        int32_t column;
        Entries::iterator at;
    };

    Column& ColumnAt(int32_t index);
    uint64_t Append(int32_t column, const Entry& entry);
    uint64_t InsertAfter(const EntryPlace& place, const Entry& entry);
    void GrowColumn(Column& column, int64_t width, int64_t height);
    void PlaceOne(WorkflowCalcContext& context, BDWorkflowNode* node, IBDPropBag& bag);
    void Route(WorkflowCalcContext& context, IBDPropBag& source, IBDPropBag& target, IBDPropBag& trans);
    void RouteBackward(WorkflowCalcContext& context, IBDPropBag& source, int32_t sourceColumn,
                       int32_t targetColumn, IBDPropBag& trans);
    void ArrangeColumn(const WorkflowCalcContext& context, Column& column, int32_t x, CGPPoint& size);
    void ForgetSources();

    int32_t m_topRoutes = 0;
    int32_t m_tallest = 0;
    std::vector<Column> m_columns;
    std::unordered_map<uint64_t, EntryPlace> m_places;
    uint64_t m_nextId = 1;
    // Bags that received "lqwf_from_prop" this calculation.
    std::vector<IBDPropBag*> m_sourced;
};

// The layout step: mode 1 simple, 2 advanced (calculators made on first use into the
// slots), any other the extent scan of the caller's rectangles. The nodes the first node
// does not reach stand in a row below the others (modes 1 and 2) or count with their own
// rectangles (the extent scan). Writes the diagram size.
void RunWorkflowLayout(uint8_t mode, WorkflowCalcContext& context, CLQWorkflowCalcer*& simple,
                       CLQWorkflowCalcer*& advance, CGPPoint& size);
