#include "common/values/CLQBDPropBag.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <utility>

#include "BD/IBDData.h"
#include "CO/ICOByteStream.h"
#include "common/graphics/CGPEdge.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/object/IteratorGuard.h"
#include "common/object/LQObjectId.h"
#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDData.h"
#include "common/values/CLQBDPropBagIterator.h"
#include "common/values/CLQBDPropBagNormalIterator.h"
#include "common/values/CLQValueSlot.h"
#include "common/values/LQValueText.h"

// note [bag layout]
// An entry is one allocation: the links, the value slot and the name after them. Entries
// have a place in m_order, which keeps the insertion order, and hang in 128 chains by
// StringHash of their name, newest at the head, which give the bucket order of iteration
// and of stored bags.
//
// The chains serve that order only: names are found through a CLQHashIndex keyed by
// NameHash (note [name hash]), which names equal without regard to case share and which
// costs a fraction of StringHash; a bag of fewer than kIndexFrom names compares the hash
// with each entry's instead. A name matches an entry when it has the entry's spelling (then
// it also has its bucket), or when the two are equal without regard to case and the name's
// own bucket is the entry's; with folding the bucket hash itself ignores case, and
// without it the buckets are worked out only for such a near miss. The index is an
// accelerator: when memory for it runs out the chains are walked as the rule says, and the
// index is built again as the bag grows.
//
// New entries are chained only when something needs the chains (the bucket order, or the
// walk without index), and the 128 heads are made at the first such need: a bag that is
// only filled and read by name (an element's attributes) is a few dozen bytes besides its
// entries, not a kilobyte of empty heads. ChainPending pushes the entries from m_chainedPlaces on to the
// heads of their chains in insertion order, which leaves every chain as linking each entry
// when it was stored would have. Filling a bag thus computes no StringHash and touches no
// older entry.
//
// note [name hash]
// The name is read as its first and its last 8 bytes, which overlap below 16 (shorter
// names: 4 and 4, or up to three single bytes), and the 8-byte words between them, if any.
// Names are mostly 8 to 16 bytes long, so the common hash runs no loop, whose exit a
// lookup of names of mixed lengths would mispredict. Every byte of a word gets bit 5 set,
// which takes A-Z to a-z as StrEqualNoCase folds them; it also pairs a few other bytes
// ('@' with '`', '_' with DEL, ...), which only costs such names a comparison more. The
// first and the last word (with the ones between folded in) are multiplied apart, then
// mixed with the length by a shift and a multiply. The hash lives only in memory, so it
// may change at will.
//
// The entries of a small bag are cut from one CLQBlockPool, which saves an allocation and
// a free per name; once its chunks reach kPoolLimit bytes, entries are allocated one by
// one. The memory of a pooled entry comes back only when the bag empties, so a bag that
// keeps adding and removing names wastes at most kPoolLimit bytes.
//
// Removing leaves a null place in m_order instead of moving the places after it; the places
// are compacted once more than half of them are null, and null places at the end are
// dropped at once. Removal therefore costs no search, and the ordered iterator, which walks
// places, skips the null ones.

struct CLQBDPropBag::Entry
{
    Entry* next;       // the next (older) entry of the chain
    Entry* previous;   // the newer entry of the chain; null at the head
    uint32_t nameHash; // NameHash of the name: its key in the index
    uint32_t bucket;   // kUnchained until ChainPending links the entry
    int32_t place;     // index in m_order
    uint32_t nameLength;
    bool pooled; // cut from m_pool, not allocated alone
    CLQValueSlot value;

    char* Name() { return reinterpret_cast<char*>(this + 1); }
    const char* Name() const { return reinterpret_cast<const char*>(this + 1); }
};

struct CLQBDPropBag::Lookup
{
    static constexpr uint32_t kNoBucket = UINT32_MAX;

    Entry* entry;     // null when the name is missing
    const char* name; // null for a null name
    size_t length;
    uint32_t nameHash;
    uint32_t bucket; // kNoBucket until worked out
};

