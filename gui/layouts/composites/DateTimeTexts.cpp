#include "gui/layouts/composites/DateTimeTexts.h"

#include <cstdio>

#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "common/values/CLQValue.h"
#include "gui/widgets/core/IGPWidgetImpl.h"

std::string ReadWidgetText(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return {};
    auto holder = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue("", CLQValue::Flag::Clear));
    if (!holder)
        return {};
    widget->ReportState(0, holder.Get());
    const char* text = holder->GetString();
    return text != nullptr ? std::string(text) : std::string();
}

void WriteWidgetText(IGPWidgetImpl* widget, const char* text)
{
    if (widget == nullptr)
        return;
    auto holder = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue(text, CLQValue::Flag::Clear));
    if (holder)
        widget->AcceptState(0, holder.Get());
}

int ReadWidgetNumber(IGPWidgetImpl* widget)
{
    return StrToInt(ReadWidgetText(widget).c_str(), 0);
}

void WriteWidgetNumber(IGPWidgetImpl* widget, int number, bool twoDigits)
{
    char digits[16];
    (void)std::snprintf(digits, sizeof digits, twoDigits ? "%02d" : "%d", number);
    WriteWidgetText(widget, digits);
}
