#include "gui/layouts/spin/CLQSpin.h"

#include <algorithm>
#include <new>

#include "GP/IGPSpinner.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/lists/CWidgetSeatListNode.h"

// note [spin steps]
// A click on a spin button (released inside it) steps once when the parents report enable
// state 1: the bottom button tells every listener StepDown, the top one StepUp, in list
// order (newest first). The answer is "not handled", so the button's click event follows
// either way. Listeners are plain pointers that may remove themselves, or others, while
// they step: the walk goes over a copy of the list taken before it starts and skips a
// listener no longer in the list, so none is skipped and none told after it left; a
// listener added twice is told once per entry. A listener added meanwhile is told from the next click on.

namespace {

// Horizontal arrange types the spin's seats take when the field moves between the
// buttons and back.
constexpr uint8_t kSpinSeatShared = 8;
constexpr uint8_t kSpinButtonsBetween = 7;
// The enable state the parents report for an enabled spin.
constexpr uint8_t kSpinEnabledState = 1;

// Links a new seat without a widget after the seat (first for null).
void InsertEmptySpinSeat(CLQWidgetList& list, IGPWidgetSeatImpl* after)
{
    auto* seat = dynamic_cast<CWidgetSeatListNode*>(list.NewSeat(false));
    if (seat == nullptr)
        return;
    list.InsertSeatAfter(after, seat);
    if (!seat->IsLinked())
        seat->Release(); // the list did not take it
}

} // namespace

CLQSpin::CLQSpinButton::CLQSpinButton(CLQSpin* spin, uint32_t initialCount)
    : CLQButton(static_cast<IGPWidgetImpl*>(nullptr), initialCount), m_spin(spin)
{
}

CLQSpin::CLQSpinButton::CLQSpinButton(CLQSpinButton& source, uint32_t initialCount)
    : CLQButton(source, initialCount), m_spin(nullptr)
{
}

IQXVObject* CLQSpin::CLQSpinButton::Clone(uint32_t)
{
    return new (std::nothrow) CLQSpinButton(*this, 1);
}

// See note [spin steps].
bool CLQSpin::CLQSpinButton::OnClickAction(IGPWindow*, CWidgetInputEvent*, const CGPPoint*)
{
    if (m_spin == nullptr || QueryEnableState() != kSpinEnabledState)
        return false;
    RefPtr<IGPWidgetImpl> protector(this);
    m_spin->Step(m_spin->GetDownButton() != this);
    return false;
}

CLQSpin::CLQSpin(IGPWidgetImpl* field, uint32_t initialCount) : CLKLayoutBox(0, initialCount)
{
    Build(field);
}

void CLQSpin::Build(IGPWidgetImpl* field)
{
    IGPWidgetSeatImpl* fieldSeat = field != nullptr ? InsertChild(field, false) : nullptr;
    // No field: the first seat stays empty, so that the buttons stay second.
    if (fieldSeat == nullptr)
        InsertEmptySpinSeat(*this, nullptr);
    m_buttons = MakeRef<CLKLayoutBox>(uint8_t{1}, 1u);
    m_up = RefPtr<CLQSpinButton>::Adopt(new (std::nothrow) CLQSpinButton(this, 1));
    m_down = RefPtr<CLQSpinButton>::Adopt(new (std::nothrow) CLQSpinButton(this, 1));
    if (!m_up || !m_down)
        return;
    m_buttons->InsertChild(m_up.Get(), false);
    InsertEmptySpinSeat(*m_buttons, m_buttons->GetFirstSeat());
    m_buttons->InsertChild(m_down.Get(), false);
    InsertChild(m_buttons.Get(), false);
}

CLQSpin::~CLQSpin()
{
    if (m_up)
        m_up->Detach();
    if (m_down)
        m_down->Detach();
}

IQXVObject* CLQSpin::Clone(uint32_t)
{
    IGPWidgetImpl* field = GetFieldWidget();
    RefPtr<IGPWidgetImpl> copy;
    if (field != nullptr) {
        copy = RefPtr<IGPWidgetImpl>::Adopt(static_cast<IGPWidgetImpl*>(field->Clone(0)));
        if (!copy)
            return nullptr;
    }
    auto* spin = new (std::nothrow) CLQSpin(copy.Get(), 1);
    if (spin != nullptr)
        spin->SetLayoutMode(m_mode);
    return spin;
}

void CLQSpin::AddListener(IGPSpinner* listener)
{
    if (listener == nullptr)
        return;
    m_listeners.insert(m_listeners.begin(), listener);
}

void CLQSpin::RemoveListener(IGPSpinner* listener)
{
    auto found = std::find(m_listeners.begin(), m_listeners.end(), listener);
    if (found != m_listeners.end())
        m_listeners.erase(found);
}