namespace {

// Smaller bags are searched place by place, without an index.
constexpr int32_t kIndexFrom = 8;

// The pool of entries: its first chunk, room for the two or three short names most bags
// hold, and the bound on its chunks' total.
constexpr size_t kPoolFirstChunk = 256;
constexpr size_t kPoolLimit = 16 * 1024;

// The bucket of an entry that no chain holds yet.
constexpr uint32_t kUnchained = UINT32_MAX;

// The separators WriteText uses.
constexpr char kDefaultNameValueSeparator[] = "=";
constexpr char kDefaultPairSeparator[] = ";";

constexpr uint64_t kCaseBits = 0x2020202020202020u;

uint64_t Load64(const char* at)
{
    uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

uint32_t Load32(const char* at)
{
    uint32_t word;
    std::memcpy(&word, at, sizeof word);
    return word;
}

uint64_t MixWord(uint64_t hash, uint64_t word)
{
    hash = (hash ^ word) * 0x9E3779B97F4A7C15u;
    return hash ^ (hash >> 29);
}

// See note [name hash]: equal for names equal without regard to case.
inline uint32_t NameHash(const char* name, size_t length)
{
    uint64_t first;
    uint64_t last;
    uint64_t middle = 0;
    if (length >= 8) {
        first = Load64(name);
        last = Load64(name + length - 8);
        for (size_t at = 8; at + 8 < length; at += 8)
            middle = MixWord(middle, Load64(name + at) | kCaseBits);
    } else if (length >= 4) {
        first = Load32(name);
        last = Load32(name + length - 4);
    } else {
        first = length > 0 ? static_cast<uint8_t>(name[0]) | static_cast<uint8_t>(name[length / 2]) << 8 |
                                 static_cast<uint32_t>(static_cast<uint8_t>(name[length - 1])) << 16
                           : 0;
        last = 0;
    }
    // Two independent products, then one that mixes them with the length.
    uint64_t hash = ((first | kCaseBits) * 0x9E3779B97F4A7C15u) ^
                    ((((last | kCaseBits) ^ middle) * 0xC2B2AE3D27D4EB4Fu) >> 31) ^ length;
    hash = (hash ^ (hash >> 29)) * 0xBF58476D1CE4E5B9u;
    return static_cast<uint32_t>(hash >> 32);
}

// memcmp(a, b, length) == 0 for the short texts names are, without the call: the first
// and the last word (overlapping for fewer than 16 bytes), then the words between.
inline bool SameBytes(const char* a, const char* b, size_t length)
{
    if (length >= 8) {
        if (((Load64(a) ^ Load64(b)) | (Load64(a + length - 8) ^ Load64(b + length - 8))) != 0)
            return false;
        for (size_t at = 8; at + 8 < length; at += 8) {
            if (Load64(a + at) != Load64(b + at))
                return false;
        }
        return true;
    }
    if (length >= 4)
        return ((Load32(a) ^ Load32(b)) | (Load32(a + length - 4) ^ Load32(b + length - 4))) == 0;
    for (size_t at = 0; at < length; ++at) {
        if (a[at] != b[at])
            return false;
    }
    return true;
}

void WriteBytes(ICOByteStream* output, const char* text)
{
    const size_t length = std::strlen(text);
    if (length > 0)
        (void)output->Write(text, 1, static_cast<uint32_t>(length));
}

// A copy of the text, or null for null; false when memory runs out.
bool CopyOptionalText(const char* text, char** copy)
{
    *copy = nullptr;
    if (text == nullptr)
        return true;
    const size_t length = std::strlen(text);
    *copy = static_cast<char*>(std::malloc(length + 1));
    if (*copy == nullptr)
        return false;
    std::memcpy(*copy, text, length + 1);
    return true;
}

// Narrow numbers are stored as SetInt stores them.
template <typename Number> void SetWidened(IBDPropBag& bag, const char* name, const Number* number)
{
    if (number != nullptr) {
        const int32_t widened = *number;
        bag.SetInt(name, &widened);
    }
}

} // namespace

CLQBDPropBag::CLQBDPropBag(CaseFold fold, uint32_t initialCount)
    : CLQDataObjectImpl<IBDPropBag>(initialCount), m_fold(fold), m_pool(kPoolFirstChunk, kPoolLimit)
{
}

CLQBDPropBag::~CLQBDPropBag()
{
    RemoveAll();
    std::free(m_buckets);
    std::free(m_nameValueSeparator);
    std::free(m_pairSeparator);
}

void CLQBDPropBag::SetTextForm(Leading leading, Quoting quoting)
{
    m_leading = leading;
    m_quoting = quoting;
}

bool CLQBDPropBag::SetSeparators(const char* nameValue, const char* pair)
{
    char* nameValueCopy = nullptr;
    char* pairCopy = nullptr;
    if (!CopyOptionalText(nameValue, &nameValueCopy) || !CopyOptionalText(pair, &pairCopy)) {
        std::free(nameValueCopy);
        return false;
    }
    std::free(std::exchange(m_nameValueSeparator, nameValueCopy));
    std::free(std::exchange(m_pairSeparator, pairCopy));
    return true;
}

bool CLQBDPropBag::IsKindOf(const char* kind)
{
    return StrEqualNoCase(kind, "IBDPropBag");
}

const char* CLQBDPropBag::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatObjectId(this, buffer, bufferSize);
}

