/*
 * Presents a separator widget as a control by forwarding its painters, direction and lengths. The
 * widget holds the values, and each call fetches it anew; without it, getters answer 0 or null and
 * setters do nothing.
 */
#include "gui/controls/elements/CQuiSeparator.h"

#include <new>

#include "gui/controls/ControlCreation.h"
#include "gui/layouts/elements/CLQSeparator.h"

IQuiControl* CQuiSeparator::Create(IBDValueList*)
{
    // A failed allocation arrives at AttachNewControl as null, not as an exception.
    return AttachNewControl<CQuiSeparator>(new (std::nothrow) CLQSeparator(0, 1));
}

CQuiSeparator::CQuiSeparator(CLQSeparator* separator)
{
    AttachWidget(separator);
}

// Null when the attached widget is missing or of another type, so callers test the result before
// use.
CLQSeparator* CQuiSeparator::Separator() const
{
    return dynamic_cast<CLQSeparator*>(GetWidget());
}

IGPPainter* CQuiSeparator::Impl::GetPainter()
{
    CLQSeparator* separator = m_owner->Separator();
    return separator != nullptr ? CGPPainterManager::GetWidgetPainter(separator, 0) : nullptr;
}

IGPPainterManager* CQuiSeparator::Impl::GetPainterManager()
{
    CLQSeparator* separator = m_owner->Separator();
    return separator != nullptr ? separator->GetPainterManager() : nullptr;
}

uint8_t CQuiSeparator::Impl::GetDirection()
{
    CLQSeparator* separator = m_owner->Separator();
    return separator != nullptr ? separator->GetDirection() : 0;
}

void CQuiSeparator::Impl::SetDirection(uint8_t direction)
{
    if (CLQSeparator* separator = m_owner->Separator())
        separator->SetDirection(direction);
}

uint8_t CQuiSeparator::Impl::GetLength(bool horizontal)
{
    CLQSeparator* separator = m_owner->Separator();
    return separator != nullptr ? separator->GetLength(horizontal) : 0;
}

// The flag selects which of the two lengths changes; GetLength must be asked with the same flag to
// read it back.
void CQuiSeparator::Impl::SetLength(bool horizontal, uint8_t length)
{
    if (CLQSeparator* separator = m_owner->Separator())
        separator->SetLength(horizontal, length);
}
