#include "parsing/html/CBDHtmlRule.h"

#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

#include "BD/IBDHtmlNotifier.h"
#include "LEX/ISyntaxTree.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/html/CBDHtmlParser.h"
#include "parsing/html/CBDHtmlRobot.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "parsing/tree/CSyntaxTreeNode.h"

// The actions, by production:
//
//   | id | rule          | children                      | report                          |
//   |  1 | LooseAttribute| [bag so far] name [value]     | none: the node's value is the   |
//   |    |               |                               | bag (a name without value: true)|
//   |  2 | LooseNodeBegin| opener name [bag]             | OnDeclaration for "<!", else    |
//   |    |               |                               | OnElementBegin                  |
//   |  3 | LooseNode     | opener name [bag]             | OnDeclaration for "<!", else    |
//   |    |               |                               | OnEmptyElement                  |
//   |  4 | LooseNodeText | the texts of a run            | OnText (joined, 0)              |
//   |  5 | LooseNodeEnd  | name                          | OnElementEnd                    |
//
// The four reporting rules do nothing when the reduction flag is set, and mark their node
// discard. Bags are released once the notifier has had them.

namespace {

// A loose reduction gathers whatever its states left on the stack, so a child may be an
// opener (its value a mark, not a text) or a bag: only texts are taken as texts.
class ChildText
{
public:
    explicit ChildText(CSyntaxTreeNode* node)
    {
        if (node != nullptr && GetNodeValueKind(node) == SyntaxValueKind::Text &&
            node->m_column != CBDHtmlRobotLoose::kColumnOpener &&
            node->m_column != CBDHtmlRobotLoose::kColumnEndOpener)
            m_value = TakeNodeValue(node);
    }
    ~ChildText() { FreeValueText(m_value); }
    ChildText(const ChildText&) = delete;
    ChildText& operator=(const ChildText&) = delete;

    const char* Get() const { return ValueTextOrEmpty(m_value); }

private:
    int64_t m_value = 0;
};

// Whether the child is a declaration opener ("<!"); its mark is cleared.
bool TakeDeclarationMark(CSyntaxTreeNode* node)
{
    if (node == nullptr || node->m_column != CBDHtmlRobotLoose::kColumnOpener)
        return false;
    return TakeNodeValue(node) == 1;
}

CLQBDPropBag* TakeBag(CSyntaxTreeNode* node)
{
    if (GetNodeValueKind(node) != SyntaxValueKind::Bag)
        return nullptr;
    return reinterpret_cast<CLQBDPropBag*>(static_cast<uintptr_t>(TakeNodeValue(node)));
}

class CBDHtmlRuleLooseAttribute final : public CBDHtmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, CBDHtmlParser&, IBDHtmlNotifier*,
               int32_t flag) const override
    {
        const SyntaxChildren children(node);
        int32_t next = 0;
        CLQBDPropBag* bag = nullptr;
        if (flag != 0 && children.GetCount() > 0) {
            bag = TakeBag(children.Get(0));
            next = 1;
        }
        if (bag == nullptr)
            bag = new (std::nothrow) CLQBDPropBag(CaseFold::Off, 1);
        const ChildText name(children.Get(next));
        const ChildText value(children.Get(next + 1));
        if (bag != nullptr && name.Get()[0] != '\0') {
            if (value.Get()[0] != '\0') {
                bag->SetString(name.Get(), value.Get(), BDSetMode::Replace);
            } else {
                const bool present = true;
                bag->SetBool(name.Get(), &present);
            }
        }
        SetNodeValue(node, static_cast<int64_t>(reinterpret_cast<uintptr_t>(bag)),
                     bag != nullptr ? SyntaxValueKind::Bag : SyntaxValueKind::Text);
        return true;
    }
};

