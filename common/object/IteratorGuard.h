#pragma once

#include "QXV/IQXVObjectIterator.h"

// Owns an iterator that an object handed out and destroys it when the guard goes, on
// every path. Null (no iterator, or no memory to make one) is held as it is.
class IteratorGuard
{
public:
    explicit IteratorGuard(IQXVObjectIterator* iterator) : m_iterator(iterator) {}
    ~IteratorGuard()
    {
        if (m_iterator != nullptr)
            m_iterator->Destroy();
    }

    IteratorGuard(const IteratorGuard&) = delete;
    IteratorGuard& operator=(const IteratorGuard&) = delete;

    IQXVObjectIterator* Get() const { return m_iterator; }
    IQXVObjectIterator* operator->() const { return m_iterator; }
    explicit operator bool() const { return m_iterator != nullptr; }

private:
    IQXVObjectIterator* m_iterator; // owned, or null
};
