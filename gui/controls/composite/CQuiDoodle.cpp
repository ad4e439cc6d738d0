#include "gui/controls/composite/CQuiDoodle.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "GP/IGPGraphPlotter.h"
#include "gui/controls/ControlCreation.h"
#include "gui/controls/dataviews/DataViewMakers.h"
#include "gui/layouts/composites/CLQGraphPlotter.h"

IQuiControl* CQuiDoodle::Create(IBDValueList*)
{
    RefPtr<CLQDoodle> doodle = RefPtr<CLQDoodle>::Adopt(new (std::nothrow) CLQDoodle());
    if (!doodle)
        return nullptr;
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
    return focuser != nullptr ? dynamic_cast<CLQDoodle*>(focuser->GetInnerWidget()) : nullptr;
}

IGPGraphPlotter* CQuiDoodle::Core()
{
    return GraphPlotterOfWidget(Doodle());
}

int32_t CQuiDoodle::Impl::GetSettingNumber()
{
    CLQDoodle* doodle = m_owner->Doodle();
    if (doodle == nullptr)
        return 0;
    std::string text;
    doodle->GetShapeStyle(&text);
    // Leading decimal digits with their sign; none, or a number past the int range, is 0.
    int32_t number = 0;
    const char* first = text.c_str();
    if (*first == '+')
        ++first;
    if (std::from_chars(first, text.c_str() + text.size(), number).ec != std::errc())
        return 0;
    return number;
}

void CQuiDoodle::Impl::SetSettingNumber(int32_t number)
{
    CLQDoodle* doodle = m_owner->Doodle();
    if (doodle == nullptr)
        return;
    char text[128];
    std::snprintf(text, sizeof text, "%d", static_cast<int>(number));
    doodle->SetShapeStyle(text);
}

void CQuiDoodle::Impl::GetPlotterObject(IQXVObject** object)
{
    if (object == nullptr)
        return;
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

// The settings' value record is copied, never shared: what a caller changes later in its
// own value does not reach the doodle.
void CQuiDoodle::Impl::GetSettingValue(IBDValue* value)
{
    if (value != nullptr && m_owner->m_settingValue)
        value->CopyFrom(m_owner->m_settingValue.Get());
}

void CQuiDoodle::Impl::SetSettingValue(IBDValue* value)
{
    if (value != nullptr && m_owner->m_settingValue)
        m_owner->m_settingValue->CopyFrom(value);
}

IPATCommandHistory* CQuiDoodle::Impl::CallGraph()
{
    IGPGraphPlotter* core = m_owner->Core();
    return core != nullptr ? core->GetCommandHistory() : nullptr;
}
