/*
 * Keeps an ordered list of malloc'd texts, stored as integers in a growable array, with its option
 * bits packed beside the reference count. Add, Insert and the splitter hand a fresh copy to Place,
 * which either stores it or frees it. Place, Rename and RemoveAt share one order of steps: build a
 * change bag if a listener is set, report before, look at the list again, change it, bring the
 * hash index in step, set the modified flag, report after. RemoveAll, SetCount and SetAt change
 * the list without reports and leave the modified flag alone.
 */
#include "common/tables/CLQStringArray.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "BD/IBDPropBag.h"
#include "CO/ICOByteStream.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQStringHash.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"

// note [unique items]
// A unique array asks "is this text here already, and where" for every item it adds, so it
// keeps a hash index from the hash of each item (folded when letter case does not count) to
// its position + 1. Appending and removing the last item keep the index in step, as does a
// rename; an insert before the end or another removal moves the items after it, so it marks
// the index stale instead, and the next lookup files every item again. Appends then cost
// O(1) and a move O(n), as moving the items does anyway. Without memory for the index a
// lookup compares item by item, as an array without uniqueness always does.

namespace {

// The largest stream AddFromData reads into memory.
constexpr int64_t kMaxStreamBytes = INT32_MAX - 1;

// The length is given because the source need not be terminated there: AddSplit passes pieces from
// the middle of a longer text. The caller owns the copy and frees it with free.
char* CopyText(const char* text, size_t length)
{
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr) {
        std::memcpy(copy, text, length);
        copy[length] = '\0';
    }
    return copy;
}

// A copy of the text, "" for null; null when memory runs out.
char* CopyText(const char* text)
{
    const char* source = text != nullptr ? text : "";
    return CopyText(source, std::strlen(source));
}

// A copy, or null for null (and when memory runs out).
char* CopyOptional(const char* text)
{
    return text != nullptr ? CopyText(text) : nullptr;
}

// Goes through intptr_t, as ItemAt does on the way back, so that the pointer survives the trip
// where pointers are narrower than 64 bits.
int64_t AsElement(char* text)
{
    return static_cast<int64_t>(reinterpret_cast<intptr_t>(text));
}

// What the index files for a position: never null.
void* Filed(int position)
{
    // Position 0 is filed as 1, so a null from the index can only mean that nothing was found.
    // Readers subtract the 1 again.
    return reinterpret_cast<void*>(static_cast<uintptr_t>(position) + 1);
}

// A bag for the listener naming the change, or null when nobody listens or memory runs out.
RefPtr<IBDPropBag> MakeChange(bool listened, const char* op)
{
    if (!listened)
        return {};
    RefPtr<IBDPropBag> change = MakeRef<CLQBDPropBag>(CaseFold::Off);
    if (change)
        change->SetString("op", op, BDSetMode::Replace);
    return change;
}

// Null and empty texts write nothing, which lets WriteText pass an unset separator or suffix. The
// result of the write is ignored.
void WriteBytes(ICOByteStream* output, const char* text)
{
    const size_t length = text != nullptr ? std::strlen(text) : 0;
    if (length > 0)
        (void)output->Write(text, 1, static_cast<uint32_t>(length));
}

} // namespace

// A separator or suffix whose copy fails for lack of memory is left null, the same as one that was
// not given.
CLQStringArray::CLQStringArray(Uniqueness uniqueness, LetterCase letterCase, const char* separator,
                               const char* suffix)
    : m_count(1), m_separator(CopyOptional(separator)), m_suffix(CopyOptional(suffix))
{
    SetFlag(kUnique, uniqueness == Uniqueness::Unique);
    SetFlag(kNoCase, letterCase == LetterCase::Insensitive);
}

CLQStringArray::~CLQStringArray()
{
    RemoveAll();
    std::free(m_separator);
    std::free(m_suffix);
}

// The flags share their storage with the reference count's object, so one bit is changed by
// reading them all and writing them all back.
void CLQStringArray::SetFlag(uint8_t flag, bool on)
{
    const uint8_t flags = m_count.GetFlags();
    m_count.SetFlags(on ? flags | flag : flags & ~flag);
}

char* CLQStringArray::ItemAt(int position) const
{
    return reinterpret_cast<char*>(static_cast<intptr_t>(VarArrayGet(&m_items, position)));
}

// Each comparison is counted in m_lookupWork, as is each item filed in the index, so the counter
// shows what lookups cost.
bool CLQStringArray::SameText(const char* a, const char* b) const
{
    ++m_lookupWork;
    return (m_count.GetFlags() & kNoCase) != 0 ? StrEqualNoCase(a, b) : StrEqual(a, b);
}

