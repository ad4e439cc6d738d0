#include "gui/layouts/behaviours/CLQActionButton.h"

#include <new>

#include "gui/widgets/core/CWidgetInputEvent.h"

// note [action halves]
// The button's rectangle is the press's seat rectangle in the window, of width w and height
// h. List 2 (vertical halves) decides by rows only: the lower h / 2 rows increment, the
// others decrement; list 3 (horizontal halves) by columns only: the right w / 2 columns
// increment, the others decrement. The quadrant handed to the change step is therefore
// (lower ? 2 : 0) + (right ? 1 : 0). So an odd middle row counts as upper and an odd
// centre column as left, while a click in the lower half of the centre column still
// increments list 2. (Testing the four quarters as rectangles, first hit wins, would make
// such a click quadrant 0 and decrement.) No point (the Enter key) or a point outside the
// rectangle is quadrant 0.

CLQActionButton::CLQActionButton(CLQActionButton& source, uint32_t initialCount)
    : CLQButton(source, initialCount)
{
    if (source.m_bindings)
        m_bindings.reset(new (std::nothrow) CWidgetChangeBindings(*source.m_bindings));
}

IQXVObject* CLQActionButton::Clone(uint32_t)
{
    return new (std::nothrow) CLQActionButton(*this, 1);
}

CWidgetChangeBindings* CLQActionButton::GetBindings()
{
    if (!m_bindings)
        m_bindings.reset(new (std::nothrow) CWidgetChangeBindings());
    return m_bindings.get();
}

bool CLQActionButton::Bind(uint8_t list, IQXVObject* target, uint32_t argument, bool flag)
{
    CWidgetChangeBindings* bindings = GetBindings();
    return bindings != nullptr && bindings->Add(list, target, argument, flag);
}

bool CLQActionButton::BindIncrement(IQXVObject* target, uint32_t argument, bool flag)
{
    return Bind(kBindIncrement, target, argument, flag);
}

bool CLQActionButton::BindDecrement(IQXVObject* target, uint32_t argument, bool flag)
{
    return Bind(kBindDecrement, target, argument, flag);
}

bool CLQActionButton::BindHalves(uint8_t halves, IQXVObject* target, uint32_t argument, bool flag)
{
    if (halves > 1)
        return false;
    return Bind(halves == 0 ? kBindVerticalHalves : kBindHorizontalHalves, target, argument, flag);
}

void CLQActionButton::Unbind(IQXVObject* target)
{
    if (m_bindings)
        m_bindings->Remove(target);
}

void CLQActionButton::SetValue(int32_t value, bool)
{
    RefPtr<IGPWidgetImpl> protector(this);
    if (CWidgetChangeBindings* bindings = GetBindings())
        bindings->SetValue(this, value);
}

uint8_t CLQActionButton::QuadrantOf(const CGPRect& rect, const CGPPoint& point)
{
    if (!rect.PtInRect(point.x, point.y, CGPRect::Edges::Exclusive))
        return 0;
    const int32_t halfHeight = rect.Height() / 2;
    const int32_t halfWidth = rect.Width() / 2;
    const bool lower = point.y >= rect.bottom - halfHeight;
    const bool right = point.x >= rect.right - halfWidth;
    return static_cast<uint8_t>((lower ? 2 : 0) + (right ? 1 : 0));
}

void CLQActionButton::OnAction(CWidgetInputEvent* event, const CGPPoint* point)
{
    RefPtr<IGPWidgetImpl> protector(this);
    const uint8_t quadrant = event != nullptr && point != nullptr ? QuadrantOf(event->rect, *point) : 0;
    if (CWidgetChangeBindings* bindings = GetBindings())
        bindings->Step(this, quadrant);
}

bool CLQActionButton::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if ((StateOptions() & kNoDrawCheck) == 0) {
        RefPtr<IGPWidgetImpl> protector(this);
        CWidgetChangeBindings* bindings = GetBindings();
        if (bindings != nullptr && bindings->IsHidden(this))
            return false;
    }
    return CLQButton::Draw(surface, context);
}

void CLQActionButton::DoHorzArrange(ArrangeContext* context, ArrangeContext* parent)
{
    if (CWidgetChangeBindings* bindings = GetBindings()) {
        RefPtr<IGPWidgetImpl> protector(this);
        bindings->Synchronise(this);
    }
    CLQButton::DoHorzArrange(context, parent);
}
