#pragma once

#include <cstdint>

// A part of a text that a measure or draw context selects, as two character positions;
// each is null when the context gives none. Borrowed for the pass that carries it.
struct WidgetTextRange
{
    const int32_t* start = nullptr;
    const int32_t* end = nullptr;
};
