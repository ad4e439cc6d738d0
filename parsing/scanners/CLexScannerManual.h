#pragma once

#include "LEX/ILexScannerManual.h"
#include "parsing/scanners/CLexScannerT.h"

// The scanner of hand-made states and transitions, also read back from a lexer table
// stream in its machine form.
class CLexScannerManual final : public CLexScannerT<ILexScannerManual>
{
public:
    CLexScannerManual() : CLexScannerT(LexOptimize::Off) {}

    bool Build(int32_t defaultToken, LexBuildCheck check) override;

    CLQState* GetEndState() override;
    CLQState* NewState() override;
    bool AddPatternTransition(const char* fromName, const char* transitionText, const char* toName) override;
    ILexCondition* AddConditionTransition(CLQState* from, CLQState* to, const EVActionData* actionData,
                                          int32_t tokenId) override;
    bool AddTransition(CLQState* from, CLQState* to, int32_t tokenId, LexTokenEnd end) override;
    char* ToText() override;
    char* Dump() override;

private:
    // The transitions of the transition text's conditions from -> to; false with the error set.
    bool AddConditionChain(CLexState* from, const char* fromName, const char* conditionText, CLexState* to,
                           const EVActionData& actionData, uint32_t value);
};
