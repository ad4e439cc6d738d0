/*
 * Feeds scanned tokens to the shared JavaScript analyser and turns each reduction into a call of
 * the matching rule object. The first token that is not space or comment, or an earlier
 * GetIdentityManager, makes the semantic that holds the scope tables. Rules build the program from
 * the bottom up, and the destructor's EndText brings the last reduction, which runs it.
 */
#include "resource/forms/javascript/CJavascriptParser.h"

#include <new>

#include "LEX/ISyntaxTree.h"
#include "PA/IPAJavascriptNotifier.h"
#include "resource/forms/javascript/CJavascriptRobot.h"
#include "resource/forms/javascript/CJavascriptRule.h"

namespace {

// Has to match the lbrace kind in the robot's tables.
constexpr int32_t kOpenBrace = 16;

} // namespace

CJavascriptParser::CJavascriptParser(ICodePrograms* programs, IPAJavascriptNotifier* reader)
    : CScriptParser(CJavascriptRobot::GetShared(), "JavaScript"), m_programs(programs), m_reader(reader)
{
}

// The end of input reaches the analyser here: the program runs now, then the parse tree goes
// before the semantic whose manager the program used.
CJavascriptParser::~CJavascriptParser()
{
    // This has to happen here: once the base destructor runs, a virtual OnReduce would no longer
    // reach this class.
    EndText();
    m_semantic.reset();
}

ICPIdentityManager* CJavascriptParser::GetIdentityManager()
{
    if (!m_semantic)
        m_semantic.reset(new (std::nothrow) CJavascriptSemantic(m_reader));
    return m_semantic ? m_semantic->GetIdentityManager() : nullptr;
}

void CJavascriptParser::NotifyReader(int32_t line, int32_t column, const char* message)
{
    if (m_reader != nullptr)
        m_reader->OnScriptError(line, column, message);
}

bool CJavascriptParser::PutToken(int32_t token, const char* text, int32_t length)
{
    // Counted before spaces and comments are dropped, or later error positions would be off.
    m_position.PassToken(text, length);
    if (token == CJavascriptRobot::kSpace || token == CJavascriptRobot::kLineBreak ||
        token == CJavascriptRobot::kComment)
        return true;
    if (GetSyntaxError() != SyntaxError::None || (m_semantic == nullptr && GetIdentityManager() == nullptr))
        return false;
    // The table must exist before the block's first declaration is reduced.
    if (token == kOpenBrace)
        m_semantic->OpenBlock();
    return PutTextToken(token, text, length);
}

bool CJavascriptParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                                 uintptr_t, int32_t)
{
    const CJavascriptRule* rule = CJavascriptRule::Find(productionId);
    if (rule == nullptr || m_semantic == nullptr)
        return true; // rule 13: the node keeps the unset value
    return ReduceByScriptRule(*rule, tree, node, *this);
}
