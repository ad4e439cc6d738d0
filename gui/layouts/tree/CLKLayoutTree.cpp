#include "gui/layouts/tree/CLKLayoutTree.h"

#include <new>
#include <vector>

#include "GP/IGPLayouterTree.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPWidget2Chooser.h"
#include "common/graphics/CGPRect.h"
#include "gui/layouts/lists/LayouterSlot.h"
#include "gui/widgets/layouters/CLQTreeLayouterDefault.h"
#include "gui/widgets/lists/CLQWidgetListIterator.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

// note [node open bindings]
// A button bound to the tree with argument 2 (the open state) works on the node it stands
// in, as a node row's expander does: the first node of this tree found up its seats.
//   SetBoundValue(button, 2, value, flag): the node opens for an odd value and shuts for an
//     even one, with events 13 and 14 around the change, and the tree asks for arrangement;
//     nothing when the node already is so. The button's every step thus toggles the node,
//     as its two faces take turns.
//   GetBoundValue(button, 2, value): the node's open state, 1 or 0, written only when the
//     value's parity differs from it.
// Other arguments, and a button that stands in no node of this tree, go to the widget base.

namespace {

constexpr uint32_t kBoundOpenState = 2;

// The level's nodes point at no level below them any more.
void UnlinkLevelsOf(CLKSubTree& level)
{
    for (IGPWidgetSeatImpl* seat = level.GetFirstSeat(); seat != nullptr; seat = level.GetNextSeat(seat)) {
        if (auto* node = dynamic_cast<CWidgetSeatTreeNode*>(seat))
            node->SetSubtreeWidget(nullptr);
    }
}

} // namespace

CLKLayoutTree::CLKLayoutTree(uint32_t initialCount) : CLKSubTree(initialCount)
{
    SetOption(kTreeOption6, true);
    SetOption(kTreeColumnMode, false);
}

// The copy starts with the top level's copy only: its nodes' levels below stay the
// source's, so they are let go rather than shared.
CLKLayoutTree::CLKLayoutTree(CLKLayoutTree& source, uint32_t initialCount)
    : CLKSubTree(source, initialCount), CGPPainterManager(), m_gap(source.m_gap), m_topGap(source.m_topGap),
      m_indent(source.m_indent), m_directionAndAlign(source.m_directionAndAlign), m_chooser(source.m_chooser)
{
    CopyLayouterSlot(*this, source, m_layouter, source.m_layouter);
    UnlinkLevelsOf(*this);
}

CLKLayoutTree::~CLKLayoutTree()
{
    SetLayouter(nullptr);
    m_topNode.Reset();
    // No node may point at a level while the levels go, in whatever order.
    UnlinkLevelsOf(*this);
    for (auto& [level, held] : m_levels) {
        level->SetHolder(nullptr);
        UnlinkLevelsOf(*level);
    }
    m_levels.clear();
}

void CLKLayoutTree::RemoveAllChildren(bool keep)
{
    RefPtr<IGPWidgetImpl> protector(this);
    m_topNode.Reset();
    // The levels go after the top level's nodes, none of them naming a node any more.
    std::vector<RefPtr<CLKSubTree>> dropped;
    UnlinkLevelsOf(*this);
    for (auto& [level, held] : m_levels) {
        level->SetHolder(nullptr);
        UnlinkLevelsOf(*level);
        dropped.push_back(held);
    }
    m_levels.clear();
    CLQWidgetList::RemoveAllChildren(keep);
}

IQXVObject* CLKLayoutTree::Clone(uint32_t)
{
    return new (std::nothrow) CLKLayoutTree(*this, 1);
}

uint8_t CLKLayoutTree::GetDirection()
{
    return IGPWidgetImpl::GetDirection();
}

void CLKLayoutTree::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    CLQWidgetList::BubbleRequest(code, request);
}

IQXVObjectIterator* CLKLayoutTree::NewSeatIterator(uint32_t flag)
{
    CWidgetSeatTreeNode* top = m_topNode.Get();
    if (top == nullptr)
        return CLQWidgetList::NewSeatIterator(flag);
    auto* iterator = new (std::nothrow) CLQWidgetListIterator(top->Next(), true);
    if (iterator != nullptr) {
        iterator->SetSeats(true);
        iterator->SetBegin(top);
        iterator->SetEnd(top->Next());
    }
    return iterator;
}

int32_t CLKLayoutTree::GetLevelGap()
{
    return m_topGap == kTreeTopGapUsesGap ? m_gap : m_topGap;
}

