#pragma once

#include <cstdint>
#include <memory>

#include "resource/forms/javascript/CJavascriptRuleHost.h"
#include "resource/forms/javascript/CJavascriptSemantic.h"
#include "resource/forms/scripts/CScriptParser.h"

class ICodePrograms;
class ICPIdentityManager;
class IPAJavascriptNotifier;

// Compiles one JavaScript text into a code program while it reads it and runs the program
// when the end of input reaches the analyser, which happens when the parser is destroyed. A
// parser reads one text. Syntax errors, text that starts no token, constructs nested too
// deeply and the bounds that stop the run go to the reader's notifier with their line and
// column; after a syntax error or a refused construct nothing runs. The thread that loads
// forms.
class CJavascriptParser final : public CScriptParser, public CJavascriptRuleHost
{
public:
    // programs: the programs factory (null: the program is built and freed, never run);
    // reader: the reader's notifier (null: faults go to the "forms" channel only). Both
    // borrowed, must outlive the parser.
    CJavascriptParser(ICodePrograms* programs, IPAJavascriptNotifier* reader);
    ~CJavascriptParser() override;

    // Where a script's framework objects are bound (before the parse); null when memory runs
    // out. Borrowed for the parser's lifetime.
    ICPIdentityManager* GetIdentityManager();
    // Made with the identity manager; null before.
    CJavascriptSemantic* GetSemantic() const override { return m_semantic.get(); }
    ICodePrograms* GetPrograms() const override { return m_programs; }

    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

private:
    void NotifyReader(int32_t line, int32_t column, const char* message) override;

    ICodePrograms* m_programs;       // borrowed
    IPAJavascriptNotifier* m_reader; // borrowed
    std::unique_ptr<CJavascriptSemantic> m_semantic;
};
