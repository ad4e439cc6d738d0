#include "common/tables/CLQKeyRecords.h"

#include <new>
#include <utility>

#include "BD/IBDRecordData.h"

// note [key records]
// A short list is searched from the front. From kIndexFrom records on, a CLQHashIndex maps
// each record's address to its nodes; a record filed twice has two nodes there, and the one
// removed is the one filed first, as a search from the front would find. When memory for
// the index runs out it clears itself and the list is searched again, until it doubles.

namespace {

constexpr int32_t kIndexFrom = 8;

uint32_t AddressHash(const IBDRecordData* record)
{
    return static_cast<uint32_t>(
        (static_cast<uint64_t>(reinterpret_cast<uintptr_t>(record)) * 0x9E3779B97F4A7C15u) >> 32);
}

} // namespace

CLQKeyRecords::~CLQKeyRecords()
{
    Node* node = std::exchange(m_first, nullptr);
    m_last = nullptr;
    m_count = 0;
    m_byRecord.Clear();
    while (node != nullptr) {
        Node* next = node->next;
        IBDRecordData* record = node->record;
        delete node;
        record->Release();
        node = next;
    }
}

bool CLQKeyRecords::Add(IBDRecordData* record)
{
    auto* node = new (std::nothrow) Node{record, nullptr, m_last, ++m_filed};
    if (node == nullptr)
        return false;
    record->AddRef();
    if (m_last != nullptr)
        m_last->next = node;
    else
        m_first = node;
    m_last = node;
    ++m_count;
    if (m_byRecord.IsInUse())
        (void)m_byRecord.Insert(AddressHash(record), node); // out of memory the list is searched
    else if (m_count >= kIndexFrom && (m_count & (m_count - 1)) == 0)
        BuildIndex();
    return true;
}

void CLQKeyRecords::BuildIndex()
{
    if (!m_byRecord.Reserve(static_cast<uint32_t>(m_count) * 2))
        return;
    for (Node* node = m_first; node != nullptr; node = node->next) {
        if (!m_byRecord.Insert(AddressHash(node->record), node))
            return;
    }
}

CLQKeyRecords::Node* CLQKeyRecords::FindFirst(const IBDRecordData* record) const
{
    if (!m_byRecord.IsInUse()) {
        Node* node = m_first;
        while (node != nullptr && node->record != record)
            node = node->next;
        return node;
    }
    Node* first = nullptr;
    (void)m_byRecord.FindIf(AddressHash(record), [record, &first](void* item) {
        auto* node = static_cast<Node*>(item);
        if (node->record == record && (first == nullptr || node->filed < first->filed))
            first = node;
        return false; // every node of the record is looked at
    });
    return first;
}

bool CLQKeyRecords::Remove(const IBDRecordData* record)
{
    Node* node = FindFirst(record);
    if (node == nullptr)
        return false;
    (node->previous != nullptr ? node->previous->next : m_first) = node->next;
    (node->next != nullptr ? node->next->previous : m_last) = node->previous;
    --m_count;
    m_byRecord.Erase(AddressHash(record), node);
    IBDRecordData* held = node->record;
    delete node;
    held->Release(); // last: the record may go, and with it whatever reaches back here
    return true;
}
