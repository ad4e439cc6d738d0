/*
 * Sets up a sash that is active from construction, looks for a popupper at its owner before asking
 * the base sash, and brackets the base drawing with a surface layer.
 */
#include "gui/layouts/focus/CLQPopupSash.h"

#include "GP/IGPPopupper.h"
#include "GP/IGPSurface.h"
#include "GP/IGPWindowObject.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"

namespace {

constexpr char kSashPopupperName[] = "popuper@" GP_WINDOW_QUERY_DOMAIN;
constexpr uint8_t kFullOpacity = 255;

} // namespace

CLQPopupSash::CLQPopupSash(IQXVObject* owner) : CLQSash(nullptr, 1)
{
    SetControl(owner, true);
    // Written directly because SetActive is empty here; Shift+O or another sash becoming current
    // therefore leaves it at 1.
    m_active = 1;
    m_layerDraw = 1;
}

IGPPopupper* CLQPopupSash::GetPopupper()
{
    IQXVObject* owner = GetControl();
    if (auto* popupper =
            owner != nullptr ? dynamic_cast<IGPPopupper*>(owner->GetAttachment(kSashPopupperName)) : nullptr)
        return popupper;
    return CLQSash::GetPopupper();
}

bool CLQPopupSash::Draw(IGPSurface* surface, WidgetDrawContext* context)
{
    if (surface == nullptr || context == nullptr || m_layerDraw == 0 || GetInnerWidget() == nullptr)
        return CLQSash::Draw(surface, context);
    const bool layered = surface->BeginAlpha1(&context->rect, kFullOpacity);
    const bool drawn = CLQSash::Draw(surface, context);
    // EndAlpha runs only when BeginAlpha1 reported a layer, which keeps the pair balanced.
    if (layered)
        surface->EndAlpha();
    return drawn;
}
