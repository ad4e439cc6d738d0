#pragma once

#include <cstdint>

#include "parsing/interpret/CLQInterpretRobot.h"

class ICPIdentityNames;

// The Basic form language: its scanner and LL grammar, built on first use and shared by every
// Basic reader, and the names that turn identifiers into keyword, control-kind and data-type
// tokens. Owned by the form factory; the user-interface thread only.
class CQFPBasicRobot final : public CLQInterpretRobot
{
public:
    // Token ids of the scanner and terminals of the grammar.
    enum Token : int32_t
    {
        kIdentifier = 1,
        kNumber = 2,
        kDecimal = 3,
        kString = 4,
        kControlKind = 5,
        kDataType = 6,
        kComma = 7,
        kDot = 8,
        kEquals = 9,
        kOpen = 10,
        kClose = 11,
        kBlank = 12,
        kComment = 13,
        kDim = 15,
        kAs = 16,
        kSet = 17,
        kCall = 18,
        kInto = 19,
        kFunction = 20,
        kEnd = 21,
    };
    // Production numbers the reader acts on.
    enum Rule : int32_t
    {
        kRuleDim = 1,
        kRuleSet = 2,
        kRuleCallObject = 3,
        kRuleCallWindow = 4,
        kRuleFunctionHead = 5,
        kRuleParameter = 6,
        kRuleFunctionEnd = 7,
        kRuleIdentifierValue = 8,
        kRuleNumberValue = 9,
        kRuleDecimalValue = 10,
        kRuleStringValue = 11,
        kRuleFirstArgument = 12,
        kRuleNextArgument = 13,
        kRuleControlType = 14,
        kRuleDataType = 15,
        kRuleInto = 16,
    };
    // The occurrence value of the argument lists, reported when the parser reaches one.
    static constexpr int32_t kArgumentsTag = 1;

    CQFPBasicRobot();

    // The token an identifier becomes (a keyword, kControlKind, kDataType or kIdentifier) and,
    // for a kind or type, its number through *number. Names match with their case.
    int32_t ClassifyIdentifier(const char* text, int32_t* number) const;

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    ICPIdentityNames* m_words = nullptr; // the robot's (SetIdentityNames)
};