IQXVObjectIterator* CLQBDPropBag::CreateIterator()
{
    // The heads outlive every iterator: once made they stay until the bag goes.
    if (!MakeBuckets())
        return nullptr;
    return new (std::nothrow) CLQBDPropBagIterator(this);
}

IQXVObjectIterator* CLQBDPropBag::CreateOrderedIterator()
{
    return new (std::nothrow) CLQBDPropBagNormalIterator(this);
}

CLQBDPropBag::Entry* CLQBDPropBag::GetBucketHead(uint32_t bucket) const
{
    if (bucket >= kBucketCount || !MakeBuckets())
        return nullptr;
    ChainPending();
    return m_buckets[bucket];
}

CLQBDPropBag::Entry* CLQBDPropBag::GetNextInBucket(const Entry* entry)
{
    return entry != nullptr ? entry->next : nullptr;
}

CLQBDPropBag::Entry* CLQBDPropBag::GetOrderEntry(int32_t place) const
{
    return reinterpret_cast<Entry*>(static_cast<intptr_t>(VarArrayGet(&m_order, place)));
}

const char* CLQBDPropBag::GetEntryName(const Entry* entry)
{
    return entry != nullptr ? entry->Name() : nullptr;
}

const char* CLQBDPropBag::GetEntryText(const Entry* entry)
{
    return entry != nullptr ? entry->value.GetText() : nullptr;
}

uint32_t CLQBDPropBag::BucketOf(const char* name) const
{
    return StringHash(name, kBucketCount, m_fold);
}

// See note [bag layout].
inline bool CLQBDPropBag::Matches(const Entry* entry, Lookup& wanted) const
{
    return entry->nameLength == wanted.length &&
           (SameBytes(entry->Name(), wanted.name, wanted.length) || MatchesSpelledOtherwise(entry, wanted));
}

bool CLQBDPropBag::MatchesSpelledOtherwise(const Entry* entry, Lookup& wanted) const
{
    if (!StrEqualNoCase(entry->Name(), wanted.name))
        return false;
    if (m_fold == CaseFold::On)
        return true;
    if (wanted.bucket == Lookup::kNoBucket)
        wanted.bucket = BucketOf(wanted.name);
    return (entry->bucket != kUnchained ? entry->bucket : BucketOf(entry->Name())) == wanted.bucket;
}

// Inline in FindText and Store: the hash and the index probe are the whole of a common
// lookup; the ways without index are out of line.
inline CLQBDPropBag::Lookup CLQBDPropBag::Find(const char* name) const
{
    Lookup found{nullptr, name, 0, 0, Lookup::kNoBucket};
    if (name == nullptr)
        return found;
    found.length = std::strlen(name);
    found.nameHash = NameHash(name, found.length);
    if (m_index.IsInUse()) {
        found.entry = static_cast<Entry*>(m_index.FindIf(found.nameHash, [this, &found](void* item) {
            return Matches(static_cast<Entry*>(item), found);
        }));
        return found;
    }
    if (m_entryCount > 0)
        FindWithoutIndex(found);
    return found;
}

