#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "common/tables/CLQHashIndex.h"

// The records of one key of a table index, in the order they were filed, one reference
// each. Removing a record finds it through an index by record instead of a search, so that
// a key of many records costs no more to remove from than a key of one; see note [key
// records] in the .cpp.
class CLQKeyRecords
{
public:
    struct Node
    {
        IBDRecordData* record; // one reference
        Node* next;            // null at the end
        Node* previous;        // null at the front
        uint64_t filed;        // larger for later nodes
    };

    CLQKeyRecords() = default;
    // Releases every record, front to back, after the list is empty.
    ~CLQKeyRecords();

    CLQKeyRecords(const CLQKeyRecords&) = delete;
    CLQKeyRecords& operator=(const CLQKeyRecords&) = delete;

    // Appends the record (not null) with a reference of the list's own; false, with nothing
    // changed, when memory runs out.
    [[nodiscard]] bool Add(IBDRecordData* record);
    // Takes out the first node from the front that holds the record and releases the record;
    // false when no node holds it.
    bool Remove(const IBDRecordData* record);

    // Borrowed; null when empty. Valid until the list changes.
    const Node* GetFirst() const { return m_first; }
    int GetCount() const { return m_count; }
    bool IsEmpty() const { return m_count == 0; }

private:
    Node* FindFirst(const IBDRecordData* record) const;
    void BuildIndex();

    Node* m_first = nullptr; // owned, with the nodes after it
    Node* m_last = nullptr;
    int32_t m_count = 0;
    uint64_t m_filed = 0;
    CLQHashIndex m_byRecord; // Node* by the record's address; see note [key records]
};
