#include "gui/layouts/composites/DateTimeTexts.h"

#include <charconv>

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

// The time's spin steps read and write a field per step: the number is parsed from the
// value's text in place, without a copy.
int ReadWidgetNumber(IGPWidgetImpl* widget)
{
    if (widget == nullptr)
        return 0;
    auto holder = RefPtr<CLQValue>::Adopt(new (std::nothrow) CLQValue("", CLQValue::Flag::Clear));
    if (!holder)
        return 0;
    widget->ReportState(0, holder.Get());
    return StrToInt(holder->GetString(), 0);
}

// As "%d" or "%02d" without the format parser: only a lone digit is short of two
// characters (a negative number carries its sign).
void WriteWidgetNumber(IGPWidgetImpl* widget, int number, bool twoDigits)
{
    char digits[16];
    char* start = digits + 1;
    char* end = std::to_chars(start, digits + sizeof digits - 1, number).ptr;
    if (twoDigits && end - start == 1)
        *--start = '0';
    *end = '\0';
    WriteWidgetText(widget, start);
}
