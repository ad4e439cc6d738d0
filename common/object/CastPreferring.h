#pragma once

#include <typeinfo>

// dynamic_cast<Interface*>(object), trying first the one class the caller almost always
// meets: a cast across a hierarchy compares type names level by level, while the exact
// class is one comparison. Null for null and for an object that is no Interface.
template <typename Interface, typename Likely, typename From> Interface* CastPreferring(From* object)
{
    if (object != nullptr && typeid(*object) == typeid(Likely))
        return static_cast<Likely*>(object);
    return dynamic_cast<Interface*>(object);
}
