/*
 * Builds the combo control around a combo widget and hangs a popup on its drop button, with a
 * border around a background around a list. CreateAround attaches the control first and calls
 * MakePopupper second, because the popup needs both the widget and the inner interface. The
 * control stores none of the popup's parts: the getters walk from the widget to the drop button,
 * its popupper, the border and the background on each call. A step that is missing or of another
 * kind gives null, which the later steps pass on. The setters for the text, the button content and
 * the list refuse a widget that would contain itself.
 */
#include "gui/controls/common/CQuiCombo.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/controls/behaviours/CQuiDropdown.h"
#include "gui/controls/common/PartControls.h"
#include "gui/controls/composite/CQuiList.h"
#include "gui/controls/composite/TextPartControls.h"
#include "gui/controls/decorations/CQuiBackground.h"
#include "gui/controls/decorations/CQuiBorder.h"
#include "gui/layouts/decorations/CLWBorder.h"
#include "gui/layouts/listing/CLKLayoutList.h"
#include "gui/layouts/popups/CLQPopup.h"
#include "gui/layouts/table/CLKLayoutTable.h"
#include "gui/toolkit/content/CQuiArrangeSetting.h"
#include "gui/toolkit/content/CQuiPopupperInternal.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/widgets/core/WidgetTree.h"
#include "gui/widgets/decorations/CLWBackground.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

namespace {

// The popup opens below the combo, starting at its left edge.
constexpr uint8_t kComboPopupSide = 6;
// The popup is at least as wide as the control it is relative to.
constexpr uint8_t kAtLeastTheWidth = 1;
// The popup's height is its content's.
constexpr uint8_t kContentHeight = 8;
constexpr uint8_t kFillMode = 7;

// The decoration's content fills it.
void FillWrapped(CLQWidgetBuddy* decoration)
{
    // A decoration without a private seat keeps its modes, and the rest of the popup is still
    // built.
    if (IGPWidgetSeatImpl* seat = decoration->GetPrivateSeat()) {
        seat->SetHorzMode(kFillMode, 0);
        seat->SetVertMode(kFillMode, 0);
    }
}

} // namespace

IQuiControl* CQuiCombo::CreateAround(IGPWidgetImpl* textPart, IBDValueList* arguments)
{
    // Under nothrow a failed allocation is a null widget, not an exception, so success is judged
    // by the control that comes back.
    IQuiControl* inner = AttachNewControl<CQuiCombo>(new (std::nothrow) CLQCombo(textPart, 1));
    auto* control = static_cast<CQuiCombo*>(OuterFromInterface(inner));
    if (control == nullptr)
        return nullptr;
    if (!control->MakePopupper(CreatorBoolArgument(arguments, 0))) {
        // The widget owns the control, so this one release undoes the whole creation. After it
        // both control and inner dangle, and null is the one thing left to return.
        control->Combo()->Release(); // and the control with it
        return nullptr;
    }
    return inner;
}

CQuiCombo::CQuiCombo(CLQCombo* widget)
{
    AttachWidget(widget);
}

// Builds the popup from the inside out and touches the drop button last, so a failure on the way
// leaves the button as it was. Each local pointer gives its reference back on return, so the
// finished chain lives on through the references its wrappers and the button hold.
bool CQuiCombo::MakePopupper(bool sashMode)
{
    CLQPopup* button = DropButton();
    auto list = RefPtr<CLKLayoutList>::Adopt(new (std::nothrow) CLKLayoutList(false, false, 1));
    // Each wrapper is made only when the one inside it exists. If the list fails, the background
    // stays null and so does the border, which is why testing the border below covers three
    // allocations.
    auto background =
        RefPtr<CLWBackground>::Adopt(list ? new (std::nothrow) CLWBackground(list.Get(), 1) : nullptr);
    auto border =
        RefPtr<CLWBorder>::Adopt(background ? new (std::nothrow) CLWBorder(background.Get(), 1) : nullptr);
    // The button is tested here as well, since without it nobody would take the popupper over.
    if (button == nullptr || !border)
        return false;
    auto popupper = RefPtr<CQuiPopupperInternal>::Adopt(new (std::nothrow)
                                                            CQuiPopupperInternal(sashMode, border.Get(), 1));
    if (!popupper)
        return false;
    // Both decorations need the fill: the border's seat stretches the background and the
    // background's seat stretches the list. With one of them missing, the list would no longer
    // follow the popup's size.
    FillWrapped(border.Get());
    FillWrapped(background.Get());
    // The items stand in the list's rows, and a table gives its rows only its columns'
    // width: the list has none, so the rows span the list instead of being 0 wide.
    if (CLKLayoutTable* rows = list->GetBody())
        rows->SetFillWidth(true);
    // Weak both ways: the popupper belongs to the drop button, inside the combo it names.
    popupper->SetAnchorWeak(Combo(), kComboPopupSide);
    // With an arrange setting of another kind the width and height rules are skipped, and the
    // popup is still installed and counted as a success.
    if (auto* arrange = dynamic_cast<CQuiArrangeSetting*>(popupper->GetArrangeSetting())) {
        arrange->SetRelativeToWeak(true, GetInner(), kAtLeastTheWidth);
        arrange->SetVertMode(kContentHeight, 0);
    }
    // The button gets the popupper after the anchor and the sizes are set, so it does not see a
    // half-configured one.
    button->SetPopupper(popupper.Get());
    return true;
}

