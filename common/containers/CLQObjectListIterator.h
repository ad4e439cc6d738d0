#pragma once

#include <cstdint>

#include "common/containers/CLQObjectList.h"
#include "common/containers/LQListFlags.h"
#include "common/object/CLQObjectIterator.h"

// Walks a CLQObjectList from the front. Made on the sentinel: IsEnd is true until First.
class CLQObjectListIterator : public CLQObjectIterator
{
public:
    // An owned list is deleted with the iterator.
    CLQObjectListIterator(CLQObjectList* list, ListOwnership ownership);
    ~CLQObjectListIterator() override;

    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t word) override;
    // The current node's object; null at the end.
    void* GetCurrent() override;
    // The current node's value for a list with values; else, and at the end, 0.
    uintptr_t GetCurrentValue() override;

private:
    CLQObjectList* m_list; // owned when m_ownership says so
    CLQObjectList::Node* m_current;
    ListOwnership m_ownership;
};
