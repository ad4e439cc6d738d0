/*
 * Shows the tools a toolbar has cut off as a menu inside a background inside a border. The
 * constructor builds these layers once and anchors the popup to the overflow button; OnPrepare
 * then clones the tools into the menu for an opening, and OnPopupperClosed empties it so that the
 * next filling starts from no rows. The rows are clones, so emptying the menu leaves the toolbar's
 * own tools alone.
 */
#include "gui/toolkit/popuppers/CQuiPopupperToolbar.h"

#include <new>

#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/menu/CLQMenu.h"
#include "gui/layouts/toolbar/CLQToolbar.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

constexpr uint8_t kToolbarPopupSide = 8;

// The wrapper's content fills its private seat.
void FillWrapperSeat(CLQWidgetBuddy* wrapper)
{
    if (IGPWidgetSeatImpl* seat = wrapper != nullptr ? wrapper->GetPrivateSeat() : nullptr) {
        seat->SetHorzMode(7, 0);
        seat->SetVertMode(7, 0);
    }
}

} // namespace

CQuiPopupperToolbar::CQuiPopupperToolbar(bool sashMode, IGPWidgetImpl* toolbar)
    : CQuiPopupperInternal(sashMode, 0), m_toolbar(toolbar)
{
    m_menu = RefPtr<IGPWidgetImpl>::Adopt(new (std::nothrow) CLQMenu(0, 1));
    auto background = RefPtr<CLWBackground>::Adopt(new (std::nothrow) CLWBackground(m_menu.Get(), 1));
    auto border = RefPtr<CLWBorder>::Adopt(new (std::nothrow) CLWBorder(background.Get(), 1));
    FillWrapperSeat(background.Get());
    FillWrapperSeat(border.Get());
    SetBodyWidget(border.Get(), true);
    auto* bar = dynamic_cast<CLQToolbar*>(toolbar);
    if (IGPWidgetImpl* button = bar != nullptr ? bar->GetOverflowPopup() : nullptr)
        SetAnchorWeak(button, kToolbarPopupSide);
}

CQuiPopupperToolbar::~CQuiPopupperToolbar() = default;

void CQuiPopupperToolbar::SetMenuWidget(IGPWidgetImpl* menu)
{
    m_menu = menu;
}

IQXVObjectIterator* CQuiPopupperToolbar::NewItemIterator()
{
    auto* bar = dynamic_cast<CLQToolbar*>(m_toolbar);
    return bar != nullptr ? bar->NewOverflowIterator() : nullptr;
}

void CQuiPopupperToolbar::OnPrepare()
{
    auto* menu = dynamic_cast<CLQMenu*>(m_menu.Get());
    // The iterator is asked for only once the menu is known to exist, so the early return below
    // leaves none undestroyed.
    IQXVObjectIterator* items = menu != nullptr ? NewItemIterator() : nullptr;
    if (items == nullptr)
        return;
    int32_t index = 0;
    for (items->First(0); !items->IsEnd(0); items->Next()) {
        auto* item = static_cast<IGPWidgetImpl*>(items->GetCurrent());
        auto copy = RefPtr<IGPWidgetImpl>::Adopt(
            item != nullptr ? dynamic_cast<IGPWidgetImpl*>(item->Clone(0)) : nullptr);
        // The index moves on only after a successful insert, so the rows stay without gaps: if the
        // second of three tools cannot be cloned, the first goes in at 0 and the third at 1.
        if (copy && menu->InsertItem(item->GetId(), index, copy.Get(), nullptr, nullptr) >= 0)
            ++index;
    }
    items->Destroy();
}

void CQuiPopupperToolbar::OnPopupperClosed(IGPPopupper* closed)
{
    // The notice may release this popupper's last reference through its holder.
    RefPtr<IGPWidgetImpl> menu(m_menu);
    CQuiPopupperInternal::OnPopupperClosed(closed);
    // Only the local reference is used from here on, as m_menu may have gone with this object.
    if (auto* table = dynamic_cast<CLQMenu*>(menu.Get())) {
        table->RemoveAllChildren(false);
        DropSizeCachesUpward(table);
    }
}