// What MatchesQuery needs to know, since it is called without an object. It lives on FindEqual's
// stack for one lookup.
struct CLQStringArray::EqualQuery
{
    const CLQStringArray* array;
    const char* text;
};

// Confirms by text a candidate that the hash brought up, as different texts can share a hash. The
// filed position is read from the live list, so the index must be in step when this runs.
bool CLQStringArray::MatchesQuery(const void* filed, const void* query)
{
    const auto* wanted = static_cast<const EqualQuery*>(query);
    const auto position = static_cast<int>(reinterpret_cast<uintptr_t>(filed) - 1);
    return wanted->array->SameText(wanted->array->ItemAt(position), wanted->text);
}

// Must agree with SameText: texts that it calls equal need the same hash, or a lookup would miss
// them. Hence the folded hash when letter case is ignored.
uint32_t CLQStringArray::HashOf(const char* text) const
{
    const StringHashes hashes = HashString(text, CaseFold::Off);
    return (m_count.GetFlags() & kNoCase) != 0 ? hashes.foldedHash : hashes.bucketHash;
}

bool CLQStringArray::RefreshIndex()
{
    if (m_indexed)
        return true;
    // Entries of a stale index may name positions that have since moved, so they go before the
    // items are filed afresh.
    m_index.Clear();
    for (int32_t position = 0; position < m_items.m_count; ++position) {
        ++m_lookupWork;
        if (!m_index.Insert(HashOf(ItemAt(position)), Filed(position)))
            return false; // the index emptied itself and stays stale
    }
    m_indexed = true;
    return true;
}

// Call it once the item is in the list. With three items afterwards, position 2 was an append and
// is filed; position 0 pushed the others up, so the index goes stale.
void CLQStringArray::IndexAdded(int position)
{
    if (!IsUnique() || !m_indexed)
        return;
    ++m_lookupWork;
    if (position != m_items.m_count - 1 || !m_index.Insert(HashOf(ItemAt(position)), Filed(position)))
        m_indexed = false;
}

// Call it after the item has left the list but before its text is freed, as the hash is taken from
// the text. The count is already lower: taking position 4 out of five items leaves 4, so equality
// means it was the last.
void CLQStringArray::IndexRemoved(int position, const char* text)
{
    if (!IsUnique() || !m_indexed)
        return;
    if (position == m_items.m_count)
        m_index.Erase(HashOf(text), Filed(position));
    else
        m_indexed = false;
}

// Expects the new text in place and the old one still allocated. The position stays the same, but
// it has to move from the old hash to the new one. If the insert fails, the next lookup rebuilds
// the index.
void CLQStringArray::IndexRenamed(int position, const char* oldText)
{
    if (!IsUnique() || !m_indexed)
        return;
    m_index.Erase(HashOf(oldText), Filed(position));
    m_indexed = m_index.Insert(HashOf(ItemAt(position)), Filed(position));
}

// Null is looked up as an empty text, matching how CopyText stores it. Gives -1 when no item is
// equal.
int CLQStringArray::FindEqual(const char* text)
{
    const char* wanted = text != nullptr ? text : "";
    if (IsUnique() && RefreshIndex()) {
        const EqualQuery query{this, wanted};
        void* filed = m_index.Find(HashOf(wanted), MatchesQuery, &query);
        return filed != nullptr ? static_cast<int>(reinterpret_cast<uintptr_t>(filed) - 1) : -1;
    }
    for (int32_t position = 0; position < m_items.m_count; ++position) {
        if (SameText(ItemAt(position), wanted))
            return position;
    }
    return -1;
}

void CLQStringArray::ReportBefore(IBDPropBag* change)
{
    if (change != nullptr && m_listener)
        m_listener->OnBeforeChange(change);
}

// The listener is tested again because it may have been replaced or removed during the report
// before the change.
void CLQStringArray::ReportAfter(IBDPropBag* change)
{
    if (change != nullptr && m_listener)
        m_listener->OnAfterChange(change);
}

// Takes over the copy: it ends up in the list or is freed on every path. A negative position
// appends. A text already in a unique array gives the position of the existing item, with no
// report and no modified flag.
int CLQStringArray::Place(int position, char* copy)
{
    if (copy == nullptr)
        return -1;
    if (IsUnique()) {
        const int existing = FindEqual(copy);
        if (existing >= 0) {
            std::free(copy);
            return existing;
        }
    }
    // The listener may release the array or change it: hold a reference, and place the item
    // against the count as it is after the report.
    RefPtr<IBDStringArray> keep(m_listener ? this : nullptr);
    const bool append = position < 0;
    RefPtr<IBDPropBag> change = MakeChange(m_listener != nullptr, append ? "add" : "insert");
    if (change) {
        if (!append)
            change->SetInt("pos", &position);
        change->SetString("str", copy, BDSetMode::Replace);
    }
    ReportBefore(change.Get());
    // The count is read only now. An insert at 5 into five items, where the listener removes two,
    // lands at 3 instead of past the end.
    const int placed = append ? m_items.m_count : std::clamp(position, 0, static_cast<int>(m_items.m_count));
    if (!VarArrayReserveOneMore(&m_items) || VarArrayInsertAt(&m_items, placed, AsElement(copy)) < 0) {
        std::free(copy);
        return -1;
    }
    IndexAdded(placed);
    SetFlag(kModified, true);
    ReportAfter(change.Get());
    return placed;
}

