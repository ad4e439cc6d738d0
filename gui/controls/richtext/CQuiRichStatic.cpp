/*
 * Wraps a rich static text widget as a control and hands out its texter and static painter, each
 * reached through one checked cast of the attached widget.
 */
#include "gui/controls/richtext/CQuiRichStatic.h"

#include <new>

#include "GP/IGPPainterStatic.h"
#include "gui/controls/ControlCreation.h"
#include "gui/widgets/painters/CGPPainterManager.h"

IQuiControl* CQuiRichStatic::Create(IBDValueList* arguments)
{
    return AttachNewControl<CQuiRichStatic>(new (std::nothrow)
                                                CLQRichStaticText(CreatorObjectArgument(arguments, 0)));
}

CQuiRichStatic::CQuiRichStatic(CLQRichStaticText* widget)
{
    AttachWidget(widget);
}

CLQRichStaticText* CQuiRichStatic::StaticWidget() const
{
    // The cast gives null when no widget is attached or the widget is of another type, so
    // GetTexter and GetStaticPainter test the result before using it.
    return dynamic_cast<CLQRichStaticText*>(GetWidget());
}

CExTexter* CQuiRichStatic::GetTexter()
{
    CLQRichStaticText* widget = StaticWidget();
    return widget != nullptr ? widget->GetTexter() : nullptr;
}

IGPPainterStatic* CQuiRichStatic::CQuiRichStaticImpl::GetStaticPainter()
{
    CLQRichStaticText* widget = m_owner->StaticWidget();
    return widget != nullptr ? dynamic_cast<IGPPainterStatic*>(CGPPainterManager::GetWidgetPainter(widget, 0))
                             : nullptr;
}
