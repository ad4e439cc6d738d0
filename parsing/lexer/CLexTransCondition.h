#pragma once

#include <cstdint>

#include "EV/IEVTransCondition.h"
#include "LEX/ILexCondition.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"

class CLQString;

// The condition of a lexer transition: byte ranges, newest first, and a negation flag.
// Inputs are compared by their low eight bits, unsigned, so a byte stepped as a negative
// value matches its range in 0x80-0xFF. Starts with no reference: the first transition to
// take it owns it. Every change is announced to the drivers' selection caches.
class CLexTransCondition final : public CLQRefCountImpl<CLexTransCondition, CLQObjectImpl<IEVTransCondition>>,
                                 public ILexCondition
{
public:
    static constexpr int kRefCountAtCreation = 0;

    struct Range
    {
        uint8_t m_low;
        uint8_t m_high;
        Range* m_next; // older range; owned by the condition
    };

    // With a non-zero first character the condition starts holding it.
    CLexTransCondition(bool negated, uint8_t firstCharacter);
    // The same negation, open-range flag and ranges; the ranges are listed in reverse.
    CLexTransCondition(const CLexTransCondition& other);
    CLexTransCondition& operator=(const CLexTransCondition&) = delete;

    bool Match(int32_t input) override;
    // Negated, or holding more than one range (the private copy answers when there is one).
    bool IsCompound() override;
    bool IsSingleRange() override { return m_negated == 0 && m_rangeCount == 1; }

    void AddString(const char* text) override;
    void AddRange(uint8_t low, uint8_t high) override;
    void AddChar(uint8_t character) override;
    void SetNegated(bool negated) override;
    int ToCharTable(uint8_t* table, LexCharTable form) override;
    ILexCondition* GetNext() override { return m_next; }

    // The next AddChar closes the newest range at its character.
    void OpenRange();
    // Frees every range and takes the negation.
    void Reset(bool negated);
    // Inserts the first character of the other condition into this one's ascending, merged
    // ranges, extending or joining neighbours; nothing when it is already held or the other
    // has no range.
    void InsertChar(const CLexTransCondition& other);
    // Makes the private copy when there is none and more than limit holders reference the
    // condition; false only when memory ran out.
    bool MakePrivateCopy(uint32_t limit);
    // The same object, or the same negation, number of ranges and members.
    bool SameSet(CLexTransCondition& other);
    // Appends the bracket form: "[^a-z]", "a", "[a-c]"; "[]" for no range, not negated.
    void Describe(CLQString& text) const;
    // Writes each range as the two bytes low, high in list order, and with listing on each
    // as a line of debug output; false when the stream took fewer bytes.
    [[nodiscard]] bool WriteRanges(ICOByteStream* stream, bool listing) const;
    // Reads count (low, high) pairs and adds them in order; adds nothing and answers false
    // when the stream holds fewer.
    [[nodiscard]] bool ReadRanges(ICOByteStream* stream, uint16_t count);

    // The chain link, not owned: the chain's owner keeps each condition.
    void SetNext(CLexTransCondition* next) { m_next = next; }
    CLexTransCondition* GetNextCondition() const { return m_next; }
    CLexTransCondition* GetPrivateCopy() const { return m_privateCopy.Get(); }
    const Range* GetFirstRange() const { return m_ranges; }
    int32_t GetRangeCount() const { return m_rangeCount; }
    bool IsNegated() const { return m_negated != 0; }
    bool IsRangeOpen() const { return m_rangeOpen != 0; }
    uint32_t GetRefCount() const { return m_count.GetCount(); }

private:
    friend CLQRefCountImpl;

    ~CLexTransCondition() override;

    void FreeRanges();
    // Inserts a range after the node (in front when null); false when memory ran out.
    bool InsertAfter(Range* previous, uint8_t low, uint8_t high);

    CLQRefCount m_count{0};
    RefPtr<CLexTransCondition> m_privateCopy; // one reference, or none
    CLexTransCondition* m_next = nullptr;     // not owned
    uint8_t m_negated = 0;
    uint8_t m_rangeOpen = 0;
    int32_t m_rangeCount = 0;
    Range* m_ranges = nullptr; // owned nodes, newest first
};
