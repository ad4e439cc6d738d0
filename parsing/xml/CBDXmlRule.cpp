#include "parsing/xml/CBDXmlRule.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "BD/IBDXml.h"
#include "BD/IBDXmlNotifier.h"
#include "LEX/ISyntaxTree.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "parsing/tree/CSyntaxTreeNode.h"
#include "parsing/xml/CBDXmlRobot.h"

// The actions, by production id:
//
//   | id | rule        | action                                                            |
//   |  1 | Name        | (space, name): the space is freed, the name moves up              |
//   |  3 | Chars       | (a, b): a new text a + b, both freed                              |
//   |  4 | Text        | as Chars                                                          |
//   |  5 | Value       | (space, value): as Name; (quote, quote): ""; (quote, text, quote): |
//   |    |             | the text moves up                                                 |
//   |  7 | ValueList   | the item joins the list (a new one for the first)                 |
//   |  9 | Attrs       | (name, "=", value) joins the bag (a new one for the first)        |
//   | 10 | Prolog      | nothing (its bag is released with its node)                       |
//   | 11 | Instruction | (target, "") or (target, trimmed text) when not blank             |
//   | 12 | Doctype     | (name, list or null)                                              |
//   | 13 | NodeBegin   | BeginNode / OnElementBegin (name, bag or null)                    |
//   | 14 | Node        | AddNode / OnEmptyElement (name, bag or null)                      |
//   | 15 | NodeText    | AddText / OnText (text, 0)                                        |
//   | 16 | NodeData    | AddText / OnText (the section's content, 1)                       |
//   | 17 | NodeEnd     | EndNode / OnElementEnd (name)                                     |
//
// A production of one entry that would only move its value up has no id (2 and 6 name
// none): the robot folds it into the entry's node (note [XML grammar] in CBDXmlRobot.cpp),
// so a rule reads a name, a word or a value at the token node that holds it. The element
// list and the document have none either: their nodes hold nothing a rule would read. An
// attribute is no node of its own (8 names none): the list takes its name and value.
//
// Bags and lists a rule made are released once the receivers have had them: receivers
// that keep them take their own references.

namespace {

template <typename Object> Object* ObjectOf(int64_t value)
{
    return value == 0 || value == -1 ? nullptr : reinterpret_cast<Object*>(static_cast<uintptr_t>(value));
}

template <typename Object> int64_t ObjectValue(Object* object)
{
    return static_cast<int64_t>(reinterpret_cast<uintptr_t>(object));
}

// An object value (bag or list) taken from a node, released when the holder goes.
template <typename Object> class TakenObject
{
public:
    explicit TakenObject(CSyntaxTreeNode* node)
    {
        const bool isObject = GetNodeValueKind(node) != SyntaxValueKind::Text;
        const int64_t value = TakeNodeValue(node);
        if (isObject)
            m_object = ObjectOf<Object>(value);
        else
            FreeValueText(value);
    }
    ~TakenObject()
    {
        if (m_object != nullptr)
            m_object->Release();
    }
    TakenObject(const TakenObject&) = delete;
    TakenObject& operator=(const TakenObject&) = delete;

    Object* Get() const { return m_object; }

private:
    Object* m_object = nullptr;
};

class CBDXmlRuleName final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml*, IBDXmlNotifier*) const override
    {
        const SyntaxChildren children(node);
        if (children.GetCount() == 2) {
            FreeValueText(TakeNodeValue(children.Get(0)));
            MoveNodeValue(children.Get(1), node);
        } else {
            MoveNodeValue(children.Get(0), node);
        }
        return true;
    }
};

// Chars, Text and Spaces (which no production reports): a word after blanks, or text
// followed by a word or by blanks, joined so that blanks inside character data stay.
class CBDXmlRuleJoin : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml*, IBDXmlNotifier*) const override
    {
        const SyntaxChildren children(node);
        if (children.GetCount() != 2) {
            MoveNodeValue(children.Get(0), node);
            return true;
        }
        char* const first = ValueText(TakeNodeValue(children.Get(0)));
        char* const second = ValueText(TakeNodeValue(children.Get(1)));
        SetNodeValue(node, TextValue(Join(first, second)), SyntaxValueKind::Text);
        return true;
    }

