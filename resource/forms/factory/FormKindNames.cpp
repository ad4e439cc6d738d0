/*
 * Turns a kind number into its name: 1 gives "blank", 19 "rich_box".
 */
#include "resource/forms/factory/FormKindNames.h"

#include <iterator>

const char* FormControlKindName(int32_t number)
{
    constexpr int32_t count = static_cast<int32_t>(std::size(kFormControlKinds));
    return number >= 1 && number <= count ? kFormControlKinds[number - 1] : "";
}
