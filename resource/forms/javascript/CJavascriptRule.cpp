/*
 * Builds the program of a script from the bottom up: a rule takes the values of its child nodes,
 * makes an object or a list from them, usually through the identity manager, and stores it in its
 * own node, where the parent's rule finds it. Declarations also go into the semantic's current
 * scope table while the text is still being read. The last rule wraps the statements in a block
 * and runs it. Each Reduce returns true, even when an object could not be made; the node is then
 * left without one.
 */
#include "resource/forms/javascript/CJavascriptRule.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "BD/IBDStringArray.h"
#include "CP/ICPAssignVar.h"
#include "CP/ICPExpression.h"
#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "CP/ICPObjectCall.h"
#include "CP/ICPParamList.h"
#include "CP/ICPStatement.h"
#include "CP/ICPVariable.h"
#include "CP/ICodeProgram.h"
#include "CP/ICodePrograms.h"
#include "common/object/MakeRef.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQValue.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

// Each rule below names the productions it reduces, optional parts included; the tables may
// leave those out (see ScriptChildren). Values the rules do not take stay in the children and
// are freed with them.

namespace {

// Checks nothing: OnReduce calls no rule until the parser has its semantic.
ICPIdentityManager& ManagerOf(CJavascriptParser& parser)
{
    return *parser.GetSemantic()->GetIdentityManager();
}

ICPIdentityTable* ScopeOf(CJavascriptParser& parser)
{
    return parser.GetSemantic()->GetScopeTable();
}

// Takes over the reference that the manager's New call returns, without adding one; a counting
// RefPtr here would hold the object twice and leak it.
template <typename T> RefPtr<IQXVObject> AsObject(T* adopted)
{
    return RefPtr<IQXVObject>::Adopt(adopted);
}

// Leak gives up the reference that Adopt picks up, so the count stays the same while the type
// changes.
template <typename T> RefPtr<IQXVObject> AsObject(RefPtr<T> object)
{
    return RefPtr<IQXVObject>::Adopt(object.Leak());
}

// The list in the child, or a new one, with the object appended.
std::unique_ptr<CLQObjectList> AppendToList(CSyntaxTreeNode* listChild, RefPtr<IQXVObject> object)
{
    std::unique_ptr<CLQObjectList> list = ListOrNew(TakeNodeList(listChild));
    // Without a list the object is freed on return, as the parameter owns it.
    if (list)
        (void)AppendNode(*list, std::move(object));
    return list;
}

// Repeated names are kept and case counts. The result is constructed and not adopted, because the
// temporary from MakeRef drops its own reference at the end of the statement.
RefPtr<IBDStringArray> NewNameArray()
{
    return RefPtr<IBDStringArray>(MakeRef<CLQStringArray>(CLQStringArray::Uniqueness::Any,
                                                          CLQStringArray::LetterCase::Sensitive, "", "")
                                      .Get());
}

class RuleNull final : public CJavascriptRule
{
public:
    RuleNull() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree* tree, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser&) const override
    {
        for (int32_t k = 0; k < children.GetCount() && k < ScriptChildren::kKept; ++k)
            FreeScriptNodeValue(tree, children.Get(k));
        SetNodeValue(node, 0, SyntaxValueKind::Text);
        return true;
    }
};

// Every one-child production: the child's value moves up.
class RuleUpward final : public CJavascriptRule
{
public:
    // A lone number climbs from exp_factor through exp_mul and exp_add to exp, three reductions
    // that would each add a level if this rule counted.
    RuleUpward() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser&) const override
    {
        // Get counts tokens too, unlike GetPart. Where op_add is made from add, the one child is a
        // token, and its text has to move up for RuleExpTwo to read.
        MoveNodeValue(children.Get(0), node);
        return true;
    }
};

