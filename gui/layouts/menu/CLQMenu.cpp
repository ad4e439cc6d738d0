#include "gui/layouts/menu/CLQMenu.h"

#include <cctype>
#include <new>

#include "GP/IGPPainterBackground.h"
#include "GP/IGPPainterProvider.h"
#include "GP/IGPPopupper.h"
#include "GP/IGPWidget2Chooser.h"
#include "GP/IGPWidgetDragger.h"
#include "GP/IGPWindow.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/values/CLQValue.h"
#include "gui/layouts/text/base/LabelAccessKey.h"
#include "gui/layouts/totes/CLQTotes.h"
#include "gui/widgets/core/CWidgetKeyEvent.h"
#include "gui/widgets/core/WindowWidgetContext.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/dragging/StartWidgetDrag.h"
#include "gui/widgets/references/CLOMultiSeater.h"

// note [menu popups]
// At most one item's popup is open: the menu's current item. An item opens its popup in
// the menu (OpenInMenu) when the pointer enters its row, or with option bit 14 at a click:
// the current item of another row has its popup closed first, then the item's popup
// opens and the item becomes current, its row the one selected in the chooser. Leaving a
// row closes its popup only with option bit 15, and not while the pointer is over the
// popup.
//
// The current item is held: removing its row (alone, with every row, or with the menu)
// closes its popup and clears it first, so the next hover never reaches a freed item.
//
// note [menu children]
// A widget added as a child becomes an item row: the totes make a row of a clone of their
// first object (the icon) and of their second (the content), with the totes' id as the
// item id and their current object, when it is a popup service, as the row's popupper; a widget of kind 9 is
// the content itself, any other widget a clone of it; their id is the item id. Totes with fewer than two
// objects add nothing.

namespace {

constexpr uint8_t kMenuColumnArrangeType = 8;
constexpr uint8_t kMenuExtraArrangeType = 1;
constexpr int32_t kMenuExtraArrangeSize = 3;
constexpr uint8_t kMenuSeparatorArrangeType = 7;
constexpr uint8_t kMenuAlignCentre = 2;
constexpr uint8_t kMenuAlignEnd = 3;
constexpr uint8_t kMenuItemRowMargin = 3;
constexpr uint8_t kMenuSeparatorRowMargin = 1;
constexpr uint8_t kMenuPressDetail = 0;

} // namespace

// The provider of the row backgrounds: the menu's own painter. The backgrounds hold it,
// and it names the menu without a reference (the menu holds its rows), which the menu
// clears as it goes.
class CLQMenu::RowPainterProvider final
    : public CLQRefCountImpl<RowPainterProvider, CLQObjectImpl<IGPPainterProvider>>
{
public:
    explicit RowPainterProvider(CLQMenu* menu) : m_menu(menu) {}

    IGPPainter* GetPainter(const char*, IGPWidget*, const char*, int) override
    {
        return m_menu != nullptr ? m_menu->GetMenuPainter() : nullptr;
    }
    void Forget() { m_menu = nullptr; }

private:
    friend class CLQRefCountImpl<RowPainterProvider, CLQObjectImpl<IGPPainterProvider>>;
    ~RowPainterProvider() = default;

    int m_count = 1;
    CLQMenu* m_menu;
};

CLQMenu::CLQMenu(uint16_t option, uint32_t initialCount) : CLKLayoutTable(0, 4, false, false, initialCount)
{
    SetOption(kMenuOpenOnClick, (option & kMenuOpenOnClick) != 0);
    SetOption(kMenuCloseOnLeave, (option & kMenuCloseOnLeave) != 0);
    m_rowProvider = RefPtr<RowPainterProvider>::Adopt(new (std::nothrow) RowPainterProvider(this));
    SetColumnSettings();
}

CLQMenu::~CLQMenu()
{
    ClosePopupOfRow(-1);
    if (m_rowProvider)
        m_rowProvider->Forget();
}

void CLQMenu::SetColumnSettings()
{
    for (int32_t column = 0; column < 4; ++column) {
        CTableColumn* seat = GetColumn(column);
        if (seat == nullptr)
            continue;
        if (column == kMenuExtraColumn)
            seat->SetHorzMode(kMenuExtraArrangeType, kMenuExtraArrangeSize);
        else
            seat->SetHorzMode(kMenuColumnArrangeType, 0);
    }
    if (CTableColumn* icon = GetColumn(kMenuIconColumn))
        icon->SetAlign(true, kMenuAlignCentre);
    if (CTableColumn* arrow = GetColumn(kMenuArrowColumn))
        arrow->SetAlign(true, kMenuAlignEnd);
}

