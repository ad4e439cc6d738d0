#pragma once

#include <concepts>
#include <utility>

#include "QXV/ForwardQXV.h"

// Holds one reference to a counted object (anything with AddRef and Release). A factory's
// reference is taken over with Adopt (or made by MakeRef); copying adds a reference. An
// object released by Release alone (uncounted, owned by one holder) is held through Adopt
// and never copied.
template <typename T> class RefPtr
{
public:
    RefPtr() = default;
    RefPtr(T* object) : m_object(object) // NOLINT: implicit, a borrowed pointer gains a reference
    {
        if (m_object != nullptr)
            m_object->AddRef();
    }
    RefPtr(const RefPtr& other) : RefPtr(other.m_object) {}
    RefPtr(RefPtr&& other) noexcept : m_object(std::exchange(other.m_object, nullptr)) {}
    // From a holder of a derived class: the reference moves, or a copy adds one.
    template <typename U>
    requires std::convertible_to<U*, T*> RefPtr(RefPtr<U>&& other)
    noexcept : m_object(other.Leak()) // NOLINT: implicit as for T*
    {
    }
    template <typename U>
    requires std::convertible_to<U*, T*> RefPtr(const RefPtr<U>& other)
        : RefPtr(other.Get()) // NOLINT: implicit as for T*
    {
    }
    ~RefPtr() { Reset(); }

    static RefPtr Adopt(T* object)
    {
        RefPtr result;
        result.m_object = object;
        return result;
    }

    RefPtr& operator=(RefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }

    void Reset()
    {
        if (T* old = std::exchange(m_object, nullptr))
            old->Release();
    }
    // Hands the reference to the caller.
    [[nodiscard]] T* Leak() { return std::exchange(m_object, nullptr); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

private:
    T* m_object = nullptr;
};

// Fields of objects whose layout other libraries share hold a RefPtr where they held a
// pointer, so it must stay one pointer wide.
static_assert(sizeof(RefPtr<IQXVObjectRef>) == sizeof(IQXVObjectRef*));
