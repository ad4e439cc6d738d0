#pragma once

#include <cstdint>

#include "common/containers/CValueNodeList.h"
#include "common/object/CLQObjectIterator.h"

class CLQValueList;

// Walks a value list from the front; made on the first value. The list must outlive it and
// keep the current element while it walks.
class CLQValueListIterator : public CLQObjectIterator
{
public:
    explicit CLQValueListIterator(CLQValueList* list);

    void First(uint32_t word) override;
    void Next() override;
    bool IsEnd(uint32_t word) override;
    // The current IBDValue, borrowed; null at the end.
    void* GetCurrent() override;

private:
    CValueNodeList::Node* m_sentinel; // the list's; null for an unusable list
    CValueNodeList::Node* m_current;
};