bool CLQMenu::GetContentSize(ArrangeContext* context, int32_t* width, int32_t* height)
{
    CLKLayoutTable::GetContentSize(context, width, height);
    return true;
}

uint16_t CLQMenu::SetOpenOnClick(bool on)
{
    const uint16_t previous = GetOptions();
    SetOption(kMenuOpenOnClick, on);
    return previous;
}

uint16_t CLQMenu::SetCloseOnLeave(bool on)
{
    const uint16_t previous = GetOptions();
    SetOption(kMenuCloseOnLeave, on);
    return previous;
}

CLOMultiSeater* CLQMenu::GetSeparatorWidget()
{
    if (!m_separatorWidget)
        m_separatorWidget = RefPtr<CLOMultiSeater>::Adopt(new (std::nothrow) CLOMultiSeater(nullptr, 1));
    return m_separatorWidget.Get();
}

CLOMultiSeater* CLQMenu::GetArrowWidget()
{
    if (!m_arrowWidget)
        m_arrowWidget = RefPtr<CLOMultiSeater>::Adopt(new (std::nothrow) CLOMultiSeater(nullptr, 1));
    return m_arrowWidget.Get();
}

int32_t CLQMenu::InsertItemRow(int32_t position)
{
    if (!EnsureColumns())
        return -1;
    const int32_t row = InsertRow(position);
    if (GetRow(row) == nullptr) {
        CLKSubTable::RemoveRow(row, true);
        return -1;
    }
    return row;
}

int32_t CLQMenu::AddItem(uint32_t id, IGPWidgetImpl* content, IGPWidgetImpl* icon,
                         IGPPopupperProvider* popupper)
{
    return InsertItem(id, GetRowCount(), content, icon, popupper);
}

int32_t CLQMenu::InsertItem(uint32_t id, int32_t position, IGPWidgetImpl* content, IGPWidgetImpl* icon,
                            IGPPopupperProvider* popupper)
{
    if (content == nullptr)
        return -1;
    RefPtr<IGPWidgetImpl> protector(this);
    const int32_t row = InsertItemRow(position);
    if (row < 0)
        return -1;
    SetRowContent(row, content, icon, popupper);
    if (!MakeItemMouser(row, id, popupper)) {
        CLKSubTable::RemoveRow(row, true);
        return -1;
    }
    return row;
}

int32_t CLQMenu::InsertSeparator(int32_t position)
{
    RefPtr<IGPWidgetImpl> protector(this);
    CLOMultiSeater* separator = GetSeparatorWidget();
    const int32_t row = separator != nullptr ? InsertItemRow(position) : -1;
    if (row < 0)
        return -1;
    SetCellWidget(row, kMenuContentColumn, separator);
    ApplyArrowRule(row, false);
    CTableRow* seat = GetRow(row);
    SetRowMargins(seat, kMenuSeparatorRowMargin, kMenuSeparatorRowMargin);
    seat->SetNodeFlag(kMenuSeparatorRow, true);
    if (CTableCell* cell = GetCell(row, kMenuContentColumn, true))
        cell->SetHorzMode(kMenuSeparatorArrangeType, 0);
    return row;
}

bool CLQMenu::IsSeparatorRow(int32_t row)
{
    CTableRow* seat = GetRow(row);
    return seat != nullptr && seat->HasNodeFlag(kMenuSeparatorRow);
}

CLQMenu::CMenuItemMouser* CLQMenu::GetItemMouser(int32_t row)
{
    CTableRow* seat = GetRow(row);
    return seat != nullptr ? dynamic_cast<CMenuItemMouser*>(seat->GetWidget()) : nullptr;
}

void CLQMenu::ApplyArrowRule(int32_t row, bool hasPopupper)
{
    IGPWidgetImpl* current = GetCellWidget(row, kMenuArrowColumn);
    if (!hasPopupper) {
        if (current != nullptr && current == m_arrowWidget.Get())
            SetCellWidget(row, kMenuArrowColumn, nullptr);
        return;
    }
    if (current == nullptr) {
        if (CLOMultiSeater* arrow = GetArrowWidget())
            SetCellWidget(row, kMenuArrowColumn, arrow);
    }
}

