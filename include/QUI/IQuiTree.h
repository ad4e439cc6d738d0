#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CQuiSelectionChooser;
class IGPLayouterTree;
class IGPPainterTree;

// The function IQuiTree::FreeUserPtrs calls with each non-zero user value.
using QuiUserValueFunction = void (*)(uintptr_t value);

// The "tree" control: controls shown as the nodes of a tree. An item is the node seat that
// holds a control's widget, passed as an opaque seat; a null item is accepted everywhere
// (readers answer 0, false or null, writers do nothing) unless an operation says otherwise.
// An item of another tree, or one already removed, must not be passed. Bytes of 128 (gaps)
// and 255 (indent) stand for the tree's own setting. Seats, controls and objects answered
// are borrowed. The order of the operations is part of the contract between separately
// built libraries.
class IQuiTree : public IQuiControlX
{
public:
    // The default tree layouter is made on first use.
    virtual IGPLayouterTree* GetLayouter() = 0;
    // An owned layouter is destroyed; arrangement is asked.
    virtual void SetLayouter(IGPLayouterTree* layouter) = 0;
    // Null when the widget's painter is no tree painter.
    virtual IGPPainterTree* GetTreePainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    // Made on the first call (single selection) and kept by the control.
    virtual CQuiSelectionChooser* GetSelectionChooser() = 0;
    // The control holds the chooser (null for none) and the tree reports to its widget
    // chooser; the chooser held before is released.
    virtual void SetSelectionChooser(CQuiSelectionChooser* chooser) = 0;
    // Appends the control's widget as a node of the parent (the top level for null);
    // userValue makes a node with a pointer-sized user value (0 at first). A deferred
    // redraw is asked when the node shows at once. Null when nothing was added.
    virtual IGPWidgetSeat* AddItem(IQuiControl* content, IGPWidgetSeat* parent, bool userValue) = 0;
    // The same, placed after the reference item of that level (first for null).
    virtual IGPWidgetSeat* InsertItem(IGPWidgetSeat* reference, IQuiControl* content, IGPWidgetSeat* parent,
                                      bool userValue) = 0;
    // Removes the item with its children; a top item removed, or one below it, makes the
    // removed item's parent the top item.
    virtual void RemoveItem(IGPWidgetSeat* item) = 0;
    // Null for an empty tree.
    virtual IGPWidgetSeat* GetFirstItem() = 0;
    // None is made when the item's widget has no control.
    virtual IQuiControl* GetItemControl(IGPWidgetSeat* item) = 0;
    virtual void SetItemControl(IGPWidgetSeat* item, IQuiControl* control) = 0;
    // The item whose branch alone is shown; null shows the whole tree.
    virtual IGPWidgetSeat* GetTopItem() = 0;
    // Arrangement is asked.
    virtual void SetTopItem(IGPWidgetSeat* item) = 0;
    virtual void SetTopItemToParent(IGPWidgetSeat* item) = 0;
    virtual uint8_t GetGap() = 0;
    virtual void SetGap(uint8_t gap) = 0;
    // 13 in a new tree.
    virtual uint8_t GetIndent() = 0;
    virtual void SetIndent(uint8_t indent) = 0;
    virtual uint8_t GetItemGap(IGPWidgetSeat* item) = 0;
    virtual void SetItemGap(IGPWidgetSeat* item, uint8_t gap) = 0;
    // The gap of the item's children; with null the tree's top gap (128 in a new tree).
    virtual uint8_t GetChildGap(IGPWidgetSeat* item) = 0;
    virtual void SetChildGap(IGPWidgetSeat* item, uint8_t gap) = 0;
    virtual uint8_t GetItemIndent(IGPWidgetSeat* item) = 0;
    virtual void SetItemIndent(IGPWidgetSeat* item, uint8_t indent) = 0;
    // 0 horizontal, 1 vertical; the parent's direction where the tree inherits.
    virtual uint8_t GetDirection() = 0;
    virtual void SetDirection(uint8_t direction) = 0;
    // The alignment goes to *alignment when given.
    virtual bool GetColumnMode(uint8_t* alignment) = 0;
    virtual void SetColumnMode(bool on, uint8_t alignment) = 0;
    virtual bool IsItemExpanded(IGPWidgetSeat* item) = 0;
    // Neither an event nor arrangement follows.
    virtual void SetItemExpanded(IGPWidgetSeat* item, bool expanded) = 0;
    // Set in a new tree.
    virtual bool GetUnclipped() = 0;
    virtual void SetUnclipped(bool unclipped) = 0;
    virtual bool IsTopLevelItem(IGPWidgetSeat* item) = 0;
    virtual bool IsLeafItem(IGPWidgetSeat* item) = 0;
    virtual int32_t GetChildCount(IGPWidgetSeat* item) = 0;
    // Calls the function once with each non-zero user value, parents before their
    // children, and sets the value to 0: a second call calls nothing. Nothing for null.
    virtual void FreeUserPtrs(QuiUserValueFunction function) = 0;

protected:
    ~IQuiTree() = default;
};