int CLQStringArray::Add(const char* text)
{
    return Place(-1, CopyText(text));
}

int CLQStringArray::Insert(int position, const char* text)
{
    // Clamping also keeps a negative position from reading as Place's sign for an append: Insert
    // at -3 goes to the front.
    const int clamped = std::clamp(position, 0, static_cast<int>(m_items.m_count));
    return Place(clamped, CopyText(text));
}

bool CLQStringArray::AddFromData(ICOByteStream* stream, char separator)
{
    if (stream == nullptr)
        return false;
    RefPtr<ICOByteStream> keep(stream);
    stream->SeekEnd();
    const int64_t size = stream->Tell();
    stream->Seek(0);
    if (size < 0 || size > kMaxStreamBytes)
        return false;
    auto* bytes = static_cast<char*>(std::malloc(static_cast<size_t>(size) + 1));
    if (bytes == nullptr)
        return false;
    const uint32_t read = size > 0 ? stream->Read(bytes, 1, static_cast<uint32_t>(size)) : 0;
    // Terminates after the bytes that really arrived, since a read may come up short. A zero byte
    // within the data ends the splitting there.
    bytes[std::min<int64_t>(read, size)] = '\0';
    AddSplit(bytes, separator);
    std::free(bytes);
    return true;
}

void CLQStringArray::AddSplit(const char* text, char separator)
{
    if (text == nullptr)
        return;
    const char* start = text;
    // The terminator is treated like a separator, so the last piece is placed too. Empty pieces
    // are skipped: "a;;b;" split at ';' adds "a" and "b".
    for (const char* at = text;; ++at) {
        if (*at != separator && *at != '\0')
            continue;
        if (at > start)
            (void)Place(-1, CopyText(start, static_cast<size_t>(at - start)));
        if (*at == '\0')
            return;
        start = at + 1;
    }
}

bool CLQStringArray::RenameText(const char* oldText, const char* newText)
{
    const int position = FindEqual(oldText);
    return position >= 0 && Rename(position, newText);
}

bool CLQStringArray::Rename(int position, const char* newText)
{
    if (position < 0 || position >= m_items.m_count)
        return true;
    // In a unique array this also refuses the item's own current text, because the search finds
    // the item itself.
    if (IsUnique() && FindEqual(newText) >= 0)
        return false;
    char* copy = CopyText(newText);
    if (copy == nullptr)
        return false;
    RefPtr<IBDStringArray> keep(m_listener ? this : nullptr);
    RefPtr<IBDPropBag> change = MakeChange(m_listener != nullptr, "rename");
    if (change) {
        change->SetString("old_str", ItemAt(position), BDSetMode::Replace);
        change->SetString("new_str", copy, BDSetMode::Replace);
    }
    ReportBefore(change.Get());
    // Fetched after the report, since the listener may have replaced this item and freed the text
    // it had before.
    char* old = ItemAt(position);
    if (!VarArraySet(&m_items, position, AsElement(copy))) {
        std::free(copy); // the listener took the item away
        return false;
    }
    IndexRenamed(position, old);
    std::free(old);
    SetFlag(kModified, true);
    ReportAfter(change.Get());
    return true;
}

void CLQStringArray::RemoveText(const char* text)
{
    // A text that is not found gives -1, which RemoveAt ignores.
    RemoveAt(FindEqual(text));
}

void CLQStringArray::RemoveAt(int position)
{
    if (position < 0 || position >= m_items.m_count)
        return;
    RefPtr<IBDStringArray> keep(m_listener ? this : nullptr);
    RefPtr<IBDPropBag> change = MakeChange(m_listener != nullptr, "remove");
    if (change)
        change->SetString("str", ItemAt(position), BDSetMode::Replace);
    ReportBefore(change.Get());
    if (position >= m_items.m_count)
        return; // the listener took the item away
    char* item = ItemAt(position);
    (void)VarArrayRemoveAt(&m_items, position);
    IndexRemoved(position, item);
    std::free(item);
    SetFlag(kModified, true);
    ReportAfter(change.Get());
}

