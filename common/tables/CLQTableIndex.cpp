#include "common/tables/CLQTableIndex.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "BD/IBDFieldList.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDRecordSet.h"
#include "BD/IBDTableData.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/tables/CLQFieldList.h"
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
// unique index, whose keys never hold more, costs no block of its own per record; a second
// record makes the list that holds the later ones in filing order. Removing the first
// record moves the list's front record into its place, so that the order of filing is
// kept. The entries live in blocks that the index owns, each twice the last up to
// kLargestBlock entries, used front to back; a removed entry's room goes on a free list
// for the next new key. Emptying the index walks the blocks, as the hash index cannot be
// walked: an entry is in use while its first record is not null.
struct CLQTableIndex::KeyEntry
{
    char key[kKeySize];
    uint32_t hash;
    IBDRecordData* first; // one reference; null while the room is free
    union {
        RecordList* more;   // in use: one reference; null while the key holds one record
        KeyEntry* nextFree; // free: the next free room, or null
    };
};

struct CLQTableIndex::EntryBlock
{
    EntryBlock* next; // the block made before, or null
    uint32_t capacity;
    uint32_t used; // entries from the front that were ever taken

    KeyEntry* Entries() { return reinterpret_cast<KeyEntry*>(this + 1); }
};

namespace {

constexpr uint32_t kSmallestBlock = 8;
constexpr uint32_t kLargestBlock = 1024;

// The key text is a digest already: its first 16 characters, 96 bits of it, need only be
// folded and mixed once.
uint32_t KeyTextHash(const char (&key)[CLQTableIndex::kKeySize])
{
    uint64_t low = 0;
    uint64_t high = 0;
    std::memcpy(&low, key, sizeof low);
    std::memcpy(&high, key + sizeof low, sizeof high);
    return static_cast<uint32_t>(((low ^ (high * 0x9E3779B97F4A7C15u)) * 0xC2B2AE3D27D4EB4Fu) >> 32);
}

} // namespace

CLQTableIndex::CLQTableIndex(const char* name)
    : m_keyFields(CLQStringArray::Uniqueness::Any, CLQStringArray::LetterCase::Insensitive, nullptr, name)
{
}

CLQTableIndex::~CLQTableIndex()
{
    RemoveAllKeyFields();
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
    ForgetKeyColumns();
    (void)m_keyFields.Add(name); // the position is of no use here
}

void CLQTableIndex::RemoveKeyField(const char* name)
{
    ForgetKeyColumns();
    m_keyFields.RemoveText(name);
}

void CLQTableIndex::RemoveKeyFieldAt(int position)
{
    ForgetKeyColumns();
    m_keyFields.RemoveAt(position);
}

void CLQTableIndex::RemoveAllKeyFields()
{
    ForgetKeyColumns();
    m_keyFields.RemoveAll();
}

bool CLQTableIndex::FormatKey(IBDRecordData* record, IBDFieldList* fields, char (&key)[kKeySize])
{
    MD5Context digest;
    MD5Start(&digest);
    for (int i = 0; record != nullptr && i < m_keyFields.GetCount(); ++i) {
        const int column = fields != nullptr ? fields->Find(m_keyFields.GetAt(i)) : -1;
        const BDFieldKind kind = fields != nullptr ? fields->GetKind(column) : BDFieldKind::None;
        AddColumn(&digest, record, kind, column);
    }
    MD5EndText(&digest, key, sizeof key, MD5TextForm::Base64);
    return true;
}

bool CLQTableIndex::ResolveKeyColumns(CLQFieldList* fields)
{
    if (m_resolvedFields == fields && m_resolvedStamp == fields->GetLayoutStamp())
        return true;
    const int count = m_keyFields.GetCount();
    ForgetKeyColumns();
    m_keyColumns.reset(new (std::nothrow) KeyColumn[count > 0 ? count : 1]);
    if (!m_keyColumns)
        return false;
    for (int i = 0; i < count; ++i) {
        const int column = fields->Find(m_keyFields.GetAt(i));
        m_keyColumns[i] = {column, fields->GetKind(column)};
    }
    m_resolvedFields = fields;
    m_resolvedStamp = fields->GetLayoutStamp();
    return true;
}

CLQTableIndex::KeyEntry* CLQTableIndex::FindEntry(const char (&key)[kKeySize], uint32_t hash) const
{
    return static_cast<KeyEntry*>(m_byKey.FindIf(hash, [&key](const void* item) {
        return std::memcmp(static_cast<const KeyEntry*>(item)->key, key, kKeySize) == 0;
    }));
}

CLQTableIndex::KeyEntry* CLQTableIndex::FindRecordEntry(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (!FormatKey(record, fields, key))
        return nullptr;
    return FindEntry(key, KeyTextHash(key));
}

