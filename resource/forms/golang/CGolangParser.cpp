#include "resource/forms/golang/CGolangParser.h"

#include <new>

#include "LEX/ISyntaxTree.h"
#include "PA/IPAGolangNotifier.h"
#include "common/runtime/CLQDebugChannel.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/golang/CGolangRuleTable.h"
#include "resource/forms/javascript/CJavascriptRule.h"

QXV_DEBUG_CHANNEL("forms")

// note [go line breaks]
// A line break ends a statement when the token put before it can end one: an identifier, a
// number, a string or a closing parenthesis. Such a break goes to the analyser as the
// semicolon terminal; any other break is dropped, so a line may end after a brace, a comma,
// an operator or a keyword and what it began goes on. The end of the text ends the last line
// the same way, and so does a closing brace, so that a block fits on one line. A two-slash comment stops
// before its line break, so a statement followed by a comment still ends at the end of its line.

namespace {

bool EndsStatement(int32_t lastPut)
{
    return lastPut == CGolangRobot::kIdentifier || lastPut == CGolangRobot::kNumber ||
           lastPut == CGolangRobot::kString || lastPut == CGolangRobot::kCloseParen;
}

} // namespace

void CGolangParser::RunFaultRelay::OnScriptError(int32_t line, int32_t column, const char* message)
{
    QXV_WARN("Go: %s", message);
    if (m_reader != nullptr)
        m_reader->OnScriptError(line, column, message);
}

CGolangParser::CGolangParser(ICodePrograms* programs, IPAGolangNotifier* reader)
    : CScriptParser(CGolangRobot::GetShared(), "Go"), m_programs(programs), m_reader(reader), m_relay(reader)
{
}

// The end of input reaches the analyser here: the program runs now, then the parse tree goes
// before the semantic whose manager the program used.
CGolangParser::~CGolangParser()
{
    EndText();
    m_semantic.reset();
}

ICPIdentityManager* CGolangParser::GetIdentityManager()
{
    if (!m_semantic)
        m_semantic.reset(new (std::nothrow) CJavascriptSemantic(&m_relay));
    return m_semantic ? m_semantic->GetIdentityManager() : nullptr;
}

ICPIdentityNames* CGolangParser::GetKeywordSet() const
{
    return m_robot != nullptr ? static_cast<CGolangRobot*>(m_robot)->GetNameTables() : nullptr;
}

void CGolangParser::NotifyReader(int32_t line, int32_t column, const char* message)
{
    if (m_reader != nullptr)
        m_reader->OnScriptError(line, column, message);
}

// Spaces and comments are dropped; line breaks end statements (see note [go line breaks]).
bool CGolangParser::PutToken(int32_t token, const char* text, int32_t length)
{
    m_position.PassToken(text, length);
    if (token == CGolangRobot::kSpace || token == CGolangRobot::kComment)
        return true;
    if (token == CGolangRobot::kLineBreak) {
        if (!EndsStatement(m_lastPut))
            return true;
        token = CGolangRobot::kSemicolon;
    }
    if (token == CGolangRobot::kCloseBrace && EndsStatement(m_lastPut) &&
        !PutToAnalyser(CGolangRobot::kSemicolon, "", 0))
        return false;
    return PutToAnalyser(token, text, length);
}

void CGolangParser::OnInputEnd()
{
    if (EndsStatement(m_lastPut) && GetSyntaxError() == SyntaxError::None)
        (void)PutToAnalyser(CGolangRobot::kSemicolon, "", 0);
}

bool CGolangParser::PutToAnalyser(int32_t token, const char* text, int32_t length)
{
    if (GetSyntaxError() != SyntaxError::None || (m_semantic == nullptr && GetIdentityManager() == nullptr))
        return false;
    if (token == CGolangRobot::kOpenBrace)
        m_semantic->OpenBlock();
    // A type or control name keeps its text: the type rule frees it unread, as every token
    // value is freed, as a text.
    m_lastPut = token;
    return PutTextToken(token, text, length);
}

bool CGolangParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                             uintptr_t, int32_t)
{
    const CJavascriptRule* rule = CGolangRuleTable::Find(productionId);
    if (rule == nullptr || m_semantic == nullptr)
        return true; // rule 13: the node keeps the unset value
    return ReduceByScriptRule(*rule, tree, node, *this);
}
