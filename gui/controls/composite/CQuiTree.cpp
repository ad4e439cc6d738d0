/*
 * Presents a tree layout widget as a control whose item handles are the layout's node seats.
 * Handles pass through NodeOf, which turns them into nodes, and new content passes through
 * ItemWidgetOf, which refuses what cannot be placed in this tree. Without a widget or a node the
 * calls mostly fall back to null, zero, false or no action. The control itself keeps only the
 * selection chooser, whose widget chooser the tree merely borrows, so the order in which the two
 * are replaced or released matters.
 */
#include "gui/controls/composite/CQuiTree.h"

#include <new>
#include <vector>

#include "GP/IGPPainterTree.h"
#include "gui/controls/ControlCreation.h"
#include "gui/layouts/behaviours/CLQActionButton.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/layouts/tree/CWidgetSeatTreeNodeUserPtr.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

namespace {

// The tree's own byte in the node's signed distance fields: 128 reads as -128.
uint8_t AsByte(int8_t value)
{
    return static_cast<uint8_t>(value);
}

int8_t AsDistance(uint8_t value)
{
    // The reverse of AsByte: a caller's 200 is kept as -56, and AsByte gives 200 again, so every
    // byte survives the round trip.
    return static_cast<int8_t>(value);
}

// The control's widget, unless it is null or would make the tree a ring (the tree itself or
// one of its ancestors).
IGPWidgetImpl* ItemWidgetOf(CLKLayoutTree* tree, IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    return widget != nullptr && !IsAncestorWidget(tree, widget) ? widget : nullptr;
}

CLKSubTree* SubtreeOf(CWidgetSeatTreeNode* node)
{
    // A null node and a node without a level below both give null, so NodeOf's answer can be
    // passed in untested.
    return node != nullptr ? dynamic_cast<CLKSubTree*>(node->GetSubtreeWidget()) : nullptr;
}

} // namespace

IQuiControl* CQuiTree::Create(IBDValueList*)
{
    return AttachNewControl<CQuiTree>(new (std::nothrow) CLKLayoutTree(1));
}

CQuiTree::CQuiTree(CLKLayoutTree* widget)
{
    AttachWidget(widget);
}

CQuiTree::~CQuiTree() = default;

// The tree borrows the chooser's widget chooser: it lets it go before the chooser goes.
void CQuiTree::OnDestroyNow()
{
    CLKLayoutTree* tree = Tree();
    // The tree is cleared only while it still uses the chooser held here; one that it was given by
    // another route stays in place.
    if (tree != nullptr && m_chooser && tree->GetChooser() == WidgetChooserOf(m_chooser.Get()))
        tree->SetChooser(nullptr);
}

CLKLayoutTree* CQuiTree::Tree() const
{
    return dynamic_cast<CLKLayoutTree*>(GetWidget());
}

CWidgetSeatTreeNode* CQuiTree::NodeOf(IGPWidgetSeat* item) const
{
    // Null and a seat that is not a tree node both become null here and pass the assertion, so
    // callers need one test for both.
    auto* node = dynamic_cast<CWidgetSeatTreeNode*>(SeatImplOf(item));
    QXV_ASSERT(node == nullptr || node->GetOwner() == static_cast<IGPWidget2*>(Tree()),
               "an item of another tree was passed");
    return node;
}

void CQuiTree::OnClearItems()
{
    if (CLKLayoutTree* tree = Tree())
        tree->RemoveAllChildren(true);
}

IGPLayouterTree* CQuiTree::CQuiTreeImpl::GetLayouter()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetLayouter() : nullptr;
}

void CQuiTree::CQuiTreeImpl::SetLayouter(IGPLayouterTree* layouter)
{
    if (CLKLayoutTree* tree = m_owner->Tree()) {
        // The new layouter is set before the arrangement is asked for, so that the arrangement
        // works with it.
        tree->SetLayouter(layouter);
        (void)tree->RequestArrange();
    }
}

IGPPainterTree* CQuiTree::CQuiTreeImpl::GetTreePainter()
{
    CLKLayoutTree* tree = m_owner->Tree();
    // Null also when the widget's painter is not a tree painter.
    return tree != nullptr ? dynamic_cast<IGPPainterTree*>(CGPPainterManager::GetWidgetPainter(tree, 0))
                           : nullptr;
}

