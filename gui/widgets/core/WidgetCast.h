#pragma once

#include "common/object/CastPreferring.h"

// The widget as class T: the exact class is compared first, as a cross-cast through the
// widget hierarchy costs more than the rest of a lookup that runs at every step of a spin;
// a subclass of T takes the dynamic cast. Null for null and for another class.
template <typename T, typename Widget> T* WidgetAs(Widget* widget)
{
    return CastPreferring<T, T>(widget);
}