void CLQMenu::SetRowContent(int32_t row, IGPWidgetImpl* content, IGPWidgetImpl* icon,
                            IGPPopupperProvider* popupper)
{
    if (row < 0 || row >= GetRowCount())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (icon != nullptr)
        SetCellWidget(row, kMenuIconColumn, icon);
    if (content != nullptr)
        SetCellWidget(row, kMenuContentColumn, content);
    ApplyArrowRule(row, popupper != nullptr);
    if (CMenuItemMouser* mouser = GetItemMouser(row)) {
        mouser->SetPopupper(popupper);
        mouser->SetPopupValue(0);
    }
}

void CLQMenu::SetItemPopup(int32_t row, IGPPopupperProvider* popupper, uint32_t popupValue)
{
    if (row < 0 || row >= GetRowCount())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    ApplyArrowRule(row, popupper != nullptr);
    if (CMenuItemMouser* mouser = GetItemMouser(row)) {
        mouser->SetPopupper(popupper);
        mouser->SetPopupValue(popupValue);
    }
}

bool CLQMenu::MakeItemMouser(int32_t row, uint32_t id, IGPPopupperProvider* popupper)
{
    auto mouser = RefPtr<CMenuItemMouser>::Adopt(new (std::nothrow) CMenuItemMouser(id, popupper));
    auto background = RefPtr<CLWBackground>::Adopt(new (std::nothrow) CLWBackground(nullptr, 1));
    CTableRow* seat = GetRow(row);
    if (!mouser || !background || seat == nullptr)
        return false;
    // The background's own painter is asked before the menu becomes its provider.
    if (auto* painter = dynamic_cast<IGPPainterBackground*>(background->GetPainter()))
        painter->SetOpaque(false);
    mouser->SetInnerWidget(background.Get());
    seat->SetWidget(mouser.Get());
    seat->SetVertMode(kMenuColumnArrangeType, 0);
    seat->SetAlign(false, kMenuAlignCentre);
    SetRowMargins(seat, kMenuItemRowMargin, kMenuItemRowMargin);
    background->SetFirstProvider(m_rowProvider.Get());
    (void)RequestArrange();
    return true;
}

void CLQMenu::ClosePopupOfRow(int32_t row)
{
    if (!m_currentItem)
        return;
    RefPtr<CMenuItemMouser> item(m_currentItem);
    if (row >= 0 && item->GetOwner() != static_cast<IQXVObject*>(GetRow(row)))
        return;
    m_currentItem = nullptr;
    m_currentPopup = nullptr;
    (void)item->ClosePopup();
}

void CLQMenu::RemoveRow(int32_t row)
{
    if (row < 0 || row >= GetRowCount())
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    ClosePopupOfRow(row);
    CLKSubTable::RemoveRow(row, true);
}

void CLQMenu::RemoveAll()
{
    RefPtr<IGPWidgetImpl> protector(this);
    ClosePopupOfRow(-1);
    CLKLayoutTable::RemoveAll();
}

void CLQMenu::RemoveAllChildren(bool columns)
{
    if (columns) {
        RemoveAll();
        return;
    }
    RefPtr<IGPWidgetImpl> protector(this);
    ClosePopupOfRow(-1);
    CLKSubTable::RemoveAll();
}

// See note [menu children].
IGPWidgetSeatImpl* CLQMenu::InsertChild(IGPWidgetImpl* widget, bool)
{
    if (widget == nullptr)
        return nullptr;
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<IGPWidgetImpl> content;
    RefPtr<IGPWidgetImpl> icon;
    IGPPopupperProvider* popupper = nullptr;
    uint32_t id = widget->GetId();
    if (widget->IsTypeOf(kKindTotes)) {
        auto* totes = dynamic_cast<CLQTotes*>(widget);
        if (totes == nullptr || totes->GetCount() < 2)
            return nullptr;
        auto* first = dynamic_cast<IGPWidgetImpl*>(totes->GetObjectAt(0));
        auto* second = dynamic_cast<IGPWidgetImpl*>(totes->GetObjectAt(1));
        if (second == nullptr)
            return nullptr;
        if (first != nullptr)
            icon = RefPtr<IGPWidgetImpl>::Adopt(CLQTotes::TakeWidget(true, first));
        content = RefPtr<IGPWidgetImpl>::Adopt(CLQTotes::TakeWidget(true, second));
        id = totes->GetId();
        popupper = dynamic_cast<IGPPopupperProvider*>(totes->GetCurrent());
    } else {
        content =
            RefPtr<IGPWidgetImpl>::Adopt(CLQTotes::TakeWidget(!widget->IsTypeOf(kKindInsertedAsIs), widget));
    }
    const int32_t row = AddItem(id, content.Get(), icon.Get(), popupper);
    return row >= 0 ? GetCell(row, kMenuContentColumn, false) : nullptr;
}

