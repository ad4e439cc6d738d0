#include "resource/forms/golang/CGolangRuleTable.h"

#include "resource/forms/javascript/CJavascriptRule.h"
#include "resource/forms/scripts/ScriptNodeValues.h"

namespace {

// JavaScript rule ids the Go rules reduce with: ids up to 20 are the same, parameters (21)
// are the JavaScript formals, a type (22) is freed as the null rule frees, and the Go ids
// 23 to 27 are the JavaScript 22 to 26.
constexpr int32_t kJavascriptFormals = 21;
constexpr int32_t kJavascriptNull = 0;
constexpr int32_t kGolangParameters = 21;
constexpr int32_t kGolangType = 22;
constexpr int32_t kGolangLastRule = 27;

// id_list data_type: the list of names moves up; the type is not checked (its part was
// already freed by the type rule). id comma_ids; comma id; comma_ids comma id: the
// JavaScript formals, every parameter of kind 0, the first name stored last.
class GolangParameterRule final : public CJavascriptRule
{
public:
    GolangParameterRule() : CJavascriptRule(Nesting::Keeps) {}
    bool Reduce(ISyntaxTree* tree, CSyntaxTreeNode* node, const ScriptChildren& children,
                CJavascriptRuleHost& parser) const override
    {
        if (children.GetTokenCount() > 0)
            return CJavascriptRule::Find(kJavascriptFormals)->Reduce(tree, node, children, parser);
        MoveNodeValue(children.GetPart(0), node);
        return true;
    }
};

const GolangParameterRule kGolangParameterRule;

} // namespace

const CJavascriptRule* CGolangRuleTable::Find(int32_t ruleId)
{
    if (ruleId < 0 || ruleId > kGolangLastRule)
        return nullptr;
    if (ruleId == kGolangParameters)
        return &kGolangParameterRule;
    if (ruleId == kGolangType)
        return CJavascriptRule::Find(kJavascriptNull);
    return CJavascriptRule::Find(ruleId < kGolangParameters ? ruleId : ruleId - 1);
}