// The list in the first of two parts (none when the optional list was left out), with the last
// part's node appended: the list rules, whose list goes first and item last.
std::unique_ptr<CLQObjectList> AppendLastPart(const ScriptChildren& children)
{
    // The productions that come here have at least one part, so parts - 1 is not negative. For
    // a.b.c the first link, with the optional list left out, starts a new list with a; the second
    // brings two parts and makes it a, b; c is left for RuleExpCall.
    const int32_t parts = children.GetPartCount();
    CSyntaxTreeNode* listPart = parts >= 2 ? children.GetPart(0) : nullptr;
    return AppendToList(listPart, TakeObjectValue(children.GetPart(parts - 1)));
}

// The first of two parts when both are there (an optional leading list or formal list).
CSyntaxTreeNode* LeadingPart(const ScriptChildren& children)
{
    // One part means that the optional list was left out, and the part that is there is the body,
    // call or last link instead.
    return children.GetPartCount() >= 2 ? children.GetPart(0) : nullptr;
}

CSyntaxTreeNode* LastPart(const ScriptChildren& children)
{
    return children.GetPart(children.GetPartCount() - 1);
}

// func id ( formal_list ) stmt_block
class RuleFuncDefine final : public CJavascriptRule
{
public:
    RuleFuncDefine() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        // Token 0 is the keyword, so the name is token 1.
        const std::string name = children.GetTokenText(1);
        RefPtr<ICPParamList> formals = TakeNodeObject<ICPParamList>(LeadingPart(children));
        RefPtr<ICPStatement> body = TakeNodeObject<ICPStatement>(LastPart(children));
        // The program runs after the whole text is read, so this entry is in place before the
        // first statement runs, even for a call written above the function. RuleStmtBlock has
        // already taken the body's own table, so the function goes into the enclosing scope.
        if (ICPIdentityTable* scope = ScopeOf(parser))
            (void)scope->SetFunction(name.c_str(), formals.Get(), body.Get(), 0);
        // The scope above was only lent the formals and the body; Leak passes on the references
        // held here, so this must come second.
        SetNodeObject(node, AsObject(ManagerOf(parser).NewStmtFunctionDefine(name.c_str(), formals.Leak(),
                                                                             body.Leak())));
        return true;
    }
};

// obj_calls func_call ;
class RuleFuncCall final : public CJavascriptRule
{
public:
    RuleFuncCall() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        // For a.b.f(); the chain holds a and b and the call is f; for f(); there is no chain.
        std::unique_ptr<CLQObjectList> chain = TakeNodeList(LeadingPart(children));
        RefPtr<ICPObjectCall> call = TakeNodeObject<ICPObjectCall>(LastPart(children));
        SetNodeObject(node, AsObject(ManagerOf(parser).NewStmtFunctionCall(chain.release(), call.Leak())));
        return true;
    }
};

// var var_def comma_vars ; (the first declaration goes after the others)
class RuleVarDefine final : public CJavascriptRule
{
public:
    RuleVarDefine() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        RefPtr<IQXVObject> first = TakeObjectValue(children.GetPart(0));
        // With var a = 1, b = 2, c = 3; the list comes in as b, c and goes out as b, c, a, which
        // is the order the statement receives.
        std::unique_ptr<CLQObjectList> list = AppendToList(children.GetPart(1), std::move(first));
        SetNodeObject(node, AsObject(ManagerOf(parser).NewStmtVarDefine(list.release())));
        return true;
    }
};

// assigns exp ;
class RuleAssign final : public CJavascriptRule
{
public:
    RuleAssign() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        // Neither part is optional, so the positions are fixed. For a = b = 1; the targets are a
        // and b, in that order, with one value.
        std::unique_ptr<CLQObjectList> targets = TakeNodeList(children.GetPart(0));
        RefPtr<ICPExpression> value = TakeNodeObject<ICPExpression>(children.GetPart(1));
        SetNodeObject(node, AsObject(ManagerOf(parser).NewStmtAssign(targets.release(), value.Leak())));
        return true;
    }
};

