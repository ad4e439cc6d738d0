/*
 * Builds the doodle control as a drawing widget inside a focuser and forwards its operations to
 * that widget or to its graph core. Each operation looks the widget up again through the focuser,
 * so when it is missing the setters do nothing and the getters give zero, give null or leave the
 * caller's value alone. The number calls and the value calls share one shape style, the number
 * being its decimal text.
 */
#include "gui/controls/composite/CQuiDoodle.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>

#include "GP/IGPGraphPlotter.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQValue.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"

IQuiControl* CQuiDoodle::Create(IBDValueList*)
{
    RefPtr<CLQDoodle> doodle = RefPtr<CLQDoodle>::Adopt(new (std::nothrow) CLQDoodle());
    if (!doodle)
        return nullptr;
    // The core goes into the bare widget before it is wrapped; Core() later finds it through that
    // same widget.
    GiveWidgetGraphCore(doodle.Get());
    return AttachNewControl<CQuiDoodle>(new (std::nothrow) CLQFocuser(doodle.Get(), 1));
}

CQuiDoodle::CQuiDoodle(CLQFocuser* widget)
{
    AttachWidget(widget);
}

CLQDoodle* CQuiDoodle::Doodle()
{
    auto* focuser = dynamic_cast<CLQFocuser*>(GetWidget());
    // The control's own widget is the focuser, so two casts are needed; an inner widget of another
    // type also ends as null.
    return focuser != nullptr ? dynamic_cast<CLQDoodle*>(focuser->GetInnerWidget()) : nullptr;
}

IGPGraphPlotter* CQuiDoodle::Core()
{
    return GraphPlotterOfWidget(Doodle());
}

int32_t CQuiDoodle::Impl::GetSettingNumber()
{
    CLQDoodle* doodle = m_owner->Doodle();
    auto style = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(nullptr, CLQValue::Flag::Clear));
    if (doodle == nullptr || !style)
        return 0;
    doodle->GetShapeStyle(style.Get());
    // Leading decimal digits with their sign; no text, none, or a number past the int range
    // is 0.
    const char* text = style->GetString();
    if (text == nullptr)
        return 0;
    const char* end = text + std::strlen(text);
    // from_chars takes a minus sign but no plus, hence the skip. It also takes no leading blanks
    // and stops at the first non-digit: "+12px" gives 12, "-7" gives -7 and " 5" gives 0.
    if (*text == '+')
        ++text;
    int32_t number = 0;
    if (std::from_chars(text, end, number).ec != std::errc())
        return 0;
    return number;
}

void CQuiDoodle::Impl::SetSettingNumber(int32_t number)
{
    char text[128];
    // The longest int32_t text, "-2147483648", is 11 characters, so it fits with its terminator.
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    auto style = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(text, CLQValue::Flag::Clear));
    if (CLQDoodle* doodle = m_owner->Doodle())
        doodle->SetShapeStyle(style.Get());
}

void CQuiDoodle::Impl::GetPlotterObject(IQXVObject** object)
{
    if (object == nullptr)
        return;
    // Without a core, null is still written, and a pointer the caller had there is overwritten
    // without being released.
    IGPGraphPlotter* core = m_owner->Core();
    // The caller's counted copy.
    *object = RefPtr<IQXVObject>(core != nullptr ? core->GetFactory() : nullptr).Leak();
}

void CQuiDoodle::Impl::SetPlotterObject(IQXVObject* object)
{
    if (IGPGraphPlotter* core = m_owner->Core())
        core->SetFactory(object);
}

void CQuiDoodle::Impl::GetSettingPair(int32_t* first, int32_t* second)
{
    // The zeros are the answer when there is no widget; either output may be null if the caller
    // wants just the other.
    int32_t pair[2] = {0, 0};
    if (CLQDoodle* doodle = m_owner->Doodle())
        doodle->GetShapeSize(pair);
    if (first != nullptr)
        *first = pair[0];
    if (second != nullptr)
        *second = pair[1];
}

void CQuiDoodle::Impl::SetSettingPair(int32_t first, int32_t second)
{
    const int32_t pair[2] = {first, second};
    if (CLQDoodle* doodle = m_owner->Doodle())
        doodle->SetShapeSize(pair);
}

void CQuiDoodle::Impl::GetSettingValue(IBDValue* value)
{
    if (CLQDoodle* doodle = m_owner->Doodle())
        doodle->GetShapeStyle(value);
}

void CQuiDoodle::Impl::SetSettingValue(IBDValue* value)
{
    if (CLQDoodle* doodle = m_owner->Doodle())
        doodle->SetShapeStyle(value);
}

IPATCommandHistory* CQuiDoodle::Impl::CallGraph()
{
    IGPGraphPlotter* core = m_owner->Core();
    // Passed on as the core gives it, with no reference added here, unlike in GetPlotterObject.
    return core != nullptr ? core->GetCommandHistory() : nullptr;
}