void CLQBDPropBag::FindWithoutIndex(Lookup& found) const
{
    if (m_entryCount < kIndexFrom) {
        for (int32_t place = 0; place < m_order.m_count && found.entry == nullptr; ++place) {
            Entry* entry = GetOrderEntry(place);
            if (entry != nullptr && entry->nameHash == found.nameHash && Matches(entry, found))
                found.entry = entry;
        }
        return;
    }
    found.bucket = BucketOf(found.name);
    if (!MakeBuckets()) {
        // Out of memory for both accelerators: every place is asked, as in a small bag.
        for (int32_t place = 0; place < m_order.m_count && found.entry == nullptr; ++place) {
            Entry* entry = GetOrderEntry(place);
            if (entry != nullptr && entry->nameHash == found.nameHash && Matches(entry, found))
                found.entry = entry;
        }
        return;
    }
    ChainPending();
    for (Entry* entry = m_buckets[found.bucket]; entry != nullptr; entry = entry->next) {
        if (entry->nameHash == found.nameHash && entry->nameLength == found.length &&
            StrEqualNoCase(entry->Name(), found.name)) {
            found.entry = entry;
            return;
        }
    }
}

const char* CLQBDPropBag::FindText(const char* name) const
{
    const Entry* entry = Find(name).entry;
    return entry != nullptr ? entry->value.GetText() : nullptr;
}

template <typename Change> void CLQBDPropBag::Store(const char* name, Change change)
{
    const Lookup found = Find(name);
    if (found.entry != nullptr) {
        (void)change(found.entry->value);
        return;
    }
    Entry* entry = found.name != nullptr ? NewEntry(found) : nullptr;
    if (entry == nullptr)
        return;
    if (!change(entry->value) || !AddEntry(entry))
        FreeEntry(entry);
}

CLQBDPropBag::Entry* CLQBDPropBag::NewEntry(const Lookup& found)
{
    if (found.length > UINT32_MAX || found.length > SIZE_MAX - sizeof(Entry) - 1)
        return nullptr;
    const size_t size = sizeof(Entry) + found.length + 1;
    void* memory = m_pool.Allocate(size);
    const bool pooled = memory != nullptr;
    if (!pooled)
        memory = std::malloc(size);
    if (memory == nullptr)
        return nullptr;
    auto* entry = new (memory) Entry{
        nullptr, nullptr, found.nameHash, kUnchained, -1, static_cast<uint32_t>(found.length), pooled, {}};
    std::memcpy(entry->Name(), found.name, found.length + 1);
    return entry;
}

bool CLQBDPropBag::AddEntry(Entry* entry)
{
    if (!AppendToOrder(entry))
        return false;
    ++m_entryCount;
    if (m_index.IsInUse())
        (void)m_index.Insert(entry->nameHash, entry); // out of memory the chains serve alone
    else if (m_entryCount == kIndexFrom ||
             (m_entryCount > kIndexFrom && (m_entryCount & (m_entryCount - 1)) == 0))
        BuildIndex(); // and after running out of memory, tried again as the bag doubles
    return true;
}

bool CLQBDPropBag::MakeBuckets() const
{
    if (m_buckets == nullptr)
        m_buckets = static_cast<Entry**>(std::calloc(kBucketCount, sizeof(Entry*)));
    return m_buckets != nullptr;
}

// See note [bag layout].
void CLQBDPropBag::ChainPending() const
{
    for (; m_chainedPlaces < m_order.m_count; ++m_chainedPlaces) {
        Entry* entry = GetOrderEntry(m_chainedPlaces);
        if (entry == nullptr)
            continue;
        entry->bucket = BucketOf(entry->Name());
        Entry*& head = m_buckets[entry->bucket];
        entry->next = head;
        if (head != nullptr)
            head->previous = entry;
        head = entry;
    }
}

void CLQBDPropBag::BuildIndex()
{
    // Room for four times the names: a bag that reached kIndexFrom names often grows on,
    // and each growth rehashes the whole index.
    if (!m_index.Reserve(static_cast<uint32_t>(m_entryCount) * 4))
        return;
    for (int32_t place = 0; place < m_order.m_count; ++place) {
        Entry* entry = GetOrderEntry(place);
        if (entry != nullptr && !m_index.Insert(entry->nameHash, entry))
            return;
    }
}