// Null when the widget is gone or is not a combo; the callers here test for it or pass the null
// on.
CLQPopup* CQuiCombo::DropButton()
{
    CLQCombo* combo = Combo();
    return combo != nullptr ? combo->GetPopup() : nullptr;
}

// The cast is the filter: a popup service of some other class on the button makes this null, and
// with it PopupBody and PopupBackground.
CQuiPopupper* CQuiCombo::Popupper()
{
    CLQPopup* button = DropButton();
    return button != nullptr ? dynamic_cast<CQuiPopupper*>(button->GetPopupService()) : nullptr;
}

IGPWidgetImpl* CQuiCombo::PopupBody()
{
    CQuiPopupper* popupper = Popupper();
    return popupper != nullptr ? popupper->GetInitialBody() : nullptr;
}

// Relies on the nesting MakePopupper sets up, the border outermost and the background directly
// inside it. A body nested in another order gives null.
CLWBackground* CQuiCombo::PopupBackground()
{
    auto* border = dynamic_cast<CLWBorder*>(PopupBody());
    return border != nullptr ? dynamic_cast<CLWBackground*>(border->GetWrappedWidget()) : nullptr;
}

// The combo's first seat holds the text part and its last seat the drop button, which
// GetButtonSeat answers.
IGPWidgetSeat* CQuiCombo::CQuiComboImpl::GetTextSeat()
{
    CLQCombo* combo = m_owner->Combo();
    return combo != nullptr ? combo->GetFirstSeat() : nullptr;
}

// A text part of another kind keeps its own control; a plain static part gets a "static".
IQuiControl* CQuiCombo::CQuiComboImpl::GetTextControl()
{
    CLQCombo* combo = m_owner->Combo();
    IGPWidgetImpl* field = combo != nullptr ? combo->GetFieldWidget() : nullptr;
    if (IQuiControl* existing = ControlFromWidget(field, false))
        return existing;
    return StaticPartControl(field, "text");
}

// A null control, or one without a widget, is ignored: the text part can be exchanged here but not
// taken out.
void CQuiCombo::CQuiComboImpl::SetTextControl(IQuiControl* control)
{
    CLQCombo* combo = m_owner->Combo();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // The combo itself or a widget around it must not become its text part, or the widget tree
    // would close into a ring.
    if (combo != nullptr && widget != nullptr && !IsAncestorWidget(combo, widget))
        combo->SetFieldWidget(widget);
}

IGPWidgetSeat* CQuiCombo::CQuiComboImpl::GetButtonSeat()
{
    CLQCombo* combo = m_owner->Combo();
    return combo != nullptr ? combo->GetLastSeat() : nullptr;
}

IQuiControl* CQuiCombo::CQuiComboImpl::GetButtonContentControl()
{
    CLQPopup* button = m_owner->DropButton();
    return button != nullptr ? ControlFromWidget(button->GetInnerWidget(), false) : nullptr;
}

void CQuiCombo::CQuiComboImpl::SetButtonContentControl(IQuiControl* control)
{
    CLQPopup* button = m_owner->DropButton();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    // Unlike the text part, the button's content may be removed: null skips the ancestor test and
    // is passed on to empty the button.
    if (button != nullptr && (widget == nullptr || !IsAncestorWidget(button, widget)))
        button->SetInnerWidget(widget);
}

// The answer follows what the background wraps at the moment. A list layout gets a list control;
// whatever else SetListControl put there answers with the control it already has, or null.
IQuiControl* CQuiCombo::CQuiComboImpl::GetListControl()
{
    CLWBackground* background = m_owner->PopupBackground();
    IGPWidgetImpl* wrapped = background != nullptr ? background->GetWrappedWidget() : nullptr;
    if (auto* list = dynamic_cast<CLKLayoutList*>(wrapped))
        return PartControlOf<CQuiList>(list, "list", "list");
    return ControlFromWidget(wrapped, false);
}

// The border is the popup's body itself, so one cast finds it. A body of another kind hands null
// to PartControlOf.
IQuiControl* CQuiCombo::CQuiComboImpl::GetBorderControl()
{
    return PartControlOf<CQuiBorder>(dynamic_cast<CLWBorder*>(m_owner->PopupBody()), "border", "border");
}

IQuiControl* CQuiCombo::CQuiComboImpl::GetBackgroundControl()
{
    return PartControlOf<CQuiBackground>(m_owner->PopupBackground(), "background", "background");
}

// Exchanges just what the background wraps, so the border, the background, the anchor and the
// width rule stay in force for the new content. Null is ignored and the present content stays.
void CQuiCombo::CQuiComboImpl::SetListControl(IQuiControl* control)
{
    CLWBackground* background = m_owner->PopupBackground();
    IGPWidgetImpl* widget = WidgetFromControl(control);
    if (background != nullptr && widget != nullptr && !IsAncestorWidget(background, widget))
        background->SetWrappedWidget(widget);
}

// Needs the drop button alone, so it does not depend on which popupper the button has at the
// moment.
IQuiControl* CQuiCombo::CQuiComboImpl::GetDropdownControl()
{
    return PartControlOf<CQuiDropdown>(m_owner->DropButton(), "dropdown", "popuper");
}

// Asking the popupper for its platform popupper would make one, hidden, that nobody frees.
bool CQuiCombo::CQuiComboImpl::ClosePopup()
{
    // The reference keeps the popupper alive until the close has returned, even if the button lets
    // go of it meanwhile. Without a popupper of the toolkit the answer is false.
    RefPtr<CQuiPopupper> popupper(m_owner->Popupper());
    return popupper && popupper->CloseOpenPopup();
}