private:
    // first grown by second (both taken); null for two empty texts or when memory runs out.
    static char* Join(char* first, char* second)
    {
        if (second == nullptr)
            return first;
        if (first == nullptr)
            return second;
        const size_t firstLength = std::strlen(first);
        const size_t secondLength = std::strlen(second);
        auto* joined = static_cast<char*>(std::realloc(first, firstLength + secondLength + 1));
        if (joined == nullptr) {
            std::free(second);
            return first; // keeps what it had: the text loses the second part
        }
        std::memcpy(joined + firstLength, second, secondLength + 1);
        std::free(second);
        return joined;
    }
};

class CBDXmlRuleChars final : public CBDXmlRuleJoin
{
};

class CBDXmlRuleText final : public CBDXmlRuleJoin
{
};

class CBDXmlRuleValue final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml*, IBDXmlNotifier*) const override
    {
        const SyntaxChildren children(node);
        switch (children.GetCount()) {
        case 2:
            if (children.Get(0)->m_column == CBDXmlRobot::kQuote) {
                SetNodeValue(node, 0, SyntaxValueKind::Text); // "" or ''
            } else {
                FreeValueText(TakeNodeValue(children.Get(0)));
                MoveNodeValue(children.Get(1), node);
            }
            break;
        case 3:
            MoveNodeValue(children.Get(1), node);
            break;
        default:
            MoveNodeValue(children.Get(0), node);
            break;
        }
        return true;
    }
};

class CBDXmlRuleValueList final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml*, IBDXmlNotifier*) const override
    {
        const SyntaxChildren children(node);
        CLQStringArray* list = nullptr;
        CSyntaxTreeNode* item = children.Get(0);
        if (children.GetCount() == 2) {
            list = ObjectOf<CLQStringArray>(TakeNodeValue(children.Get(0)));
            item = children.Get(1);
        } else {
            list = new (std::nothrow) CLQStringArray(CLQStringArray::Uniqueness::Any,
                                                     CLQStringArray::LetterCase::Insensitive, "", "");
        }
        const TakenText text(item);
        if (list != nullptr)
            (void)list->Add(text.Get());
        SetNodeValue(node, ObjectValue(list),
                     list != nullptr ? SyntaxValueKind::List : SyntaxValueKind::Text);
        return true;
    }
};

class CBDXmlRuleAttrs final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml*, IBDXmlNotifier*) const override
    {
        // (name, "=", value), or the list so far before them.
        const SyntaxChildren children(node);
        CLQBDPropBag* bag = nullptr;
        int32_t first = 0;
        if (children.GetCount() == 4) {
            bag = ObjectOf<CLQBDPropBag>(TakeNodeValue(children.Get(0)));
            first = 1;
        } else {
            bag = new (std::nothrow) CLQBDPropBag(CaseFold::Off, 1);
        }
        const TakenText name(children.Get(first));
        const TakenText value(children.Get(first + 2));
        if (bag != nullptr && name.Get()[0] != '\0')
            bag->SetString(name.Get(), value.Get(), BDSetMode::Replace);
        SetNodeValue(node, ObjectValue(bag), bag != nullptr ? SyntaxValueKind::Bag : SyntaxValueKind::Text);
        return true;
    }
};

class CBDXmlRuleProlog final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode*, IBDXml*, IBDXmlNotifier*) const override { return true; }
};

class CBDXmlRuleInstruction final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        const SyntaxChildren children(node);
        const TakenText target(children.Get(1));
        if (children.GetCount() == 3) {
            Report(target.Get(), "", document, notifier);
            return true;
        }
        TakenText content(children.Get(2));
        char* text = content.GetMutable();
        size_t end = std::strlen(text);
        while (end > 0 && IsBlank(text[end - 1]))
            --end;
        size_t start = 0;
        while (start < end && IsBlank(text[start]))
            ++start;
        if (start == end)
            return true;
        text[end] = '\0';
        Report(target.Get(), text + start, document, notifier);
        return true;
    }

private:
    static bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
    static void Report(const char* target, const char* content, IBDXml* document, IBDXmlNotifier* notifier)
    {
        if (document != nullptr)
            document->AddInstruction(target, content);
        if (notifier != nullptr)
            notifier->OnInstruction(target, content);
    }
};

class CBDXmlRuleDoctype final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        const SyntaxChildren children(node);
        const TakenText name(children.Get(1));
        const TakenObject<CLQStringArray> list(children.GetCount() >= 4 ? children.Get(2) : nullptr);
        if (document != nullptr)
            document->SetDocumentObject(name.Get(), list.Get());
        if (notifier != nullptr)
            notifier->OnDoctype(name.Get(), list.Get());
        return true;
    }
};

