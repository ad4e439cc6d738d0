/*
 * Turns a table's definition into the byte layout of the database file and back, without touching
 * records. ReadTableDefinition and WriteTableEntry walk the same sequence, so a change to one must
 * be matched in the other, except that the reader starts at the title because its caller has
 * consumed the name. Indexes over equal key fields are folded into the earliest one, both while
 * reading and in CleanIndexes. Modified marks on the table, its field list and its indexes tell
 * whether the definition has changed, and MarkDefinitionSaved clears them.
 */
#include "data/database/LQDatabaseFile.h"

#include <cstdint>
#include <cstring>
#include <string>

#include "BD/IBDFieldList.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "CO/ICOByteStream.h"
#include "common/tables/LQTableStreams.h"
#include "common/text/LQText.h"

namespace {

[[nodiscard]] bool ReadInt32(int32_t& value, ICOByteStream* stream)
{
    uint8_t bytes[4];
    if (stream->Read(bytes, 1, 4) != 4)
        return false;
    // The bytes are widened to unsigned before shifting, since a high byte of 0x80 or more shifted
    // left by 24 would not fit an int. With the low byte first, 2C 01 00 00 gives 0x2C + 0x100 =
    // 300, and four FF bytes give -1.
    value =
        static_cast<int32_t>(static_cast<uint32_t>(bytes[0]) | static_cast<uint32_t>(bytes[1]) << 8 |
                             static_cast<uint32_t>(bytes[2]) << 16 | static_cast<uint32_t>(bytes[3]) << 24);
    return true;
}

[[nodiscard]] bool WriteInt32(int32_t value, ICOByteStream* stream)
{
    const auto bits = static_cast<uint32_t>(value);
    const uint8_t bytes[4] = {static_cast<uint8_t>(bits), static_cast<uint8_t>(bits >> 8),
                              static_cast<uint8_t>(bits >> 16), static_cast<uint8_t>(bits >> 24)};
    return stream->Write(bytes, 1, 4) == 4;
}

bool Fits(const char* text, int limit)
{
    // Null counts as fitting. The length is in bytes without the terminator, so with a limit of
    // 127 a name of 127 bytes passes and one of 128 does not.
    return text == nullptr || std::strlen(text) <= static_cast<size_t>(limit);
}

// The first index before the one at `later` over the same key fields, or null.
IBDTableIndex* FindEarlierEqual(IBDTableData* table, int later)
{
    IBDTableIndex* index = table->GetIndex(later);
    for (int e = 0; e < later; ++e) {
        if (table->GetIndex(e)->IsEqual(index))
            return table->GetIndex(e);
    }
    return nullptr;
}

// The earlier of two equal indexes takes the later one's name and unique flag; answers
// whether either changed.
bool TakeNameAndKind(IBDTableIndex* earlier, IBDTableIndex* later)
{
    bool changed = false;
    // Names that differ in case alone count as the same, so the earlier index keeps its spelling.
    if (!StrEqualNoCase(earlier->GetName(), later->GetName())) {
        earlier->SetName(later->GetName());
        changed = true;
    }
    if (earlier->IsUnique() != later->IsUnique()) {
        earlier->SetKind(later->IsUnique() ? IBDTableIndex::kUniqueKind : 0);
        changed = true;
    }
    return changed;
}

[[nodiscard]] bool ReadIndex(IBDTableData* table, ICOByteStream* stream)
{
    int32_t keyCount = 0;
    std::string name;
    uint8_t unique = 0;
    if (!ReadInt32(keyCount, stream) || !ReadString8(name, stream) || stream->Read(&unique, 1, 1) != 1)
        return false;
    IBDTableIndex* index = table->AddIndex(name.c_str(), unique);
    if (index == nullptr)
        return false;
    // A count of zero or less reads no key fields. A read that fails midway returns with the new
    // index still in the table, holding the key fields read so far.
    for (int32_t k = 0; k < keyCount; ++k) {
        std::string keyField;
        if (!ReadString8(keyField, stream))
            return false;
        index->AddKeyField(keyField.c_str());
    }
    index->SetModified(false);
    // Read again (a second Open, Reload), the entry meets the table's own index over these key
    // fields: folding into it keeps one index per definition, where a copy per read would make
    // every later record change feed one more index.
    const int later = table->GetIndexCount() - 1;
    if (IBDTableIndex* earlier = FindEarlierEqual(table, later)) {
        (void)TakeNameAndKind(earlier, index);
        // Removed after the fold, because TakeNameAndKind still reads the name and flag from it.
        table->RemoveIndex(later);
    }
    return true;
}

[[nodiscard]] bool WriteIndex(IBDTableIndex* index, ICOByteStream* stream)
{
    const int keyCount = index->GetKeyFieldCount();
    const uint8_t unique = index->IsUnique() ? 1 : 0;
    if (!WriteInt32(keyCount, stream) || !WriteString8(index->GetName(), stream) ||
        stream->Write(&unique, 1, 1) != 1)
        return false;
    for (int k = 0; k < keyCount; ++k) {
        if (!WriteString8(index->GetKeyField(k), stream))
            return false;
    }
    return true;
}

} // namespace