CTableRow* CLQMenu::SelectRow(int32_t row)
{
    CTableRow* seat = GetRow(row);
    if (seat != nullptr && GetChooser() != nullptr)
        GetChooser()->Select(seat, true);
    return seat;
}

CTableRow* CLQMenu::UnselectRow(int32_t row)
{
    CTableRow* seat = GetRow(row);
    if (seat != nullptr && GetChooser() != nullptr)
        GetChooser()->Unselect(seat, true);
    return seat;
}

void CLQMenu::SetDragHandler(IGPWidgetDragger* handler)
{
    m_dragHandler = handler;
}

void CLQMenu::SetCurrentPopup(CMenuItemMouser* item, IGPPopupper* popup)
{
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<CMenuItemMouser> old(m_currentItem);
    if (old && old.Get() != item && old->GetMenu() == this)
        UnselectRow(old->GetRowIndex());
    m_currentItem = item;
    m_currentPopup = popup;
    if (item != nullptr && item != old.Get() && item->GetMenu() == this)
        SelectRow(item->GetRowIndex());
}

bool CLQMenu::CloseCurrentPopup()
{
    if (!m_currentItem)
        return false;
    RefPtr<CMenuItemMouser> item(m_currentItem);
    (void)item->ClosePopup();
    SetCurrentPopup(nullptr, nullptr);
    return true;
}

CLQMenu::CMenuItemMouser::CMenuItemMouser(uint32_t id, IGPPopupperProvider* popupper) : CLQPopup(popupper, 1)
{
    SetId(id);
    SetEnabled(true);
}

IQXVObject* CLQMenu::CMenuItemMouser::Clone(uint32_t)
{
    return new (std::nothrow) CMenuItemMouser(*this, 1);
}

CLQMenu* CLQMenu::CMenuItemMouser::GetMenu()
{
    auto* row = dynamic_cast<CTableRow*>(GetOwner());
    return row != nullptr ? dynamic_cast<CLQMenu*>(row->GetOwner()) : nullptr;
}

int32_t CLQMenu::CMenuItemMouser::GetRowIndex()
{
    auto* row = dynamic_cast<CTableRow*>(GetOwner());
    return row != nullptr && GetMenu() != nullptr ? row->GetPosition() : -1;
}

// See note [menu popups].
bool CLQMenu::CMenuItemMouser::OpenInMenu()
{
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<CLQMenu> menu(GetMenu());
    if (!menu)
        return false;
    if (menu->GetCurrentPopupItem() == this)
        return true;
    menu->CloseCurrentPopup();
    IGPPopupper* opened = nullptr;
    if (!OpenPopup(&opened))
        return false;
    // Opening may have taken the row out of the menu: its popup does not stay open.
    if (GetMenu() != menu.Get()) {
        (void)ClosePopup();
        return false;
    }
    menu->SetCurrentPopup(this, opened);
    return true;
}

bool CLQMenu::CMenuItemMouser::OnMouseButton(const CGPPoint* point, IGPWidgetImpl** captureSlot,
                                             CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    RefPtr<CLQMenu> menu(GetMenu());
    RefPtr<IGPWidgetDragger> handler(menu ? menu->GetDragHandler() : nullptr);
    if (event == nullptr || event->detail != kMenuPressDetail || !handler)
        return CLQPopup::OnMouseButton(point, captureSlot, event);
    IGPWidgetImpl* clicked = nullptr;
    IGPWidget2Chooser* chooser = GetChooser(&clicked);
    if (chooser == nullptr)
        chooser = menu->GetChooser();
    if (CTableRow* row = menu->GetRow(GetRowIndex()); chooser != nullptr && row != nullptr)
        chooser->Select(row, true);
    const int answer = StartWidgetDrag(GetId(), this, handler.Get(), event);
    handler->OnDragEnded(GetId());
    return answer != 0;
}

bool CLQMenu::CMenuItemMouser::OnMouseEnter(const CGPPoint* point, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const bool taken = CLQPopup::OnMouseEnter(point, event);
    CLQMenu* menu = GetMenu();
    if (menu != nullptr && !menu->OpensOnClick())
        (void)OpenInMenu();
    return taken;
}