// if ( exp ) stmt; else stmt; if_if if_else. An else nests its statement one level deeper,
// as its execution does.
class RuleIf final : public CJavascriptRule
{
public:
    RuleIf() : CJavascriptRule(Nesting::Adds) {}
    // Replaces the plain count because one rule id serves three productions. The if adds a level;
    // the else part alone adds none, since its level is added when the two are joined.
    int64_t GetNesting(const ScriptChildren& children) const override
    {
        if (children.GetTokenCount() > 0)
            return children.GetNesting() + (IsIf(children) ? 1 : 0);
        CSyntaxTreeNode* otherwise = children.GetPart(1);
        // m_userValue is the nesting stored with a node. With bodies and conditions of level 1, a
        // lone if counts 2; joined to an else if of 2 it counts max(2, 2 + 1) = 3, and a third if
        // in the chain makes 4.
        const int64_t first = children.GetPart(0) != nullptr ? children.GetPart(0)->m_userValue : 0;
        const int64_t second = otherwise != nullptr ? otherwise->m_userValue + 1 : 0;
        return first > second ? first : second;
    }
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        // The three productions all report rule 6, so the tokens tell them apart: if, else, or no
        // token at all for the joined pair.
        if (IsIf(children)) {
            RefPtr<ICPExpression> condition = TakeNodeObject<ICPExpression>(children.GetPart(0));
            RefPtr<ICPStatement> statement = TakeNodeObject<ICPStatement>(children.GetPart(1));
            SetNodeObject(node, AsObject(ManagerOf(parser).NewStmtIf(condition.Leak(), statement.Leak())));
        } else if (children.GetTokenCount() > 0) {
            MoveNodeValue(children.GetPart(0), node); // else stmt
        } else {
            RefPtr<ICPStatement> statement = TakeNodeObject<ICPStatement>(children.GetPart(0));
            RefPtr<ICPStatement> otherwise = TakeNodeObject<ICPStatement>(children.GetPart(1));
            // The joined pair reuses the if statement and hangs the else on it as a branch with a
            // null condition. Without an else the if moves up unchanged.
            if (statement && otherwise)
                (void)statement->AddBranch(nullptr, otherwise.Get());
            SetNodeObject(node, AsObject(std::move(statement)));
        }
        return true;
    }

private:
    static bool IsIf(const ScriptChildren& children)
    {
        return std::strcmp(children.GetTokenText(0), "if") == 0;
    }
};

// id; var_assigns exp. The names are declared in the current scope table now.
class RuleVarExp final : public CJavascriptRule
{
public:
    RuleVarExp() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        RefPtr<IBDStringArray> names;
        RefPtr<ICPExpression> initialiser;
        // No part means a bare name, as in var a; while var a = b = 1; brings the names a and b
        // with one shared initialiser.
        if (children.GetPartCount() == 0) {
            names = NewNameArray();
            if (names)
                (void)names->Add(children.GetTokenText(0));
        } else {
            names = TakeStringArray(children.GetPart(0));
            initialiser = TakeNodeObject<ICPExpression>(children.GetPart(1));
        }
        if (!names)
            return true;
        // Declared while the enclosing block is still open, so the names go into that block's
        // table. Leak below empties names, so this has to come first.
        if (ICPIdentityTable* scope = ScopeOf(parser))
            scope->AddNames(names.Get());
        SetNodeObject(node, AsObject(ManagerOf(parser).NewVariable(names.Leak(), initialiser.Leak())));
        return true;
    }
};

// id =; var_assigns id =
class RuleVarAssigns final : public CJavascriptRule
{
public:
    RuleVarAssigns() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser&) const override
    {
        RefPtr<IBDStringArray> names = TakeStringArray(children.GetPart(0));
        // The production id = has no array yet, while var_assigns id = goes on with the one of its
        // child. In both the name is token 0, because a part is not a token.
        if (!names)
            names = NewNameArray();
        if (names)
            (void)names->Add(children.GetTokenText(0));
        SetNodeStringArray(node, std::move(names));
        return true;
    }
};

