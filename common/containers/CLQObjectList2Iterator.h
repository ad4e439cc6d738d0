#pragma once

#include <cstdint>

#include "common/containers/CLQObjectList2.h"
#include "common/containers/LQListFlags.h"
#include "common/object/CLQObjectIterator.h"

// Walks a CLQObjectList2 in either direction. Made on the sentinel: IsEnd is true until
// First. The list carries no values, so GetCurrentValue answers 0.
class CLQObjectList2Iterator : public CLQObjectIterator
{
public:
    // An owned list is deleted with the iterator.
    CLQObjectList2Iterator(CLQObjectList2* list, ListOwnership ownership, ListDirection direction);
    ~CLQObjectList2Iterator() override;

    // The first node when forward, else the last.
    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t word) override;
    // The current node's object; null at the end.
    void* GetCurrent() override;
    bool IsForward() override { return m_direction == ListDirection::Forward; }
    void SetForward(bool forward) override;

private:
    CLQObjectList2* m_list; // owned when m_ownership says so
    CLQObjectList2::Node* m_current;
    ListOwnership m_ownership;
    ListDirection m_direction;
};
