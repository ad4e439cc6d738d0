#include "resource/forms/python/CPythonParser.h"

#include <new>
#include <string>

#include "CP/ICPIdentityManager.h"
#include "CP/ICPStatement.h"
#include "PA/IPAPythonNotifier.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "resource/forms/program/CCPIdentityManager.h"
#include "resource/forms/python/CPythonRobot.h"
#include "resource/forms/python/CPythonRule.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

QXV_DEBUG_CHANNEL("forms")

// note [python lines]
// The scanner hands every blank, tab, line break and comment to the parser, which keeps the
// line structure out of the grammar:
//
//   | token              | at line start                | within a line                     |
//   | comment            | dropped                      | dropped                           |
//   | spaces             | indentation += count         | dropped                           |
//   | tabs               | indentation += 4 * count     | dropped                           |
//   | line breaks        | indentation = 0 (blank line) | indentation = 0, line start, then |
//   |                    |                              | as a line end                     |
//   | any other          | within a line, then put      | put                               |
//
// A line end or a semicolon is put only when the last token put was neither, so blank lines
// and doubled separators end nothing twice. The indentation of a line's first token moves the
// block stack after that token was put: the token is the look-ahead that reduces the
// statement of the previous line, which so lands in the block it was written in.

namespace {

constexpr char kNestingFault[] = "a construct nested more than 256 deep";
constexpr char kBlockFault[] = "blocks nested more than 256 deep";

} // namespace

CPythonParser::CPythonParser(ICodePrograms* programs, IPAPythonNotifier* reader)
    : CLQInterpretBase(CPythonRobot::GetShared()), m_programs(programs), m_reader(reader),
      m_manager(new (std::nothrow) CCPIdentityManager())
{
    SetValueFreer(FreeScriptNodeValue);
    m_blocks.reset(new (std::nothrow) CPythonBlockStack(m_manager));
}

// The end of input reaches the analyser here: the program runs now, then the parse tree and
// the blocks go before the manager the program used.
CPythonParser::~CPythonParser()
{
    const SyntaxError error = Stop(SyntaxEnd::Final);
    if (error == SyntaxError::Syntax)
        Report(m_position.GetLine(), m_position.GetColumn(),
               "syntax error: the text ends inside a statement");
    else if (error == SyntaxError::Refused)
        Report(m_position.GetLine(), m_position.GetColumn(), kNestingFault);
    ReleaseRobots();
    m_blocks.reset();
    if (m_manager != nullptr)
        m_manager->Destroy();
}

void CPythonParser::Report(int32_t line, int32_t column, const char* message)
{
    if (m_reported)
        return;
    m_reported = true;
    QXV_WARN("Python: %s at line %d, column %d", message, line, column);
    if (m_reader != nullptr)
        m_reader->OnScriptError(line, column, message);
}

void CPythonParser::ReportBlockError(int32_t line, const char* message)
{
    QXV_WARN("Python: %s at line %d", message, line);
    if (m_reader != nullptr)
        m_reader->OnBlockError(line, message);
}

void CPythonParser::OnRunStopped(const char* what, const char* where)
{
    if (m_reader == nullptr)
        return;
    std::string message = "the script stopped: ";
    message += what != nullptr ? what : "";
    message +=
        where != nullptr && *where != '\0' ? std::string(", in function ") + where : ", in the program";
    m_reader->OnScriptError(0, 0, message.c_str());
}

int32_t CPythonParser::FilterToken(int32_t token, const char* text, int32_t length)
{
    if (token != CPythonRobot::kIdentifier || text == nullptr || length <= 0 || m_robot == nullptr)
        return token;
    const std::string word(text, static_cast<size_t>(length));
    return static_cast<CPythonRobot*>(m_robot)->ClassifyIdentifier(word.c_str());
}

bool CPythonParser::TrackLine(int32_t token, int32_t length, bool& firstOfLine)
{
    firstOfLine = false;
    if (token == CPythonRobot::kComment)
        return false;
    const bool blank = token == CPythonRobot::kSpace || token == CPythonRobot::kTab;
    if (m_lineState == LineState::AtStart) {
        if (blank) {
            m_indentation += token == CPythonRobot::kTab ? 4 * int64_t{length} : int64_t{length};
            return false;
        }
        if (token == CPythonRobot::kLineBreak) {
            m_indentation = 0;
            return false;
        }
        m_lineState = LineState::Within;
        firstOfLine = true;
        return true;
    }
    if (blank)
        return false;
    if (token == CPythonRobot::kLineBreak) {
        m_indentation = 0;
        m_lineState = LineState::AtStart;
    }
    return true;
}

bool CPythonParser::PutToken(int32_t token, const char* text, int32_t length)
{
    m_position.PassToken(text, length);
    // The indentation of the line being read: a line break resets it before it is put.
    const int64_t indentation = m_indentation;
    bool firstOfLine = false;
    if (!TrackLine(token, length, firstOfLine))
        return true;
    if (GetSyntaxError() != SyntaxError::None || m_tooDeep || m_manager == nullptr || m_blocks == nullptr)
        return false;
    const bool lineEnd = token == CPythonRobot::kLineBreak || token == CPythonRobot::kSemicolon;
    if (lineEnd && m_lineEnded)
        return true;
    m_lineEnded = lineEnd;
    if (token == CPythonRobot::kElif || token == CPythonRobot::kElse)
        m_branchLine = m_position.GetTokenLine();
    if (!PutToAnalyser(token, text, length))
        return false;
    return !firstOfLine || FollowIndentation(indentation);
}

bool CPythonParser::PutToAnalyser(int32_t token, const char* text, int32_t length)
{
    // A string's value leaves out its quotes; a triple-quoted text keeps them.
    const bool quoted = token == CPythonRobot::kString && length >= 2;
    const int64_t value = quoted ? CopyTokenText(text + 1, length - 2) : CopyTokenText(text, length);
    CLQInterpretBase::PutToken(token, value);
    const SyntaxError error = GetSyntaxError();
    if (error == SyntaxError::None)
        return true;
    Report(m_position.GetTokenLine(), m_position.GetTokenColumn(),
           error == SyntaxError::Refused ? kNestingFault : "syntax error");
    return false;
}

bool CPythonParser::FollowIndentation(int64_t indentation)
{
    switch (m_blocks->FollowIndentation(indentation)) {
    case CPythonBlockStack::Outcome::Kept:
        return true;
    case CPythonBlockStack::Outcome::Misaligned:
        ReportBlockError(m_position.GetTokenLine(), "a dedent to a level no open block has");
        return true;
    case CPythonBlockStack::Outcome::TooDeep:
        break;
    }
    m_tooDeep = true;
    Report(m_position.GetTokenLine(), m_position.GetTokenColumn(), kBlockFault);
    return false;
}

void CPythonParser::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    Report(m_position.GetLine(), m_position.GetColumn(), "a character that starts no token");
}

// Every reduction records how deep its node nests; a rule that would nest deeper than
// kScriptMaxNesting refuses its reduction, which stops the parse (see note [script node values]).
bool CPythonParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                             uintptr_t, int32_t)
{
    const CPythonRule* rule = CPythonRule::Find(productionId);
    if (rule == nullptr || m_manager == nullptr || m_blocks == nullptr)
        return true;
    const ScriptChildren children(node);
    const int64_t nesting = rule->GetNesting(children);
    if (nesting > kScriptMaxNesting)
        return false;
    const bool reduced = rule->Reduce(tree, node, children, *this);
    node->m_userValue = nesting;
    return reduced;
}
