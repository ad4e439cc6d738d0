/*
 * Compares an input number with the id of the transition's symbol.
 */
#include "parsing/lr/CSyntaxLRCondition.h"

#include "parsing/grammar/CSymbolVBase.h"

bool CSyntaxLRCondition::Match(int32_t input)
{
    return m_symbol->GetId() == input;
}
