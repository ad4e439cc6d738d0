#pragma once

#include <vector>

// A property that a control's table sets by name, and a text for it that differs from what
// a new control of the kind has. A null kind is every kind (the shared table's properties).
struct PropertySample
{
    const char* kind;
    const char* name;
    const char* text;
};

// The shared properties and those of the layouts and containers: seats, boxes, tables.
extern const std::vector<PropertySample> kLayoutPropertySamples;
// The controls' own values, texts and looks: checks, ranges, fonts, colours, painter styles.
extern const std::vector<PropertySample> kValuePropertySamples;
