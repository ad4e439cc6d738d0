#include "common/tables/CLQTableIndex.h"

#include <cstring>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDTableData.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQMD5.h"
#include "common/text/LQText.h"

// note [key text]
// A record's key is the MD5 digest of its key columns, one after the other in key-field
// order, each found in the field list by name without regard to case: a text adds its
// bytes without terminator, a 32-bit or 64-bit number its bytes least significant first, a
// double its 8 bytes as stored (so the precision is no part of the key), a byte block its
// bytes; a name the list does not know adds nothing. There is no separator, so "ab" + "c"
// and "a" + "bc" share a key. The digest's text form (base64 with '-' for '/', no padding)
// is the key, case-sensitive.

namespace {

void AddLittleEndian(MD5Context* digest, uint64_t value, size_t byteCount)
{
    uint8_t bytes[8];
    for (size_t i = 0; i < byteCount; ++i)
        bytes[i] = static_cast<uint8_t>(value >> (8 * i));
    MD5Update(digest, bytes, byteCount);
}

void AddColumn(MD5Context* digest, IBDRecordData* record, BDFieldKind kind, int column)
{
    switch (kind) {
    case BDFieldKind::Text:
        MD5UpdateText(digest, record->GetText(column));
        break;
    case BDFieldKind::Int:
        AddLittleEndian(digest, static_cast<uint32_t>(record->GetInt(column)), 4);
        break;
    case BDFieldKind::Int64:
        AddLittleEndian(digest, static_cast<uint64_t>(record->GetInt64(column)), 8);
        break;
    case BDFieldKind::Double: {
        const double value = record->GetDouble(column, nullptr);
        MD5Update(digest, &value, sizeof value);
        break;
    }
    case BDFieldKind::Binary: {
        int length = 0;
        const uint8_t* bytes = record->GetBinary(column, &length);
        if (bytes != nullptr && length > 0)
            MD5Update(digest, bytes, static_cast<size_t>(length));
        break;
    }
    default:
        break;
    }
}

} // namespace

CLQTableIndex::CLQTableIndex(const char* name)
    : m_keyFields(CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, name),
      m_entries(CaseFold::Off, 1)
{
}

CLQTableIndex::~CLQTableIndex()
{
    m_keyFields.RemoveAll();
    RemoveAllEntries();
}

bool CLQTableIndex::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IBDTableIndex");
}

bool CLQTableIndex::IsEqual(IQXVObject* other)
{
    if (other == nullptr || !other->IsKindOf("IBDTableIndex"))
        return false;
    auto* index = static_cast<IBDTableIndex*>(other);
    const int count = m_keyFields.GetCount();
    if (index->GetKeyFieldCount() != count)
        return false;
    for (int i = 0; i < count; ++i) {
        if (!StrEqualNoCase(m_keyFields.GetAt(i), index->GetKeyField(i)))
            return false;
    }
    return true;
}

void CLQTableIndex::AddKeyField(const char* name)
{
    (void)m_keyFields.Add(name); // the position is of no use here
}

bool CLQTableIndex::FormatKey(IBDRecordData* record, IBDFieldList* fields, char (&key)[kKeySize])
{
    MD5Context* digest = MD5Create(nullptr, 0);
    if (digest == nullptr)
        return false;
    for (int i = 0; record != nullptr && i < m_keyFields.GetCount(); ++i) {
        const int column = fields != nullptr ? fields->Find(m_keyFields.GetAt(i)) : -1;
        const BDFieldKind kind = fields != nullptr ? fields->GetKind(column) : BDFieldKind::None;
        AddColumn(digest, record, kind, column);
    }
    MD5FinishText(digest, key, sizeof key, MD5TextForm::Base64);
    return true;
}

CLQTableIndex::RecordList* CLQTableIndex::FindList(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (!FormatKey(record, fields, key))
        return nullptr;
    return static_cast<RecordList*>(m_entries.GetObject(key));
}

void CLQTableIndex::AddRecord(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (record == nullptr || !FormatKey(record, fields, key))
        return;
    auto* list = static_cast<RecordList*>(m_entries.GetObject(key));
    if (list != nullptr && IsUnique())
        return; // a unique index keeps the first record of a key
    if (list == nullptr) {
        RefPtr<RecordList> made = MakeRef<RecordList>();
        if (!made)
            return;
        m_entries.SetObject(key, made.Get());
        if (m_entries.GetObject(key) != made.Get())
            return; // the bag could not keep it
        list = made.Get();
    }
    (void)list->Value().Add(record); // a node that cannot be made leaves the record out
}

bool CLQTableIndex::RemoveRecord(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (record == nullptr || !FormatKey(record, fields, key))
        return false;
    auto* list = static_cast<RecordList*>(m_entries.GetObject(key));
    if (list == nullptr)
        return false;
    (void)list->Value().Remove(record);
    if (!list->Value().IsEmpty())
        return false;
    m_entries.Remove(key); // releases the list
    return true;
}

IBDRecordData* CLQTableIndex::FindFirst(IBDRecordData* record, IBDFieldList* fields)
{
    if (!IsUnique())
        return nullptr;
    RecordList* list = FindList(record, fields);
    if (list == nullptr || list->Value().IsEmpty())
        return nullptr;
    return list->Value().GetFirst()->record;
}

int CLQTableIndex::CountMatches(IBDRecordData* record, IBDFieldList* fields)
{
    RecordList* list = FindList(record, fields);
    return list != nullptr ? list->Value().GetCount() : 0;
}

void CLQTableIndex::FindAll(IBDRecordData* record, IBDRecordSet* recordSet)
{
    if (recordSet == nullptr)
        return;
    IBDTableData* table = recordSet->GetTable();
    RecordList* list = FindList(record, table != nullptr ? table->GetFieldList() : nullptr);
    if (list == nullptr)
        return;
    // A protector: adding to the set could reach back into the table and this index.
    RefPtr<RecordList> kept(list);
    for (const CLQKeyRecords::Node* node = kept->Value().GetFirst(); node != nullptr; node = node->next)
        (void)recordSet->Add(node->record);
}

void CLQTableIndex::Reset()
{
    RemoveAllKeyFields();
    RemoveAllEntries();
}
