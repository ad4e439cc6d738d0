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
// hang in 128 chains by StringHash of their name (new entries at the head, so the bucket
// order of stored bags stays what it always was) and have a place in m_order, which keeps
// the insertion order. Each entry also keeps the case-folded hash of its name: names that
// are equal without regard to case have equal folded hashes, so a lookup compares texts
// only for entries whose folded hash matches.
//
// With 128 fixed buckets the chains of a big bag grow long, so from kIndexThreshold entries
// on a CLQHashIndex over the folded hashes finds entries instead of the chain walk. A name
// matches an entry of the same bucket only, whichever way it is found; the index is an
// accelerator and the bag stays correct without it (when memory runs out).
//
// Removing leaves a null place in m_order instead of moving the places after it; the places
// are compacted once more than half of them are null, and null places at the end are
// dropped at once. Removal therefore costs no search, and the ordered iterator, which walks
// places, skips the null ones.

struct CLQBDPropBag::Entry
{
    Entry* next;         // the next (older) entry of the chain
    Entry* previous;     // the newer entry of the chain; null at the head
    uint32_t foldedHash; // HashString(name).foldedHash
    uint32_t bucket;
    int32_t place; // index in m_order
    CLQValueSlot value;

    char* Name() { return reinterpret_cast<char*>(this + 1); }
    const char* Name() const { return reinterpret_cast<const char*>(this + 1); }
};

struct CLQBDPropBag::Lookup
{
    Entry* entry; // null when the name is missing
    bool named;   // false for a null name
    uint32_t bucket;
    uint32_t foldedHash;
};

