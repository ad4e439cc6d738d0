#pragma once

#include <cstdint>
#include <memory>

#include "PA/IPAJavascriptNotifier.h"
#include "resource/forms/javascript/CJavascriptRuleHost.h"
#include "resource/forms/javascript/CJavascriptSemantic.h"
#include "resource/forms/scripts/CScriptParser.h"

class ICodePrograms;
class ICPIdentityManager;
class ICPIdentityNames;
class IPAGolangNotifier;

// Compiles one Go text into a code program while it reads it and runs the program when the
// end of input reaches the analyser, which happens when the parser is destroyed. A parser
// reads one text. The statements and scopes are the JavaScript subset's, reduced by the same
// rule objects; a line break ends a statement (see note [go line breaks] in the .cpp). Syntax
// errors, text that starts no token, constructs nested too deeply and the bounds that stop
// the run go to the reader's notifier with their line and column; after a syntax error or a
// refused construct nothing runs. The thread that loads forms.
class CGolangParser final : public CScriptParser, public CJavascriptRuleHost
{
public:
    // programs: the programs factory (null: the program is built and freed, never run);
    // reader: the reader's notifier (null: faults go to the "forms" channel only). Both
    // borrowed, must outlive the parser.
    CGolangParser(ICodePrograms* programs, IPAGolangNotifier* reader);
    ~CGolangParser() override;

    // Where a script's framework objects are bound (before the parse); null when memory runs
    // out. Borrowed for the parser's lifetime.
    ICPIdentityManager* GetIdentityManager();
    // The shared robot's name tables, through which a reader enters its control-kind names
    // (table 1) and data-type names (table 2); borrowed, lives until the form readers'
    // statics are released; null when memory ran out.
    ICPIdentityNames* GetKeywordSet() const;
    // Made with the identity manager; null before.
    CJavascriptSemantic* GetSemantic() const override { return m_semantic.get(); }
    ICodePrograms* GetPrograms() const override { return m_programs; }

    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

protected:
    void OnInputEnd() override;

private:
    // Passes the run's faults, which the semantic reports, on to the Go reader.
    class RunFaultRelay final : public IPAJavascriptNotifier
    {
    public:
        explicit RunFaultRelay(IPAGolangNotifier* reader) : m_reader(reader) {}
        void OnScriptError(int32_t line, int32_t column, const char* message) override;

    private:
        IPAGolangNotifier* m_reader; // borrowed, may be null
    };

    [[nodiscard]] bool PutToAnalyser(int32_t token, const char* text, int32_t length);
    void NotifyReader(int32_t line, int32_t column, const char* message) override;

    ICodePrograms* m_programs;   // borrowed
    IPAGolangNotifier* m_reader; // borrowed
    RunFaultRelay m_relay;
    std::unique_ptr<CJavascriptSemantic> m_semantic;
    int32_t m_lastPut = 0; // the kind of the last token put to the analyser (0: none yet)
};