IGPPainterManager* CQuiTree::CQuiTreeImpl::GetPainterManager()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetPainterManager() : nullptr;
}

CQuiSelectionChooser* CQuiTree::CQuiTreeImpl::GetSelectionChooser()
{
    // Made on the first call and kept, so later calls answer the same object. After
    // SetSelectionChooser(nullptr) the member is empty and the next call here makes a new one. The
    // reference stays with the control; the caller gets a plain pointer.
    if (!m_owner->m_chooser)
        m_owner->m_chooser = RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(false));
    return m_owner->m_chooser.Get();
}

// The tree reports to the new chooser before the old one may go.
void CQuiTree::CQuiTreeImpl::SetSelectionChooser(CQuiSelectionChooser* chooser)
{
    // A reference of its own keeps the new chooser alive through the whole exchange, even when it
    // is the one already held. The old chooser is let go only by the last assignment, once the
    // tree has switched. Without a tree the chooser is still stored.
    RefPtr<CQuiSelectionChooser> held(chooser);
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetChooser(WidgetChooserOf(chooser));
    m_owner->m_chooser = held;
}

IGPWidgetSeat* CQuiTree::CQuiTreeImpl::AddItem(IQuiControl* content, IGPWidgetSeat* parent, bool userValue)
{
    CLKLayoutTree* tree = m_owner->Tree();
    IGPWidgetImpl* widget = ItemWidgetOf(tree, content);
    // Content that is null, has no widget, or is the tree or one of its ancestors adds nothing and
    // gives a null item.
    if (tree == nullptr || widget == nullptr)
        return nullptr;
    return tree->AddNode(widget, m_owner->NodeOf(parent), INT32_MAX, userValue);
}

IGPWidgetSeat* CQuiTree::CQuiTreeImpl::InsertItem(IGPWidgetSeat* reference, IQuiControl* content,
                                                  IGPWidgetSeat* parent, bool userValue)
{
    CLKLayoutTree* tree = m_owner->Tree();
    IGPWidgetImpl* widget = ItemWidgetOf(tree, content);
    if (tree == nullptr || widget == nullptr)
        return nullptr;
    // Both handles are converted on their own, so a reference or parent that is not a tree node
    // reaches InsertNode as null, just like one left out.
    return tree->InsertNode(m_owner->NodeOf(reference), widget, m_owner->NodeOf(parent), userValue);
}

void CQuiTree::CQuiTreeImpl::RemoveItem(IGPWidgetSeat* item)
{
    CLKLayoutTree* tree = m_owner->Tree();
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    if (tree != nullptr && node != nullptr)
        tree->RemoveNode(node);
}

IGPWidgetSeat* CQuiTree::CQuiTreeImpl::GetFirstItem()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetFirstSeat() : nullptr;
}

IQuiControl* CQuiTree::CQuiTreeImpl::GetItemControl(IGPWidgetSeat* item)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    return node != nullptr ? ControlFromWidget(node->GetWidget(), false) : nullptr;
}

void CQuiTree::CQuiTreeImpl::SetItemControl(IGPWidgetSeat* item, IQuiControl* control)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    // Null must be tested apart, because ItemWidgetOf answers null for it as well as for a refused
    // control. A null control goes on to SeatSetControl, while a control without a widget, or one
    // that would close a ring, leaves the item as it was.
    if (node != nullptr && (control == nullptr || ItemWidgetOf(m_owner->Tree(), control) != nullptr))
        SeatSetControl(node, control);
}

IGPWidgetSeat* CQuiTree::CQuiTreeImpl::GetTopItem()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetTopNode() : nullptr;
}

void CQuiTree::CQuiTreeImpl::SetTopItem(IGPWidgetSeat* item)
{
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetTopNode(m_owner->NodeOf(item));
}

void CQuiTree::CQuiTreeImpl::SetTopItemToParent(IGPWidgetSeat* item)
{
    // A top-level item has no parent node, so SetTopItem then receives null and hands it to the
    // tree. A handle without a node never gets that far and changes nothing.
    if (CWidgetSeatTreeNode* node = m_owner->NodeOf(item))
        SetTopItem(node->GetParentNode());
}

uint8_t CQuiTree::CQuiTreeImpl::GetGap()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetGap() : 0;
}

