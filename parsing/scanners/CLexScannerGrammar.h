#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "LEX/ILexScannerGrammar.h"
#include "parsing/lexgrammar/CLexGrammarToNFA.h"
#include "parsing/scanners/CLexScannerT.h"
#include "parsing/scanners/CLexTokenMachine.h"

// The scanner of token machines written as regular-grammar productions.
class CLexScannerGrammar final : public CLexScannerT<ILexScannerGrammar>
{
public:
    explicit CLexScannerGrammar(LexOptimize option);

    bool Build(int32_t defaultToken, LexBuildCheck check) override;
    bool DefineName(const char* name, const char* classText) override;
    CLexTokenMachine* AddMachineWithSpec(const char* startName, const char* transitionText) override;
    CLexTokenMachine* AddMachine(const char* startName, int32_t tokenId, int32_t pushBack,
                                 int32_t trim) override;
    bool AddProductionWithSpec(CLexTokenMachine* machine, const char* stateName, const char* transitionText,
                               const char* targetName) override;
    bool AddProduction(CLexTokenMachine* machine, const char* stateName, const char* text,
                       const EVActionData* actionData) override;
    char* ToRegularText() override;

private:
    // Builds the token machines newest first into the machine; false with the error set.
    bool BuildMachines();
    bool IsOwn(const CLexTokenMachine* machine) const;

    std::vector<std::unique_ptr<CLexTokenMachine>> m_tokens; // in the order added
    ReaderPtr<CLexGrammarToNFA> m_builder;                   // holds the named classes
};
