/*
 * Puts the menu control's calls on a menu widget and lends that widget two objects the control
 * owns, a selection chooser and a drag adapter. The widget is fetched anew on each call; when it
 * is gone, getters answer null or 0, insertions -1, and setters do nothing. Controls meant as
 * cells pass through CellWidgetOf, which keeps the menu from being placed inside itself. Text
 * items go through an inserter function fixed at creation. OnDestroyNow takes the lent objects
 * back, so the widget is not left pointing at them.
 */
#include "gui/controls/common/CQuiMenu.h"

#include <new>

#include "GP/IGPPainterMenu.h"
#include "QUI/IQuiPopupper.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/organisers/CQuiMultiSeater.h"
#include "gui/layouts/text/base/CLQWidgetTexter.h"
#include "gui/toolkit/bases/CQuiChooserObjects.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/references/CLOMultiSeater.h"

IQuiControl* CQuiMenu::Create(IBDValueList* arguments)
{
    // The text engine is chosen here once. The control keeps it as a plain function pointer, so
    // the rest of the class needs no template parameter.
    return CreateOver<CLQWidgetTexter>(arguments);
}

IQuiControl* CQuiMenu::CreateWith(MenuTextInserter textInserter)
{
    auto* widget = new (std::nothrow) CLQMenu(0, 1);
    if (widget == nullptr)
        return nullptr;
    auto* control = new (std::nothrow) CQuiMenu(widget, textInserter);
    // The constructor cannot report that the chooser or the adapter could not be made, so they are
    // tested here. A menu handed out therefore starts with both.
    if (control == nullptr || !control->m_chooser || !control->m_dragger) {
        widget->Release(); // and the control with it
        return nullptr;
    }
    return control->GetInner();
}

// The members are made before the body runs, so the chooser is ready to be lent to the widget. The
// drag adapter is not lent yet: SetDragCallback does that once there is a callback to reach.
CQuiMenu::CQuiMenu(CLQMenu* widget, MenuTextInserter textInserter)
    : m_textInserter(textInserter),
      m_chooser(RefPtr<CQuiSelectionChooser>::Adopt(NewQuiSelectionChooser(false))),
      m_dragger(RefPtr<CQuiCallbackDraggerImpl>::Adopt(new (std::nothrow) CQuiCallbackDraggerImpl()))
{
    AttachWidget(widget);
    widget->SetChooser(WidgetChooserOf(m_chooser.Get()));
}

// Undoes what the constructor and SetDragCallback lent out, as long as the widget is still there
// to give it back.
void CQuiMenu::OnDestroyNow()
{
    CLQMenu* menu = Menu();
    if (menu == nullptr)
        return;
    // Taken back only if it is still the control's own; a chooser someone else has set on the
    // widget since stays in place.
    if (m_chooser && menu->GetChooser() == WidgetChooserOf(m_chooser.Get()))
        menu->SetChooser(nullptr);
    if (m_dragger && menu->GetDragHandler() == m_dragger.Get())
        menu->SetDragHandler(nullptr);
    // Comes after the widget has let go of the adapter. Someone else may still hold a reference to
    // it, and without its callback it can no longer reach the application.
    if (m_dragger)
        m_dragger->SetCallback(nullptr);
}

IGPWidgetImpl* CQuiMenu::CellWidgetOf(IQuiControl* control)
{
    IGPWidgetImpl* widget = WidgetFromControl(control);
    CLQMenu* menu = Menu();
    // A refused control and no control both come out as null. InsertItem takes that as a failure
    // for the content, while for an icon, an extra or an arrow the null simply goes on to the
    // menu.
    return widget != nullptr && menu != nullptr && !IsAncestorWidget(menu, widget) ? widget : nullptr;
}

IGPPainterMenu* CQuiMenu::CQuiMenuImpl::GetMenuPainter()
{
    CLQMenu* menu = m_owner->Menu();
    // A painter that does not offer the menu painter interface gives null, the same as a missing
    // menu.
    return menu != nullptr ? dynamic_cast<IGPPainterMenu*>(menu->GetMenuPainter()) : nullptr;
}

IGPPainterManager* CQuiMenu::CQuiMenuImpl::GetPainterManager()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? menu->GetPainterManager() : nullptr;
}

int32_t CQuiMenu::CQuiMenuImpl::GetItemCount()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? menu->GetRowCount() : 0;
}

IGPWidgetSeat* CQuiMenu::CQuiMenuImpl::GetIconColumn()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? menu->GetIconColumn() : nullptr;
}

