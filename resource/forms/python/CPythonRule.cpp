#include "resource/forms/python/CPythonRule.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "CP/ICPAssignVar.h"
#include "CP/ICPExpression.h"
#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "CP/ICPObjectCall.h"
#include "CP/ICPParamList.h"
#include "CP/ICPStatement.h"
#include "CP/ICodeProgram.h"
#include "CP/ICodePrograms.h"
#include "common/object/MakeRef.h"
#include "common/values/CLQValue.h"
#include "parsing/interpret/InterpretValues.h"
#include "resource/forms/python/CPythonParser.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

// Each rule below names the productions it reduces, optional parts included; the tables may
// leave those out (see ScriptChildren). Values the rules do not take stay in the children and
// are freed with them. Lists keep their leading item last, as the other script front ends do.

namespace {

ICPIdentityManager& PythonManagerOf(CPythonParser& parser)
{
    return *parser.GetIdentityManager();
}

template <typename T> RefPtr<IQXVObject> PythonObject(T* adopted)
{
    return RefPtr<IQXVObject>::Adopt(adopted);
}

template <typename T> RefPtr<IQXVObject> PythonObject(RefPtr<T> object)
{
    return RefPtr<IQXVObject>::Adopt(object.Leak());
}

// The list in the child, or a new one, with the object appended.
std::unique_ptr<CLQObjectList> PythonAppendToList(CSyntaxTreeNode* listChild, RefPtr<IQXVObject> object)
{
    std::unique_ptr<CLQObjectList> list = ListOrNew(TakeNodeList(listChild));
    if (list)
        (void)AppendNode(*list, std::move(object));
    return list;
}

// With the optional leading part (a chain or a list) there: the part; else null. count is the
// number of parts the production has with it.
CSyntaxTreeNode* PythonLeadingPart(const ScriptChildren& children, int32_t count)
{
    return children.GetPartCount() >= count ? children.GetPart(0) : nullptr;
}

CSyntaxTreeNode* PythonPartFromEnd(const ScriptChildren& children, int32_t fromEnd)
{
    return children.GetPart(children.GetPartCount() - 1 - fromEnd);
}

class CPythonRuleNull final : public CPythonRule
{
public:
    CPythonRuleNull() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree* tree, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser&) const override
    {
        for (int32_t k = 0; k < children.GetCount() && k < ScriptChildren::kKept; ++k)
            FreeScriptNodeValue(tree, children.Get(k));
        SetNodeValue(node, 0, SyntaxValueKind::Text);
        return true;
    }
};

// Every one-child production: the child's value moves up.
class CPythonRuleUpward final : public CPythonRule
{
public:
    CPythonRuleUpward() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser&) const override
    {
        MoveNodeValue(children.Get(0), node);
        return true;
    }
};

// def id ( formal_list ) : crlf. The body comes with the next line's indentation.
class CPythonRuleFuncDefine final : public CPythonRule
{
public:
    CPythonRuleFuncDefine() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        const std::string name = children.GetTokenText(1);
        RefPtr<ICPParamList> formals = TakeNodeObject<ICPParamList>(children.GetPart(0));
        ICPStatement* block = parser.GetBlocks().GetTopBlock();
        if (ICPIdentityTable* scope = block != nullptr ? block->GetScope() : nullptr)
            (void)scope->SetFunction(name.c_str(), formals.Get(), nullptr, 0);
        SetNodeObject(node, PythonObject(PythonManagerOf(parser).NewStmtFunctionDefine(
                                name.c_str(), formals.Leak(), nullptr)));
        return true;
    }
};

// obj_calls func_call line_end
class CPythonRuleFuncCall final : public CPythonRule
{
public:
    CPythonRuleFuncCall() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        std::unique_ptr<CLQObjectList> chain = TakeNodeList(PythonLeadingPart(children, 3));
        RefPtr<ICPObjectCall> call = TakeNodeObject<ICPObjectCall>(PythonPartFromEnd(children, 1));
        SetNodeObject(
            node, PythonObject(PythonManagerOf(parser).NewStmtFunctionCall(chain.release(), call.Leak())));
        return true;
    }
};

