/*
 * Presents a pages layout as a control that can be driven by name or through IQuiPages. A named
 * call or property goes through the "pages" table to a handler, which checks and converts the
 * value and calls IQuiPages on the inner object; that object forwards to the layout widget. The
 * layout keeps the direction, gaps, alignments and scale, so nothing is cached here. Without a
 * pages layout as widget, getters answer 0 or null and setters do nothing. Names the table lacks
 * fall through to the base control.
 */
#include "gui/controls/elements/CQuiPages.h"

#include <algorithm>
#include <cstdint>
#include <new>

#include "BD/IBDPropBag.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "QUI/IQuiConfiger.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/LayoutCalls.h"
#include "gui/layouts/pages/CLKLayoutPages.h"
#include "gui/toolkit/controls/ControlLinks.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/keywords/KeywordParsers.h"

namespace {

// The text value's keyword, or kCallBadArgumentKind for a missing value or another kind.
int PagesTextValue(IBDValue* value, const char** text)
{
    // On failure the output pointer is left untouched, so callers must test the status before
    // using the text.
    if (value == nullptr || value->GetType() != kValueString)
        return kCallBadArgumentKind;
    *text = value->GetString();
    return kCallDone;
}

int PagesSetControlMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    IQuiControl* content = nullptr;
    const int status = OneControlArgument(arguments, &content);
    // The content is used only after the argument check succeeded. A control that is not IQuiPages
    // changes nothing, yet the argument status is still returned, so this mismatch is not reported
    // as an error.
    if (auto* pages = dynamic_cast<IQuiPages*>(control); status == kCallDone && pages != nullptr)
        pages->SetControl(content);
    return status;
}

// Shared by the method and the property, so both read a direction keyword the same way.
void ApplyPagesDirection(IQuiControl* control, const char* keyword)
{
    if (auto* pages = dynamic_cast<IQuiPages*>(control))
        pages->SetDirection(ParseDirectionKeyword(keyword));
}

int PagesSetDirectionMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    // A missing list counts as a wrong count, not a wrong kind, and the test keeps GetFirst from
    // being called on null.
    if (arguments == nullptr || arguments->GetCount() != 1)
        return kCallBadArgumentCount;
    const char* keyword = nullptr;
    const int status = PagesTextValue(arguments->GetFirst(), &keyword);
    if (status == kCallDone)
        ApplyPagesDirection(control, keyword);
    return status;
}

int PagesDirectionProperty(IQuiControl* control, IBDValue* value, uintptr_t)
{
    const char* keyword = nullptr;
    const int status = PagesTextValue(value, &keyword);
    if (status == kCallDone)
        ApplyPagesDirection(control, keyword);
    return status;
}

// Intervals are 16-bit: a number outside that range is brought to its nearest end.
int16_t PagesIntervalOf(int32_t number)
{
    // The clamp has to come before the cast: 40000 becomes 32767 here, while a bare cast would
    // wrap it to -25536.
    return static_cast<int16_t>(std::clamp<int32_t>(number, INT16_MIN, INT16_MAX));
}

void ApplyPagesHorzInterval(IQuiControl* control, int32_t number)
{
    if (auto* pages = dynamic_cast<IQuiPages*>(control))
        pages->SetHorzInterval(PagesIntervalOf(number));
}

void ApplyPagesVertInterval(IQuiControl* control, int32_t number)
{
    if (auto* pages = dynamic_cast<IQuiPages*>(control))
        pages->SetVertInterval(PagesIntervalOf(number));
}

// The number is passed on at full width because SetScalePercent does its own limiting to 0..100.
void ApplyPagesScale(IQuiControl* control, int32_t number)
{
    if (auto* pages = dynamic_cast<IQuiPages*>(control))
        pages->SetScalePercent(number);
}

// ("keyword", axis): axis 1 is the horizontal alignment, any other number the vertical.
int PagesSetAlignMethod(IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t)
{
    if (arguments == nullptr || arguments->GetCount() != 2)
        return kCallBadArgumentCount;
    // The null position starts the walk and each GetNext moves it on, so the keyword must be
    // fetched before the axis.
    BDPosition position = nullptr;
    IBDValue* first = arguments->GetNext(&position);
    IBDValue* axis = arguments->GetNext(&position);
    const char* keyword = nullptr;
    // The null test on the axis comes before its type is read. An axis that is not an integer
    // still passes when its flag is set.
    if (PagesTextValue(first, &keyword) != kCallDone || axis == nullptr ||
        (axis->GetType() != kValueInt && !axis->GetFlag()))
        return kCallBadArgumentKind;
    if (auto* pages = dynamic_cast<IQuiPages*>(control))
        pages->SetPagesAlign(axis->GetInt() == 1, ParseAlignKeyword(keyword));
    return kCallDone;
}

