/*
 * Forwards a control's calls to a style-sheet widget, giving out the widget's own sheet, or null
 * when there is no widget.
 */
#include "gui/controls/decorations/CQuiStyleSheet.h"

#include <new>

#include "gui/controls/ControlCreation.h"

IQuiControl* CQuiStyleSheet::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiStyleSheet>(new (std::nothrow)
                                                CLWStyleSheet(CreatorBoolArgument(arguments, 0), 1));
}

CQuiStyleSheet::CQuiStyleSheet(CLWStyleSheet* widget)
{
    AttachWidget(widget);
}

void CQuiStyleSheet::Impl::SetControl(IQuiControl* control)
{
    // The behaviour kind is cleared before the base call, so the sheet is already an ordinary
    // wrapper when the control arrives.
    if (CLWStyleSheet* sheet = m_owner->Sheet())
        sheet->ClearBehaviourKind();
    CQuiControlYInner::SetControl(control);
}

CGPStyleSheet* CQuiStyleSheet::Impl::GetStyleSheet()
{
    CLWStyleSheet* sheet = m_owner->Sheet();
    return sheet != nullptr ? sheet->GetStyleSheet() : nullptr;
}