void CQuiTree::CQuiTreeImpl::SetGap(uint8_t gap)
{
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetGap(gap);
}

uint8_t CQuiTree::CQuiTreeImpl::GetIndent()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetIndent() : 0;
}

void CQuiTree::CQuiTreeImpl::SetIndent(uint8_t indent)
{
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetIndent(indent);
}

// A node's own gap is its inset field; its child gap, the gap of the level below it, is
// its gap field.
uint8_t CQuiTree::CQuiTreeImpl::GetItemGap(IGPWidgetSeat* item)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    return node != nullptr ? AsByte(node->GetOwnInset()) : 0;
}

void CQuiTree::CQuiTreeImpl::SetItemGap(IGPWidgetSeat* item, uint8_t gap)
{
    // SetDistances writes gap, inset and indent together, so the two that are to stay are read
    // back from the node and passed again. SetChildGap and SetItemIndent do the same, each
    // replacing a different one.
    if (CWidgetSeatTreeNode* node = m_owner->NodeOf(item))
        node->SetDistances(node->GetOwnGap(), AsDistance(gap), node->GetOwnIndent());
}

uint8_t CQuiTree::CQuiTreeImpl::GetChildGap(IGPWidgetSeat* item)
{
    // A null item stands for the tree's top level, whose gap the tree keeps itself. A handle that
    // is not null but has no node answers 0, not the top gap.
    if (item == nullptr) {
        CLKLayoutTree* tree = m_owner->Tree();
        return tree != nullptr ? tree->GetTopGap() : 0;
    }
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    return node != nullptr ? AsByte(node->GetOwnGap()) : 0;
}

void CQuiTree::CQuiTreeImpl::SetChildGap(IGPWidgetSeat* item, uint8_t gap)
{
    if (item == nullptr) {
        if (CLKLayoutTree* tree = m_owner->Tree())
            tree->SetTopGap(gap);
        // The null case ends here even without a tree, as there is no node to write to.
        return;
    }
    if (CWidgetSeatTreeNode* node = m_owner->NodeOf(item))
        node->SetDistances(AsDistance(gap), node->GetOwnInset(), node->GetOwnIndent());
}

uint8_t CQuiTree::CQuiTreeImpl::GetItemIndent(IGPWidgetSeat* item)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    return node != nullptr ? node->GetOwnIndent() : 0;
}

void CQuiTree::CQuiTreeImpl::SetItemIndent(IGPWidgetSeat* item, uint8_t indent)
{
    if (CWidgetSeatTreeNode* node = m_owner->NodeOf(item))
        node->SetDistances(node->GetOwnGap(), node->GetOwnInset(), indent);
}

uint8_t CQuiTree::CQuiTreeImpl::GetDirection()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr ? tree->GetDirection() : 0;
}

void CQuiTree::CQuiTreeImpl::SetDirection(uint8_t direction)
{
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetDirection(direction);
}

bool CQuiTree::CQuiTreeImpl::GetColumnMode(uint8_t* alignment)
{
    CLKLayoutTree* tree = m_owner->Tree();
    if (tree != nullptr)
        return tree->GetColumnMode(alignment);
    // The caller's variable is set even without a tree, so it is not left unwritten. A null
    // pointer is allowed on this path.
    if (alignment != nullptr)
        *alignment = 0;
    return false;
}

void CQuiTree::CQuiTreeImpl::SetColumnMode(bool on, uint8_t alignment)
{
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetColumnMode(on, alignment);
}

bool CQuiTree::CQuiTreeImpl::IsItemExpanded(IGPWidgetSeat* item)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    return node != nullptr && node->IsFoldOpen();
}