// The axis comes from the property's name, so the value carries just the keyword, unlike the
// method with its second argument.
int PagesAlignProperty(IQuiControl* control, IBDValue* value, bool horizontal)
{
    const char* keyword = nullptr;
    const int status = PagesTextValue(value, &keyword);
    if (auto* pages = dynamic_cast<IQuiPages*>(control); status == kCallDone && pages != nullptr)
        pages->SetPagesAlign(horizontal, ParseAlignKeyword(keyword));
    return status;
}

void RegisterPagesMethods(IQuiConfiger* table)
{
    table->AddMethod("SetControl", PagesSetControlMethod);
    table->AddMethod("SetDirection", PagesSetDirectionMethod);
    // The lambda captures nothing; it only fixes which apply function OneIntMethod runs on the
    // checked number.
    table->AddMethod("SetHorzInterval",
                     [](IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t) {
                         return OneIntMethod(control, arguments, ApplyPagesHorzInterval);
                     });
    table->AddMethod("SetVertInterval",
                     [](IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t) {
                         return OneIntMethod(control, arguments, ApplyPagesVertInterval);
                     });
    table->AddMethod("SetPagesAlign", PagesSetAlignMethod);
    table->AddMethod("SetScalePercent",
                     [](IQuiControl* control, IBDValueList* arguments, IBDValue*, uintptr_t) {
                         return OneIntMethod(control, arguments, ApplyPagesScale);
                     });
}

// These names must match the ones SaveProperties writes, or a saved value would no longer find its
// handler.
void RegisterPagesProperties(IQuiConfiger* table)
{
    table->AddProperty("direction", PagesDirectionProperty);
    table->AddProperty("horz_interval", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return OneIntProperty(control, value, ApplyPagesHorzInterval);
    });
    table->AddProperty("vert_interval", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return OneIntProperty(control, value, ApplyPagesVertInterval);
    });
    table->AddProperty("horz_pages_align", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return PagesAlignProperty(control, value, true);
    });
    table->AddProperty("vert_pages_align", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return PagesAlignProperty(control, value, false);
    });
    table->AddProperty("scale_percent", [](IQuiControl* control, IBDValue* value, uintptr_t) {
        return OneIntProperty(control, value, ApplyPagesScale);
    });
}

} // namespace

IQuiControl* CQuiPages::Create(IBDValueList*)
{
    // With the nothrow form a failed allocation reaches AttachNewControl as null instead of
    // raising an exception.
    return AttachNewControl<CQuiPages>(new (std::nothrow) CLKLayoutPages());
}

// The table reference is taken once and held as long as the control lives, so later calls by name
// need not ask for it again.
CQuiPages::CQuiPages(CLKLayoutPages* pages) : m_kindTable(HoldKindTable("pages"))
{
    AttachWidget(pages);
}

// The widget is fetched and cast on every call, so the result can be null and each caller tests
// it.
CLKLayoutPages* CQuiPages::Pages() const
{
    return dynamic_cast<CLKLayoutPages*>(GetWidget());
}

// Handlers receive the inner object because that is what implements IQuiPages. Only kCallNoMethod
// moves on to the base class: "SetControl" with bad arguments returns its error at once and is not
// tried again there.
int CQuiPages::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result, uintptr_t extra)
{
    const int status =
        CallKindMethod(m_kindTable.Get(), RegisterPagesMethods, name, GetInner(), arguments, result, extra);
    return status != kCallNoMethod ? status : CQuiControlX::CallMethodByName(name, arguments, result, extra);
}

// Follows the same rule as methods: a known property with a bad value returns its error, and only
// an unknown name reaches the base class.
int CQuiPages::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status =
        SetKindProperty(m_kindTable.Get(), RegisterPagesProperties, name, GetInner(), value, extra);
    return status != kCallNoProperty ? status : CQuiControlX::SetPropertyByName(name, value, extra);
}

IGPPainter* CQuiPages::Impl::GetPainter()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? pages->GetPagePainter() : nullptr;
}