int32_t CLKLayoutTree::GetLeftMargin()
{
    CGPRect rect(0, 0, 0, 0);
    ApplyMargins(&rect);
    return rect.left;
}

void CLKLayoutTree::SetDirection(uint8_t direction)
{
    m_directionAndAlign = static_cast<uint8_t>((m_directionAndAlign & 0xF0) | (direction & 0x0F));
}

bool CLKLayoutTree::GetColumnMode(uint8_t* kind)
{
    if (kind != nullptr)
        *kind = GetRowAlign();
    return HasOption(kTreeColumnMode);
}

void CLKLayoutTree::SetColumnMode(bool on, uint8_t kind)
{
    SetOption(kTreeColumnMode, on);
    m_directionAndAlign = static_cast<uint8_t>((m_directionAndAlign & 0x0F) | ((kind & 0x0F) << 4));
}

IGPLayouterTree* CLKLayoutTree::GetLayouter()
{
    return EnsureLayouter<CLQTreeLayouterDefault>(*this, m_layouter);
}

void CLKLayoutTree::SetLayouter(IGPLayouterTree* layouter)
{
    ReplaceLayouter(*this, m_layouter, layouter);
}

CLKSubTree* CLKLayoutTree::LevelOf(CWidgetSeatTreeNode* node)
{
    if (node == nullptr || node->GetOwner() != this)
        return nullptr;
    CWidgetSeatTreeNode* parent = node->GetParentNode();
    CLKSubTree* level = parent != nullptr ? dynamic_cast<CLKSubTree*>(parent->GetSubtreeWidget()) : this;
    return level != nullptr && level->HoldsNode(node) ? level : nullptr;
}

bool CLKLayoutTree::Owns(CWidgetSeatTreeNode* node)
{
    return LevelOf(node) != nullptr;
}

CWidgetSeatTreeNode* CLKLayoutTree::NodeHolding(IGPWidgetImpl* widget)
{
    IGPWidget2* self = this;
    for (IGPWidgetSeatImpl* seat = widget != nullptr ? widget->GetSeat(true) : nullptr; seat != nullptr;
         seat = seat->GetOwnerSeat(true)) {
        if (seat->GetOwner() != self)
            continue;
        auto* node = dynamic_cast<CWidgetSeatTreeNode*>(seat);
        return node != nullptr && Owns(node) ? node : nullptr;
    }
    return nullptr;
}

// See note [node open bindings].
void CLKLayoutTree::SetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t value, bool flag)
{
    CWidgetSeatTreeNode* node = argument == kBoundOpenState ? NodeHolding(button) : nullptr;
    if (node == nullptr) {
        CLKSubTree::SetBoundValue(button, argument, value, flag);
        return;
    }
    RefPtr<IGPWidgetImpl> protector(this);
    RowPlacement::SetOpenWithEvents(this, node, RowPlacement::IsOpenValue(value), true);
}

void CLKLayoutTree::GetBoundValue(IGPWidgetImpl* button, uint32_t argument, int32_t* value)
{
    CWidgetSeatTreeNode* node =
        argument == kBoundOpenState && value != nullptr ? NodeHolding(button) : nullptr;
    if (node == nullptr) {
        CLKSubTree::GetBoundValue(button, argument, value);
        return;
    }
    bool open = RowPlacement::IsOpenValue(*value);
    RowPlacement::CopyOpenStateOf(node, &open);
    if (open != RowPlacement::IsOpenValue(*value))
        *value = open ? 1 : 0;
}

