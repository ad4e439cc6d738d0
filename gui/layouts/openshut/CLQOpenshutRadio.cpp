/*
 * Draws the toggle's checked state from the page its section's flip shows, and turns that flip
 * before storing the page when a value is set.
 */
#include "gui/layouts/openshut/CLQOpenshutRadio.h"

#include <new>

#include "gui/layouts/flip/CLKLayoutFlip.h"
#include "gui/layouts/openshut/CLKLayoutOpenshut.h"

namespace {

// The state byte that keeps the toggle out of every group.
constexpr uint8_t kOpenshutUngrouped = 1;

} // namespace

CLQOpenshutRadio::CLQOpenshutRadio(IGPWidgetImpl* inner, uint32_t initialCount)
    : CLQRadioBase(inner, initialCount)
{
}

IQXVObject* CLQOpenshutRadio::Clone(uint32_t)
{
    return new (std::nothrow) CLQOpenshutRadio(*this, 1);
}

CLKLayoutOpenshut* CLQOpenshutRadio::GetSection()
{
    auto* section = dynamic_cast<CLKLayoutOpenshut*>(GetParent());
    // Only the section's first widget counts as its toggle; placed anywhere else, it reads as
    // unchecked and turns no flip.
    return section != nullptr && section->GetToggle() == this ? section : nullptr;
}

IGPWidget2Chooser* CLQOpenshutRadio::GetRadioGroup()
{
    if (GetStateByte() == kOpenshutUngrouped)
        return nullptr;
    return CLQRadioBase::GetRadioGroup();
}

bool CLQOpenshutRadio::IsChecked()
{
    CLKLayoutOpenshut* section = GetSection();
    return section != nullptr && section->IsOpen();
}

void CLQOpenshutRadio::SetValue(int32_t value, bool notify)
{
    // Value and page run opposite ways: 1 (open) becomes page 0, anything else page 1.
    const int32_t page = value == 1 ? kOpenshutOpenPage : kOpenshutShutPage;
    // Turning the flip raises events whose handlers may release this toggle before the base call.
    RefPtr<IGPWidgetImpl> protector(this);
    if (CLKLayoutOpenshut* section = GetSection()) {
        if (CLKLayoutFlip* flip = section->GetFlip())
            (void)flip->SetCurrent(page, true);
    }
    CLQRadioBase::SetValue(page, notify);
}
