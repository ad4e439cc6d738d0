#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "GP/ForwardGP.h"

// Widgets filed under names (a window's access keys, or its class names) without a
// reference: each entry is a weak slot that the widget's end empties, so a widget that
// goes leaves no dangling entry. Emptied slots are dropped when their name is filed again.
// User-interface thread only.
class CQuiWidgetFiling
{
public:
    CQuiWidgetFiling() = default;
    CQuiWidgetFiling(const CQuiWidgetFiling&) = delete;
    CQuiWidgetFiling& operator=(const CQuiWidgetFiling&) = delete;
    // Stops watching every widget still filed.
    ~CQuiWidgetFiling();

    // Nothing for an empty name or a null widget; a widget already filed under the name
    // stays listed once.
    void File(const std::string& name, IGPWidgetImpl* widget);
    // The living widgets filed under the name, in filing order.
    std::vector<IGPWidgetImpl*> GetFiled(const std::string& name) const;

private:
    // Each slot is held apart so that its address, which the weak slots keep, never moves.
    using Slots = std::vector<std::unique_ptr<IGPWidgetImpl*>>;

    std::map<std::string, Slots> m_names;
};