void CLQBDPropBag::StoreText(const char* name, const char* text)
{
    Store(name, [text](CLQValueSlot& slot) { return slot.SetText(text); });
}

void CLQBDPropBag::StoreText(const char* name, const char* text, size_t length)
{
    Store(name, [text, length](CLQValueSlot& slot) { return slot.SetText(text, length); });
}

bool CLQBDPropBag::AppendToOrder(Entry* entry)
{
    entry->place = VarArrayAddPointer(&m_order, entry);
    return entry->place >= 0;
}

void CLQBDPropBag::ClearOrderPlace(Entry* entry)
{
    if (!VarArraySet(&m_order, entry->place, 0))
        return;
    ++m_holes;
    while (m_order.m_count > 0 && GetOrderEntry(m_order.m_count - 1) == nullptr) {
        (void)VarArrayRemoveAt(&m_order, m_order.m_count - 1);
        --m_holes;
    }
    if (m_chainedPlaces > m_order.m_count)
        m_chainedPlaces = m_order.m_count;
    if (m_holes * 2 > m_order.m_count)
        CompactOrder();
}

void CLQBDPropBag::CompactOrder()
{
    int32_t kept = 0;
    int32_t chained = 0;
    for (int32_t place = 0; place < m_order.m_count; ++place) {
        Entry* entry = GetOrderEntry(place);
        if (entry == nullptr)
            continue;
        if (place < m_chainedPlaces)
            ++chained;
        entry->place = kept;
        (void)VarArraySet(&m_order, kept++, static_cast<int64_t>(reinterpret_cast<intptr_t>(entry)));
    }
    while (m_order.m_count > kept)
        (void)VarArrayRemoveAt(&m_order, m_order.m_count - 1);
    m_holes = 0;
    m_chainedPlaces = chained;
}

void CLQBDPropBag::FreeEntry(Entry* entry)
{
    // The object's release may reach back into the bag, even empty it and its pool: by
    // then the entry is no longer part of the bag and its memory is no longer touched.
    RefPtr<IQXVObject> releasedLast(entry->value.GetObject());
    const bool pooled = entry->pooled;
    entry->~Entry();
    if (!pooled)
        std::free(entry);
}

void CLQBDPropBag::Unlink(Entry* entry)
{
    if (entry->previous != nullptr)
        entry->previous->next = entry->next;
    else if (entry->bucket != kUnchained)
        m_buckets[entry->bucket] = entry->next;
    if (entry->next != nullptr)
        entry->next->previous = entry->previous;
    m_index.Erase(entry->nameHash, entry);
    ClearOrderPlace(entry);
    --m_entryCount;
    FreeEntry(entry);
    if (m_entryCount == 0) // unless the release of its object stored a name again
        m_pool.Empty();
}

void CLQBDPropBag::Remove(const char* name)
{
    if (Entry* entry = Find(name).entry)
        Unlink(entry);
}

void CLQBDPropBag::RemoveAll()
{
    // The bag is empty before any object goes, in case a release reaches back into it.
    uint8_t* places = std::exchange(m_order.m_buffer, nullptr);
    const int32_t count = std::exchange(m_order.m_count, 0);
    m_order.m_capacity = 0;
    if (m_buckets != nullptr)
        std::memset(m_buckets, 0, kBucketCount * sizeof(Entry*));
    m_index.Clear();
    m_holes = 0;
    m_chainedPlaces = 0;
    m_entryCount = 0;
    CLQBlockPool pooled(std::move(m_pool));
    for (int32_t place = 0; place < count; ++place) {
        Entry* entry;
        std::memcpy(&entry, places + place * sizeof entry, sizeof entry);
        if (entry != nullptr)
            FreeEntry(entry);
    }
    std::free(places);
}

void CLQBDPropBag::FreeBuffer(void* block)
{
    std::free(block);
}

void CLQBDPropBag::SetChar(const char* name, const int8_t* value)
{
    SetWidened(*this, name, value);
}

void CLQBDPropBag::SetByte(const char* name, const uint8_t* value)
{
    SetWidened(*this, name, value);
}