bool CLQMenu::CMenuItemMouser::OnMouseLeave(const CGPPoint* point, CWidgetInputEvent* event)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const bool taken = CLQPopup::OnMouseLeave(point, event);
    RefPtr<CLQMenu> menu(GetMenu());
    if (!menu || !menu->ClosesOnLeave() || menu->GetCurrentPopupItem() != this)
        return taken;
    // The item's popup may lie in a window of its own: it is asked with the screen point.
    WindowWidgetContext* context = GetWindowContext();
    CGPPoint screen;
    const CGPPoint* over = nullptr;
    if (point != nullptr && context != nullptr && context->gpWindow != nullptr) {
        screen = *point;
        context->gpWindow->ClientToScreenPoint(&screen);
        over = &screen;
    }
    if (ClosePopupUnless(over))
        menu->SetCurrentPopup(nullptr, nullptr);
    return taken;
}

// An item that opens a sub-menu takes its click; any other item's click is the choice the
// application hears, raised by the mouser.
bool CLQMenu::CMenuItemMouser::OnClickAction(IGPWindow*, CWidgetInputEvent*, const CGPPoint*)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (GetPopupService() == nullptr)
        return false;
    CLQMenu* menu = GetMenu();
    if (menu != nullptr && menu->OpensOnClick())
        (void)OpenInMenu();
    return true;
}

IGPPopupper* CLQMenu::CMenuItemMouser::GetPopupper(IGPWindow** window, CGPRect* rect,
                                                   WindowWidgetContext** context)
{
    IGPPopupper* popupper = CLQPopup::GetPopupper(window, rect, context);
    // Anchored to the item's row, in window coordinates.
    if (popupper != nullptr && rect != nullptr && GetOwner() != nullptr && GetWindowContext() != nullptr)
        GetRectInWindow(nullptr, rect);
    return popupper;
}

void CLQMenu::CMenuItemMouser::OnDropped(IBDDragData*, uint32_t)
{
    CLQMenu* menu = GetMenu();
    if (RefPtr<IGPWidgetDragger> handler = menu != nullptr ? menu->GetDragHandler() : nullptr)
        handler->OnDropped(GetId());
}

void CLQMenu::CMenuItemMouser::OnCancelled(IBDDragData*, uint32_t)
{
    CLQMenu* menu = GetMenu();
    if (RefPtr<IGPWidgetDragger> handler = menu != nullptr ? menu->GetDragHandler() : nullptr)
        handler->OnCancelled(GetId());
}

namespace {

// Key-downs and typed characters; access keys come as typed characters.
constexpr uint32_t kMenuKeyStateDown = 1;

// Whether the caption's prefix marks the letter of the code (either case). The caption's
// text is asked through the value exchange, which every text widget answers.
bool CaptionMarksLetter(IGPWidgetImpl* caption, uint32_t code)
{
    if (caption == nullptr)
        return false;
    RefPtr<CLQValue> text =
        RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(nullptr, CLQValue::Flag::Clear));
    if (!text)
        return false;
    caption->ReportState(0, text.Get());
    const char letter = AccessLetterOf(text->GetString(), kMenuCaptionPrefix);
    return letter != 0 &&
           std::tolower(static_cast<unsigned char>(letter)) == std::tolower(static_cast<int>(code));
}

} // namespace

bool CLQMenu::OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record)
{
    if (record == nullptr || record->dispatch == 0 || code > 0x7F)
        return CLKLayoutTable::OnKey(code, flags, state, record);
    RefPtr<IGPWidgetImpl> protector(this);
    for (int32_t row = 0; row < GetRowCount(); ++row) {
        RefPtr<CMenuItemMouser> item(GetItemMouser(row));
        if (item && CaptionMarksLetter(GetCellWidget(row, kMenuContentColumn), code))
            return item->OnKey(code, flags, state, record);
    }
    return false;
}

bool CLQMenu::CMenuItemMouser::OnKey(uint32_t code, uint32_t flags, uint32_t state, CWidgetKeyEvent* record)
{
    if (record == nullptr || record->dispatch == 0 || state != kMenuKeyStateDown)
        return CLQPopup::OnKey(code, flags, state, record);
    RefPtr<IGPWidgetImpl> protector(this);
    if (GetPopupService() != nullptr) {
        if (!OpenInMenu())
            return false;
    } else {
        FireEvent(this, kEventClick, nullptr, true);
    }
    record->handled = 1;
    return true;
}