namespace {

// The action buttons in a node's row read their targets' values back, as they do before an
// arrangement: setting the open flag asks for none, and an expander would keep showing the
// state before until its row happened to be arranged again. A button whose values changed
// asks for its arrangement, which places the face it now shows.
void ShowBoundValuesBelow(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return;
    if (auto* button = dynamic_cast<CLQActionButton*>(widget)) {
        // Held so that the button outlives Synchronise and can still be compared and asked to
        // arrange afterwards.
        RefPtr<IGPWidgetImpl> protector(button);
        if (CWidgetChangeBindings* bindings = button->GetBindings()) {
            // The values are copied first because Synchronise overwrites them in place. If one
            // list goes from 0 to 1 and the others stay, that one difference asks for the
            // arrangement; if none differs, none is asked for.
            int32_t before[kBindListCount] = {};
            for (uint8_t list = 0; list < kBindListCount; ++list)
                before[list] = bindings->GetList(list).value;
            bindings->Synchronise(button);
            for (uint8_t list = 0; list < kBindListCount; ++list) {
                if (bindings->GetList(list).value != before[list]) {
                    (void)button->RequestArrange();
                    // One request covers the whole button, so the first difference is enough.
                    break;
                }
            }
        }
    }
    // The search serves as a plain walk: the callback answers false for each child, so no match
    // ends it early. The recursion reaches buttons at any depth of the row, including those inside
    // another button.
    FindChildWhere(widget, [](IGPWidgetImpl* child) {
        ShowBoundValuesBelow(child);
        return false;
    });
}

} // namespace

void CQuiTree::CQuiTreeImpl::SetItemExpanded(IGPWidgetSeat* item, bool expanded)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    if (node == nullptr)
        return;
    // The flag must change first, since the buttons read their values back from their targets; the
    // other way round they would pick up the old state. Only the node's own row is refreshed, not
    // the items below it, and a node without a widget is accepted.
    node->SetFoldOpen(expanded);
    ShowBoundValuesBelow(node->GetWidget());
}

bool CQuiTree::CQuiTreeImpl::GetUnclipped()
{
    CLKLayoutTree* tree = m_owner->Tree();
    return tree != nullptr && tree->IsUnclipped();
}

void CQuiTree::CQuiTreeImpl::SetUnclipped(bool unclipped)
{
    if (CLKLayoutTree* tree = m_owner->Tree())
        tree->SetUnclipped(unclipped);
}

bool CQuiTree::CQuiTreeImpl::IsTopLevelItem(IGPWidgetSeat* item)
{
    CWidgetSeatTreeNode* node = m_owner->NodeOf(item);
    // The node is tested before its parent, so a null handle is not taken for a top-level item.
    return node != nullptr && node->GetParentNode() == nullptr;
}

bool CQuiTree::CQuiTreeImpl::IsLeafItem(IGPWidgetSeat* item)
{
    // A handle without a node also counts zero children and is therefore reported as a leaf,
    // whereas IsTopLevelItem answers false for it.
    return GetChildCount(item) == 0;
}

int32_t CQuiTree::CQuiTreeImpl::GetChildCount(IGPWidgetSeat* item)
{
    CLKSubTree* level = SubtreeOf(m_owner->NodeOf(item));
    // Counts the seats of the level directly below, not those deeper down. An item that has no
    // such level has 0.
    return level != nullptr ? level->GetSeatCount() : 0;
}

// Level by level from the top, so that every parent is met before its children.
void CQuiTree::CQuiTreeImpl::FreeUserPtrs(QuiUserValueFunction function)
{
    CLKLayoutTree* tree = m_owner->Tree();
    if (tree == nullptr || function == nullptr)
        return;
    // The callback is the caller's code and may drop other references to the tree, so one is held
    // until the walk ends.
    RefPtr<IGPWidgetImpl> protector(tree);
    // The tree is itself the first level. With A and B at the top and A1 under A, the walk meets
    // A, queues A's level, meets B, and then A1.
    std::vector<CLKSubTree*> levels{tree};
    // The list grows while it is being read, so it is walked by index; push_back may move the
    // elements and would invalidate an iterator.
    for (size_t next = 0; next < levels.size(); ++next) {
        for (IGPWidgetSeatImpl* seat = levels[next]->GetFirstSeat(); seat != nullptr;
             seat = levels[next]->GetNextSeat(seat)) {
            auto* node = dynamic_cast<CWidgetSeatTreeNode*>(seat);
            if (auto* carrier = dynamic_cast<CWidgetSeatTreeNodeUserPtr*>(seat)) {
                const uintptr_t value = carrier->GetUserValue();
                // The seat is cleared before the callback runs, so a second walk, even one started
                // from within the callback, does not hand out the same seat's value again. Zero
                // means no value and is not passed on.
                carrier->SetUserValue(0);
                if (value != 0)
                    function(value);
            }
            // The fold state is not asked for, so the values under closed items are freed too.
            if (CLKSubTree* below = SubtreeOf(node))
                levels.push_back(below);
        }
    }
}