IQuiControl* CQuiMenu::CQuiMenuImpl::GetIconColumnControl()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? ControlFromWidget(menu->GetColumnWidget(kMenuIconColumn), false) : nullptr;
}

void CQuiMenu::CQuiMenuImpl::SetIconColumnControl(IQuiControl* control)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetIconColumnWidget(m_owner->CellWidgetOf(control));
}

IGPWidgetSeat* CQuiMenu::CQuiMenuImpl::GetExtraColumn()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? menu->GetExtraColumn() : nullptr;
}

IQuiControl* CQuiMenu::CQuiMenuImpl::GetExtraColumnControl()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? ControlFromWidget(menu->GetColumnWidget(kMenuExtraColumn), false) : nullptr;
}

void CQuiMenu::CQuiMenuImpl::SetExtraColumnControl(IQuiControl* control)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetExtraColumnWidget(m_owner->CellWidgetOf(control));
}

CQuiSelectionChooser* CQuiMenu::CQuiMenuImpl::GetSelectionChooser()
{
    return m_owner->m_chooser.Get();
}

// The stored chooser is handed over together with the menu because the two must stay in step:
// OnDestroyNow takes the chooser off the widget only when it is the stored one.
void CQuiMenu::CQuiMenuImpl::SetSelectionChooser(CQuiSelectionChooser* chooser)
{
    (void)HandQuiChooser(m_owner->m_chooser, chooser, m_owner->Menu());
}

int32_t CQuiMenu::CQuiMenuImpl::AddItem(int32_t id, IQuiControl* content, IQuiControl* icon,
                                        IQuiPopupper* popupper)
{
    // Rows count from 0, so the row count is the place behind the last one: with 3 rows, 0 to 2,
    // the new item goes in at 3. Without a menu the count is 0 and InsertItem answers -1.
    return InsertItem(id, GetItemCount(), content, icon, popupper);
}

int32_t CQuiMenu::CQuiMenuImpl::AddTextItem(int32_t id, const char* caption, IQuiControl* icon,
                                            IQuiPopupper* popupper)
{
    return InsertTextItem(id, GetItemCount(), caption, icon, popupper);
}

int32_t CQuiMenu::CQuiMenuImpl::InsertItem(int32_t id, int32_t row, IQuiControl* content, IQuiControl* icon,
                                           IQuiPopupper* popupper)
{
    CLQMenu* menu = m_owner->Menu();
    IGPWidgetImpl* widget = m_owner->CellWidgetOf(content);
    // The content is required and must not be the menu or a widget around it; otherwise nothing is
    // inserted and the answer is -1. The icon and the popupper may be null.
    if (menu == nullptr || widget == nullptr)
        return -1;
    // Ids are signed outside and unsigned in the menu. The cast keeps the bits, so -1 is stored as
    // 0xFFFFFFFF, and SetItemId converts in the same way.
    return menu->InsertItem(static_cast<uint32_t>(id), row, widget, m_owner->CellWidgetOf(icon), popupper);
}

int32_t CQuiMenu::CQuiMenuImpl::InsertTextItem(int32_t id, int32_t row, const char* caption,
                                               IQuiControl* icon, IQuiPopupper* popupper)
{
    CLQMenu* menu = m_owner->Menu();
    if (menu == nullptr)
        return -1;
    // The inserter makes the caption's widget itself, so there is no content to check here, just
    // the icon.
    return m_owner->m_textInserter(menu, static_cast<uint32_t>(id), row, caption, m_owner->CellWidgetOf(icon),
                                   popupper);
}

int32_t CQuiMenu::CQuiMenuImpl::AddSeparator()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? menu->AddSeparator() : -1;
}

int32_t CQuiMenu::CQuiMenuImpl::InsertSeparator(int32_t row)
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? menu->InsertSeparator(row) : -1;
}

void CQuiMenu::CQuiMenuImpl::SetItem(int32_t row, IQuiControl* content, IQuiControl* icon,
                                     IQuiPopupper* popupper)
{
    // Content, icon and popupper go to the row together, and a null is passed on, not read as
    // "leave as it is". To change one of them alone, use SetItemIcon or SetItemPopupper. Unlike
    // InsertItem, this does not refuse null content.
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetRowContent(row, m_owner->CellWidgetOf(content), m_owner->CellWidgetOf(icon), popupper);
}

void CQuiMenu::CQuiMenuImpl::SetItemId(int32_t row, int32_t id)
{
    CLQMenu* menu = m_owner->Menu();
    // The id lives in the row's mouser, so a row that has none is left alone without a report.
    if (CLQMenu::CMenuItemMouser* mouser = menu != nullptr ? menu->GetItemMouser(row) : nullptr)
        mouser->SetId(static_cast<uint32_t>(id));
}

