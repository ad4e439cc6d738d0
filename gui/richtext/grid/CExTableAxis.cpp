#include "gui/richtext/grid/CExTableAxis.h"

#include <new>

#include "GP/IGPPainter.h"
#include "common/object/LQObjectRef.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"

CExTableAxis::~CExTableAxis()
{
    (void)GetPainterColorTable()->RemoveOwner(reinterpret_cast<uintptr_t>(this));
    if ((m_flags & kHasExtension) == 0)
        return;
    Extension* extension = m_color.extension;
    AssignObjectRef(extension->cellWidget, nullptr);
    AssignObjectRef(extension->cellPainter, nullptr);
    delete extension;
}

void CExTableAxis::SetAlign(uint8_t align)
{
    m_flags = static_cast<uint16_t>((m_flags & ~kAlignMask) | ((align & 0x0F) << kAlignShift));
}

uint8_t CExTableAxis::GetColorIndex() const
{
    return (m_flags & kHasExtension) != 0 ? m_color.extension->colorIndex : m_color.colorIndex;
}

void CExTableAxis::SetColorIndex(uint8_t index)
{
    if ((m_flags & kHasExtension) != 0)
        m_color.extension->colorIndex = index;
    else
        m_color.colorIndex = index;
}

IQXVObject* CExTableAxis::GetCellObjects(IGPPainter** painter) const
{
    if ((m_flags & kHasExtension) == 0)
        return nullptr;
    if (painter != nullptr)
        *painter = m_color.extension->cellPainter;
    return m_color.extension->cellWidget;
}

bool CExTableAxis::SetCellObjects(IQXVObject* widget, IGPPainter* painter)
{
    if ((m_flags & kHasExtension) == 0) {
        auto* extension = new (std::nothrow) Extension;
        if (extension == nullptr)
            return false;
        extension->colorIndex = m_color.colorIndex;
        m_color.extension = extension;
        m_flags |= kHasExtension;
    }
    Extension& extension = *m_color.extension;
    AssignObjectRef(extension.cellWidget, widget);
    extension.cellWidget = widget;
    AssignObjectRef(extension.cellPainter, painter);
    extension.cellPainter = painter;
    return true;
}
