/*
 * Builds the type records of arrays and pointers and files them in the shared index. RecordOver
 * lays down the kind byte and the element's plain record, an array adds its count, and Add takes
 * ownership while m_record stays a borrowed pointer. Kind and bounds are read at build time, so
 * changing them later leaves the record as it was until BuildTypeRecord runs again.
 */
#include <memory>
#include <new>

#include "resource/forms/program/CCPCompTypeDAGIndex.h"
#include "resource/forms/program/CCPIdArray.h"
#include "resource/forms/program/CCPIdPointer.h"

namespace {

constexpr uint8_t kArrayRecordKind = 2;
constexpr uint8_t kPointerRecordKind = 3;

// A record of the kind byte followed by the plain record of the element kind; null when
// memory runs out. extra: room for what the caller appends.
std::unique_ptr<CCPCompTypeDAGNode> RecordOver(uint8_t recordKind, int32_t elementKind, uint32_t extra)
{
    CCPCompTypeDAGIndex* index = CCPCompTypeDAGIndex::Get();
    CCPCompTypeDAGNode* element = index != nullptr ? index->InternPlain(elementKind) : nullptr;
    if (element == nullptr)
        return nullptr;
    // The capacity must cover everything appended later, as excess bytes are dropped silently.
    // Over a one-byte element record an array needs 1 + 1 + 4 = 6 and a pointer 2.
    auto record = std::unique_ptr<CCPCompTypeDAGNode>(
        new (std::nothrow) CCPCompTypeDAGNode(1 + static_cast<uint32_t>(element->GetBytes().size()) + extra));
    if (record) {
        record->Append(&recordKind, 1);
        record->AppendRecord(*element);
    }
    return record;
}

void DropRecord(CCPCompTypeDAGNode*& record)
{
    // Get would create the index, so it is asked for only when there is a record to remove.
    if (CCPCompTypeDAGIndex* index = record != nullptr ? CCPCompTypeDAGIndex::Get() : nullptr)
        index->Remove(record);
    record = nullptr;
}

} // namespace

CCPIdArray::~CCPIdArray()
{
    DropRecord(m_record);
}

void CCPIdArray::GetBounds(int32_t* lower, int32_t* upper)
{
    if (lower != nullptr)
        *lower = m_lower;
    if (upper != nullptr)
        *upper = m_upper;
}

void CCPIdArray::SetBounds(int32_t lower, int32_t upper)
{
    m_lower = lower;
    m_upper = upper;
}

CCPCompTypeDAGNode* CCPIdArray::BuildTypeRecord()
{
    // Dropped before the new one is made, so a failed build leaves m_record null rather than
    // pointing at a freed record.
    DropRecord(m_record);
    std::unique_ptr<CCPCompTypeDAGNode> record = RecordOver(kArrayRecordKind, m_kind, sizeof(int32_t));
    if (!record)
        return nullptr;
    // Wrapping arithmetic: the count of a reversed or huge range is what the bounds say.
    const auto count = static_cast<int32_t>(static_cast<uint32_t>(m_upper) - static_cast<uint32_t>(m_lower));
    // Bounds 0 and 10 store 10; bounds 5 and 2 store -3.
    record->Append(&count, sizeof count);
    m_record = CCPCompTypeDAGIndex::Get()->Add(std::move(record));
    return m_record;
}

CCPIdPointer::~CCPIdPointer()
{
    DropRecord(m_record);
}

CCPCompTypeDAGNode* CCPIdPointer::BuildTypeRecord()
{
    DropRecord(m_record);
    std::unique_ptr<CCPCompTypeDAGNode> record = RecordOver(kPointerRecordKind, m_kind, 0);
    if (!record)
        return nullptr;
    m_record = CCPCompTypeDAGIndex::Get()->Add(std::move(record));
    return m_record;
}
