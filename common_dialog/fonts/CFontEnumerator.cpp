/*
 * Filters the reported font families and appends a light placeholder to the list for each one
 * accepted, storing name, display size and weight in its bag for CFontControlSupplier to read.
 */
#include "common_dialog/fonts/CFontEnumerator.h"

#include <algorithm>
#include <cstring>

#include "BD/IBDPropBag.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiControl.h"
#include "common_dialog/kit/QcdKit.h"

namespace {

constexpr size_t kQcdLongestFaceName = 15;
constexpr int kQcdLargestPoints = 32;

} // namespace

CFontEnumerator::CFontEnumerator(IQXVGui* gui, IQuiControl* list) : m_gui(gui), m_list(list) {}

std::optional<int> CFontEnumerator::DisplaySizeOf(const char* name, int points)
{
    if (name == nullptr || name[0] == '\0' || name[0] == '@' || points > kQcdLargestPoints)
        return std::nullopt;
    // The scan stops after 16 characters, enough to tell that a name exceeds 15.
    if (strnlen(name, kQcdLongestFaceName + 1) > kQcdLongestFaceName)
        return std::nullopt;
    // Integer division comes before the clamp: 9 points give 6, raised to 8; 14 give 10; 32 give
    // 24, lowered to 12.
    return std::clamp(points * 3 / 4, 8, 12);
}

void CFontEnumerator::OnFont(const char* name, int size, bool bold)
{
    const std::optional<int> shown = DisplaySizeOf(name, size);
    if (!shown || m_gui == nullptr || !m_list)
        return;
    RefPtr<IQuiControl> demander = RefPtr<IQuiControl>::Adopt(m_gui->CreateDemander(""));
    IBDPropBag* bag = demander ? demander->GetUserBag(true) : nullptr;
    if (bag == nullptr)
        return;
    const int32_t displaySize = *shown;
    bag->SetString("n", name, BDSetMode::Replace);
    bag->SetInt("s", &displaySize);
    bag->SetBool("b", &bold);
    QcdSetHorz(QcdAddItem(m_list.Get(), demander.Get()), kQcdFill);
}
