#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LEX/ILexScannerRegular.h"
#include "parsing/regex/CLexRegularToDFA.h"
#include "parsing/scanners/CLexScannerT.h"

// The scanner of token rules written as regular expressions.
class CLexScannerRegular final : public CLexScannerT<ILexScannerRegular>
{
public:
    explicit CLexScannerRegular(LexOptimize option) : CLexScannerT(option) {}

    bool Build(int32_t defaultToken, LexBuildCheck check) override;
    bool DefineName(const char* name, const char* expression) override;
    bool AddRule(const char* expression, int32_t tokenId) override;
    char* ToGrammarText() override;

protected:
    bool ExposesMachine() const override { return false; }

private:
    struct Rule
    {
        int16_t m_token;
        std::string m_expression;
        std::unique_ptr<CLexPositionTree> m_tree; // compiled by the build
    };

    // Compiles the rules newest first into the machine; false with the error set.
    bool BuildRules();

    std::vector<Rule> m_rules; // in the order added
    CLexRegularToDFA m_compiler;
};