// The list rules: comma var_def / comma_vars comma var_def; obj_var . / obj_calls obj_var .;
// assign / assigns assign; comma exp / comma_exps comma exp; stmt / stmt_list stmt.
class RuleAppend final : public CJavascriptRule
{
public:
    // Keeps, since a list grows by recursion: a hundred statements side by side reduce stmt_list a
    // hundred times and must not count as a hundred levels.
    RuleAppend() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser&) const override
    {
        SetNodeList(node, AppendLastPart(children));
        return true;
    }
};

// exp op exp (the three levels of binary operators; the operator's text moved up to its part)
class RuleExpTwo final : public CJavascriptRule
{
public:
    // Each operator adds a level, even in a flat sum: 1 + 2 + 3 reduces as (1 + 2) + 3, one level
    // more than 1 + 2.
    RuleExpTwo() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        RefPtr<ICPExpression> left = TakeNodeObject<ICPExpression>(children.GetPart(0));
        // Peeked, not taken: the text stays with the operator's node, and just its code is needed.
        const int32_t code = CJavascriptRule::OperatorCode(PeekText(children.GetPart(1)));
        RefPtr<ICPExpression> right = TakeNodeObject<ICPExpression>(children.GetPart(2));
        SetNodeObject(node, AsObject(ManagerOf(parser).NewExpressionTwo(left.Leak(), code, right.Leak())));
        return true;
    }
};

// number: the text read by the standard conversion (digits, fraction, exponent).
class RuleExpNumber final : public CJavascriptRule
{
public:
    RuleExpNumber() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        RefPtr<CLQValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueDouble);
        if (!value)
            return true;
        // The text 1.5e3 becomes 1500; whole numbers such as 7 are held as doubles too.
        const double number = std::strtod(children.GetTokenText(0), nullptr);
        value->SetDouble(&number);
        SetNodeObject(node, AsObject(ManagerOf(parser).NewExpressionValue(value.Get())));
        return true;
    }
};

// str
class RuleExpString final : public CJavascriptRule
{
public:
    RuleExpString() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        RefPtr<CLQValue> value = MakeRef<CLQValue>(children.GetTokenText(0), CLQValue::Flag::Clear);
        if (value)
            SetNodeObject(node, AsObject(ManagerOf(parser).NewExpressionValue(value.Get())));
        return true;
    }
};

// obj_calls obj_var
class RuleExpCall final : public CJavascriptRule
{
public:
    RuleExpCall() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        // For a.b.c the chain is a, b and the last link c. A plain x comes here too, with no
        // chain, so reading a variable is also a call expression.
        std::unique_ptr<CLQObjectList> chain = TakeNodeList(LeadingPart(children));
        RefPtr<ICPObjectCall> last = TakeNodeObject<ICPObjectCall>(LastPart(children));
        SetNodeObject(node, AsObject(ManagerOf(parser).NewExpressionCall(chain.release(), last.Leak())));
        return true;
    }
};

// ( exp ): the expression moves up, one level deeper.
class RuleExpParen final : public CJavascriptRule
{
public:
    // No object is made for the brackets, yet they count: with the number at level 1, ((5)) comes
    // to 3.
    RuleExpParen() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser&) const override
    {
        MoveNodeValue(children.GetPart(0), node);
        return true;
    }
};

// id (as the link of a chain)
class RuleObjVar final : public CJavascriptRule
{
public:
    RuleObjVar() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        SetNodeObject(node, AsObject(ManagerOf(parser).NewVarCall(children.GetTokenText(0))));
        return true;
    }
};

// obj_calls id =
class RuleAssignVar final : public CJavascriptRule
{
public:
    RuleAssignVar() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        ICPIdentityManager& manager = ManagerOf(parser);
        std::unique_ptr<CLQObjectList> chain = TakeNodeList(children.GetPart(0));
        // The dots were used up by the obj_calls reductions, so token 0 is the name before the
        // equals sign. In a.b.c = 1; the chain is a, b and the target c.
        ICPObjectCall* target = manager.NewVarCall(children.GetTokenText(0));
        // The chain is still owned here and is freed on this return.
        if (target == nullptr)
            return true;
        SetNodeObject(node, AsObject(manager.NewAssignVar(chain.release(), target)));
        return true;
    }
};

