#pragma once

#include <cstdint>
#include <new>

#include "GP/IGPDragSourceCallback.h"
#include "common/object/RefPtr.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/layouts/text/edit/CLQStatic.h"
#include "gui/widgets/painters/CGPPainterManager.h"

class CLOMultiSeater;
class IGPWidgetDragger;

// Widget option bits of a menu: popups open on a click (clear: on hover); leaving an item
// closes its popup.
inline constexpr uint16_t kMenuOpenOnClick = 0x4000;
inline constexpr uint16_t kMenuCloseOnLeave = 0x8000;
// The columns of a menu row.
inline constexpr int32_t kMenuIconColumn = 0;
inline constexpr int32_t kMenuContentColumn = 1;
inline constexpr int32_t kMenuArrowColumn = 2;
inline constexpr int32_t kMenuExtraColumn = 3;
// The static text option and the prefix character of captions.
inline constexpr uintptr_t kMenuCaptionOption = 38;
inline constexpr char kMenuCaptionPrefix = '&';
// The row node bit that marks a separator row.
inline constexpr uint16_t kMenuSeparatorRow = 0x0001;

// The menu: a table of four columns whose every item is one row: icon, content, the
// sub-menu arrow and an extra widget. Each item row is wrapped by an item mouser that
// highlights the row, opens the item's popup (on hover or on click) and can drag the item
// out through the drag handler. The menu painter ("menu") paints the menu and every row
// background. See note [menu popups] in CLQMenu.cpp. User-interface thread only.
class CLQMenu : public CLKLayoutTable, public CGPPainterManager
{
public:
    class CMenuItemMouser;

    // option: the widget option word (bits 14 and 15 above).
    CLQMenu(uint16_t option, uint32_t initialCount);

    // IGPWidgetImpl
    CLQPainterManager* GetPainterManager() override { return this; }
    // See note [menu children] in CLQMenu.cpp: the widget becomes an item row; answers
    // the content's cell, null when nothing was added.
    IGPWidgetSeatImpl* InsertChild(IGPWidgetImpl* widget, bool userPointer) override;
    bool GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height) override;
    // An access key the window's key handlers offer: the item whose caption's prefix marks
    // the letter acts on it; other keys go to the rows.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;

    // IGPWidget2
    // False keeps the four columns, true lets them go too.
    void RemoveAllChildren(bool columns) override;

    // IGPPainterManager
    const char* GetPainterType() override { return "menu"; }

    // CLKSubTable: every row and the columns go; an open popup is closed first.
    void RemoveAll() override;

    // Items. Each answers the new row; -1 for a null content or when memory runs out.
    int32_t AddItem(uint32_t id, IGPWidgetImpl* content, IGPWidgetImpl* icon, IGPPopupperProvider* popupper);
    int32_t InsertItem(uint32_t id, int32_t position, IGPWidgetImpl* content, IGPWidgetImpl* icon,
                       IGPPopupperProvider* popupper);
    // The caption is shown by a static text of the engine made with option 38 and the
    // prefix character '&' ("&Open" shows "Open"); a null caption is an empty one.
    template <typename Engine>
    int32_t AddTextItem(uint32_t id, const char* caption, IGPWidgetImpl* icon, IGPPopupperProvider* popupper)
    {
        return InsertTextItem<Engine>(id, GetRowCount(), caption, icon, popupper);
    }
    template <typename Engine>
    int32_t InsertTextItem(uint32_t id, int32_t position, const char* caption, IGPWidgetImpl* icon,
                           IGPPopupperProvider* popupper)
    {
        auto text = RefPtr<CLQStatic<Engine>>::Adopt(new (std::nothrow)
                                                         CLQStatic<Engine>(kMenuCaptionOption, nullptr, 1));
        if (!text)
            return -1;
        text->SetPrefixCharacter(kMenuCaptionPrefix);
        text->SetText(caption);
        return InsertItem(id, position, text.Get(), icon, popupper);
    }
    int32_t AddSeparator() { return InsertSeparator(GetRowCount()); }
    int32_t InsertSeparator(int32_t position);
    // Nothing for a row outside the menu; a null content leaves column 1 as it is.
    void SetRowContent(int32_t row, IGPWidgetImpl* content, IGPWidgetImpl* icon,
                       IGPPopupperProvider* popupper);
    void SetItemPopup(int32_t row, IGPPopupperProvider* popupper, uint32_t popupValue);
    void SetIcon(int32_t row, IGPWidgetImpl* widget) { SetCellWidget(row, kMenuIconColumn, widget); }
    void SetExtraWidget(int32_t row, IGPWidgetImpl* widget) { SetCellWidget(row, kMenuExtraColumn, widget); }
    void SetColumn2Widget(int32_t row, IGPWidgetImpl* widget)
    {
        SetCellWidget(row, kMenuArrowColumn, widget);
    }
    IGPWidgetImpl* GetColumn2Widget(int32_t row) { return GetCellWidget(row, kMenuArrowColumn); }
    void SetIconColumnWidget(IGPWidgetImpl* widget) { SetColumnWidget(kMenuIconColumn, widget); }
    void SetExtraColumnWidget(IGPWidgetImpl* widget) { SetColumnWidget(kMenuExtraColumn, widget); }
    CTableColumn* GetIconColumn() { return GetColumn(kMenuIconColumn); }
    CTableColumn* GetExtraColumn() { return GetColumn(kMenuExtraColumn); }
    // The row and its widgets go; an open popup of the row is closed first.
    void RemoveRow(int32_t row);
    // The item mouser of the row; null for a separator or a row outside the menu.
    CMenuItemMouser* GetItemMouser(int32_t row);
    bool IsSeparatorRow(int32_t row);

    // The shared widgets, made on first use; null when memory runs out.
    CLOMultiSeater* GetSeparatorWidget();
    CLOMultiSeater* GetArrowWidget();

    // Each answers the option word as it was.
    uint16_t SetOpenOnClick(bool on);
    uint16_t SetCloseOnLeave(bool on);
    bool OpensOnClick() { return (GetOptions() & kMenuOpenOnClick) != 0; }
    bool ClosesOnLeave() { return (GetOptions() & kMenuCloseOnLeave) != 0; }

    // The chooser that records the highlighted row (borrowed, outlives the menu).
    void SetChooser(IGPWidget2Chooser* chooser) { SetItemData(chooser); }
    // The row seat joins or leaves the chooser with notification, when both exist.
    CTableRow* SelectRow(int32_t row);
    CTableRow* UnselectRow(int32_t row);

    void SetDragHandler(IGPWidgetDragger* handler);
    IGPWidgetDragger* GetDragHandler() const { return m_dragHandler.Get(); }

    // The old current item's row leaves the chooser, the new one's joins it; both are
    // stored (the popup held).
    void SetCurrentPopup(CMenuItemMouser* item, IGPPopupper* popup);
    CMenuItemMouser* GetCurrentPopupItem() const { return m_currentItem.Get(); }
    IGPPopupper* GetCurrentPopup() const { return m_currentPopup.Get(); }
    // Closes the current item's popup and clears the current popup; false without one.
    bool CloseCurrentPopup();

    // The menu's painter (borrowed), null without one of the menu kind.
    IGPPainter* GetMenuPainter() { return GetWidgetPainter(this, 0); }

