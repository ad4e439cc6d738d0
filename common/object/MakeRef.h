#pragma once

#include <new>
#include <utility>

#include "common/object/RefPtr.h"

// How many references a new T holds for its maker: T::kRefCountAtCreation where the class
// states one (IQXVObjectT starts at 0), else 1.
template <typename T> consteval int RefCountAtCreation()
{
    if constexpr (requires { T::kRefCountAtCreation; })
        return T::kRefCountAtCreation;
    else
        return 1;
}

// A new T made from the arguments, holding one reference that belongs to the caller
// whatever count the class starts at; null when memory runs out, in the allocation or in
// the constructor.
template <typename T, typename... Args> [[nodiscard]] RefPtr<T> MakeRef(Args&&... args)
{
    static_assert(RefCountAtCreation<T>() == 0 || RefCountAtCreation<T>() == 1);
    try {
        T* made = new (std::nothrow) T(std::forward<Args>(args)...);
        if constexpr (RefCountAtCreation<T>() == 0)
            return RefPtr<T>(made);
        else
            return RefPtr<T>::Adopt(made);
    } catch (const std::bad_alloc&) {
        return RefPtr<T>();
    }
}
