/*
 * Makes a magician control and feeds transform steps into the list that its widget owns. The list
 * receives the steps in the order of the calls, and nothing is merged or reordered on the way. The
 * interface only adds: it offers no way to read a step back or take one out. Without a magician
 * widget each call is dropped silently.
 */
#include "gui/controls/decorations/CQuiMagician.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/graph/magician/CLWMagician.h"

IQuiControl* CQuiMagician::Create(IBDValueList*)
{
    return AttachNewControl<CQuiMagician>(new (std::nothrow) CLWMagician(nullptr, 1));
}

CQuiMagician::CQuiMagician(CLWMagician* widget)
{
    AttachWidget(widget);
}

MagicianList* CQuiMagician::GetList()
{
    auto* magician = dynamic_cast<CLWMagician*>(GetWidget());
    // The address points at the widget's own list, not at a copy, so it must not be kept beyond
    // the widget's life. The methods below fetch it anew on each call.
    return magician != nullptr ? &magician->GetList() : nullptr;
}

void CQuiMagician::Impl::AddEdges(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddMargins(left, top, right, bottom);
}

void CQuiMagician::Impl::AddEdgesHV(int32_t horizontal, int32_t vertical)
{
    // (3, 5) becomes left 3, top 5, right 3, bottom 5, added as one step.
    AddEdges(horizontal, vertical, horizontal, vertical);
}

void CQuiMagician::Impl::AddOffset(int32_t x, int32_t y)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddOffset(x, y);
}

void CQuiMagician::Impl::AddRotate(float degrees)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddRotate(degrees);
}

void CQuiMagician::Impl::AddZoom(float x, float y)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddZoom(x, y);
}

void CQuiMagician::Impl::AddFlip(uint8_t mode)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddFlip(mode);
}

void CQuiMagician::Impl::AddShear(float x, float y)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddShear(x, y);
}

void CQuiMagician::Impl::AddAffine(float m0, float m1, float m2, float m3, int32_t x, int32_t y)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddAffine(m0, m1, m2, m3, x, y);
}

void CQuiMagician::Impl::AddMatrix(const CGPMatrix* matrix)
{
    MagicianList* list = m_owner->GetList();
    // The list takes the matrix by reference, so a null pointer has to be stopped before it is
    // dereferenced; such a call adds nothing.
    if (list != nullptr && matrix != nullptr)
        list->AddMatrix(*matrix);
}

void CQuiMagician::Impl::AddGray(uint8_t level)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddGray(level);
}

void CQuiMagician::Impl::AddAlpha(uint8_t alpha)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddAlpha(alpha);
}

void CQuiMagician::Impl::AddHistogram(uint8_t first, uint8_t second)
{
    if (MagicianList* list = m_owner->GetList())
        list->AddHistogram(first, second);
}