// NodeBegin and Node: a start tag or an empty-element tag with its bag.
class CBDXmlRuleTag : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        const SyntaxChildren children(node);
        const TakenText name(children.Get(1));
        const TakenObject<CLQBDPropBag> bag(children.GetCount() == 4 ? children.Get(2) : nullptr);
        Report(name.Get(), bag.Get(), document, notifier);
        return true;
    }

protected:
    virtual void Report(const char* name, IBDPropBag* bag, IBDXml* document,
                        IBDXmlNotifier* notifier) const = 0;
};

class CBDXmlRuleNodeBegin final : public CBDXmlRuleTag
{
protected:
    void Report(const char* name, IBDPropBag* bag, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        if (document != nullptr)
            document->BeginNode(name, bag);
        if (notifier != nullptr)
            notifier->OnElementBegin(name, bag);
    }
};

class CBDXmlRuleNode final : public CBDXmlRuleTag
{
protected:
    void Report(const char* name, IBDPropBag* bag, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        if (document != nullptr)
            document->AddNode(name, bag);
        if (notifier != nullptr)
            notifier->OnEmptyElement(name, bag);
    }
};

void ReportText(const char* text, int32_t raw, IBDXml* document, IBDXmlNotifier* notifier)
{
    if (document != nullptr)
        document->AddText(text, raw);
    if (notifier != nullptr)
        notifier->OnText(text, raw);
}

class CBDXmlRuleNodeText final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        const TakenText text(SyntaxChildren(node).Get(0));
        ReportText(text.Get(), 0, document, notifier);
        return true;
    }
};

class CBDXmlRuleNodeData final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        TakenText section(SyntaxChildren(node).Get(0));
        char* text = section.GetMutable();
        // "<![CDATA[" and "]]>"; a NUL inside the section ends the text early.
        const size_t length = std::strlen(text);
        if (length < 12)
            text[0] = '\0';
        else
            text[length - 3] = '\0';
        ReportText(length < 12 ? text : text + 9, 1, document, notifier);
        return true;
    }
};

class CBDXmlRuleNodeEnd final : public CBDXmlRule
{
public:
    bool Apply(ISyntaxTree*, CSyntaxTreeNode* node, IBDXml* document, IBDXmlNotifier* notifier) const override
    {
        const TakenText name(SyntaxChildren(node).Get(1));
        if (document != nullptr)
            document->EndNode(name.Get());
        if (notifier != nullptr)
            notifier->OnElementEnd(name.Get());
        return true;
    }
};

const CBDXmlRuleName g_name;
const CBDXmlRuleChars g_chars;
const CBDXmlRuleText g_text;
const CBDXmlRuleValue g_value;
const CBDXmlRuleValueList g_valueList;
const CBDXmlRuleAttrs g_attrs;
const CBDXmlRuleProlog g_prolog;
const CBDXmlRuleInstruction g_instruction;
const CBDXmlRuleDoctype g_doctype;
const CBDXmlRuleNodeBegin g_nodeBegin;
const CBDXmlRuleNode g_node;
const CBDXmlRuleNodeText g_nodeText;
const CBDXmlRuleNodeData g_nodeData;
const CBDXmlRuleNodeEnd g_nodeEnd;

// Indexed by production id; 2, 6 and 8 have no production.
const CBDXmlRule* const kRules[CBDXmlRobot::kRuleCount] = {
    nullptr,    &g_name,      nullptr, &g_chars,    &g_text,     &g_value,
    nullptr,    &g_valueList, nullptr, &g_attrs,    &g_prolog,   &g_instruction,
    &g_doctype, &g_nodeBegin, &g_node, &g_nodeText, &g_nodeData, &g_nodeEnd,
};

} // namespace

const CBDXmlRule* CBDXmlRule::Find(int32_t productionId)
{
    return productionId > 0 && productionId < CBDXmlRobot::kRuleCount ? kRules[productionId] : nullptr;
}

void CBDXmlRule::FreeValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t value = tree->GetTokenValue(node);
    switch (GetNodeValueKind(node)) {
    case SyntaxValueKind::Bag:
        reinterpret_cast<IBDPropBag*>(static_cast<uintptr_t>(value))->Release();
        break;
    case SyntaxValueKind::List:
        reinterpret_cast<IBDStringArray*>(static_cast<uintptr_t>(value))->Release();
        break;
    default:
        FreeValueText(value);
        break;
    }
}
