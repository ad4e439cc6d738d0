#pragma once

#include <cstdint>
#include <memory>

#include "CP/ICodeProgramNotifier.h"
#include "resource/forms/python/CPythonBlockStack.h"
#include "resource/forms/scripts/CScriptParser.h"

class ICodePrograms;
class ICPIdentityManager;
class IPAPythonNotifier;

// Compiles one Python text into a code program while it reads it and runs the program when
// the end of input reaches the analyser, which happens when the parser is destroyed. Blocks
// follow the indentation of each line's first token (see note [python lines]); statements go
// to the innermost open block as they are reduced. Syntax errors, text that starts no token,
// constructs or blocks nested too deeply and the bounds that stop the run go to the reader's
// notifier with their line and column, and after such a fault of the text nothing runs; block
// errors go to it with their line and the reading goes on. It is also the program's notifier:
// bare names and bare function calls resolve to nothing. The thread that loads forms.
class CPythonParser final : public CScriptParser, public ICodeProgramNotifier
{
public:
    // programs: the programs factory (null: the program is built and freed, never run);
    // reader: the reader's notifier (null: faults go to the "forms" channel only). Both
    // borrowed, must outlive the parser.
    CPythonParser(ICodePrograms* programs, IPAPythonNotifier* reader);
    ~CPythonParser() override;

    // Where a script's framework objects are bound (before the parse); null when memory ran
    // out. Borrowed for the parser's lifetime.
    ICPIdentityManager* GetIdentityManager() const { return m_manager; }
    ICodePrograms* GetPrograms() const { return m_programs; }
    CPythonBlockStack& GetBlocks() { return *m_blocks; }
    // Blocks nested too deeply stopped the reading: the program must not run.
    bool HasStopped() const { return m_tooDeep; }
    // The line of the last elif or else put to the analyser.
    int32_t GetBranchLine() const { return m_branchLine; }
    void ReportBlockError(int32_t line, const char* message);

    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

    IQXVObject* ResolveName(const char*) override { return nullptr; }
    IQXVObject* CallFunction(const char*, IBDValueList*) override { return nullptr; }
    void OnRunStopped(const char* what, const char* where) override;

private:
    enum class LineState : uint8_t
    {
        AtStart,
        Within,
    };
    // The token after the line and indentation tracking: true when it goes to the analyser.
    bool TrackLine(int32_t token, int32_t length, bool& firstOfLine);
    [[nodiscard]] bool FollowIndentation(int64_t indentation);
    void NotifyReader(int32_t line, int32_t column, const char* message) override;

    ICodePrograms* m_programs;     // borrowed
    IPAPythonNotifier* m_reader;   // borrowed
    ICPIdentityManager* m_manager; // owned (Destroy)
    std::unique_ptr<CPythonBlockStack> m_blocks;
    LineState m_lineState = LineState::AtStart;
    int64_t m_indentation = 0;
    bool m_lineEnded = true; // the last token put was a line end or a semicolon
    int32_t m_branchLine = 0;
    bool m_tooDeep = false;
};
