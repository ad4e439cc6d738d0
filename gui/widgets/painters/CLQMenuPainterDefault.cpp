/*
 * Paints a menu item's background as a filled rectangle with an outline, in the colours of one of
 * up to eight sets. Draw finds the set through SetOfWidget, which reduces the seat position with
 * SetOf, as the colour accessors do with their index, so positions and indexes wrap alike. The
 * constructor colours set 0 only; the other sets stay 0 until the setters fill them.
 */
#include "gui/widgets/painters/CLQMenuPainterDefault.h"

#include <algorithm>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "GP/IGPWidget2.h"
#include "GP/PainterContext.h"
#include "GP/WidgetStateRecord.h"
#include "common/graphics/CGPPen.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "gui/painting/surface/CGPHandierFor.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/seats/IGPWidgetSeatImpl.h"

CLQMenuPainterDefault::CLQMenuPainterDefault() : CLQPainterImpl("menu", "menu")
{
    m_gradientStart[0] = 0x804FDAE8;
    m_gradientEnd[0] = 0x80006EFF;
    m_selectionFill[0] = 0x804FDAE8;
    m_outline[0] = 0xFF000030;
}

void CLQMenuPainterDefault::SetSetCount(int32_t count)
{
    // The clamp to 1 to 8 keeps SetOf from dividing by zero or answering an index beyond the
    // arrays.
    m_setCount = std::clamp(count, 1, kMaxSets);
}

int32_t CLQMenuPainterDefault::SetOf(int32_t index) const
{
    // With 3 sets, index 4 gives set 1, and index -1 leaves remainder -1, which becomes set 2.
    const int32_t remainder = index % m_setCount;
    return remainder < 0 ? remainder + m_setCount : remainder;
}

int32_t CLQMenuPainterDefault::SetOfWidget(IGPWidget* widget) const
{
    if (widget == nullptr)
        return 0;
    IGPWidgetSeatImpl* seat = static_cast<IGPWidget2*>(widget)->GetSeat(false);
    return seat != nullptr ? SetOf(seat->GetPosition()) : 0;
}

void CLQMenuPainterDefault::Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context)
{
    if (surface == nullptr || rect == nullptr || context == nullptr || context->state == nullptr)
        return;
    const WidgetStateRecord& state = *context->state;
    if (state.selected == 0 && state.mouseState == 0)
        return;
    const int32_t set = SetOfWidget(context->widget);
    CGPHandierFor handier(*surface);
    // Selection wins: an item both selected and under the pointer gets the plain fill, not the
    // gradient.
    if (state.selected != 0)
        handier->FillRect(*rect, m_selectionFill[set]);
    else
        handier->FillRect(*rect, m_gradientStart[set], m_gradientEnd[set], false);
    CGPPen pen;
    pen.Set(1, 1, m_outline[set], 0);
    // Subtracting in 64 bits avoids signed overflow when an edge is the smallest 32-bit value.
    surface->DrawRect(rect->left, rect->top, static_cast<int32_t>(int64_t{rect->right} - 1),
                      static_cast<int32_t>(int64_t{rect->bottom} - 1), &pen);
}

bool CLQMenuPainterDefault::IsOpaque(IGPWidget* widget)
{
    // A widget reports the colour behind its item under kind 4.
    constexpr uint32_t kBackColorKind = 4;
    auto* item = dynamic_cast<IGPWidgetImpl*>(widget);
    if (item == nullptr)
        return false;
    RefPtr<CLQValue> color = MakeRef<CLQValue>(CLQValue::Flag::Clear, int16_t{kValueColor});
    item->ReportState(kBackColorKind, color.Get());
    return (color->GetColor() >> 24) != 0;
}