// assigns exp line_end; comma_vars assign exp line_end (every target gets the value)
class CPythonRuleAssign final : public CPythonRule
{
public:
    CPythonRuleAssign() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        std::unique_ptr<CLQObjectList> targets;
        if (children.GetPartCount() == 4)
            targets = PythonAppendToList(children.GetPart(0), TakeObjectValue(children.GetPart(1)));
        else
            targets = TakeNodeList(children.GetPart(0));
        RefPtr<ICPExpression> value = TakeNodeObject<ICPExpression>(PythonPartFromEnd(children, 1));
        SetNodeObject(node,
                      PythonObject(PythonManagerOf(parser).NewStmtAssign(targets.release(), value.Leak())));
        return true;
    }
};

// if exp : crlf; elif exp : crlf; else : crlf. A branch joins the if waiting in the innermost
// block; a branch with none to join, or after an else, is a block error, and the body that
// follows it goes to a detached if, so that it never runs.
class CPythonRuleIf final : public CPythonRule
{
public:
    CPythonRuleIf() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        ICPIdentityManager& manager = PythonManagerOf(parser);
        RefPtr<ICPExpression> condition = TakeNodeObject<ICPExpression>(children.GetPart(0));
        if (std::strcmp(children.GetTokenText(0), "if") == 0) {
            SetNodeObject(node, PythonObject(manager.NewStmtIf(condition.Leak(), nullptr)));
            return true;
        }
        CPythonBlockStack& blocks = parser.GetBlocks();
        ICPStatement* open = blocks.GetOpenStatement();
        const bool joinable = open != nullptr && open->IsKindOf("if");
        if (joinable && open->AddBranch(condition.Get(), nullptr))
            return true;
        parser.ReportBlockError(parser.GetBranchLine(),
                                joinable ? "a branch after an else" : "an elif or else with no open if");
        RefPtr<ICPStatement> detached =
            RefPtr<ICPStatement>::Adopt(manager.NewStmtIf(condition.Leak(), nullptr));
        blocks.SetOpenStatement(detached.Get());
        return true;
    }
};

// exp op exp (the three levels of binary operators; the operator's text moved up to its part)
class CPythonRuleExpTwo final : public CPythonRule
{
public:
    CPythonRuleExpTwo() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        RefPtr<ICPExpression> left = TakeNodeObject<ICPExpression>(children.GetPart(0));
        const int32_t code = CPythonRule::OperatorCode(PeekText(children.GetPart(1)));
        RefPtr<ICPExpression> right = TakeNodeObject<ICPExpression>(children.GetPart(2));
        SetNodeObject(
            node, PythonObject(PythonManagerOf(parser).NewExpressionTwo(left.Leak(), code, right.Leak())));
        return true;
    }
};

// number: the text read by the standard conversion (digits, fraction, exponent).
class CPythonRuleExpNumber final : public CPythonRule
{
public:
    CPythonRuleExpNumber() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        RefPtr<CLQValue> value = MakeRef<CLQValue>(CLQValue::Flag::Clear, kValueDouble);
        if (!value)
            return true;
        const double number = std::strtod(children.GetTokenText(0), nullptr);
        value->SetDouble(&number);
        SetNodeObject(node, PythonObject(PythonManagerOf(parser).NewExpressionValue(value.Get())));
        return true;
    }
};

// str
class CPythonRuleExpString final : public CPythonRule
{
public:
    CPythonRuleExpString() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        RefPtr<CLQValue> value = MakeRef<CLQValue>(children.GetTokenText(0), CLQValue::Flag::Clear);
        if (value)
            SetNodeObject(node, PythonObject(PythonManagerOf(parser).NewExpressionValue(value.Get())));
        return true;
    }
};

// ( exp ): the expression moves up, one level deeper.
class CPythonRuleExpParen final : public CPythonRule
{
public:
    CPythonRuleExpParen() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser&) const override
    {
        MoveNodeValue(children.GetPart(0), node);
        return true;
    }
};

// obj_calls obj_var
class CPythonRuleExpCall final : public CPythonRule
{
public:
    CPythonRuleExpCall() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        std::unique_ptr<CLQObjectList> chain = TakeNodeList(PythonLeadingPart(children, 2));
        RefPtr<ICPObjectCall> last = TakeNodeObject<ICPObjectCall>(PythonPartFromEnd(children, 0));
        SetNodeObject(node,
                      PythonObject(PythonManagerOf(parser).NewExpressionCall(chain.release(), last.Leak())));
        return true;
    }
};