IGPPainterManager* CQuiPages::Impl::GetPainterManager()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? pages->GetPainterManager() : nullptr;
}

// The layout stores widgets, not controls, so the wrapped widget is mapped back to its control;
// SetControl does the opposite mapping.
IQuiControl* CQuiPages::Impl::GetControl()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? ControlFromWidget(pages->GetWrappedWidget(), false) : nullptr;
}

void CQuiPages::Impl::SetControl(IQuiControl* control)
{
    if (CLKLayoutPages* pages = m_owner->Pages())
        pages->SetWrappedWidget(WidgetFromControl(control));
}

// 0 is also the answer without a layout, so it cannot be told apart from a stored direction of 0.
uint8_t CQuiPages::Impl::GetDirection()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? pages->GetDirection() : 0;
}

// The setters keep their value for the next arrangement: none is asked for, nor a redraw.
void CQuiPages::Impl::SetDirection(uint8_t direction)
{
    if (CLKLayoutPages* pages = m_owner->Pages())
        pages->SetDirection(direction);
}

int16_t CQuiPages::Impl::GetHorzInterval()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? pages->GetPageGap(true) : 0;
}

void CQuiPages::Impl::SetHorzInterval(int16_t interval)
{
    // The layout takes both gaps together, so the vertical one is read back and passed unchanged:
    // with gaps 4 and 6, an interval of 10 sets 10 and 6.
    if (CLKLayoutPages* pages = m_owner->Pages())
        pages->SetPageGaps(interval, pages->GetPageGap(false));
}

int16_t CQuiPages::Impl::GetVertInterval()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? pages->GetPageGap(false) : 0;
}

void CQuiPages::Impl::SetVertInterval(int16_t interval)
{
    // The horizontal gap stays first in the call: with gaps 4 and 6, an interval of 10 sets 4 and
    // 10.
    if (CLKLayoutPages* pages = m_owner->Pages())
        pages->SetPageGaps(pages->GetPageGap(true), interval);
}

uint8_t CQuiPages::Impl::GetPagesAlign(bool horizontal)
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? pages->GetPagesAlign(horizontal) : 0;
}

void CQuiPages::Impl::SetPagesAlign(bool horizontal, uint8_t align)
{
    if (CLKLayoutPages* pages = m_owner->Pages())
        pages->SetPagesAlign(horizontal, align);
}

// The layout holds the scale as its piece mode. Values set through SetScalePercent are at most
// 100, so they fit the signed 8-bit result.
int8_t CQuiPages::Impl::GetScalePercent()
{
    CLKLayoutPages* pages = m_owner->Pages();
    return pages != nullptr ? static_cast<int8_t>(pages->GetPieceMode()) : 0;
}

void CQuiPages::Impl::SetScalePercent(int32_t percent)
{
    // Limiting comes before narrowing: 300 becomes 100 and -5 becomes 0, while a bare cast would
    // turn 300 into 44.
    if (CLKLayoutPages* pages = m_owner->Pages())
        pages->SetPieceMode(static_cast<uint8_t>(std::clamp(percent, 0, 100)));
}

// The base class saves first and is called even with a null bag; the test below guards only the
// writes made here.
void CQuiPages::Impl::SaveProperties(IBDPropBag* properties)
{
    CQuiControlXInner::SaveProperties(properties);
    if (properties == nullptr)
        return;
    // A direction that has no keyword is left out of the bag rather than written as a number.
    if (const char* direction = DirectionKeywordOf(GetDirection()))
        properties->SetString("direction", direction, BDSetMode::Replace);
    // SetInt takes the address of a 32-bit number, so the 16-bit intervals are widened into locals
    // first.
    const int32_t horizontal = GetHorzInterval();
    const int32_t vertical = GetVertInterval();
    properties->SetInt("horz_interval", &horizontal);
    properties->SetInt("vert_interval", &vertical);
    // The second argument names the axis to the keyword lookup and must agree with the axis that
    // was read.
    if (const char* align = AlignKeywordOf(GetPagesAlign(true), true))
        properties->SetString("horz_pages_align", align, BDSetMode::Replace);
    if (const char* align = AlignKeywordOf(GetPagesAlign(false), false))
        properties->SetString("vert_pages_align", align, BDSetMode::Replace);
    const int32_t scale = GetScalePercent();
    properties->SetInt("scale_percent", &scale);
}
