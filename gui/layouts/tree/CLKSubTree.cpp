/*
 * Lets one nested level of a tree measure, arrange and fill itself with the settings of the tree
 * at the top. A level adds just m_holder, the node it hangs below, to the list it derives from.
 * The gap comes from that node, while direction, chooser and layouter come from the tree that owns
 * the node, looked up anew at each call. Changes travel the other way: the holding node is marked
 * stale, and requests go on to the root. Until SetHolder has run, these lookups give null, 0 or
 * direction 6.
 */
#include "gui/layouts/tree/CLKSubTree.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <new>

#include "CO/ICOPlatform.h"
#include "GP/IGPLayouterTree.h"
#include "common/runtime/LQDebug.h"
#include "common/runtime/LQPlatformHolder.h"
#include "gui/layouts/tree/CLKLayoutTree.h"
#include "gui/layouts/tree/CWidgetSeatTreeNodeUserPtr.h"
#include "gui/widgets/lists/CWidgetSeatTreeNode.h"

CLKSubTree::CLKSubTree(uint32_t initialCount) : CLQWidgetList(initialCount) {}

// A copy is held by no node until a tree takes it in.
CLKSubTree::CLKSubTree(CLKSubTree& source, uint32_t initialCount) : CLQWidgetList(source, initialCount) {}

// The copy constructor does not pass m_holder on, so the copy starts without a root tree. Null
// when memory runs out.
IQXVObject* CLKSubTree::Clone(uint32_t)
{
    return new (std::nothrow) CLKSubTree(*this, 1);
}

CLKLayoutTree* CLKSubTree::GetRootTree()
{
    // An owner of another type also gives null, so callers test the root even when a holder is
    // set.
    return m_holder != nullptr ? dynamic_cast<CLKLayoutTree*>(m_holder->GetOwner()) : nullptr;
}

int32_t CLKSubTree::GetLevelGap()
{
    return m_holder != nullptr ? m_holder->GetSubtreeGap() : 0;
}

CLKSubTree* CLKSubTree::GetParentLevel()
{
    CLKLayoutTree* root = GetRootTree();
    // The holder is tested as well as the root: the root tree answers itself from GetRootTree but
    // has no holder, and its parent level must be null.
    return root != nullptr && m_holder != nullptr ? root->LevelOf(m_holder) : nullptr;
}

uint8_t CLKSubTree::GetDirection()
{
    CLKLayoutTree* root = GetRootTree();
    return root != nullptr ? root->GetDirection() : 6;
}

void CLKSubTree::BubbleRequest(uint8_t code, CWidgetRequest* request)
{
    // Marked before the request goes up, so whatever the root does with it already finds the stale
    // mark.
    if (m_holder != nullptr)
        m_holder->MarkSubtreeStale();
    if (CLKLayoutTree* root = GetRootTree())
        root->BubbleRequest(code, request);
}

void CLKSubTree::DropSizeCache(bool flag)
{
    CLQWidgetList::DropSizeCache(flag);
    if (m_holder != nullptr)
        m_holder->MarkSubtreeStale();
}

IGPWidget2Chooser* CLKSubTree::GetChildChooser(uintptr_t a, uintptr_t b)
{
    CLKLayoutTree* root = GetRootTree();
    return root != nullptr ? root->GetChildChooser(a, b) : nullptr;
}

IGPWidgetSeatImpl* CLKSubTree::NewSeat(bool userPointer)
{
    CLKLayoutTree* root = GetRootTree();
    if (root == nullptr)
        return nullptr;
    // The root, not this level, is passed as the owner; that is how GetRootTree gets from any
    // holding node to the root in one step, whatever the depth.
    if (userPointer)
        return new (std::nothrow) CWidgetSeatTreeNodeUserPtr(root, 1);
    return new (std::nothrow) CWidgetSeatTreeNode(root, 1);
}

bool CLKSubTree::HoldsNode(CWidgetSeatTreeNode* node)
{
    return node != nullptr && OwnNode(node) != nullptr;
}

IGPLayouterTree* CLKSubTree::LevelLayouter()
{
    CLKLayoutTree* root = GetRootTree();
    return root != nullptr ? root->GetLayouter() : nullptr;
}

bool CLKSubTree::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    IGPLayouterTree* layouter = LevelLayouter();
    // The answer is true even when nothing is measured; width and height then keep the caller's
    // values.
    if (layouter == nullptr || width == nullptr || height == nullptr)
        return true;
    TreeLayouterParams params;
    params.spacing = static_cast<uint8_t>(GetLevelGap());
    layouter->Measure(this, context, width, height, &params);
    return true;
}

int32_t CLKSubTree::Arrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent,
                            bool vertical)
{
    IGPLayouterTree* layouter = LevelLayouter();
    if (content == nullptr || layouter == nullptr)
        return 0;
    TreeLayouterParams params;
    params.spacing = static_cast<uint8_t>(GetLevelGap());
    // The platform's tick count times the pass; without a platform there is none to read.
    ICOPlatform* platform = GetPlatform();
    const uint64_t started = platform != nullptr ? platform->GetTickCount() : 0;
    const int32_t length = vertical ? layouter->ArrangeVert(this, content, &params, context, parent)
                                    : layouter->ArrangeHorz(this, content, &params, context, parent);
    // In 32 bits: a tick count of 32 bits that wrapped during the pass still gives the time
    // it took.
    const uint32_t took = platform != nullptr ? static_cast<uint32_t>(platform->GetTickCount() - started) : 0;
    // A pass of 30 stays silent, one of 31 is traced. The cap at INT32_MAX keeps %d from showing a
    // negative number.
    if (took > static_cast<uint32_t>(kTreeSlowPassMs))
        DebugPrint(true,
                   vertical ? "CLKSubTree::OnVertArrange() dw1=%d\n" : "CLKSubTree::OnHorzArrange() dw1=%d\n",
                   static_cast<int>(std::min<uint32_t>(took, INT32_MAX)));
    return length;
}

int32_t CLKSubTree::OnHorzArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return Arrange(content, context, parent, false);
}

int32_t CLKSubTree::OnVertArrange(const CGPRect* content, ArrangeContext* context, ArrangeContext* parent)
{
    return Arrange(content, context, parent, true);
}

int32_t CLKSubTree::GetFirstInset(uint8_t axis)
{
    // The cast gives null for an empty level too, which yields the 0.
    auto* first = dynamic_cast<CWidgetSeatTreeNode*>(GetFirstSeat());
    return first != nullptr ? first->GetRowAlignOffset(axis == 0, true) : 0;
}

int32_t CLKSubTree::GetLastInset(uint8_t axis)
{
    auto* last = dynamic_cast<CWidgetSeatTreeNode*>(GetLastSeat());
    return last != nullptr ? last->GetRowAlignOffset(axis == 0, false) : 0;
}