// The list rules: obj_var . / obj_calls obj_var .; assign / assigns assign; comma_var /
// comma_vars comma_var; comma exp / comma_exps comma exp.
class CPythonRuleAppend final : public CPythonRule
{
public:
    CPythonRuleAppend() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser&) const override
    {
        CSyntaxTreeNode* list = PythonLeadingPart(children, 2);
        SetNodeList(node, PythonAppendToList(list, TakeObjectValue(PythonPartFromEnd(children, 0))));
        return true;
    }
};

// id (as the link of a chain)
class CPythonRuleObjVar final : public CPythonRule
{
public:
    CPythonRuleObjVar() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        SetNodeObject(node, PythonObject(PythonManagerOf(parser).NewVarCall(children.GetTokenText(0))));
        return true;
    }
};

// obj_calls id =; obj_calls id ,
class CPythonRuleAssignVar final : public CPythonRule
{
public:
    CPythonRuleAssignVar() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        ICPIdentityManager& manager = PythonManagerOf(parser);
        std::unique_ptr<CLQObjectList> chain = TakeNodeList(children.GetPart(0));
        ICPObjectCall* target = manager.NewVarCall(children.GetTokenText(0));
        if (target == nullptr)
            return true;
        SetNodeObject(node, PythonObject(manager.NewAssignVar(chain.release(), target)));
        return true;
    }
};

// id ( exp_list )
class CPythonRuleFunc final : public CPythonRule
{
public:
    CPythonRuleFunc() : CPythonRule(Nesting::Adds) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        std::unique_ptr<CLQObjectList> arguments = TakeNodeList(children.GetPart(0));
        SetNodeObject(node, PythonObject(PythonManagerOf(parser).NewFuncCall(children.GetTokenText(0),
                                                                             arguments.release())));
        return true;
    }
};

// id_eq comma_formals; comma id_eq; comma_formals comma id_eq (each id_eq holds the formal's
// name, the first formal goes after the others); id = exp, a formal with a default value: the
// formal is declared by its name, and its default is released unevaluated (no node keeps one).
class CPythonRuleFormals final : public CPythonRule
{
public:
    CPythonRuleFormals() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        if (children.GetTokenCount() == 2) {
            (void)TakeObjectValue(children.GetPart(0));
            MoveNodeValue(children.Get(0), node);
            return true;
        }
        RefPtr<ICPParamList> list;
        std::string name;
        for (int32_t k = 0; k < children.GetPartCount(); ++k) {
            CSyntaxTreeNode* part = children.GetPart(k);
            if (HoldsKind(part, SyntaxValueKind::Node))
                list = TakeNodeObject<ICPParamList>(part);
            else if (!IsAbsentChild(part))
                name = PeekText(part); // an empty comma_formals names nothing
        }
        if (!list)
            list = RefPtr<ICPParamList>::Adopt(PythonManagerOf(parser).NewParamList());
        if (list)
            list->Add(0, name.c_str());
        SetNodeObject(node, PythonObject(std::move(list)));
        return true;
    }
};

// exp comma_exps (the first argument goes after the others)
class CPythonRuleExpressions final : public CPythonRule
{
public:
    CPythonRuleExpressions() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser&) const override
    {
        RefPtr<IQXVObject> first = TakeObjectValue(children.GetPart(0));
        SetNodeList(node, PythonAppendToList(children.GetPart(1), std::move(first)));
        return true;
    }
};

// stmt; stmt_list stmt: the statement goes to the innermost open block at once, and waits
// there for a body when it takes one.
class CPythonRuleStatements final : public CPythonRule
{
public:
    CPythonRuleStatements() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode* node, const ScriptChildren& children,
                CPythonParser& parser) const override
    {
        RefPtr<ICPStatement> statement = TakeNodeObject<ICPStatement>(PythonPartFromEnd(children, 0));
        CPythonBlockStack& blocks = parser.GetBlocks();
        if (statement && blocks.GetTopBlock() != nullptr) {
            blocks.SetOpenStatement(statement->GetOpenStatement());
            (void)blocks.GetTopBlock()->AddStatement(statement.Get());
        }
        SetNodeValue(node, 0, SyntaxValueKind::Text);
        return true;
    }
};