CLKSubTree* CLKLayoutTree::LevelFor(CWidgetSeatTreeNode* parent, bool make)
{
    if (parent == nullptr)
        return this;
    if (!Owns(parent))
        return nullptr;
    auto* level = dynamic_cast<CLKSubTree*>(parent->GetSubtreeWidget());
    if (level != nullptr || !make)
        return level;
    int32_t depth = 1;
    for (CWidgetSeatTreeNode* up = parent; up != nullptr; up = up->GetParentNode()) {
        if (++depth > kTreeMaxDepth)
            return nullptr;
    }
    auto made = RefPtr<CLKSubTree>::Adopt(new (std::nothrow) CLKSubTree(1));
    if (!made)
        return nullptr;
    try {
        m_levels.emplace(made.Get(), made);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
    made->SetHolder(parent);
    parent->SetSubtreeWidget(made.Get());
    return made.Get();
}

CWidgetSeatTreeNode* CLKLayoutTree::Settle(IGPWidgetSeatImpl* seat, CWidgetSeatTreeNode* parent)
{
    auto* node = dynamic_cast<CWidgetSeatTreeNode*>(seat);
    if (node == nullptr)
        return nullptr;
    node->SetParentNode(parent);
    if (parent == nullptr || parent->ShowsSubtree())
        Redraw(true);
    return node;
}

CWidgetSeatTreeNode* CLKLayoutTree::AddNode(IGPWidgetImpl* widget, CWidgetSeatTreeNode* parent,
                                            int32_t position, bool userValue)
{
    if (widget == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    CLKSubTree* level = LevelFor(parent, true);
    if (level == nullptr)
        return nullptr;
    return Settle(level->InsertChildAt(position, widget, userValue), parent);
}

CWidgetSeatTreeNode* CLKLayoutTree::InsertNode(CWidgetSeatTreeNode* reference, IGPWidgetImpl* widget,
                                               CWidgetSeatTreeNode* parent, bool userValue)
{
    if (widget == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    CLKSubTree* level = LevelFor(parent, true);
    if (level == nullptr || (reference != nullptr && !level->HoldsNode(reference)))
        return nullptr;
    return Settle(level->InsertAfterSeat(reference, widget, userValue), parent);
}

std::vector<CWidgetSeatTreeNode*> CLKLayoutTree::NodesBelow(CWidgetSeatTreeNode* node)
{
    // A walk with a list of its own, not recursion: trees may be deep.
    std::vector<CWidgetSeatTreeNode*> found;
    std::vector<CLKSubTree*> pending;
    if (node == nullptr)
        pending.push_back(this);
    else if (auto* level = dynamic_cast<CLKSubTree*>(node->GetSubtreeWidget()))
        pending.push_back(level);
    while (!pending.empty()) {
        CLKSubTree* level = pending.back();
        pending.pop_back();
        for (IGPWidgetSeatImpl* seat = level->GetFirstSeat(); seat != nullptr;
             seat = level->GetNextSeat(seat)) {
            auto* child = dynamic_cast<CWidgetSeatTreeNode*>(seat);
            if (child == nullptr)
                continue;
            found.push_back(child);
            if (auto* below = dynamic_cast<CLKSubTree*>(child->GetSubtreeWidget()))
                pending.push_back(below);
        }
    }
    return found;
}

void CLKLayoutTree::DropLevelsBelow(CWidgetSeatTreeNode* node)
{
    std::vector<CWidgetSeatTreeNode*> nodes = NodesBelow(node);
    nodes.push_back(node);
    std::vector<RefPtr<CLKSubTree>> dropped;
    for (CWidgetSeatTreeNode* current : nodes) {
        auto* level = dynamic_cast<CLKSubTree*>(current->GetSubtreeWidget());
        if (level == nullptr)
            continue;
        current->SetSubtreeWidget(nullptr);
        level->SetHolder(nullptr);
        auto held = m_levels.find(level);
        if (held != m_levels.end()) {
            dropped.push_back(held->second);
            m_levels.erase(held);
        }
    }
    // Each level now frees only its own seats.
}

void CLKLayoutTree::SetChooser(IGPWidget2Chooser* chooser)
{
    IGPWidget2Chooser* old = m_chooser;
    m_chooser = chooser;
    if (old == chooser)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    for (CWidgetSeatTreeNode* node : NodesBelow(nullptr)) {
        if (node->GetLayer() != kLayerSelected)
            continue;
        RefPtr<IGPWidgetSeatImpl> keep(node);
        if (old != nullptr)
            old->Unselect(node, chooser != nullptr);
        if (chooser != nullptr)
            chooser->Select(node, false);
    }
}

void CLKLayoutTree::RemoveNode(CWidgetSeatTreeNode* node)
{
    CLKSubTree* level = LevelOf(node);
    if (level == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<CWidgetSeatTreeNode> keep(node);
    // The top node and every node below it leave together: the branch shown moves up.
    for (CWidgetSeatTreeNode* up = m_topNode.Get(); up != nullptr; up = up->GetParentNode()) {
        if (up == node) {
            m_topNode = RefPtr<CWidgetSeatTreeNode>(node->GetParentNode());
            break;
        }
    }
    node->MarkDirty(true);
    DropLevelsBelow(node);
    level->RemoveSeat(node);
}

void CLKLayoutTree::SetTopNode(CWidgetSeatTreeNode* node)
{
    if (node != nullptr && !Owns(node))
        return;
    m_topNode = RefPtr<CWidgetSeatTreeNode>(node);
    (void)RequestArrange();
}