protected:
    ~CLQMenu() override;

private:
    class RowPainterProvider;

    int32_t InsertItemRow(int32_t position);
    bool MakeItemMouser(int32_t row, uint32_t id, IGPPopupperProvider* popupper);
    void ApplyArrowRule(int32_t row, bool hasPopupper);
    // Closes the open popup when it belongs to the row (every row for -1).
    void ClosePopupOfRow(int32_t row);
    void SetColumnSettings();

    RefPtr<CLOMultiSeater> m_separatorWidget;
    RefPtr<CLOMultiSeater> m_arrowWidget;
    // Held: a row removed while its popup is open must not leave a dangling item here.
    RefPtr<CMenuItemMouser> m_currentItem;
    RefPtr<IGPPopupper> m_currentPopup;
    RefPtr<IGPWidgetDragger> m_dragHandler;
    // The row backgrounds' painter provider; it names the menu without a reference.
    RefPtr<RowPainterProvider> m_rowProvider;
};

// The behaviour around a menu row: a popup behaviour whose inner widget is a background
// painted by the menu painter, with the item id as widget id.
class CLQMenu::CMenuItemMouser : public CLQPopup, public IGPDragSourceCallback
{
public:
    CMenuItemMouser(uint32_t id, IGPPopupperProvider* popupper);

    IQXVObject* Clone(uint32_t word) override;

    // IGPWidgetImpl
    bool OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot, CWidgetInputEvent* event) override;
    bool OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event) override;
    bool OnMouseLeave(const CGPPoint* point, CWidgetInputEvent* event) override;
    // A key of state 1 that the window's key handlers offer (an access key) opens the item's
    // popup as the menu's current one, or raises the item's click when it has none.
    bool OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record) override;

    // CLQMouser
    // False for an item without popupper, so that its click is raised.
    bool OnClickAction(IGPWindow* window, CWidgetInputEvent* event, const CGPPoint* point) override;
    void OnHover() override {}
    // The item itself: its events carry the item id.
    IGPWidgetImpl* GetEventTarget() override { return this; }

    // CLQWidgetPopup: the popup is shown at the item's row.
    using CLQPopup::GetPopupper;
    IGPPopupper* GetPopupper(IGPWindow** window, CGPRect* rect, WindowWidgetContext** context) override;

    // IGPDragSourceCallback: told on to the drag handler with the item id.
    void OnDropped(IBDDragData* data, uint32_t effect) override;
    void OnCancelled(IBDDragData* data, uint32_t effect) override;
    void GiveFeedback(IBDDragData*, uint32_t, CGPCursor*) override {}

    // Opens the item's popup as the menu's current one (see note [menu popups]); true when
    // it is open.
    bool OpenInMenu();
    // The menu that holds the row; null while the row is in no menu.
    CLQMenu* GetMenu();
    // The row index; -1 while the row is in no menu.
    int32_t GetRowIndex();

protected:
    CMenuItemMouser(CMenuItemMouser& source, uint32_t initialCount) : CLQPopup(source, initialCount) {}
    ~CMenuItemMouser() override = default;
};
