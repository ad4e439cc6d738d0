#include "common/tables/CLQTableIndex.h"

#include <cstring>
#include <new>
#include <utility>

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

// note [key entries]
// Each key has one entry, found through a CLQHashIndex by a hash of its key text. The
// entry holds the first record filed under the key with a reference of its own, so that a
// unique index, whose keys never hold more, costs one block per record; a second record
// makes the list that holds the later ones in filing order. Removing the first record
// moves the list's front record into its place, so that the order of filing is kept. The
// entries are linked together for emptying the index, as the hash index cannot be walked.
struct CLQTableIndex::KeyEntry
{
    char key[kKeySize];
    uint32_t hash;
    IBDRecordData* first; // one reference; never null
    RecordList* more;     // one reference; null while the key holds one record
    KeyEntry* previous;   // in the index's chain of entries
    KeyEntry* next;
};

namespace {

// FNV-1a over the key text: the text is an MD5 digest already, so any mixing will do.
uint32_t KeyTextHash(const char (&key)[CLQTableIndex::kKeySize])
{
    uint32_t hash = 2166136261u;
    for (size_t i = 0; i < CLQTableIndex::kKeySize && key[i] != '\0'; ++i)
        hash = (hash ^ static_cast<uint8_t>(key[i])) * 16777619u;
    return hash;
}

} // namespace

CLQTableIndex::CLQTableIndex(const char* name)
    : m_keyFields(CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, name)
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

CLQTableIndex::KeyEntry* CLQTableIndex::FindEntry(const char (&key)[kKeySize]) const
{
    return static_cast<KeyEntry*>(m_byKey.FindIf(KeyTextHash(key), [&key](const void* item) {
        return std::memcmp(static_cast<const KeyEntry*>(item)->key, key, kKeySize) == 0;
    }));
}

CLQTableIndex::KeyEntry* CLQTableIndex::FindRecordEntry(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (!FormatKey(record, fields, key))
        return nullptr;
    return FindEntry(key);
}

bool CLQTableIndex::AddEntry(const char (&key)[kKeySize], IBDRecordData* record)
{
    // The room comes first, so that filing cannot fail and empty the hash index.
    if (!m_byKey.Reserve(static_cast<uint32_t>(m_byKey.GetCount()) + 1))
        return false;
    auto* entry = new (std::nothrow) KeyEntry{{}, KeyTextHash(key), record, nullptr, nullptr, m_entries};
    if (entry == nullptr)
        return false;
    std::memcpy(entry->key, key, kKeySize);
    if (!m_byKey.Insert(entry->hash, entry)) {
        delete entry; // cannot happen after the reserve; the hash index emptied itself
        return false;
    }
    record->AddRef();
    if (m_entries != nullptr)
        m_entries->previous = entry;
    m_entries = entry;
    return true;
}

void CLQTableIndex::RemoveEntry(KeyEntry* entry)
{
    m_byKey.Erase(entry->hash, entry);
    if (entry->previous != nullptr)
        entry->previous->next = entry->next;
    else
        m_entries = entry->next;
    if (entry->next != nullptr)
        entry->next->previous = entry->previous;
    IBDRecordData* first = entry->first;
    RecordList* more = entry->more;
    delete entry;
    if (more != nullptr)
        more->Release();
    first->Release();
}

void CLQTableIndex::RemoveAllEntries()
{
    // Unfiled before anything is released, so that no release finds a half-emptied index.
    KeyEntry* entry = std::exchange(m_entries, nullptr);
    m_byKey.Clear();
    while (entry != nullptr) {
        KeyEntry* next = entry->next;
        IBDRecordData* first = entry->first;
        RecordList* more = entry->more;
        delete entry;
        if (more != nullptr)
            more->Release();
        first->Release();
        entry = next;
    }
}

void CLQTableIndex::AddRecord(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (record == nullptr || !FormatKey(record, fields, key))
        return;
    KeyEntry* entry = FindEntry(key);
    if (entry == nullptr) {
        (void)AddEntry(key, record); // an entry that cannot be made leaves the record out
        return;
    }
    if (IsUnique())
        return; // a unique index keeps the first record of a key
    if (entry->more == nullptr) {
        RefPtr<RecordList> made = MakeRef<RecordList>();
        if (!made)
            return;
        entry->more = made.Leak();
    }
    (void)entry->more->Value().Add(record); // a node that cannot be made leaves the record out
}

bool CLQTableIndex::RemoveRecord(IBDRecordData* record, IBDFieldList* fields)
{
    KeyEntry* entry = record != nullptr ? FindRecordEntry(record, fields) : nullptr;
    if (entry == nullptr)
        return false;
    if (entry->first != record) {
        if (entry->more != nullptr)
            (void)entry->more->Value().Remove(record);
        return false;
    }
    if (entry->more == nullptr || entry->more->Value().IsEmpty()) {
        RemoveEntry(entry);
        return true;
    }
    // The list's front record moves up; the entry's reference to it is taken before the
    // list lets go of its own.
    IBDRecordData* next = entry->more->Value().GetFirst()->record;
    next->AddRef();
    (void)entry->more->Value().Remove(next);
    IBDRecordData* removed = std::exchange(entry->first, next);
    if (entry->more->Value().IsEmpty())
        std::exchange(entry->more, nullptr)->Release();
    removed->Release();
    return false;
}

IBDRecordData* CLQTableIndex::FindFirst(IBDRecordData* record, IBDFieldList* fields)
{
    if (!IsUnique())
        return nullptr;
    KeyEntry* entry = FindRecordEntry(record, fields);
    return entry != nullptr ? entry->first : nullptr;
}

int CLQTableIndex::CountMatches(IBDRecordData* record, IBDFieldList* fields)
{
    KeyEntry* entry = FindRecordEntry(record, fields);
    if (entry == nullptr)
        return 0;
    return 1 + (entry->more != nullptr ? entry->more->Value().GetCount() : 0);
}

void CLQTableIndex::FindAll(IBDRecordData* record, IBDRecordSet* recordSet)
{
    if (recordSet == nullptr)
        return;
    IBDTableData* table = recordSet->GetTable();
    KeyEntry* entry = FindRecordEntry(record, table != nullptr ? table->GetFieldList() : nullptr);
    if (entry == nullptr)
        return;
    // Protectors: adding to the set could reach back into the table and this index, and
    // remove the entry.
    RefPtr<IBDRecordData> first(entry->first);
    RefPtr<RecordList> more(entry->more);
    (void)recordSet->Add(first.Get());
    if (!more)
        return;
    for (const CLQKeyRecords::Node* node = more->Value().GetFirst(); node != nullptr; node = node->next)
        (void)recordSet->Add(node->record);
}

void CLQTableIndex::Reset()
{
    RemoveAllKeyFields();
    RemoveAllEntries();
}
