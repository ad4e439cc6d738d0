/*
 * Answers a state query with one byte read from a borrowed radio chooser, which a clone does not
 * take over.
 */
#include "gui/layouts/elements/CLQRadioGroup.h"

#include <new>

#include "BD/IBDValue.h"
#include "gui/widgets/choosers/CWidgetRadioChooser.h"

CLQRadioGroup::CLQRadioGroup(uint32_t initialCount) : CLQWidgetIncarnate(nullptr, initialCount) {}

// A copy reports nothing until its own control hands it a chooser.
CLQRadioGroup::CLQRadioGroup(CLQRadioGroup& source, uint32_t initialCount)
    : CLQWidgetIncarnate(source, initialCount)
{
}

IQXVObject* CLQRadioGroup::Clone(uint32_t)
{
    return new (std::nothrow) CLQRadioGroup(*this, 1);
}

void CLQRadioGroup::ReportState(uint32_t kind, IBDValue* receiver)
{
    // On these paths the receiver is left untouched, so whatever it held before the call stands.
    if (kind != 0 || receiver == nullptr || m_chooser == nullptr)
        return;
    const uint8_t selected = m_chooser->GetCurrentValue() ? 1 : 0;
    receiver->SetByte(&selected);
}
