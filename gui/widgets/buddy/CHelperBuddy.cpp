/*
 * Keeps the inner spacing and the private seat on behalf of a buddy. Whenever the spacing appears,
 * changes or goes, the InsetsReachOut answers before and after are passed to
 * CountInsetsReachingOut, so the constructor, SetOptions and the destructor must stay paired.
 */
#include "gui/widgets/buddy/CHelperBuddy.h"

#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

CHelperBuddy::CHelperBuddy(IGPWidget2* owner) : m_seat(MakeRef<IGPWidgetSeatImpl>(owner, 1u)) {}

CHelperBuddy::CHelperBuddy(CHelperBuddy& source, IGPWidget2* owner)
    : m_spacing{source.m_spacing[0], source.m_spacing[1], source.m_spacing[2], source.m_spacing[3]}
{
    IGPWidgetImpl::CountInsetsReachingOut(false, IGPWidgetImpl::InsetsReachOut(m_spacing));
    // CloneFor's result is adopted, so no second reference is added to it.
    if (source.m_seat)
        m_seat = RefPtr<IGPWidgetSeatImpl>::Adopt(source.m_seat->CloneFor(owner));
}

CHelperBuddy::~CHelperBuddy()
{
    IGPWidgetImpl::CountInsetsReachingOut(IGPWidgetImpl::InsetsReachOut(m_spacing), false);
    Release();
}

void CHelperBuddy::SetOptions(int8_t left, int8_t top, int8_t right, int8_t bottom)
{
    // Read before the sides are overwritten, since the old answer cannot be had from the new
    // values.
    const bool before = IGPWidgetImpl::InsetsReachOut(m_spacing);
    m_spacing[0] = left;
    m_spacing[1] = top;
    m_spacing[2] = right;
    m_spacing[3] = bottom;
    IGPWidgetImpl::CountInsetsReachingOut(before, IGPWidgetImpl::InsetsReachOut(m_spacing));
}

void CHelperBuddy::ApplySpacing(CGPRect* rect) const
{
    if (rect != nullptr)
        rect->DeflateSides(m_spacing[0], m_spacing[1], m_spacing[2], m_spacing[3]);
}

IGPWidgetImpl* CHelperBuddy::GetWidget() const
{
    return m_seat ? m_seat->GetWidget() : nullptr;
}

void CHelperBuddy::SetWidget(IGPWidgetImpl* widget)
{
    if (m_seat)
        m_seat->SetWidget(widget);
}

void CHelperBuddy::Release()
{
    // A second call ends here, as when the buddy's destructor has released the seat before the
    // helper's own does.
    if (!m_seat)
        return;
    m_seat->ClearChild();
    m_seat.Reset();
}