// See note [spin steps].
void CLQSpin::Step(bool up)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const auto tell = [up](IGPSpinner* listener) {
        if (up)
            listener->StepUp();
        else
            listener->StepDown();
    };
    // A lone listener is told without a copy: nothing is left to walk after it.
    if (m_listeners.size() == 1) {
        tell(m_listeners.front());
        return;
    }
    const std::vector<IGPSpinner*> walk = m_listeners;
    for (IGPSpinner* listener : walk) {
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            tell(listener);
    }
}

IGPWidgetSeatImpl* CLQSpin::ButtonBoxSeat()
{
    return m_buttons ? m_buttons->GetSeat(false) : nullptr;
}

IGPWidgetSeatImpl* CLQSpin::GetFieldSeat()
{
    if (m_mode == kSpinFieldBetween)
        return m_buttons ? m_buttons->GetNextSeat(m_buttons->GetFirstSeat()) : nullptr;
    IGPWidgetSeatImpl* buttons = ButtonBoxSeat();
    for (IGPWidgetSeatImpl* seat = GetFirstSeat(); seat != nullptr; seat = GetNextSeat(seat)) {
        if (seat != buttons)
            return seat;
    }
    return nullptr;
}

IGPWidgetImpl* CLQSpin::GetFieldWidget()
{
    IGPWidgetSeatImpl* seat = GetFieldSeat();
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

void CLQSpin::SetFieldWidget(IGPWidgetImpl* widget)
{
    IGPWidgetSeatImpl* seat = GetFieldSeat();
    if (seat == nullptr || widget == nullptr)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    if (m_mode == kSpinFieldBetween)
        m_buttons->SetSeatWidget(seat, widget);
    else
        SetSeatWidget(seat, widget);
}

IGPWidgetSeatImpl* CLQSpin::GetUpSeat()
{
    return m_buttons ? m_buttons->GetFirstSeat() : nullptr;
}

IGPWidgetImpl* CLQSpin::GetUpButton()
{
    IGPWidgetSeatImpl* seat = GetUpSeat();
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

IGPWidgetSeatImpl* CLQSpin::GetDownSeat()
{
    return m_buttons ? m_buttons->GetLastSeat() : nullptr;
}

IGPWidgetImpl* CLQSpin::GetDownButton()
{
    IGPWidgetSeatImpl* seat = GetDownSeat();
    return seat != nullptr ? seat->GetWidget() : nullptr;
}

void CLQSpin::SetLayoutMode(uint8_t mode)
{
    if (mode > kSpinFieldBetween || mode == m_mode || !m_buttons)
        return;
    RefPtr<IGPWidgetImpl> protector(this);
    IGPWidgetSeatImpl* middle = m_buttons->GetNextSeat(m_buttons->GetFirstSeat());
    if (mode == kSpinFieldBetween) {
        if (m_mode != 0)
            Rearrange(GetFirstSeat(), GetLastSeat(), m_mode, 0);
        IGPWidgetSeatImpl* fieldSeat = GetFieldSeat();
        RefPtr<IGPWidgetImpl> field(fieldSeat != nullptr ? fieldSeat->GetWidget() : nullptr);
        m_mode = mode;
        if (field && middle != nullptr) {
            auto taken = RefPtr<IGPWidgetImpl>::Adopt(fieldSeat->TakeWidget());
            m_buttons->SetSeatWidget(middle, field.Get());
        }
        if (middle != nullptr)
            middle->SetHorzMode(kSpinSeatShared, 0);
        if (fieldSeat != nullptr)
            fieldSeat->SetHorzMode(kSpinSeatShared, 0);
        if (IGPWidgetSeatImpl* buttons = ButtonBoxSeat())
            buttons->SetHorzMode(kSpinButtonsBetween, 0);
    } else if (m_mode == kSpinFieldBetween) {
        RefPtr<IGPWidgetImpl> field(middle != nullptr ? middle->GetWidget() : nullptr);
        m_mode = 0;
        IGPWidgetSeatImpl* fieldSeat = GetFieldSeat();
        if (field && fieldSeat != nullptr) {
            auto taken = RefPtr<IGPWidgetImpl>::Adopt(middle->TakeWidget());
            SetSeatWidget(fieldSeat, field.Get());
        }
        if (middle != nullptr)
            middle->SetHorzMode(kSpinSeatShared, 0);
        if (IGPWidgetSeatImpl* buttons = ButtonBoxSeat())
            buttons->SetHorzMode(kSpinSeatShared, 0);
        Rearrange(GetFirstSeat(), GetLastSeat(), 0, mode);
    } else {
        Rearrange(GetFirstSeat(), GetLastSeat(), m_mode, mode);
    }
    m_mode = mode;
    (void)RequestArrange();
}
