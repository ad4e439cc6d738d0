#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"

// The variants of a font or brush style (Value is CGPFont or CGPBrush), made on first need,
// and the chain table that continues a variant with another. See note [variant walk] in the
// implementation.
template <typename Value> class IGPStyleImpl
{
public:
    // The kind of StyleVariants.h; the flags give the inactive and enable-state variants.
    IGPStyleImpl(uint8_t kind, bool inactive, bool enable);
    ~IGPStyleImpl();
    IGPStyleImpl(const IGPStyleImpl&) = delete;
    IGPStyleImpl& operator=(const IGPStyleImpl&) = delete;

    uint8_t GetCode() const { return m_code; }
    uint16_t GetCount() const { return m_count; }
    bool HasInactive() const { return m_inactive != 0; }
    bool HasEnable() const { return m_enable != 0; }

    // The variant at the index, made when absent; an index outside the count gives variant 0.
    // Null only when memory runs out.
    Value* GetVariant(int index);
    // Merges the state's variant, then the variants chained after it, into the target.
    void Walk(const WidgetStateRecord* state, Value* target) const;
    // Merges variant 0, when made, into the target.
    void MergeDefault(Value* target) const;
    // The variant of state a continues with that of state b, unless that closes a cycle.
    // False when refused or when memory runs out.
    [[nodiscard]] bool Link(const WidgetStateRecord* a, const WidgetStateRecord* b);

    // The getters of the kinds, each answering GetVariant of the index its arguments give;
    // arguments outside their listed values give variant 0.
    // Mouse, select, focus, clicked: the index itself, below 4 (mouse) or 2.
    Value* GetTwoState(int index);
    // Mouse, select, focus, clicked: enable state 2 for 1, 3 for 0.
    Value* GetEnableState(int stateTwo);
    // Mouse, select, focus, clicked: the inactive variant.
    Value* GetInactive();
    // Enable kind: state 1, 2 or 3.
    Value* GetByEnable(int state);
    // Active kind: 1 active, 0 inactive.
    Value* GetByActive(int active);
    // Most kind: the active-window variants, the clicked ones, the enable states and the
    // inactive window's; selected and focused are 0 or 1.
    Value* GetMost(int mouse, int selected, int focused);
    Value* GetMostClicked(int selected, int focused);
    Value* GetMostEnable(int stateTwo, int selected);
    Value* GetMostInactive(int selected, int focused);
    Value* GetMostInactiveEnable(int stateTwo, int selected);
    // Full kind: the variant the state picks.
    Value* GetFull(const WidgetStateRecord* state);

private:
    std::unique_ptr<std::unique_ptr<Value>[]> m_variants; // owned; count entries, null until made
    uint8_t m_inactive;
    uint8_t m_enable;
    uint16_t m_count;
    std::unique_ptr<uint8_t[]> m_chain; // owned; count entries, 255 ends a chain; null until linked
    uint8_t m_code;
};
