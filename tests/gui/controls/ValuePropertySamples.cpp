#include "gui/controls/support/PropertySamples.h"

// Each text reads back as written: numbers in decimal, yes-or-no values as "1" or "0".
const std::vector<PropertySample> kValuePropertySamples = {
    {"check", "checked", "1"},
    {"radio", "checked", "1"},
    {"slider", "direction", "1"},
    {"slider", "scale", "250"},
    {"slider", "scale_pos", "75"},
    {"slider", "page_size", "20"},
    {"spin", "value", "42"},
    {"spin", "min", "-5"},
    {"spin", "max", "99"},
    {"spin", "step", "3"},
    {"progress", "percent", "40"},
    {"progress", "vertical", "1"},
    {"progress", "show_percent", "1"},
    {"scrollbar", "proportional", "0"},
    {"scrollbar", "slider_option", "1"},
    {"scrollslider", "direction", "1"},
    {"scrollslider", "proportional", "0"},
    {"scrollslider", "layout_option", "1"},
    {"edit", "text", "Saved text"},
    {"edit", "read_only", "1"},
    {"hyper_link", "link", "https://example.org/forms"},
    {"hyper_link", "link_kind", "3"},
};