namespace {

// The separators WriteText uses.
constexpr char kDefaultNameValueSeparator[] = "=";
constexpr char kDefaultPairSeparator[] = ";";

// From this many entries on, lookups go through the hash index.
constexpr int32_t kIndexThreshold = 64;

// What an index lookup compares an entry with.
struct NameInBucket
{
    const char* name;
    uint32_t bucket;
};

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
    : CLQDataObjectImpl<IBDPropBag>(initialCount), m_fold(fold)
{
}

CLQBDPropBag::~CLQBDPropBag()
{
    RemoveAll();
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
    return new (std::nothrow) CLQBDPropBagIterator(this);
}

IQXVObjectIterator* CLQBDPropBag::CreateOrderedIterator()
{
    return new (std::nothrow) CLQBDPropBagNormalIterator(this);
}

CLQBDPropBag::Entry* CLQBDPropBag::GetBucketHead(uint32_t bucket) const
{
    return bucket < kBucketCount ? m_buckets[bucket] : nullptr;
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

bool CLQBDPropBag::IsEntryNamed(const void* entry, const void* wanted)
{
    const auto* candidate = static_cast<const Entry*>(entry);
    const auto* key = static_cast<const NameInBucket*>(wanted);
    return candidate->bucket == key->bucket && StrEqualNoCase(candidate->Name(), key->name);
}

CLQBDPropBag::Lookup CLQBDPropBag::Find(const char* name) const
{
    if (name == nullptr)
        return {nullptr, false, 0, 0};
    const StringHashes hashes = HashString(name, m_fold);
    Lookup found{nullptr, true, hashes.bucketHash % kBucketCount, hashes.foldedHash};
    if (m_index.IsInUse()) {
        const NameInBucket key{name, found.bucket};
        found.entry = static_cast<Entry*>(m_index.Find(found.foldedHash, IsEntryNamed, &key));
        return found;
    }
    for (Entry* entry = m_buckets[found.bucket]; entry != nullptr; entry = entry->next) {
        if (entry->foldedHash == found.foldedHash && StrEqualNoCase(entry->Name(), name)) {
            found.entry = entry;
            break;
        }
    }
    return found;
}

const char* CLQBDPropBag::FindText(const char* name) const
{
    const Entry* entry = Find(name).entry;
    return entry != nullptr ? entry->value.GetText() : nullptr;
}

template <typename Change> void CLQBDPropBag::Store(const char* name, Change change)
{
    const Lookup found = Find(name);
    if (!found.named)
        return;
    if (found.entry != nullptr) {
        (void)change(found.entry->value);
        return;
    }
    const size_t nameLength = std::strlen(name);
    if (nameLength > SIZE_MAX - sizeof(Entry) - 1)
        return;
    void* memory = std::malloc(sizeof(Entry) + nameLength + 1);
    if (memory == nullptr)
        return;
    auto* entry = new (memory) Entry{nullptr, nullptr, found.foldedHash, found.bucket, -1, {}};
    std::memcpy(entry->Name(), name, nameLength + 1);
    if (!change(entry->value) || !AppendToOrder(entry)) {
        FreeEntry(entry);
        return;
    }
    Link(entry);
}

void CLQBDPropBag::Link(Entry* entry)
{
    Entry*& head = m_buckets[entry->bucket];
    entry->next = head;
    if (head != nullptr)
        head->previous = entry;
    head = entry;
    ++m_entryCount;
    if (m_index.IsInUse())
        (void)m_index.Insert(entry->foldedHash, entry); // out of memory the chains serve alone
    else if (m_entryCount % kIndexThreshold == 0)
        BuildIndex();
}

void CLQBDPropBag::BuildIndex()
{
    for (int32_t place = 0; place < m_order.m_count; ++place) {
        Entry* entry = GetOrderEntry(place);
        if (entry != nullptr && !m_index.Insert(entry->foldedHash, entry))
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
    if (!VarArrayReserveOneMore(&m_order))
        return false;
    entry->place = VarArrayAdd(&m_order, static_cast<int64_t>(reinterpret_cast<intptr_t>(entry)));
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
    if (m_holes * 2 > m_order.m_count)
        CompactOrder();
}

void CLQBDPropBag::CompactOrder()
{
    int32_t kept = 0;
    for (int32_t place = 0; place < m_order.m_count; ++place) {
        Entry* entry = GetOrderEntry(place);
        if (entry == nullptr)
            continue;
        entry->place = kept;
        (void)VarArraySet(&m_order, kept++, static_cast<int64_t>(reinterpret_cast<intptr_t>(entry)));
    }
    while (m_order.m_count > kept)
        (void)VarArrayRemoveAt(&m_order, m_order.m_count - 1);
    m_holes = 0;
}

void CLQBDPropBag::FreeEntry(Entry* entry)
{
    // Destroying the slot releases its object, which may reach back into the bag: by now
    // the entry is no longer part of it.
    entry->~Entry();
    std::free(entry);
}

void CLQBDPropBag::Unlink(Entry* entry)
{
    if (entry->previous != nullptr)
        entry->previous->next = entry->next;
    else
        m_buckets[entry->bucket] = entry->next;
    if (entry->next != nullptr)
        entry->next->previous = entry->previous;
    m_index.Erase(entry->foldedHash, entry);
    ClearOrderPlace(entry);
    --m_entryCount;
    FreeEntry(entry);
}

void CLQBDPropBag::Remove(const char* name)
{
    if (Entry* entry = Find(name).entry)
        Unlink(entry);
}

void CLQBDPropBag::RemoveAll()
{
    // The bag is empty before any object goes, in case a release reaches back into it.
    Entry* chains[kBucketCount];
    std::memcpy(chains, m_buckets, sizeof chains);
    std::memset(m_buckets, 0, sizeof m_buckets);
    m_index.Clear();
    VarArrayFree(&m_order);
    m_holes = 0;
    m_entryCount = 0;
    for (Entry* entry : chains) {
        while (entry != nullptr)
            FreeEntry(std::exchange(entry, entry->next));
    }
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
    if (mode == BDSetMode::Append)
        Store(name, [text](CLQValueSlot& slot) { return slot.AppendText(text); });
    else
        StoreText(name, text);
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
