#pragma once

#include <utility>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// Makes a plain class T a counted object. The count starts at 0 so that the first
// AddRef, normally that of the container storing the object, makes it 1; the Release
// that reaches 0 destroys the value and frees the object. No ceiling.
template <typename T>
class IQXVObjectT final : public CLQRefCountImpl<IQXVObjectT<T>, CLQObjectImpl<IQXVObject>>
{
public:
    static constexpr int kRefCountAtCreation = 0;

    template <typename... Args> explicit IQXVObjectT(Args&&... args) : m_value(std::forward<Args>(args)...) {}

    T& Value() { return m_value; }
    int GetCount() const { return m_count; }

private:
    friend CLQRefCountImpl<IQXVObjectT, CLQObjectImpl<IQXVObject>>;

    ~IQXVObjectT() = default;

    int m_count = 0;
    T m_value;
};