// LooseNodeBegin and LooseNode: a start tag or an empty-element tag.
class CBDHtmlRuleTag : public CBDHtmlRule
{
public:
    bool Apply(ISyntaxTree* tree, CSyntaxTreeNode* node, CBDHtmlParser& parser, IBDHtmlNotifier* notifier,
               int32_t flag) const override
    {
        if (flag != 0)
            return true;
        tree->SetDiscard(node);
        const SyntaxChildren children(node);
        const bool declaration = TakeDeclarationMark(children.Get(0));
        const ChildText name(children.Get(1));
        CLQBDPropBag* bag = children.GetCount() >= 3 ? TakeBag(children.Get(2)) : nullptr;
        Report(parser, name.Get(), declaration, bag, notifier);
        if (bag != nullptr)
            bag->Release();
        return true;
    }

protected:
    virtual void Report(CBDHtmlParser& parser, const char* name, bool declaration, IBDPropBag* bag,
                        IBDHtmlNotifier* notifier) const = 0;
};

class CBDHtmlRuleLooseNodeBegin final : public CBDHtmlRuleTag
{
protected:
    void Report(CBDHtmlParser& parser, const char* name, bool declaration, IBDPropBag* bag,
                IBDHtmlNotifier* notifier) const override
    {
        parser.SetOutsideRawElement(!StrEqualNoCase(name, "style") && !StrEqualNoCase(name, "script"));
        if (notifier == nullptr)
            return;
        if (declaration)
            notifier->OnDeclaration(name, bag);
        else
            notifier->OnElementBegin(name, bag);
    }
};

class CBDHtmlRuleLooseNode final : public CBDHtmlRuleTag
{
protected:
    void Report(CBDHtmlParser& parser, const char* name, bool declaration, IBDPropBag* bag,
                IBDHtmlNotifier* notifier) const override
    {
        parser.SetOutsideRawElement(true);
        if (notifier == nullptr)
            return;
        if (declaration)
            notifier->OnDeclaration(name, bag);
        else
            notifier->OnEmptyElement(name, bag);
    }
};

class CBDHtmlRuleLooseNodeText final : public CBDHtmlRule
{
public:
    bool Apply(ISyntaxTree* tree, CSyntaxTreeNode* node, CBDHtmlParser&, IBDHtmlNotifier* notifier,
               int32_t flag) const override
    {
        if (flag != 0)
            return true;
        tree->SetDiscard(node);
        std::string text;
        CSyntaxTreeNode* const first = node->GetOldestChild();
        CSyntaxTreeNode* child = first;
        while (child != nullptr) {
            const ChildText part(child);
            text += part.Get();
            child = child->m_previous;
            if (child == first)
                break;
        }
        if (notifier != nullptr)
            notifier->OnText(text.c_str(), 0);
        return true;
    }
};

class CBDHtmlRuleLooseNodeEnd final : public CBDHtmlRule
{
public:
    bool Apply(ISyntaxTree* tree, CSyntaxTreeNode* node, CBDHtmlParser& parser, IBDHtmlNotifier* notifier,
               int32_t flag) const override
    {
        if (flag != 0)
            return true;
        tree->SetDiscard(node);
        const ChildText name(SyntaxChildren(node).Get(0));
        parser.SetOutsideRawElement(true);
        if (notifier != nullptr)
            notifier->OnElementEnd(name.Get());
        return true;
    }
};

const CBDHtmlRuleLooseAttribute g_attribute;
const CBDHtmlRuleLooseNodeBegin g_nodeBegin;
const CBDHtmlRuleLooseNode g_node;
const CBDHtmlRuleLooseNodeText g_nodeText;
const CBDHtmlRuleLooseNodeEnd g_nodeEnd;

// Indexed by production; entry 0 is empty. Mode 0 has no rules.
const CBDHtmlRule* const kLooseRules[6] = {nullptr, &g_attribute, &g_nodeBegin,
                                           &g_node, &g_nodeText,  &g_nodeEnd};

} // namespace

const CBDHtmlRule* CBDHtmlRule::Find(uint8_t mode, int32_t productionId)
{
    return mode == 1 && productionId > 0 && productionId < 6 ? kLooseRules[productionId] : nullptr;
}