// id ( exp_list )
class RuleFunc final : public CJavascriptRule
{
public:
    RuleFunc() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        std::unique_ptr<CLQObjectList> arguments = TakeNodeList(children.GetPart(0));
        SetNodeObject(node,
                      AsObject(ManagerOf(parser).NewFuncCall(children.GetTokenText(0), arguments.release())));
        return true;
    }
};

// comma id; comma_formals comma id; id comma_formals (the first formal goes after the others).
class RuleFormals final : public CJavascriptRule
{
public:
    RuleFormals() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        RefPtr<ICPParamList> list = TakeNodeObject<ICPParamList>(children.GetPart(0));
        if (!list)
            list = RefPtr<ICPParamList>::Adopt(ManagerOf(parser).NewParamList());
        // The name is the last token in each of the three productions: index 1 in comma id, index
        // 0 in id comma_formals.
        if (list)
            list->Add(0, children.GetTokenText(children.GetTokenCount() - 1));
        SetNodeObject(node, AsObject(std::move(list)));
        return true;
    }
};

// exp comma_exps (the first argument goes after the others)
class RuleExpressions final : public CJavascriptRule
{
public:
    RuleExpressions() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser&) const override
    {
        // The call f(1, 2, 3) collects 2, 3, 1, the same turn that RuleFormals gives the formals
        // a, b, c, which become b, c, a. The two orders must change together, or arguments would
        // meet the wrong formals.
        RefPtr<IQXVObject> first = TakeObjectValue(children.GetPart(0));
        SetNodeList(node, AppendToList(children.GetPart(1), std::move(first)));
        return true;
    }
};

// { stmt_list }: the block takes the table its declarations went to (see OpenBlock).
class RuleStmtBlock final : public CJavascriptRule
{
public:
    RuleStmtBlock() : CJavascriptRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        std::unique_ptr<CLQObjectList> statements = TakeNodeList(children.GetPart(0));
        // Pairs with the OpenBlock that PutToken calls at the brace. An empty block has to take
        // its table as well, or later declarations would still go into it.
        RefPtr<ICPIdentityTable> scope = parser.GetSemantic()->TakeBlockTable();
        SetNodeObject(node, AsObject(ManagerOf(parser).NewStmtBlock(statements.release(), scope.Get())));
        return true;
    }
};

// stmt_list (the whole text): the program takes the current scope table and runs at once.
class RuleProgram final : public CJavascriptRule
{
public:
    RuleProgram() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode*, const ScriptChildren& children,
                CJavascriptParser& parser) const override
    {
        CJavascriptSemantic& semantic = *parser.GetSemantic();
        ICPIdentityManager& manager = ManagerOf(parser);
        // The block must be given the current table before RenewScopeTable below makes the
        // semantic part with it.
        RefPtr<ICPStatement> block = RefPtr<ICPStatement>::Adopt(
            manager.NewStmtBlock(TakeNodeList(children.GetPart(0)).release(), semantic.GetScopeTable()));
        semantic.RenewScopeTable(CJavascriptSemantic::Renew::Drop);
        ICodePrograms* programs = parser.GetPrograms();
        if (!block || programs == nullptr)
            return true; // a parser without a programs factory runs nothing
        RefPtr<ICodeProgram> program = RefPtr<ICodeProgram>::Adopt(programs->NewProgram(block.Leak()));
        if (!program)
            return true;
        programs->NameProgram("", program.Get());
        // Runs inside the reduction, while the parser's destructor is still in EndText, so the
        // manager and the semantic outlive the run. The reference to the program goes when this
        // method returns.
        program->Run(&manager, &semantic);
        return true;
    }
};

