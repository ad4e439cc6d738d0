/*
 * Gives the neutral answers that need more than a constant. Cell lookups answer null and zero the
 * optional out number; text lookups go through EmptyText, which returns the caller's buffer as an
 * empty string.
 */
#include "parsing/grammar/CSyntaxAnalysisDefaults.h"

CSyntaxFormular* CSyntaxAnalysisDefaults::GetLLCell(CSymbolVBase*, int32_t, int32_t* outNumber)
{
    if (outNumber != nullptr)
        *outNumber = 0;
    return nullptr;
}

const char* CSyntaxAnalysisDefaults::GetProductionText(CSyntaxFormular*, char* text, uint32_t size)
{
    return EmptyText(text, size);
}

CSyntaxFormular* CSyntaxAnalysisDefaults::GetLookaheadCell(CSymbolLLData*, int32_t, int32_t* outNumber)
{
    if (outNumber != nullptr)
        *outNumber = 0;
    return nullptr;
}

const char* CSyntaxAnalysisDefaults::GetActionText(int32_t, int32_t, char* text, uint32_t size)
{
    return EmptyText(text, size);
}

const char* CSyntaxAnalysisDefaults::GetGotoText(int32_t, int32_t, char* text, uint32_t size)
{
    return EmptyText(text, size);
}

const char* CSyntaxAnalysisDefaults::GetReductionText(int32_t, char* text, uint32_t size)
{
    return EmptyText(text, size);
}

const char* CSyntaxAnalysisDefaults::EmptyText(char* text, uint32_t size)
{
    // A size of 0 leaves no room even for the terminator, and a null buffer comes back as null.
    if (text != nullptr && size > 0)
        text[0] = '\0';
    return text;
}
