#include "resource/forms/golang/CGolangParser.h"

#include <new>
#include <string>

#include "LEX/ISyntaxTree.h"
#include "PA/IPAGolangNotifier.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "resource/forms/golang/CGolangRobot.h"
#include "resource/forms/golang/CGolangRuleTable.h"
#include "resource/forms/javascript/CJavascriptRule.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

QXV_DEBUG_CHANNEL("forms")

// note [go line breaks]
// A line break ends a statement when the token put before it can end one: an identifier, a
// number, a string or a closing parenthesis. Such a break goes to the analyser as the
// semicolon terminal; any other break is dropped, so a line may end after a brace, a comma,
// an operator or a keyword and what it began goes on. The end of the text ends the last line
// the same way, and so does a closing brace, so that a block fits on one line. A two-slash comment stops
// before its line break, so a statement followed by a comment still ends at the end of its line.

namespace {

constexpr char kNestingFault[] = "a construct nested more than 256 deep";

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
    : CLQInterpretBase(CGolangRobot::GetShared()), m_programs(programs), m_reader(reader), m_relay(reader)
{
    SetValueFreer(FreeScriptNodeValue);
}

// The end of input reaches the analyser here: the program runs now, then the parse tree goes
// before the semantic whose manager the program used.
CGolangParser::~CGolangParser()
{
    const SyntaxError error = Stop(SyntaxEnd::Final);
    if (error == SyntaxError::Syntax)
        Report(m_position.GetLine(), m_position.GetColumn(),
               "syntax error: the text ends inside a statement");
    else if (error == SyntaxError::Refused)
        Report(m_position.GetLine(), m_position.GetColumn(), kNestingFault);
    ReleaseRobots();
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

void CGolangParser::Report(int32_t line, int32_t column, const char* message)
{
    if (m_reported)
        return;
    m_reported = true;
    QXV_WARN("Go: %s at line %d, column %d", message, line, column);
    if (m_reader != nullptr)
        m_reader->OnScriptError(line, column, message);
}

int32_t CGolangParser::FilterToken(int32_t token, const char* text, int32_t length)
{
    if (token != CGolangRobot::kIdentifier || text == nullptr || length <= 0 || m_robot == nullptr)
        return token;
    const std::string word(text, static_cast<size_t>(length));
    return static_cast<CGolangRobot*>(m_robot)->ClassifyIdentifier(word.c_str());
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
    // A string's value leaves out its quotes. A type or control name keeps its text: the
    // type rule frees it unread, as every token value is freed, as a text.
    const bool quoted = token == CGolangRobot::kString && length >= 2;
    const int64_t value = quoted ? CopyTokenText(text + 1, length - 2) : CopyTokenText(text, length);
    m_lastPut = token;
    CLQInterpretBase::PutToken(token, value);
    const SyntaxError error = GetSyntaxError();
    if (error == SyntaxError::None)
        return true;
    Report(m_position.GetTokenLine(), m_position.GetTokenColumn(),
           error == SyntaxError::Refused ? kNestingFault : "syntax error");
    return false;
}

void CGolangParser::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    Report(m_position.GetLine(), m_position.GetColumn(), "a character that starts no token");
}

// Every reduction records how deep its node nests; a rule that would nest deeper than
// kScriptMaxNesting refuses its reduction, which stops the parse (see note [script node values]).
bool CGolangParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                             uintptr_t, int32_t)
{
    const CJavascriptRule* rule = CGolangRuleTable::Find(productionId);
    if (rule == nullptr || m_semantic == nullptr)
        return true; // rule 13: the node keeps the unset value
    const ScriptChildren children(node);
    const int64_t nesting = rule->GetNesting(children);
    if (nesting > kScriptMaxNesting)
        return false;
    const bool reduced = rule->Reduce(tree, node, children, *this);
    node->m_userValue = nesting;
    return reduced;
}
