// The password masks: a mask opens on the pass's password stack, its end closes it, and
// while one is open every word measures and draws as the mask instead.

#include "GP/IGPSurface.h"
#include "GP/IGPSurfaceHandier.h"
#include "common/graphics/CGPPoint.h"
#include "gui/richtext/elements/MarkElements.h"
#include "gui/richtext/fonts/CGPFont4Edit.h"
#include "gui/richtext/passes/CEtCalcInfo.h"
#include "gui/richtext/passes/CEtDrawInfo.h"
#include "gui/richtext/states/CExPasswordStack.h"

// Keeps the pass's password stack in step with the marks and measures or draws the mask itself, as
// text or as an image. The start mark pushes itself and the end mark pops, once in the layout pass
// and again in the drawing pass, because each pass has its own stack to fill. In layout,
// m_elementMeasured lets a mark act once, so a repeated call cannot push a second entry that the
// single pop would leave behind.
void CExTextPassword::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return;
    pass->m_elementMeasured = 1;
    if (CExPasswordStack* masks = pass->GetPasswordStack(); masks != nullptr)
        masks->Push(this);
}

void CExTextPassword::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    if (CExPasswordStack* masks = pass->GetPasswordStack(); masks != nullptr)
        masks->Push(this);
}

void CExTextUnpassword::Measure(IGPSurface*, CEtCalcInfo* pass)
{
    // The same guard as in the start mark: a second pop for one end mark would close an outer mask
    // that is still open.
    if (pass == nullptr || pass->m_elementMeasured != 0)
        return;
    pass->m_elementMeasured = 1;
    if (CExPasswordStack* masks = pass->FindPasswordStack(); masks != nullptr)
        masks->Pop();
}

void CExTextUnpassword::Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo* pass)
{
    if (pass == nullptr)
        return;
    if (CExPasswordStack* masks = pass->FindPasswordStack(); masks != nullptr)
        masks->Pop();
}

void CExTextPasswordChar::MeasureMask(IGPSurface* surface, CEtCalcInfo* pass, CGPPoint* size)
{
    *size = CGPPoint(0, 0);
    // The size is already zero here, so a mask without surface, font or text takes no room instead
    // of leaving the caller's value in place.
    if (surface == nullptr || pass->m_font == nullptr || GetText()[0] == '\0')
        return;
    int measured[2] = {0, 0};
    surface->MeasureText(GetText(), pass->m_font, measured);
    *size = CGPPoint(measured[0], measured[1]);
}

void CExTextPasswordChar::DrawMask(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass)
{
    // These are the conditions under which MeasureMask gives a size, so a mask measured as empty
    // draws nothing either.
    if (surface != nullptr && pass->m_font != nullptr && GetText()[0] != '\0')
        surface->OutputText(x, y, GetText(), pass->m_font);
}

void CExTextPasswordImage::MeasureMask(IGPSurface*, CEtCalcInfo*, CGPPoint* size)
{
    *size = m_image.Get() != nullptr ? CGPPoint(m_image->GetWidth(), m_image->GetHeight()) : CGPPoint(0, 0);
}

void CExTextPasswordImage::DrawMask(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo*)
{
    if (surface == nullptr || m_image.Get() == nullptr)
        return;
    // The image is placed by its top, hence the subtraction: with y 100 and an image 12 high it
    // starts at 88.
    if (IGPSurfaceHandier* handier = surface->GetHandier(); handier != nullptr)
        handier->DrawImage(m_image.Get(), x, y - m_image->GetHeight(), false); // y is the cell's bottom
}