void CQuiMenu::CQuiMenuImpl::SetItemIcon(int32_t row, IQuiControl* icon)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetIcon(row, m_owner->CellWidgetOf(icon));
}

void CQuiMenu::CQuiMenuImpl::SetItemExtra(int32_t row, IQuiControl* extra)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetExtraWidget(row, m_owner->CellWidgetOf(extra));
}

void CQuiMenu::CQuiMenuImpl::SetItemPopupper(int32_t row, IQuiPopupper* popupper, uint32_t value)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetItemPopup(row, popupper, value);
}

void CQuiMenu::CQuiMenuImpl::SelectItem(int32_t row)
{
    // Whether the row could be selected is dropped; the caller gets no sign of a refusal.
    if (CLQMenu* menu = m_owner->Menu())
        (void)menu->SelectRow(row);
}

void CQuiMenu::CQuiMenuImpl::UnselectItem(int32_t row)
{
    if (CLQMenu* menu = m_owner->Menu())
        (void)menu->UnselectRow(row);
}

void CQuiMenu::CQuiMenuImpl::RemoveItem(int32_t row)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->RemoveRow(row);
}

// The columns stay; an empty menu is not arranged again for nothing.
void CQuiMenu::CQuiMenuImpl::Clear()
{
    CLQMenu* menu = m_owner->Menu();
    if (menu != nullptr && menu->GetRowCount() > 0)
        menu->RemoveAllChildren(false);
}

IQuiControl* CQuiMenu::CQuiMenuImpl::GetSeparatorControl()
{
    CLQMenu* menu = m_owner->Menu();
    // The separator and the general arrow are multi-seater widgets of the menu, so they are
    // wrapped as part controls of that kind, with an empty last name.
    return menu != nullptr ? PartControlOf<CQuiMultiSeater>(menu->GetSeparatorWidget(), "multi_seater", "")
                           : nullptr;
}

IQuiControl* CQuiMenu::CQuiMenuImpl::GetArrowControl()
{
    CLQMenu* menu = m_owner->Menu();
    return menu != nullptr ? PartControlOf<CQuiMultiSeater>(menu->GetArrowWidget(), "multi_seater", "")
                           : nullptr;
}

IQuiControl* CQuiMenu::CQuiMenuImpl::GetItemArrowControl(int32_t row)
{
    CLQMenu* menu = m_owner->Menu();
    // A single row's arrow can be a widget of another kind, set by SetItemArrow, so this looks for
    // the control it already has and does not assume a multi-seater.
    return menu != nullptr ? ControlFromWidget(menu->GetColumn2Widget(row), false) : nullptr;
}

void CQuiMenu::CQuiMenuImpl::SetItemArrow(int32_t row, IQuiControl* arrow)
{
    if (CLQMenu* menu = m_owner->Menu())
        menu->SetColumn2Widget(row, m_owner->CellWidgetOf(arrow));
}

IQuiDraggerCallback* CQuiMenu::CQuiMenuImpl::GetDragCallback()
{
    return m_owner->m_dragger ? m_owner->m_dragger->GetCallback() : nullptr;
}

// The callback is released only after the widget lets go of the adapter, so that no drag
// reaches it half-way.
void CQuiMenu::CQuiMenuImpl::SetDragCallback(IQuiDraggerCallback* callback)
{
    CLQMenu* menu = m_owner->Menu();
    // A reference of its own keeps the adapter alive to the end of the call, even if the control
    // gives its own up meanwhile.
    RefPtr<CQuiCallbackDraggerImpl> dragger(m_owner->m_dragger);
    if (menu == nullptr || !dragger)
        return;
    // Holds the old callback past SetCallback, which could otherwise drop its last reference while
    // the widget still uses the adapter.
    RefPtr<IQuiDraggerCallback> previous(dragger->GetCallback());
    dragger->SetCallback(callback);
    // The adapter sits on the widget only while there is a callback: setting one puts it there,
    // and setting null takes it off again, along with whatever drag handler the widget had.
    menu->SetDragHandler(callback != nullptr ? dragger.Get() : nullptr);
}

void CQuiMenu::CQuiMenuImpl::SetOpenOnClick(bool on)
{
    if (CLQMenu* menu = m_owner->Menu())
        (void)menu->SetOpenOnClick(on);
}

void CQuiMenu::CQuiMenuImpl::SetCloseOnLeave(bool on)
{
    if (CLQMenu* menu = m_owner->Menu())
        (void)menu->SetCloseOnLeave(on);
}