CLQTableIndex::KeyEntry* CLQTableIndex::TakeEntry()
{
    if (m_freeEntries != nullptr)
        return std::exchange(m_freeEntries, m_freeEntries->nextFree);
    if (m_blocks == nullptr || m_blocks->used == m_blocks->capacity) {
        const uint32_t capacity =
            m_blocks == nullptr ? kSmallestBlock : std::min(m_blocks->capacity * 2, kLargestBlock);
        static_assert(sizeof(EntryBlock) % alignof(KeyEntry) == 0, "entries follow the block header");
        void* room = std::malloc(sizeof(EntryBlock) + sizeof(KeyEntry) * capacity);
        if (room == nullptr)
            return nullptr;
        m_blocks = new (room) EntryBlock{m_blocks, capacity, 0};
    }
    return new (m_blocks->Entries() + m_blocks->used++) KeyEntry{};
}

bool CLQTableIndex::AddEntry(const char (&key)[kKeySize], uint32_t hash, IBDRecordData* record)
{
    // The room comes first, so that filing cannot fail and empty the hash index.
    if (!m_byKey.Reserve(static_cast<uint32_t>(m_byKey.GetCount()) + 1))
        return false;
    KeyEntry* entry = TakeEntry();
    if (entry == nullptr)
        return false;
    std::memcpy(entry->key, key, kKeySize);
    entry->hash = hash;
    entry->more = nullptr;
    if (!m_byKey.Insert(entry->hash, entry)) {
        entry->nextFree = std::exchange(m_freeEntries, entry); // cannot happen after the reserve
        return false;
    }
    record->AddRef();
    entry->first = record;
    return true;
}

void CLQTableIndex::RemoveEntry(KeyEntry* entry)
{
    m_byKey.Erase(entry->hash, entry);
    IBDRecordData* first = std::exchange(entry->first, nullptr);
    RecordList* more = entry->more;
    entry->nextFree = std::exchange(m_freeEntries, entry);
    if (more != nullptr)
        more->Release();
    first->Release();
}

void CLQTableIndex::RemoveAllEntries()
{
    // Unfiled before anything is released, so that no release finds a half-emptied index.
    EntryBlock* block = std::exchange(m_blocks, nullptr);
    m_freeEntries = nullptr;
    m_byKey.Clear();
    while (block != nullptr) {
        KeyEntry* entries = block->Entries();
        for (uint32_t i = 0; i < block->used; ++i) {
            if (entries[i].first == nullptr)
                continue;
            if (entries[i].more != nullptr)
                entries[i].more->Release();
            entries[i].first->Release();
        }
        EntryBlock* next = block->next;
        std::free(block);
        block = next;
    }
}

void CLQTableIndex::AddRecord(IBDRecordData* record, IBDFieldList* fields)
{
    char key[kKeySize];
    if (record == nullptr || !FormatKey(record, fields, key))
        return;
    FileRecord(key, KeyTextHash(key), record);
}

void CLQTableIndex::AddTableRecord(IBDRecordData* record, CLQFieldList* fields)
{
    if (record != nullptr)
        AddTableRecords(&record, 1, fields);
}

void CLQTableIndex::AddTableRecords(IBDRecordData* const* records, int count, CLQFieldList* fields)
{
    if (fields == nullptr || !ResolveKeyColumns(fields)) {
        for (int i = 0; i < count; ++i)
            AddRecord(records[i], fields);
        return;
    }
    // The digests of a batch end together, which compresses their last blocks side by side.
    constexpr int kBatch = 16;
    MD5Context digests[kBatch];
    char keys[kBatch][kKeySize];
    const int keyCount = m_keyFields.GetCount(); // as many as were resolved
    for (int first = 0; first < count; first += kBatch) {
        const int size = std::min(kBatch, count - first);
        for (int i = 0; i < size; ++i) {
            MD5Start(&digests[i]);
            for (int k = 0; k < keyCount; ++k)
                AddColumn(&digests[i], records[first + i], m_keyColumns[k].kind, m_keyColumns[k].column);
        }
        MD5EndTextMany(digests, static_cast<size_t>(size), keys[0], kKeySize, MD5TextForm::Base64);
        uint32_t hashes[kBatch];
        for (int i = 0; i < size; ++i) {
            hashes[i] = KeyTextHash(keys[i]);
            m_byKey.Prefetch(hashes[i]);
        }
        for (int i = 0; i < size; ++i)
            FileRecord(keys[i], hashes[i], records[first + i]);
    }
}

void CLQTableIndex::FileRecord(const char (&key)[kKeySize], uint32_t hash, IBDRecordData* record)
{
    KeyEntry* entry = FindEntry(key, hash);
    if (entry == nullptr) {
        (void)AddEntry(key, hash, record); // an entry that cannot be made leaves the record out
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