// The listener is not told. An empty index matches an empty list, so it counts as in step and the
// next append can file directly.
void CLQStringArray::RemoveAll()
{
    for (int32_t position = 0; position < m_items.m_count; ++position)
        std::free(ItemAt(position));
    VarArrayFree(&m_items);
    m_index.Clear();
    m_indexed = true;
}

int CLQStringArray::Find(const char* text, BDFindMode mode)
{
    // Every mode but Contains looks for the whole text. A partial match cannot use hashes, so it
    // walks the list and gives the first hit.
    if (mode != BDFindMode::Contains)
        return FindEqual(text);
    const char* wanted = text != nullptr ? text : "";
    for (int32_t position = 0; position < m_items.m_count; ++position) {
        if (StrContains(ItemAt(position), wanted, false))
            return position;
    }
    return -1;
}

// Shrinking frees what it drops; growing adds empty items, so no item is ever null.
bool CLQStringArray::SetCount(int count)
{
    // A count of zero or less changes nothing and still succeeds; RemoveAll is what empties the
    // list.
    if (count <= 0)
        return true;
    while (m_items.m_count > count) {
        std::free(ItemAt(m_items.m_count - 1));
        --m_items.m_count;
    }
    // Room for all the new items is made first, so a failure here leaves the list as it was.
    if (count > m_items.m_count && !VarArrayReserve(&m_items, count))
        return false;
    // Items were dropped or are about to be added without the index being told. Set before the
    // loop, so that it also holds when the loop gives up halfway and keeps the empty items added
    // so far.
    m_indexed = false;
    while (m_items.m_count < count) {
        char* empty = CopyText(nullptr);
        if (empty == nullptr)
            return false;
        (void)VarArrayAdd(&m_items, static_cast<int64_t>(reinterpret_cast<intptr_t>(empty)));
    }
    return true;
}

bool CLQStringArray::SetAt(int position, const char* text)
{
    if (position < 0 || position >= m_items.m_count)
        return false;
    // Copied before the old item is freed, because the text may be that very item.
    char* copy = CopyText(text);
    if (copy == nullptr)
        return false;
    std::free(ItemAt(position));
    VarArraySet(&m_items, position, static_cast<int64_t>(reinterpret_cast<intptr_t>(copy)));
    m_indexed = false;
    return true;
}

// The result is the array's own text, borrowed until that item is renamed, replaced or removed.
const char* CLQStringArray::GetAt(int position)
{
    const char* item = ItemAt(position);
    return item != nullptr ? item : "";
}

void CLQStringArray::SetKind(int kind)
{
    // Keeps the low four flag bits and replaces the kind. Only the low four bits of the kind fit:
    // 0x13 is stored as 3.
    const auto flags = static_cast<uint8_t>((m_count.GetFlags() & 0x0F) | ((kind & 0x0F) << kKindShift));
    m_count.SetFlags(flags);
}

void CLQStringArray::SetModified(bool modified)
{
    SetFlag(kModified, modified);
}

void CLQStringArray::SetSuffix(const char* suffix)
{
    char* copy = CopyOptional(suffix);
    // Without memory the old suffix stays. Null is a valid request and clears it.
    if (suffix != nullptr && copy == nullptr)
        return;
    std::free(std::exchange(m_suffix, copy));
}

// Order matters, and this array's letter case rule decides, not the other's.
bool CLQStringArray::Equals(IBDStringArray* other)
{
    if (other == nullptr || other->GetCount() != m_items.m_count)
        return false;
    for (int32_t position = 0; position < m_items.m_count; ++position) {
        if (!SameText(ItemAt(position), other->GetAt(position)))
            return false;
    }
    return true;
}

const char* CLQStringArray::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    if (buffer == nullptr || bufferSize == 0)
        return "";
    // An id longer than the buffer is cut to fit and still terminated.
    std::snprintf(buffer, bufferSize, GetObjectIdFormat(), "IBDStringArray", 1, "");
    return buffer;
}

void CLQStringArray::WriteText(ICOByteStream* output, uint32_t)
{
    if (output == nullptr)
        return;
    for (int32_t position = 0; position < m_items.m_count; ++position) {
        if (position > 0)
            WriteBytes(output, m_separator);
        WriteBytes(output, ItemAt(position));
    }
    // Written once after the last item, even for an empty list: items a and b with separator ","
    // and suffix ";" give "a,b;", no items give ";".
    WriteBytes(output, m_suffix);
}

// The array owns the listener and destroys the one it replaces; null ends the reports.
void CLQStringArray::SetListener(std::unique_ptr<CLQStringArrayListener> listener)
{
    m_listener = std::move(listener);
}
