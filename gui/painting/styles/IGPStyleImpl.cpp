/*
 * Keeps the variants of a font or brush style and merges them into a target. The getters turn
 * state values into an index and end in GetVariant, which makes variants on demand, while Link
 * records which variant is tried after another. Walk and MergeDefault only read these tables, so
 * applying a style that was never set up changes nothing. Walk, Link and GetFull take their index
 * from StyleVariantIndex; the getters' own arithmetic must agree with it, or a look would be set
 * on one variant and read from another.
 */
#include "gui/painting/styles/IGPStyleImpl.h"

#include <algorithm>
#include <new>

#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPFont.h"
#include "gui/painting/styles/StyleVariants.h"

// note [variant walk]
// ApplyForState merges the state's own variant, then follows the chain table from it until
// an entry of 255. Merging never overwrites an attribute already set, so the state's variant
// beats the ones chained after it. LinkVariants refuses a link that would lead back to its
// own start, and the walk stops after count steps, so no chain runs forever.

namespace {

// Chain entries are bytes and 255 is taken as the end mark, so a style can have at most 255
// variants.
constexpr uint8_t kChainEnd = 255;

// The two overloads hide that a font merges through a pointer and a brush through a reference.
// Callers have already ruled out a null target.
void Merge(const CGPFont& from, CGPFont* target)
{
    from.MergeInto(target);
}

void Merge(const CGPBrush& from, CGPBrush* target)
{
    from.MergeInto(*target);
}

bool IsBit(int value)
{
    return value == 0 || value == 1;
}

} // namespace

template <typename Value>
IGPStyleImpl<Value>::IGPStyleImpl(uint8_t kind, bool inactive, bool enable)
    : m_inactive(inactive ? 1 : 0), m_enable(enable ? 1 : 0),
      m_code(static_cast<uint8_t>((kind & kStyleKindMask) | (inactive ? kStyleInactiveFlag : 0) |
                                  (enable ? kStyleEnableFlag : 0)))
{
    // The count depends on the finished code, flags included, and sizes both the variant and the
    // chain arrays.
    m_count = StyleVariantCount(m_code);
}

// Defined here, where the font and brush types are complete, because it destroys the variants.
template <typename Value> IGPStyleImpl<Value>::~IGPStyleImpl() = default;

template <typename Value> Value* IGPStyleImpl<Value>::GetVariant(int index)
{
    if (index < 0 || index >= m_count)
        index = 0;
    if (m_variants == nullptr) {
        // Allocates only a row of null pointers; the values follow one by one as they are asked
        // for. On failure the next call tries again.
        m_variants.reset(new (std::nothrow) std::unique_ptr<Value>[m_count]);
        if (m_variants == nullptr)
            return nullptr;
    }
    std::unique_ptr<Value>& variant = m_variants[index];
    if (variant == nullptr)
        variant.reset(new (std::nothrow) Value());
    return variant.get();
}

template <typename Value> void IGPStyleImpl<Value>::Walk(const WidgetStateRecord* state, Value* target) const
{
    if (target == nullptr || m_variants == nullptr)
        return;
    uint16_t index = StyleVariantIndex(m_code, state);
    // With variant 3 linked to 1, a state of index 3 merges 3, then 1, and stops at the end mark.
    // Variant 0 takes part only if the chain leads to it.
    for (uint16_t step = 0; step < m_count; ++step) {
        // A variant nobody asked for is skipped, but its link is still followed.
        if (m_variants[index] != nullptr)
            Merge(*m_variants[index], target);
        if (m_chain == nullptr || m_chain[index] == kChainEnd)
            return;
        index = m_chain[index];
    }
}

template <typename Value> void IGPStyleImpl<Value>::MergeDefault(Value* target) const
{
    // For a state of index 0 this repeats a merge already done, which changes nothing because set
    // attributes stay.
    if (target != nullptr && m_variants != nullptr && m_variants[0] != nullptr)
        Merge(*m_variants[0], target);
}