const RuleNull kRuleNull;
const RuleUpward kRuleUpward;
const RuleFuncDefine kRuleFuncDefine;
const RuleFuncCall kRuleFuncCall;
const RuleVarDefine kRuleVarDefine;
const RuleAssign kRuleAssign;
const RuleIf kRuleIf;
const RuleVarExp kRuleVarExp;
const RuleVarAssigns kRuleVarAssigns;
// RuleAppend has five objects, one for each list rule id: 9, 16, 19, 23 and 24.
const RuleAppend kRuleVarExpressions;
const RuleExpTwo kRuleExpTwo;
const RuleExpNumber kRuleExpNumber;
const RuleExpString kRuleExpString;
const RuleExpCall kRuleExpCall;
const RuleExpParen kRuleExpParen;
const RuleAppend kRuleObjCall;
const RuleObjVar kRuleObjVar;
const RuleAssignVar kRuleAssignVar;
const RuleAppend kRuleAssignVars;
const RuleFunc kRuleFunc;
const RuleFormals kRuleFormals;
const RuleExpressions kRuleExpressions;
const RuleAppend kRuleExpComma;
const RuleAppend kRuleStatements;
const RuleStmtBlock kRuleStmtBlock;
const RuleProgram kRuleProgram;

// By rule id; 13 has no object.
const CJavascriptRule* const kJavascriptRules[] = {
    &kRuleNull,      &kRuleUpward,    &kRuleFuncDefine,  &kRuleFuncCall,   &kRuleVarDefine,
    &kRuleAssign,    &kRuleIf,        &kRuleVarExp,      &kRuleVarAssigns, &kRuleVarExpressions,
    &kRuleExpTwo,    &kRuleExpNumber, &kRuleExpString,   nullptr,          &kRuleExpCall,
    &kRuleExpParen,  &kRuleObjCall,   &kRuleObjVar,      &kRuleAssignVar,  &kRuleAssignVars,
    &kRuleFunc,      &kRuleFormals,   &kRuleExpressions, &kRuleExpComma,   &kRuleStatements,
    &kRuleStmtBlock, &kRuleProgram,
};

} // namespace

// The table index is the rule id, so the order of the rows is tied to the grammar. Ids 0 to 26 are
// in range; 13 gives null, and so do the -1 of the empty productions and numbers above 26.
const CJavascriptRule* CJavascriptRule::Find(int32_t ruleId)
{
    constexpr int32_t kCount = static_cast<int32_t>(sizeof kJavascriptRules / sizeof kJavascriptRules[0]);
    return ruleId >= 0 && ruleId < kCount ? kJavascriptRules[ruleId] : nullptr;
}

int32_t CJavascriptRule::OperatorCode(const char* text)
{
    struct OperatorText
    {
        const char* m_text;
        int32_t m_code;
    };
    static const OperatorText kOperators[] = {
        {"*", kCPOperatorMultiply},       {"/", kCPOperatorDivide},
        {"%", kCPOperatorModulo},         {"+", kCPOperatorAdd},
        {"-", kCPOperatorSubtract},       {">", kCPOperatorGreater},
        {">=", kCPOperatorGreaterEqual},  {"<", kCPOperatorLess},
        {"<=", kCPOperatorLessEqual},     {"===", kCPOperatorEqual},
        {"!==", kCPOperatorNotEqual},     {"==", kCPOperatorLooseEqual},
        {"!=", kCPOperatorLooseNotEqual},
    };
    for (const OperatorText& entry : kOperators) {
        // Whole texts are compared, so >= is not taken for > and the order of the rows does not
        // matter.
        if (std::strcmp(entry.m_text, text) == 0)
            return entry.m_code;
    }
    return 0;
}

// A node's level is that of its children, plus one for a rule built with Adds; RuleIf has its own
// count.
int64_t CJavascriptRule::GetNesting(const ScriptChildren& children) const
{
    return children.GetNesting() + (m_nesting == Nesting::Adds ? 1 : 0);
}
