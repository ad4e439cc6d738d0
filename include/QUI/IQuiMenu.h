#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

class CQuiSelectionChooser;
class IGPPainterMenu;
class IQuiDraggerCallback;
class IQuiPopupper;

// The "menu" control: a table whose rows are menu items of four cells (icon, content,
// sub-menu arrow, extra widget). An item's id is the id of its row's behaviour widget, so
// the events of a chosen item carry it. Rows outside the menu change nothing and answer
// null or -1; controls, icons and popuppers are borrowed (the menu's widgets take their
// own references). User-interface thread only. The order of the operations is part of the
// contract between separately built libraries.
class IQuiMenu : public IQuiControlX
{
public:
    // Borrowed; null without a painter of the menu kind.
    virtual IGPPainterMenu* GetMenuPainter() = 0;
    virtual IGPPainterManager* GetPainterManager() = 0;
    virtual int32_t GetItemCount() = 0;
    // The column seats, borrowed; their size modes set the columns' widths.
    virtual IGPWidgetSeat* GetIconColumn() = 0;
    // The public control of the column's widget, none made.
    virtual IQuiControl* GetIconColumnControl() = 0;
    virtual void SetIconColumnControl(IQuiControl* control) = 0;
    virtual IGPWidgetSeat* GetExtraColumn() = 0;
    virtual IQuiControl* GetExtraColumnControl() = 0;
    virtual void SetExtraColumnControl(IQuiControl* control) = 0;
    // Borrowed: the control keeps it.
    virtual CQuiSelectionChooser* GetSelectionChooser() = 0;
    // Takes a reference on the chooser (null for none) and releases the previous one.
    virtual void SetSelectionChooser(CQuiSelectionChooser* chooser) = 0;
    // Each answers the new row; -1 for a null content or when nothing could be made. An
    // item with a popupper shows the shared arrow.
    virtual int32_t AddItem(int32_t id, IQuiControl* content, IQuiControl* icon, IQuiPopupper* popupper) = 0;
    // The caption (UTF-8, copied; '&' marks the prefix character) in a static text.
    virtual int32_t AddTextItem(int32_t id, const char* caption, IQuiControl* icon,
                                IQuiPopupper* popupper) = 0;
    virtual int32_t InsertItem(int32_t id, int32_t row, IQuiControl* content, IQuiControl* icon,
                               IQuiPopupper* popupper) = 0;
    virtual int32_t InsertTextItem(int32_t id, int32_t row, const char* caption, IQuiControl* icon,
                                   IQuiPopupper* popupper) = 0;
    virtual int32_t AddSeparator() = 0;
    virtual int32_t InsertSeparator(int32_t row) = 0;
    // A null content leaves the content as it is.
    virtual void SetItem(int32_t row, IQuiControl* content, IQuiControl* icon, IQuiPopupper* popupper) = 0;
    // Nothing for a row without behaviour widget (a separator).
    virtual void SetItemId(int32_t row, int32_t id) = 0;
    virtual void SetItemIcon(int32_t row, IQuiControl* icon) = 0;
    virtual void SetItemExtra(int32_t row, IQuiControl* extra) = 0;
    // A popupper shows the arrow, null removes it; value is passed when the popup is asked.
    virtual void SetItemPopupper(int32_t row, IQuiPopupper* popupper, uint32_t value) = 0;
    virtual void SelectItem(int32_t row) = 0;
    virtual void UnselectItem(int32_t row) = 0;
    virtual void RemoveItem(int32_t row) = 0;
    // Every row goes; arrangement is asked only when something went.
    virtual void Clear() = 0;
    // The shared separator and arrow widgets' controls, made (empty name) on first request;
    // borrowed.
    virtual IQuiControl* GetSeparatorControl() = 0;
    virtual IQuiControl* GetArrowControl() = 0;
    // The control of the row's arrow cell, none made.
    virtual IQuiControl* GetItemArrowControl(int32_t row) = 0;
    virtual void SetItemArrow(int32_t row, IQuiControl* arrow) = 0;
    // Borrowed; null when none.
    virtual IQuiDraggerCallback* GetDragCallback() = 0;
    // Takes a reference on the callback and releases the previous one; with null the items
    // are no longer dragged.
    virtual void SetDragCallback(IQuiDraggerCallback* callback) = 0;
    // Popups open on a click instead of on hover.
    virtual void SetOpenOnClick(bool on) = 0;
    // Leaving an item closes its popup.
    virtual void SetCloseOnLeave(bool on) = 0;

protected:
    ~IQuiMenu() = default;
};