template <typename Value>
bool IGPStyleImpl<Value>::Link(const WidgetStateRecord* a, const WidgetStateRecord* b)
{
    const uint16_t from = StyleVariantIndex(m_code, a);
    const uint16_t to = StyleVariantIndex(m_code, b);
    if (m_chain == nullptr) {
        m_chain.reset(new (std::nothrow) uint8_t[m_count]);
        if (m_chain == nullptr)
            return false;
        // The new bytes are uninitialised, and a 0 would read as a link to variant 0.
        std::fill(m_chain.get(), m_chain.get() + m_count, kChainEnd);
    }
    // The link closes a cycle when the chain from its target reaches its start.
    uint16_t index = to;
    // With 1 linked to 2, linking 2 to 1 starts at 1, moves on to 2, finds the start and is
    // refused. Linking a variant to itself is refused in the first step.
    for (uint16_t step = 0; step <= m_count; ++step) {
        if (index == from)
            return false;
        if (m_chain[index] == kChainEnd)
            break;
        index = m_chain[index];
    }
    // A variant has one link, so a later call replaces the earlier one.
    m_chain[from] = static_cast<uint8_t>(to);
    return true;
}

template <typename Value> Value* IGPStyleImpl<Value>::GetTwoState(int index)
{
    // The mouse kind has four states, the other kinds that use this two.
    const int states = (m_code & kStyleKindMask) == kStyleMouse ? 4 : 2;
    return GetVariant(index >= 0 && index < states ? index : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetEnableState(int stateTwo)
{
    if (!HasEnable() || !IsBit(stateTwo))
        return GetVariant(0);
    // The enable pair follows the states and the inactive variant, if there is one. A select style
    // with both flags has base 2 + 1 = 3, so stateTwo 1 gives 3 and 0 gives 4.
    const int base = ((m_code & kStyleKindMask) == kStyleMouse ? 4 : 2) + m_inactive;
    return GetVariant(base + (stateTwo == 0 ? 1 : 0));
}

template <typename Value> Value* IGPStyleImpl<Value>::GetInactive()
{
    if (!HasInactive())
        return GetVariant(0);
    // The inactive variant comes right after the states.
    return GetVariant((m_code & kStyleKindMask) == kStyleMouse ? 4 : 2);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetByEnable(int state)
{
    return GetVariant(state == 2 || state == 3 ? state - 1 : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetByActive(int active)
{
    return GetVariant(active == 0 ? 1 : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetMost(int mouse, int selected, int focused)
{
    if (!IsBit(selected) || !IsBit(focused))
        return GetVariant(0);
    // Mouse takes the lowest two bits, selected the next and focused the one above: 2, 1 and 1
    // give 2 + 4 + 8 = 14. An unknown mouse value counts as 0 while the other two still apply.
    return GetVariant((mouse >= 0 && mouse <= 3 ? mouse : 0) + 4 * selected + 8 * focused);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetMostClicked(int selected, int focused)
{
    // Selected 1 and focused 1 give 19, the last of this block.
    return GetVariant(IsBit(selected) && IsBit(focused) ? 16 + selected + 2 * focused : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetMostEnable(int stateTwo, int selected)
{
    // Non-zero stateTwo gives 20 or 21, zero gives 22 or 23; selected adds the one.
    return GetVariant(IsBit(selected) ? (stateTwo != 0 ? 20 : 22) + selected : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetMostInactive(int selected, int focused)
{
    return GetVariant(IsBit(selected) && IsBit(focused) ? 24 + selected + 2 * focused : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetMostInactiveEnable(int stateTwo, int selected)
{
    // The enable layout again, eight places higher: stateTwo 0 with selected 1 gives 31.
    return GetVariant(IsBit(selected) ? (stateTwo != 0 ? 28 : 30) + selected : 0);
}

template <typename Value> Value* IGPStyleImpl<Value>::GetFull(const WidgetStateRecord* state)
{
    return GetVariant(StyleVariantIndex(m_code, state));
}

// The member bodies exist only in this source, so another value type needs its own instantiation
// here and a Merge overload above.
template class IGPStyleImpl<CGPFont>;
template class IGPStyleImpl<CGPBrush>;