// stmt_list (the whole text): the program's block runs at once.
class CPythonRuleProgram final : public CPythonRule
{
public:
    CPythonRuleProgram() : CPythonRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree*, CSyntaxTreeNode*, const ScriptChildren&, CPythonParser& parser) const override
    {
        RefPtr<ICPStatement> root = parser.GetBlocks().CloseAll();
        ICodePrograms* programs = parser.GetPrograms();
        if (!root || programs == nullptr || parser.HasStopped())
            return true; // a parser without a programs factory runs nothing
        RefPtr<ICodeProgram> program = RefPtr<ICodeProgram>::Adopt(programs->NewProgram(root.Leak()));
        if (!program)
            return true;
        programs->NameProgram("", program.Get());
        program->Run(parser.GetIdentityManager(), &parser);
        return true;
    }
};

const CPythonRuleNull kPythonRuleNull;
const CPythonRuleUpward kPythonRuleUpward;
const CPythonRuleFuncDefine kPythonRuleFuncDefine;
const CPythonRuleFuncCall kPythonRuleFuncCall;
const CPythonRuleAssign kPythonRuleAssign;
const CPythonRuleIf kPythonRuleIf;
const CPythonRuleExpTwo kPythonRuleExpTwo;
const CPythonRuleExpNumber kPythonRuleExpNumber;
const CPythonRuleExpString kPythonRuleExpString;
const CPythonRuleExpParen kPythonRuleExpParen;
const CPythonRuleExpCall kPythonRuleExpCall;
const CPythonRuleAppend kPythonRuleObjCall;
const CPythonRuleObjVar kPythonRuleObjVar;
const CPythonRuleAssignVar kPythonRuleAssignVar;
const CPythonRuleAppend kPythonRuleAssignVars;
const CPythonRuleFunc kPythonRuleFunc;
const CPythonRuleFormals kPythonRuleFormals;
const CPythonRuleExpressions kPythonRuleExpressions;
const CPythonRuleAppend kPythonRuleExpComma;
const CPythonRuleStatements kPythonRuleStatements;
const CPythonRuleProgram kPythonRuleProgram;

// By rule id.
const CPythonRule* const kPythonRules[] = {
    &kPythonRuleNull,      &kPythonRuleUpward,      &kPythonRuleFuncDefine, &kPythonRuleFuncCall,
    &kPythonRuleAssign,    &kPythonRuleIf,          &kPythonRuleExpTwo,     &kPythonRuleExpNumber,
    &kPythonRuleExpString, &kPythonRuleExpParen,    &kPythonRuleExpCall,    &kPythonRuleObjCall,
    &kPythonRuleObjVar,    &kPythonRuleAssignVar,   &kPythonRuleAssignVars, &kPythonRuleFunc,
    &kPythonRuleFormals,   &kPythonRuleExpressions, &kPythonRuleExpComma,   &kPythonRuleStatements,
    &kPythonRuleProgram,
};

} // namespace

const CPythonRule* CPythonRule::Find(int32_t ruleId)
{
    constexpr int32_t kCount = static_cast<int32_t>(sizeof kPythonRules / sizeof kPythonRules[0]);
    return ruleId >= 0 && ruleId < kCount ? kPythonRules[ruleId] : nullptr;
}

int32_t CPythonRule::OperatorCode(const char* text)
{
    struct PythonOperatorText
    {
        const char* m_text;
        int32_t m_code;
    };
    // Both spellings of not-equal are one operator; equality compares strictly.
    static const PythonOperatorText kOperators[] = {
        {"*", kCPOperatorMultiply},      {"/", kCPOperatorDivide},    {"%", kCPOperatorModulo},
        {"+", kCPOperatorAdd},           {"-", kCPOperatorSubtract},  {">", kCPOperatorGreater},
        {">=", kCPOperatorGreaterEqual}, {"<", kCPOperatorLess},      {"<=", kCPOperatorLessEqual},
        {"==", kCPOperatorEqual},        {"!=", kCPOperatorNotEqual}, {"<>", kCPOperatorNotEqual},
    };
    for (const PythonOperatorText& entry : kOperators) {
        if (text != nullptr && std::strcmp(entry.m_text, text) == 0)
            return entry.m_code;
    }
    return 0;
}

int64_t CPythonRule::GetNesting(const ScriptChildren& children) const
{
    return children.GetNesting() + (m_nesting == Nesting::Adds ? 1 : 0);
}
