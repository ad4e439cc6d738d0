#pragma once

#include <cstddef>
#include <cstdint>

#include "BD/IBDPropBag.h"
#include "common/containers/CLQBlockPool.h"
#include "common/containers/CVarArray.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/tables/CLQHashIndex.h"
#include "common/text/LQStringHash.h"

// The property bag behind IBDPropBag: 128 hash buckets of entries plus the order in which
// names were first added, and an index that finds names without walking the buckets; see
// note [bag layout] in the .cpp. The bucket heads are made when the bucket order is first
// asked for, so a bag only filled and read by name stays small. Names are compared without regard to case
// within a bucket; the bucket hash folds case only with CaseFold::On, so without it "Name" and "name" are
// usually different names.
//
// Its kind name is "IBDPropBag". It writes itself as one line of text (WriteText): every
// pair preceded by the pair separator (";"), name, the name/value separator ("=") and the
// value; a nested object writes its own text form. Type name "IBDPropBag"; GetAttributes is
// the bag itself. A bag may live on the stack when nobody keeps a reference to it.
class CLQBDPropBag final : public CLQDataObjectImpl<IBDPropBag>
{
public:
    static constexpr uint32_t kBucketCount = 128;

    // Whether WriteText writes the pair separator before the first pair.
    enum class Leading : uint8_t
    {
        Separator,
        NoSeparator,
    };
    // Whether WriteText quotes every value (and writes empty ones too).
    enum class Quoting : uint8_t
    {
        Plain,
        Quoted,
    };

    struct Entry; // defined in the .cpp; reached by the iterators through the functions below

    // Count 1, owned by the creator, unless another count is given.
    explicit CLQBDPropBag(CaseFold fold, uint32_t initialCount = 1);
    CLQBDPropBag(const CLQBDPropBag&) = delete;
    CLQBDPropBag& operator=(const CLQBDPropBag&) = delete;
    ~CLQBDPropBag() override;

    void SetTextForm(Leading leading, Quoting quoting);
    // Copies of the separators; null restores "=" or ";". False, with nothing changed, when
    // memory runs out.
    [[nodiscard]] bool SetSeparators(const char* nameValue, const char* pair);

    bool IsKindOf(const char* kind) override;
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // The text form to the stream (borrowed); word is passed on to nested objects.
    void WriteText(ICOByteStream* output, uint32_t word) override;
    // Takes the other bag's flags and separators (when it is a CLQBDPropBag), empties this
    // bag, then copies the other's names in its bucket order: texts as copies, objects as
    // clones (a clone that cannot be made is stored as a null object). Anything but a bag,
    // and this bag itself, change nothing.
    void CopyFrom(IQXVObject* other) override;

    const char* GetTypeName() override { return "IBDPropBag"; }
    IBDPropBag* GetAttributes() override { return this; }
    // A new CLQBDPropBagIterator: the names bucket by bucket, newest first in each; null
    // when memory runs out, for the iterator or for the bag's bucket heads.
    IQXVObjectIterator* CreateIterator() override;

    void SetChar(const char* name, const int8_t* value) override;
    void SetByte(const char* name, const uint8_t* value) override;
    void SetBool(const char* name, const bool* value) override;
    void SetBoolText(const char* name, const char* text) override { StoreText(name, text); }
    void SetShort(const char* name, const int16_t* value) override;
    void SetWord(const char* name, const uint16_t* value) override;
    void SetInt(const char* name, const int32_t* value) override;
    void SetUInt(const char* name, const uint32_t* value) override;
    void SetInt64(const char* name, const int64_t* value) override;
    void SetUInt64(const char* name, const uint64_t* value) override;
    void SetFloat(const char* name, const float* value, int decimals) override;
    void SetDouble(const char* name, const double* value) override;
    void SetTime(const char* name, const int64_t* time) override { SetInt64(name, time); }
    void SetColor(const char* name, const uint32_t* color, char separator) override;
    void SetColorText(const char* name, const char* text) override { StoreText(name, text); }
    void SetString(const char* name, const char* text, BDSetMode mode) override;
    void SetRect(const char* name, const CGPRect& rect) override;
    void SetRectText(const char* name, const char* text) override { StoreText(name, text); }
    void SetPoint(const char* name, const CGPPoint& point) override;
    void SetPointText(const char* name, const char* text) override { StoreText(name, text); }
    void SetSize(const char* name, const CGPPoint& size) override { SetPoint(name, size); }
    void SetSizeText(const char* name, const char* text) override { StoreText(name, text); }
    void SetEdge(const char* name, const CGPEdge& edge) override;
    void SetEdgeText(const char* name, const char* text) override { StoreText(name, text); }
    void SetBinary(const char* name, const void* bytes, int length) override;
    void SetObject(const char* name, IQXVObject* object) override;

