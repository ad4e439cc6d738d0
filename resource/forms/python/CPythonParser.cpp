#include "resource/forms/python/CPythonParser.h"

#include <new>
#include <string>

#include "CP/ICPIdentityManager.h"
#include "CP/ICPStatement.h"
#include "PA/IPAPythonNotifier.h"
#include "common/runtime/CLQDebugChannel.h"
#include "resource/forms/program/CCPIdentityManager.h"
#include "resource/forms/python/CPythonRobot.h"
#include "resource/forms/python/CPythonRule.h"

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

constexpr char kBlockFault[] = "blocks nested more than 256 deep";

} // namespace

CPythonParser::CPythonParser(ICodePrograms* programs, IPAPythonNotifier* reader)
    : CScriptParser(CPythonRobot::GetShared(), "Python"), m_programs(programs), m_reader(reader),
      m_manager(new (std::nothrow) CCPIdentityManager())
{
    m_blocks.reset(new (std::nothrow) CPythonBlockStack(m_manager));
}

// The end of input reaches the analyser here: the program runs now, then the parse tree and
// the blocks go before the manager the program used.
CPythonParser::~CPythonParser()
{
    EndText();
    m_blocks.reset();
    if (m_manager != nullptr)
        m_manager->Destroy();
}

void CPythonParser::NotifyReader(int32_t line, int32_t column, const char* message)
{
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
    if (!PutTextToken(token, text, length))
        return false;
    return !firstOfLine || FollowIndentation(indentation);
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

bool CPythonParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                             uintptr_t, int32_t)
{
    const CPythonRule* rule = CPythonRule::Find(productionId);
    if (rule == nullptr || m_manager == nullptr || m_blocks == nullptr)
        return true;
    return ReduceByScriptRule(*rule, tree, node, *this);
}
