/*
 * Keeps a row's or column's alignment, colour index, cell widget, cell painter and group button.
 * One union holds either the plain colour index or a pointer to a heap record, and a flag bit
 * tells which, so every access tests that bit first. The first call that sets cell objects or a
 * group button makes the record, which then stays until the destructor releases its references and
 * deletes it.
 */
#include "gui/richtext/grid/CExTableAxis.h"

#include <new>

#include "GP/IGPPainter.h"
#include "common/object/LQObjectRef.h"
#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "gui/richtext/grid/groups/CExTableOpenshut.h"

// The colour table knows this element by its address, which a later allocation can reuse, so its
// entries go even when there is no extension.
CExTableAxis::~CExTableAxis()
{
    (void)GetPainterColorTable()->RemoveOwner(reinterpret_cast<uintptr_t>(this));
    if ((m_flags & kHasExtension) == 0)
        return;
    Extension* extension = m_color.extension;
    AssignObjectRef(extension->cellWidget, nullptr);
    AssignObjectRef(extension->cellPainter, nullptr);
    if (extension->groupButton != nullptr)
        extension->groupButton->Release();
    delete extension;
}

void CExTableAxis::SetAlign(uint8_t align)
{
    // Only the low four bits of align are kept: with flags 0x1000, align 3 gives 0x1300 and the
    // extension bit survives.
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

CExTableAxis::Extension* CExTableAxis::EnsureExtension()
{
    if ((m_flags & kHasExtension) == 0) {
        auto* extension = new (std::nothrow) Extension;
        if (extension == nullptr)
            return nullptr;
        // The index must be copied out before the pointer overwrites it in the union. A failed
        // allocation returns earlier, leaving the plain index and the clear flag valid.
        extension->colorIndex = m_color.colorIndex;
        m_color.extension = extension;
        m_flags |= kHasExtension;
    }
    return m_color.extension;
}

bool CExTableAxis::SetCellObjects(IQXVObject* widget, IGPPainter* painter)
{
    if (EnsureExtension() == nullptr)
        return false;
    Extension& extension = *m_color.extension;
    AssignObjectRef(extension.cellWidget, widget);
    extension.cellWidget = widget;
    AssignObjectRef(extension.cellPainter, painter);
    extension.cellPainter = painter;
    return true;
}

CExTableOpenshut* CExTableAxis::CreateGroupButton(IGPWidget2* owner, IQXVObject* buttonWidget, uint8_t indent)
{
    Extension* extension = EnsureExtension();
    if (extension == nullptr)
        return nullptr;
    auto* button = new (std::nothrow) CExTableOpenshut(owner, buttonWidget, indent);
    if (button == nullptr)
        return nullptr;
    // The old button goes only once the new one exists, so a failed allocation leaves the old one
    // in place.
    RemoveGroupButton();
    extension->groupButton = button; // takes the maker's reference
    return button;
}

void CExTableAxis::RemoveGroupButton()
{
    if ((m_flags & kHasExtension) == 0 || m_color.extension->groupButton == nullptr)
        return;
    CExTableOpenshut* button = m_color.extension->groupButton;
    // Cleared before the release, so the field never names a button that may be gone.
    m_color.extension->groupButton = nullptr;
    button->Release();
}

CExTableOpenshut* CExTableAxis::GetGroupButton() const
{
    return (m_flags & kHasExtension) != 0 ? m_color.extension->groupButton : nullptr;
}

bool CExTableAxis::IsGroupOpen() const
{
    CExTableOpenshut* button = GetGroupButton();
    return button == nullptr || button->IsOpen();
}

uint8_t CExTableAxis::GetGroupIndent() const
{
    const CExTableOpenshut* button = GetGroupButton();
    return button != nullptr ? button->GetIndent() : 0;
}

IQXVObject* CExTableAxis::GetGroupButtonWidget(bool* hasButton) const
{
    const CExTableOpenshut* button = GetGroupButton();
    if (hasButton != nullptr)
        *hasButton = button != nullptr;
    return button != nullptr ? button->GetButtonWidget() : nullptr;
}
