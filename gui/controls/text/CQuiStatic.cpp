/*
 * Puts the static control over a single text widget and offers its text and its multi-line switch
 * by name, both as properties and as methods. Each route checks the value in its own way, then
 * both meet in the same two apply functions, which call the control's interface. The control holds
 * its table from construction on, and names not found there go to the text base. The widget is
 * found again by a cast on each use, and a missing one gives null or no effect.
 */
#include "gui/controls/text/CQuiStatic.h"

#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "GP/IGPPainterStatic.h"
#include "QUI/IQuiConfiger.h"
#include "QXV/IQXVObjectCaller.h"
#include "gui/controls/ControlCreation.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/widgets/painters/CGPPainterManager.h"

namespace {

int StaticApplyText(IQuiControl* control, IBDValue* value)
{
    // A control that is no IQuiStatic is passed over and the call still counts as done. The value
    // must not be null here: the property route tests that itself, the method route relies on
    // OneArgumentOfKind.
    if (auto* text = dynamic_cast<IQuiStatic*>(control))
        text->SetText(value->GetString());
    return kCallDone;
}

int StaticApplyMultiLine(IQuiControl* control, IBDValue* value)
{
    // Only the integer 1 turns multi-line on; 0, 2 and -1 all turn it off.
    if (auto* text = dynamic_cast<IQuiStatic*>(control))
        text->SetMultiLine(value->GetInt() == 1);
    return kCallDone;
}

int StaticSetTextMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* value = nullptr;
    // The value is read only after kCallDone; any other status goes back to the caller with the
    // text untouched.
    const int status = OneArgumentOfKind(arguments, kValueString, &value);
    return status == kCallDone ? StaticApplyText(control, value) : status;
}

int StaticSetMultiLineMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IBDValue* value = nullptr;
    const int status = OneArgumentOfKind(arguments, kValueInt, &value);
    return status == kCallDone ? StaticApplyMultiLine(control, value) : status;
}

// Properties also take flagged values of any kind, as forms read back give them.
bool StaticPropertyAccepts(IBDValue* value, int16_t kind)
{
    // With kValueInt asked for, an unflagged string is refused, while a flagged string passes and
    // is then read with GetInt(). The null test has to stay first, since both other tests call the
    // value.
    return value != nullptr && (value->GetType() == kind || value->GetFlag());
}

int StaticTextProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (!StaticPropertyAccepts(value, kValueString))
        return kCallBadArgumentKind;
    return StaticApplyText(control, value);
}

int StaticMultiLineProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    if (!StaticPropertyAccepts(value, kValueInt))
        return kCallBadArgumentKind;
    return StaticApplyMultiLine(control, value);
}

// Methods and properties share one table: CallKindMethod gets this function and SetKindProperty
// gets RegisterStaticProperties, both with m_table.
void RegisterStaticMethods(IQuiConfiger* table)
{
    table->AddMethod("SetText", StaticSetTextMethod);
    table->AddMethod("SetMultiLine", StaticSetMultiLineMethod);
}

void RegisterStaticProperties(IQuiConfiger* table)
{
    table->AddProperty("text", StaticTextProperty);
    table->AddProperty("multi_line", StaticMultiLineProperty);
}

CLQStaticText* MakeStaticWidget(char prefix, IQXVObject* parsing)
{
    auto* widget = new (std::nothrow) CLQStaticText(0, parsing, 1);
    // The prefix is set before any control sees the widget; when memory runs out, null goes on to
    // the caller.
    if (widget != nullptr)
        widget->SetPrefixCharacter(prefix);
    return widget;
}

} // namespace

IQuiControl* CQuiStatic::Create(IBDValueList* arguments)
{
    const auto prefix = static_cast<char>(CreatorByteArgument(arguments, 0));
    return AttachNewControl<CQuiStatic>(MakeStaticWidget(prefix, CreatorObjectArgument(arguments, 1)));
}

IQuiStatic* CQuiStatic::CreateWithPrefix(char prefix)
{
    // The unchecked cast relies on AttachNewControl returning the control's inner object, which is
    // the IQuiStatic.
    return static_cast<IQuiStatic*>(AttachNewControl<CQuiStatic>(MakeStaticWidget(prefix, nullptr)));
}

// Holding the table in a member keeps it alive as long as the control, so calls by name need not
// ask for it again.
CQuiStatic::CQuiStatic(CLQStaticText* widget) : m_table(HoldBaseTable("static"))
{
    AttachWidget(widget);
}

CLQStaticText* CQuiStatic::StaticWidget() const
{
    return dynamic_cast<CLQStaticText*>(GetWidget());
}

IGPWidgetImpl* CQuiStatic::GetTextWidget()
{
    return StaticWidget();
}

CExTexter* CQuiStatic::GetTexter()
{
    CLQStaticText* widget = StaticWidget();
    return widget != nullptr ? widget->GetTexter() : nullptr;
}

CGPStyleSheet* CQuiStatic::GetTextStyleSheet()
{
    CLQStaticText* widget = StaticWidget();
    return widget != nullptr ? &widget->GetStyleSheet() : nullptr;
}

void CQuiStatic::OnDefaultContent()
{
    (void)SetText("Label");
}

int CQuiStatic::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    // The inner object is passed, not the control itself, because the handlers cast what they get
    // to IQuiStatic.
    const int status = SetKindProperty(m_table.Get(), RegisterStaticProperties, name, &m_inner, value, extra);
    return status != kCallNoProperty ? status : CQuiTextBase::SetPropertyByName(name, value, extra);
}

int CQuiStatic::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    const int status =
        CallKindMethod(m_table.Get(), RegisterStaticMethods, name, &m_inner, arguments, result, extra);
    // Here kCallNoMethod is the status that lets the text base try; a bad argument to a known
    // method ends the call.
    return status != kCallNoMethod ? status : CQuiTextBase::CallMethodByName(name, arguments, result, extra);
}

IGPPainterStatic* CQuiStatic::CQuiStaticImpl::GetStaticPainter()
{
    CLQStaticText* widget = m_owner->StaticWidget();
    return widget != nullptr ? dynamic_cast<IGPPainterStatic*>(CGPPainterManager::GetWidgetPainter(widget, 0))
                             : nullptr;
}

void CQuiStatic::CQuiStaticImpl::SetHighlightColor(uint32_t color)
{
    CLQStaticText* widget = m_owner->StaticWidget();
    if (widget == nullptr)
        return;
    // The cast keeps the colour's 32 bits: 0xFF000000 arrives as a negative int with the same
    // pattern. The texter is changed directly, so the redraw is asked of the widget afterwards.
    widget->GetTexter()->SetHighlight(static_cast<int>(color));
    widget->RedrawLater();
}

void CQuiStatic::CQuiStaticImpl::SaveProperties(IBDPropBag* properties)
{
    CQuiTextBaseInner::SaveProperties(properties);
    if (properties == nullptr)
        return;
    // SetInt takes an address, hence the local. Both states are written, and 1 is the very value
    // StaticApplyMultiLine tests for when the property is set again.
    const int32_t multiLine = IsMultiLine() ? 1 : 0;
    properties->SetInt("multi_line", &multiLine);
}