void CLQBDPropBag::SetBool(const char* name, const bool* value)
{
    if (value != nullptr)
        StoreText(name, BoolText(*value));
}

void CLQBDPropBag::SetShort(const char* name, const int16_t* value)
{
    SetWidened(*this, name, value);
}

void CLQBDPropBag::SetWord(const char* name, const uint16_t* value)
{
    SetWidened(*this, name, value);
}

void CLQBDPropBag::SetInt(const char* name, const int32_t* value)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    StoreText(name, text, FormatIntText(*value, text));
}

void CLQBDPropBag::SetUInt(const char* name, const uint32_t* value)
{
    if (value != nullptr) {
        const auto number = static_cast<int32_t>(*value);
        SetInt(name, &number);
    }
}

void CLQBDPropBag::SetInt64(const char* name, const int64_t* value)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    StoreText(name, text, FormatInt64Text(*value, text));
}

void CLQBDPropBag::SetUInt64(const char* name, const uint64_t* value)
{
    if (value != nullptr) {
        const auto number = static_cast<int64_t>(*value);
        SetInt64(name, &number);
    }
}

void CLQBDPropBag::SetFloat(const char* name, const float* value, int decimals)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    StoreText(name, text, FormatFloatText(*value, decimals, text));
}

void CLQBDPropBag::SetDouble(const char* name, const double* value)
{
    if (value == nullptr)
        return;
    ValueTextBuffer text;
    StoreText(name, text, FormatDoubleText(*value, text));
}

void CLQBDPropBag::SetColor(const char* name, const uint32_t* color, char separator)
{
    if (color == nullptr)
        return;
    ValueTextBuffer text;
    StoreText(name, text, FormatColorText(*color, separator, text));
}

void CLQBDPropBag::SetString(const char* name, const char* text, BDSetMode mode)
{
    // One Store for both modes: a single lookup inlined here.
    Store(name, [text, mode](CLQValueSlot& slot) {
        return mode == BDSetMode::Append ? slot.AppendText(text) : slot.SetText(text);
    });
}

void CLQBDPropBag::SetRect(const char* name, const CGPRect& rect)
{
    ValueTextBuffer text;
    StoreText(name, text, FormatQuadText(rect.left, rect.top, rect.right, rect.bottom, text));
}

void CLQBDPropBag::SetPoint(const char* name, const CGPPoint& point)
{
    ValueTextBuffer text;
    StoreText(name, text, FormatPairText(point.x, point.y, text));
}

void CLQBDPropBag::SetEdge(const char* name, const CGPEdge& edge)
{
    ValueTextBuffer text;
    StoreText(name, text, FormatQuadText(edge.left, edge.top, edge.right, edge.bottom, text));
}

void CLQBDPropBag::SetBinary(const char* name, const void* bytes, int length)
{
    RefPtr<IBDData> block = MakeRef<CLQBDData>(bytes, length);
    if (block)
        SetObject(name, block.Get());
}

void CLQBDPropBag::SetObject(const char* name, IQXVObject* object)
{
    Store(name, [object](CLQValueSlot& slot) { return slot.SetObject(object); });
}

bool CLQBDPropBag::GetBool(const char* name)
{
    return ReadBoolText(FindText(name));
}

int32_t CLQBDPropBag::GetInt(const char* name)
{
    return StrToInt(FindText(name), 0);
}

int64_t CLQBDPropBag::GetInt64(const char* name)
{
    return StrToInt64(FindText(name));
}

float CLQBDPropBag::GetFloat(const char* name)
{
    return ReadFloatText(FindText(name));
}

double CLQBDPropBag::GetDouble(const char* name)
{
    return StrToDouble(FindText(name));
}

uint32_t CLQBDPropBag::GetColor(const char* name)
{
    return ReadColorText(FindText(name));
}

const char* CLQBDPropBag::GetString(const char* name)
{
    return FindText(name);
}

bool CLQBDPropBag::GetRect(const char* name, CGPRect& rect)
{
    return ReadRectText(FindText(name), rect);
}

bool CLQBDPropBag::GetPoint(const char* name, CGPPoint& point)
{
    return ReadPointText(FindText(name), point);
}

void CLQBDPropBag::GetSize(const char* name, CGPPoint& size)
{
    ReadSizeText(FindText(name), size);
}