bool ReadTableDefinition(IBDTableData* table, ICOByteStream* stream)
{
    std::string title;
    if (!ReadString16(title, stream))
        return false;
    const bool loaded = table->IsLoaded();
    table->SetTitle(title.c_str());
    table->SetModified(false);
    table->SetLoaded(loaded); // setting the title clears it, and the records are still there
    IBDFieldList* fields = table->GetFieldList();
    if (fields == nullptr || !ReadFieldList(fields, stream))
        return false;
    fields->SetModified(false);
    int32_t indexCount = 0;
    if (!ReadInt32(indexCount, stream))
        return false;
    for (int32_t i = 0; i < indexCount; ++i) {
        if (!ReadIndex(table, stream))
            return false;
    }
    return true;
}

// Covers the strings that WriteTableEntry stores, so a name too long for its length prefix can be
// caught before a byte is written.
bool DefinitionFits(IBDTableData* table)
{
    if (!Fits(table->GetName(), kMaxString16Length) || !Fits(table->GetTitle(), kMaxString16Length))
        return false;
    IBDFieldList* fields = table->GetFieldList();
    for (int f = 0; fields != nullptr && f < fields->GetCount(); ++f) {
        if (!Fits(fields->GetName(f), kMaxString8Length))
            return false;
    }
    for (int i = 0; i < table->GetIndexCount(); ++i) {
        IBDTableIndex* index = table->GetIndex(i);
        if (!Fits(index->GetName(), kMaxString8Length))
            return false;
        for (int k = 0; k < index->GetKeyFieldCount(); ++k) {
            if (!Fits(index->GetKeyField(k), kMaxString8Length))
                return false;
        }
    }
    return true;
}

bool WriteTableEntry(IBDTableData* table, ICOByteStream* stream)
{
    // A write that fails here or below can leave part of an entry in the stream.
    if (!WriteString16(table->GetName(), stream) || !WriteString16(table->GetTitle(), stream) ||
        !WriteFieldList(table->GetFieldList(), stream, table->GetColumnCount()) ||
        !WriteInt32(table->GetIndexCount(), stream))
        return false;
    for (int i = 0; i < table->GetIndexCount(); ++i) {
        if (!WriteIndex(table->GetIndex(i), stream))
            return false;
    }
    return true;
}

bool CleanIndexes(IBDTableData* table)
{
    bool changed = false;
    // Runs from the last index down, so removing one does not shift those still to visit. With key
    // fields A, B, A, position 2 folds into 0 and is removed, then 1 and 0 are checked and stay.
    for (int later = table->GetIndexCount() - 1; later >= 0; --later) {
        IBDTableIndex* index = table->GetIndex(later);
        if (IBDTableIndex* earlier = FindEarlierEqual(table, later)) {
            // The call stands left of the || so that it runs even when changed is already true;
            // the other way round, the later name and flag could be lost.
            changed = TakeNameAndKind(earlier, index) || changed;
            table->RemoveIndex(later);
        } else if (index->GetKeyFieldCount() == 0) {
            table->RemoveIndex(later);
        }
    }
    return changed;
}

bool IsDefinitionModified(IBDTableData* table)
{
    IBDFieldList* fields = table->GetFieldList();
    if (table->IsModified() || (fields != nullptr && fields->IsModified()))
        return true;
    for (int i = 0; i < table->GetIndexCount(); ++i) {
        if (table->GetIndex(i)->IsModified())
            return true;
    }
    return false;
}

// Belongs after a write that succeeded: with the marks cleared IsDefinitionModified answers false,
// so an unwritten change would pass for a saved one.
void MarkDefinitionSaved(IBDTableData* table)
{
    for (int i = 0; i < table->GetIndexCount(); ++i)
        table->GetIndex(i)->SetModified(false);
    table->SetModified(false);
    if (IBDFieldList* fields = table->GetFieldList())
        fields->SetModified(false);
}
