#pragma once

#include <cstdint>

#include "EV/IEVTransCondition.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

class CSymbolVBase;

// The condition of an LR machine's transition: the grammar symbol the goto step moved over.
// Robots do not drive LR machines, so Match only compares the symbol's id. Starts with no
// reference: the transition that takes it owns it.
class CSyntaxLRCondition final : public CLQRefCountImpl<CSyntaxLRCondition, CLQObjectImpl<IEVTransCondition>>
{
public:
    static constexpr int kRefCountAtCreation = 0;

    explicit CSyntaxLRCondition(CSymbolVBase* symbol) : m_symbol(symbol) {}

    bool Match(int32_t input) override;
    bool IsCompound() override { return false; }
    bool IsSingleRange() override { return false; }

    CSymbolVBase* GetSymbol() const { return m_symbol; }

private:
    friend CLQRefCountImpl;
    ~CSyntaxLRCondition() override = default;

    int m_count = 0;
    CSymbolVBase* m_symbol; // not owned: a symbol of the analysis
};