void CLQBDPropBag::GetEdge(const char* name, CGPEdge& edge)
{
    ReadEdgeText(FindText(name), edge);
}

const uint8_t* CLQBDPropBag::GetBinary(const char* name, int* length)
{
    return BytesOfObject(GetObject(name), length);
}

IQXVObject* CLQBDPropBag::GetObject(const char* name)
{
    const Entry* entry = Find(name).entry;
    return entry != nullptr ? entry->value.GetObject() : nullptr;
}

void CLQBDPropBag::Merge(IBDPropBag* other)
{
    if (other == nullptr || other == this)
        return;
    RefPtr<IBDPropBag> keep(other);
    IteratorGuard walk(other->CreateIterator());
    if (!walk)
        return;
    for (walk->First(0); !walk->IsEnd(0); walk->Next()) {
        const auto* name = static_cast<const char*>(walk->GetCurrent());
        IQXVObject* theirs = other->GetObject(name);
        if (theirs == nullptr) {
            SetString(name, other->GetString(name), BDSetMode::Replace);
            continue;
        }
        const Entry* mine = Find(name).entry;
        if (mine != nullptr && mine->value.GetObject() != nullptr) {
            RefPtr<IQXVObject> target(mine->value.GetObject());
            target->MergeFrom(theirs);
        } else {
            SetObject(name, theirs);
        }
    }
}

void CLQBDPropBag::CopyFrom(IQXVObject* other)
{
    if (other == nullptr || other == static_cast<IQXVObject*>(this) || !other->IsKindOf("IBDPropBag"))
        return;
    auto* bag = static_cast<IBDPropBag*>(other);
    RefPtr<IBDPropBag> keep(bag);
    RemoveAll();
    if (auto* same = dynamic_cast<CLQBDPropBag*>(bag)) {
        m_fold = same->m_fold;
        SetTextForm(same->m_leading, same->m_quoting);
        (void)SetSeparators(same->m_nameValueSeparator, same->m_pairSeparator);
    }
    IteratorGuard walk(bag->CreateIterator());
    if (!walk)
        return;
    for (walk->First(0); !walk->IsEnd(0); walk->Next()) {
        const auto* name = static_cast<const char*>(walk->GetCurrent());
        IQXVObject* theirs = bag->GetObject(name);
        if (theirs == nullptr) {
            SetString(name, bag->GetString(name), BDSetMode::Replace);
            continue;
        }
        // The clone comes with the caller's reference; the bag keeps its own.
        RefPtr<IQXVObject> clone = RefPtr<IQXVObject>::Adopt(theirs->Clone(0));
        SetObject(name, clone.Get());
    }
}

void CLQBDPropBag::WritePair(ICOByteStream* output, const Entry* entry, uint32_t word) const
{
    WriteBytes(output, entry->Name());
    IQXVObject* object = entry->value.GetObject();
    const char* text = entry->value.GetText();
    const bool quoted = m_quoting == Quoting::Quoted;
    if (object == nullptr && (text == nullptr || text[0] == '\0') && !quoted)
        return;
    WriteBytes(output, m_nameValueSeparator != nullptr ? m_nameValueSeparator : kDefaultNameValueSeparator);
    if (quoted)
        WriteBytes(output, "\"");
    if (object != nullptr) {
        RefPtr<IQXVObject> keep(object); // its text form may drop the entry holding it
        object->WriteText(output, word);
    } else if (text != nullptr)
        WriteBytes(output, text);
    if (quoted)
        WriteBytes(output, "\"");
}

void CLQBDPropBag::WriteText(ICOByteStream* output, uint32_t word)
{
    if (output == nullptr)
        return;
    bool first = true;
    // Places are read again after every pair: a nested object may change the bag.
    for (int32_t place = 0; place < m_order.m_count; ++place) {
        const Entry* entry = GetOrderEntry(place);
        if (entry == nullptr)
            continue;
        if (!first || m_leading == Leading::Separator)
            WriteBytes(output, m_pairSeparator != nullptr ? m_pairSeparator : kDefaultPairSeparator);
        first = false;
        WritePair(output, entry, word);
    }
}
