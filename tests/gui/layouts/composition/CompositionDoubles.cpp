/*
 * Gives bodies to the logging leaf and the recording supplier that the composition tests use. The
 * leaf turns what reaches it into lines of text that tests compare word for word, so a change in
 * wording breaks them; the supplier counts its calls and hands out the leaf it holds.
 */
#include "CompositionDoubles.h"

#include "common/object/MakeRef.h"
#include "gui/widgets/arrange/ArrangeContext.h"
#include "gui/widgets/arrange/WidgetDrawContext.h"
#include "gui/widgets/core/CWidgetInputEvent.h"
#include "gui/widgets/core/WidgetSupplierFlag.h"
#include "gui/widgets/support/TestPieces.h"

bool LoggingLeaf::Draw(IGPSurface*, WidgetDrawContext* context)
{
    // A copy is moved by the origin, so the context stays as it was: (10,10,50,30) with origin
    // (5,5) logs (15,15,55,35).
    CGPRect rect = context->seatRect;
    rect.Offset(context->origin.x, context->origin.y);
    m_log.push_back("draw " + RectText(rect));
    return true;
}

void LoggingLeaf::DoHorzArrange(ArrangeContext* context, ArrangeContext*)
{
    m_log.push_back("arrange " + RectText(context->rect));
}

void LoggingLeaf::MeasureSize(ArrangeContext*, int32_t* width, int32_t* height)
{
    m_log.push_back("measure");
    *width = m_width;
    *height = m_height;
}

bool LoggingLeaf::OnMouse(const CGPPoint*, IGPWidgetImpl**, CWidgetInputEvent* event)
{
    m_log.push_back("mouse");
    m_mapManagerSeen = event != nullptr ? event->mapManager : nullptr;
    m_currentSeen = event != nullptr ? event->currentWidget : nullptr;
    return true;
}

bool LoggingLeaf::OnKey(uint32_t code, uint32_t, uint32_t, CWidgetKeyEvent*)
{
    m_log.push_back("key " + std::to_string(code));
    return true;
}

bool LoggingLeaf::OnChar(const char* text, CWidgetKeyEvent*)
{
    m_log.push_back(std::string("char ") + text);
    return true;
}

IGPWidgetImpl* LoggingLeaf::ChildAt(const CGPPoint*, bool, CWidgetInputEvent*)
{
    m_log.push_back("childat");
    return this;
}

void LoggingLeaf::ApplyMarginsForChildren(CGPRect* rect)
{
    m_log.push_back("margins");
    rect->left += 1;
}

RecordingSupplier::RecordingSupplier() : m_leaf(MakeRef<LoggingLeaf>()) {}

bool RecordingSupplier::Measure(IGPWidgetImpl*, int32_t* width, int32_t* height)
{
    // Counted before the refusal below, which leaves both sizes untouched.
    ++m_measureAsked;
    if (!m_measures)
        return false;
    *width = m_width;
    *height = m_height;
    return true;
}

IGPWidgetImpl* RecordingSupplier::GetWidget(IGPWidgetImpl* demander)
{
    ++m_asked;
    // Once a call finds the flag down, the record stays false until a test sets it again.
    m_flagAlwaysSet = m_flagAlwaysSet && IsSupplierBeingAsked();
    m_lastDemander = demander;
    return m_leaf.Get();
}
