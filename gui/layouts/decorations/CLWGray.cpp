/*
 * Draws an inner widget between the surface's BeginGray and EndGray. The state record picks one of
 * the stored pairs, and that pair supplies the effect's amount and parameter. Amounts are stored
 * as given and limited only at the draw.
 */
#include "gui/layouts/decorations/CLWGray.h"

#include <algorithm>
#include <new>

#include "GP/IGPSurface.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

// note [gray pairs]
//   state record         pair
//   enabled byte 0       1 (whatever the mark says)
//   mark 2               2
//   mark 3               3
//   other                0
// The surface takes amounts of 0 to 100: a larger stored amount draws as 100.

namespace {

constexpr uint8_t kGrayAmountLimit = 100;

} // namespace

CLWGray::CLWGray(IGPWidgetImpl* inner, uint32_t initialCount) : CLQWidgetIncarnate(inner, initialCount) {}

CLWGray::CLWGray(CLWGray& source, uint32_t initialCount) : CLQWidgetIncarnate(source, initialCount)
{
    std::copy(source.m_amount, source.m_amount + kPairCount, m_amount);
    std::copy(source.m_parameter, source.m_parameter + kPairCount, m_parameter);
}

IQXVObject* CLWGray::Clone(uint32_t)
{
    return new (std::nothrow) CLWGray(*this, 1);
}

void CLWGray::SetGray(int index, uint8_t amount, uint8_t parameter)
{
    if (index < 0 || index >= kPairCount)
        return;
    // The amount is not limited here: 150 is read back by GetGray as 150 and draws as 100.
    m_amount[index] = amount;
    m_parameter[index] = parameter;
}

bool CLWGray::GetGray(int index, uint8_t* amount, uint8_t* parameter) const
{
    if (index < 0 || index >= kPairCount)
        return false;
    if (amount != nullptr)
        *amount = m_amount[index];
    if (parameter != nullptr)
        *parameter = m_parameter[index];
    return true;
}

// See note [gray pairs].
int CLWGray::ChoosePair(const WidgetStateRecord& state)
{
    // Tested before the mark, so a disabled widget with mark 3 gets pair 1, not 3.
    if (state.enabled == 0)
        return 1;
    return state.mark == 2 ? 2 : state.mark == 3 ? 3 : 0;
}

bool CLWGray::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    // These checks must come before BeginGray, so that no early return leaves the grey effect on.
    if (GetInnerWidget() == nullptr || surface == nullptr || context == nullptr)
        return false;
    const int pair = ChoosePair(context->state);
    surface->BeginGray(std::min(m_amount[pair], kGrayAmountLimit), m_parameter[pair]);
    // The result is held so that EndGray runs whether or not the inner draw succeeded.
    const bool drew = CLQWidgetIncarnate::Draw(surface, context);
    surface->EndGray();
    return drew;
}
