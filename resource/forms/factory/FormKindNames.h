#pragma once

#include <cstdint>

// The control kinds of the form readers, numbered from 1 in table order, and the data
// types, numbered from 1 as well.
inline constexpr const char* kFormControlKinds[] = {
    "blank",       "anchoret",  "picture", "static",   "edit",     "shape", "sitter_in",
    "scrollarrow", "scrollbar", "form",    "panel",    "flip",     "box",   "layer",
    "table",       "scroll",    "pages",   "viewport", "rich_box",
};
inline constexpr const char* kFormDataTypes[] = {"handle", "integer"};

// The name of a control kind number; "" outside 1 to 19.
const char* FormControlKindName(int32_t number);
