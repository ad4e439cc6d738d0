/*
 * Builds small expression and statement trees by hand through the identity manager's factories,
 * with no source text involved, and checks what Evaluate and Execute give back. The fixture binds
 * a recorder under "gui", so a call on it leaves its text in m_trace and the order of evaluation
 * becomes visible. Operators are passed as bare numbers, whose results the first test pins down.
 * The statement tests cover the order of branches in an if and the scope that must be pushed
 * before a definition is stored.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "CP/ICPExpression.h"
#include "CP/ICPObjectCall.h"
#include "CP/ICPStatement.h"
#include "common/containers/CLQObjectList.h"
#include "resource/forms/program/CCPIdentityManager.h"
#include "resource/forms/support/ScriptRecording.h"

// A manager with "gui" bound to a recording object, and node makers over it.
class CodeProgramRunFixture : public ::testing::Test
{
protected:
    CodeProgramRunFixture() { m_manager->SetObject("gui", m_gui.Get()); }
    // The body runs before the members are destroyed, so the recorder is still alive while the
    // manager is torn down.
    ~CodeProgramRunFixture() override { m_manager->Destroy(); }

    RefPtr<ICPExpression> Text(const char* text)
    {
        RefPtr<CLQValue> value = MakeRef<CLQValue>(text, CLQValue::Flag::Clear);
        return RefPtr<ICPExpression>::Adopt(m_manager->NewExpressionValue(value.Get()));
    }
    // gui.name() as an expression
    RefPtr<ICPExpression> GuiCall(const char* name)
    {
        // The chain holds what stands left of the final call and passes to the expression through
        // release(). The local gui drops its reference at return, so the list has to hold one of
        // its own. Evaluating GuiCall("left") adds "left()" to m_trace.
        auto chain = std::make_unique<CLQObjectList>();
        RefPtr<ICPObjectCall> gui = RefPtr<ICPObjectCall>::Adopt(m_manager->NewVarCall("gui"));
        (void)chain->AddTail(gui.Get());
        return RefPtr<ICPExpression>::Adopt(
            m_manager->NewExpressionCall(chain.release(), m_manager->NewFuncCall(name, nullptr)));
    }
    // A plain name: a variable of the scopes.
    RefPtr<ICPExpression> Name(const char* name)
    {
        // The null chain says that no object stands before the name. The tests evaluate such names
        // without declaring them, which makes them the missing operands.
        return RefPtr<ICPExpression>::Adopt(
            m_manager->NewExpressionCall(nullptr, m_manager->NewVarCall(name)));
    }
    RefPtr<ICPExpression> Two(RefPtr<ICPExpression> left, int32_t code, RefPtr<ICPExpression> right)
    {
        // Leak gives both references to the new node, so neither RefPtr may be used for its
        // operand afterwards.
        return RefPtr<ICPExpression>::Adopt(m_manager->NewExpressionTwo(left.Leak(), code, right.Leak()));
    }

    // Must stay ahead of m_gui, whose initializer passes it on: members are initialized in the
    // order of declaration.
    std::shared_ptr<std::vector<std::string>> m_trace = std::make_shared<std::vector<std::string>>();
    RefPtr<ScriptRecorder> m_gui = MakeRef<ScriptRecorder>(m_trace, "");
    ICPIdentityManager* m_manager = new CCPIdentityManager();
};

TEST_F(CodeProgramRunFixture, ComparisonsFollowTheOperatorTable)
{
    struct Case
    {
        const char* m_name;
        RefPtr<ICPExpression> m_expression;
        const char* m_result;
    };
    // Codes 10 and 16 test equality, 11 and 17 inequality, 12 is "and", 13 is "or". A missing
    // operand makes equality false even when both sides are missing, and makes inequality true.
    // The result "null" means that no value came back, which is not the same as "false".
    const Case cases[] = {
        {"texts without regard to case", Two(Text("Ab"), 10, Text("aB")), "true"},
        {"loose equality alike", Two(Text("Ab"), 16, Text("aB")), "true"},
        {"different texts", Two(Text("Ab"), 16, Text("b")), "false"},
        {"inequality", Two(Text("Ab"), 17, Text("b")), "true"},
        {"undeclared left: equality false", Two(Name("nope"), 10, Text("x")), "false"},
        {"undeclared right: inequality true", Two(Text("x"), 11, Name("nope")), "true"},
        {"both undeclared", Two(Name("a"), 16, Name("b")), "false"},
        {"arithmetic yields no value", Two(Text("1"), 4, Text("2")), "null"},
        {"ordering yields no value", Two(Text("1"), 8, Text("2")), "null"},
        {"unknown code", Two(Text("1"), 15, Text("2")), "null"},
        {"and", Two(Text("a"), 12, Text("b")), "true"},
        {"and with an empty text", Two(Text("a"), 12, Text("")), "false"},
        {"or with one side missing", Two(Name("nope"), 13, Text("b")), "true"},
        {"or of nothing", Two(Name("nope"), 13, Name("nope")), "false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.m_name);
        ASSERT_TRUE(c.m_expression);
        EXPECT_EQ(ScriptTraceText(c.m_expression->Evaluate(m_manager, nullptr)), c.m_result);
    }
    // With one operand, code 14 negates: the missing value counts as false, so the result is
    // "true". Code 3 gives a null pointer instead of a value.
    RefPtr<ICPExpression> notNothing =
        RefPtr<ICPExpression>::Adopt(m_manager->NewExpressionOne(14, Name("nope").Leak()));
    EXPECT_EQ(ScriptTraceText(notNothing->Evaluate(m_manager, nullptr)), "true");
    RefPtr<ICPExpression> other =
        RefPtr<ICPExpression>::Adopt(m_manager->NewExpressionOne(3, Text("a").Leak()));
    EXPECT_EQ(other->Evaluate(m_manager, nullptr), nullptr);
}

// No subset writes codes 12 and 13; both sides run even when the first decides.
TEST_F(CodeProgramRunFixture, LogicalOperatorsEvaluateBothOperands)
{
    for (int32_t code : {12, 13}) {
        SCOPED_TRACE(code);
        // The recorder shares this vector, so it is emptied in place; a new vector in m_trace
        // would not receive the recorder's calls.
        m_trace->clear();
        RefPtr<ICPExpression> expression = Two(GuiCall("left"), code, GuiCall("right"));
        (void)expression->Evaluate(m_manager, nullptr);
        EXPECT_EQ(*m_trace, (std::vector<std::string>{"left()", "right()"}));
    }
}

TEST_F(CodeProgramRunFixture, ElseEndsTheBranches)
{
    RefPtr<ICPStatement> branch = RefPtr<ICPStatement>::Adopt(m_manager->NewStmtBlock(nullptr, nullptr));
    // The first condition is an empty text, which counts as false, so Execute has to move on to
    // the branches added below.
    RefPtr<ICPStatement> statement =
        RefPtr<ICPStatement>::Adopt(m_manager->NewStmtIf(Text("").Leak(), nullptr));
    ASSERT_TRUE(statement);
    EXPECT_TRUE(statement->IsKindOf("IF"));
    EXPECT_EQ(statement->GetOpenStatement(), statement.Get());
    // AddBranch is given plain pointers, not leaked references as the factories are, so the test
    // keeps its own reference to the block and can offer it again.
    EXPECT_TRUE(statement->AddBranch(Text("x").Get(), branch.Get()));
    // A null condition marks the else. From then on both a further condition and a second else are
    // refused, and the statement still executes.
    EXPECT_TRUE(statement->AddBranch(nullptr, branch.Get()));
    EXPECT_FALSE(statement->AddBranch(Text("y").Get(), branch.Get())) << "an elif after the else";
    EXPECT_FALSE(statement->AddBranch(nullptr, branch.Get()));
    EXPECT_EQ(statement->Execute(m_manager, nullptr), kCPStatementDone);
}

TEST_F(CodeProgramRunFixture, DeclaringStatementsNeedAScope)
{
    // The same statement runs twice. Without a scope it still reports kCPStatementDone, so the
    // result alone does not tell whether the function was stored; only the lookup does.
    RefPtr<ICPStatement> define = RefPtr<ICPStatement>::Adopt(m_manager->NewStmtFunctionDefine(
        "f", m_manager->NewParamList(), m_manager->NewStmtBlock(nullptr, nullptr)));
    EXPECT_EQ(define->Execute(m_manager, nullptr), kCPStatementDone);
    EXPECT_EQ(m_manager->FindIdentity("f", kCPFindFunction), nullptr)
        << "an empty scope stack stores nothing";
    RefPtr<ICPIdentityTable> scope = RefPtr<ICPIdentityTable>::Adopt(m_manager->NewIdentityTable(1));
    m_manager->PushScope(scope.Get());
    EXPECT_EQ(define->Execute(m_manager, nullptr), kCPStatementDone);
    EXPECT_NE(m_manager->FindIdentity("f", kCPFindFunction), nullptr);
    m_manager->PopScope();
}
