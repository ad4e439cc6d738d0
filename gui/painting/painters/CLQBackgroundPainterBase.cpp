/*
 * Keeps the settings that derived background painters consult in their own Draw. The brush calls
 * are forwarded by qualified name to CLQPainterStyleBrush, a protected base, so outside callers
 * reach it through the painter interface.
 */
#include "gui/painting/painters/CLQBackgroundPainterBase.h"

namespace {

constexpr char kBackground[] = "background";
constexpr int32_t kKindBackground = 1001;

} // namespace

CLQBackgroundPainterBase::CLQBackgroundPainterBase() : CLQPainterImpl(kBackground, kBackground) {}

int32_t CLQBackgroundPainterBase::GetKind()
{
    return kKindBackground;
}

void CLQBackgroundPainterBase::SetOpaque(bool opaque)
{
    // Only stored; no redraw is requested here.
    m_opaque = opaque;
}

CGPBrush* CLQBackgroundPainterBase::GetNormalBrush()
{
    return CLQPainterStyleBrush::GetNormalBrush();
}

IGPBrushStyle* CLQBackgroundPainterBase::GetBrushStyle()
{
    return CLQPainterStyleBrush::GetBrushStyle();
}

void CLQBackgroundPainterBase::SetBrushStyle(IGPBrushStyle* style)
{
    CLQPainterStyleBrush::SetBrushStyle(style);
}

bool CLQBackgroundPainterBase::GetUseGridding()
{
    return m_useGridding;
}

void CLQBackgroundPainterBase::SetUseGridding(bool use)
{
    m_useGridding = use;
}

// The widget plays no part in the answer.
bool CLQBackgroundPainterBase::IsOpaque(IGPWidget*)
{
    return m_opaque;
}