    int8_t GetChar(const char* name) override { return static_cast<int8_t>(GetInt(name)); }
    uint8_t GetByte(const char* name) override { return static_cast<uint8_t>(GetInt(name)); }
    bool GetBool(const char* name) override;
    const char* GetBoolText(const char* name) override { return GetString(name); }
    int16_t GetShort(const char* name) override { return static_cast<int16_t>(GetInt(name)); }
    uint16_t GetWord(const char* name) override { return static_cast<uint16_t>(GetInt(name)); }
    int32_t GetInt(const char* name) override;
    uint32_t GetUInt(const char* name) override { return static_cast<uint32_t>(GetInt(name)); }
    int64_t GetInt64(const char* name) override;
    uint64_t GetUInt64(const char* name) override { return static_cast<uint64_t>(GetInt64(name)); }
    float GetFloat(const char* name) override;
    double GetDouble(const char* name) override;
    int64_t GetTime(const char* name) override { return GetInt64(name); }
    uint32_t GetColor(const char* name) override;
    const char* GetColorText(const char* name) override { return GetString(name); }
    const char* GetString(const char* name) override;
    bool GetRect(const char* name, CGPRect& rect) override;
    const char* GetRectText(const char* name) override { return GetString(name); }
    bool GetPoint(const char* name, CGPPoint& point) override;
    const char* GetPointText(const char* name) override { return GetString(name); }
    void GetSize(const char* name, CGPPoint& size) override;
    const char* GetSizeText(const char* name) override { return GetString(name); }
    void GetEdge(const char* name, CGPEdge& edge) override;
    const char* GetEdgeText(const char* name) override { return GetString(name); }
    const uint8_t* GetBinary(const char* name, int* length) override;
    IQXVObject* GetObject(const char* name) override;

    int GetCount() override { return m_entryCount; }
    void Remove(const char* name) override;
    void FreeBuffer(void* block) override;
    // A new CLQBDPropBagNormalIterator: the names in insertion order.
    IQXVObjectIterator* CreateOrderedIterator() override;
    void Merge(IBDPropBag* other) override;
    void RemoveAll() override;

    // For the iterators: the head of a bucket's chain, the next entry of a chain, the entry
    // at a place of the insertion order (null for a place left by a removal, or out of range),
    // the number of places, an entry's name and its text (as GetString reads it).
    Entry* GetBucketHead(uint32_t bucket) const;
    static Entry* GetNextInBucket(const Entry* entry);
    Entry* GetOrderEntry(int32_t place) const;
    int32_t GetOrderCount() const { return m_order.m_count; }
    static const char* GetEntryName(const Entry* entry);
    static const char* GetEntryText(const Entry* entry);

private:
    struct Lookup;

    // The entry of the name, with what storing a new one needs of the name.
    [[nodiscard]] Lookup Find(const char* name) const;
    // Find's ways for a bag without index: small, or out of memory for it.
    void FindWithoutIndex(Lookup& found) const;
    uint32_t BucketOf(const char* name) const;
    // Whether the entry is the one the name means; works out the buckets only when the
    // rule needs them, for a name spelled otherwise than the entry's.
    bool Matches(const Entry* entry, Lookup& wanted) const;
    bool MatchesSpelledOtherwise(const Entry* entry, Lookup& wanted) const;
    const char* FindText(const char* name) const;
    // Applies change (a callable taking the entry's CLQValueSlot and answering whether it
    // succeeded) to the entry of the name. A missing name gets a new entry at the end of the
    // insertion order, linked only when the change succeeded. A null name does nothing.
    template <typename Change> void Store(const char* name, Change change);
    // A new entry of the name that Find missed, not yet part of the bag; null when memory
    // runs out.
    Entry* NewEntry(const Lookup& found);
    // Makes the new entry part of the bag, with its value already set; false when memory
    // runs out.
    [[nodiscard]] bool AddEntry(Entry* entry);
    // Stores a copy of length bytes of text (or a copy of the terminated text) under the name.
    void StoreText(const char* name, const char* text);
    void StoreText(const char* name, const char* text, size_t length);
    // Makes the bucket heads unless they are made; false when memory runs out.
    [[nodiscard]] bool MakeBuckets() const;
    // Links the entries stored since the last call into their chains; see note [bag layout].
    // The bucket heads must be made.
    void ChainPending() const;
    void BuildIndex();
    // Takes the entry out of its chain, the index and the insertion order and frees it; its
    // object is released last.
    void Unlink(Entry* entry);
    void FreeEntry(Entry* entry);
    [[nodiscard]] bool AppendToOrder(Entry* entry);
    void ClearOrderPlace(Entry* entry);
    void CompactOrder();
    void WritePair(ICOByteStream* output, const Entry* entry, uint32_t word) const;

    CaseFold m_fold;
    Leading m_leading = Leading::Separator;
    Quoting m_quoting = Quoting::Plain;
    char* m_nameValueSeparator = nullptr; // owned, malloc; null means "="
    char* m_pairSeparator = nullptr;      // owned, malloc; null means ";"
    // Chain heads, kept up to date by ChainPending; m_order owns the entries, whose memory
    // comes from m_pool while the bag is small.
    mutable Entry** m_buckets = nullptr; // owned, calloc, kBucketCount heads; null until first needed
    CLQHashIndex m_index;                // Entry* by nameHash; out of use only when memory ran out
    CVarArray m_order{CVarArray::Width::Pointer}; // Entry* per place, null for a removed one
    int32_t m_holes = 0;                          // null places in m_order
    mutable int32_t m_chainedPlaces = 0;          // the entries of the places below are chained
    int32_t m_entryCount = 0;
    CLQBlockPool m_pool;
};
