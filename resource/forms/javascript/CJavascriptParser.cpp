#include "resource/forms/javascript/CJavascriptParser.h"

#include <new>
#include <string>

#include "LEX/ISyntaxTree.h"
#include "PA/IPAJavascriptNotifier.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/javascript/CJavascriptRule.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

QXV_DEBUG_CHANNEL("forms")

namespace {

constexpr char kNestingFault[] = "a construct nested more than 256 deep";
constexpr int32_t kOpenBrace = 16;

} // namespace

CJavascriptParser::CJavascriptParser(ICodePrograms* programs, IPAJavascriptNotifier* reader)
    : CLQInterpretBase(CJavascriptRobot::GetShared()), m_programs(programs), m_reader(reader)
{
    SetValueFreer(FreeScriptNodeValue);
}

// The end of input reaches the analyser here: the program runs now, then the parse tree goes
// before the semantic whose manager the program used.
CJavascriptParser::~CJavascriptParser()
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

ICPIdentityManager* CJavascriptParser::GetIdentityManager()
{
    if (!m_semantic)
        m_semantic.reset(new (std::nothrow) CJavascriptSemantic(m_reader));
    return m_semantic ? m_semantic->GetIdentityManager() : nullptr;
}

void CJavascriptParser::Report(int32_t line, int32_t column, const char* message)
{
    if (m_reported)
        return;
    m_reported = true;
    QXV_WARN("JavaScript: %s at line %d, column %d", message, line, column);
    if (m_reader != nullptr)
        m_reader->OnScriptError(line, column, message);
}

int32_t CJavascriptParser::FilterToken(int32_t token, const char* text, int32_t length)
{
    if (token != CJavascriptRobot::kIdentifier || text == nullptr || length <= 0 || m_robot == nullptr)
        return token;
    const std::string word(text, static_cast<size_t>(length));
    return static_cast<CJavascriptRobot*>(m_robot)->ClassifyIdentifier(word.c_str());
}

bool CJavascriptParser::PutToken(int32_t token, const char* text, int32_t length)
{
    m_position.PassToken(text, length);
    if (token == CJavascriptRobot::kSpace || token == CJavascriptRobot::kLineBreak ||
        token == CJavascriptRobot::kComment)
        return true;
    if (GetSyntaxError() != SyntaxError::None || (m_semantic == nullptr && GetIdentityManager() == nullptr))
        return false;
    if (token == kOpenBrace)
        m_semantic->OpenBlock();
    // A string's value leaves out its quotes.
    const bool quoted = token == CJavascriptRobot::kString && length >= 2;
    const int64_t value = quoted ? CopyTokenText(text + 1, length - 2) : CopyTokenText(text, length);
    CLQInterpretBase::PutToken(token, value);
    const SyntaxError error = GetSyntaxError();
    if (error == SyntaxError::None)
        return true;
    Report(m_position.GetTokenLine(), m_position.GetTokenColumn(),
           error == SyntaxError::Refused ? kNestingFault : "syntax error");
    return false;
}

void CJavascriptParser::OnError(const char*, int32_t, int32_t, int32_t, int32_t)
{
    Report(m_position.GetLine(), m_position.GetColumn(), "a character that starts no token");
}

// Every reduction records how deep its node nests; a rule that would nest deeper than
// kScriptMaxNesting refuses its reduction, which stops the parse (see note [script node values]).
bool CJavascriptParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                                 uintptr_t, int32_t)
{
    const CJavascriptRule* rule = CJavascriptRule::Find(productionId);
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
