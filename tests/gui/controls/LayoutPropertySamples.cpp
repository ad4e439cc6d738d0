/*
 * Defines the constant vector of layout property samples, which holds no entries.
 */
#include "gui/controls/support/PropertySamples.h"

const std::vector<PropertySample> kLayoutPropertySamples = {};
