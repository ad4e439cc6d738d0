#include "parsing/xml/CBDXmlParser.h"

#include "BD/IBDPropBag.h"
#include "BD/IBDStringArray.h"
#include "LEX/ISyntaxTree.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "parsing/xml/CBDXmlRule.h"

namespace {

// Bags and lists of nodes freed before a rule took them (a prolog's attributes, a parse
// that stopped) are released; anything else is a text.
void FreeXmlValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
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

} // namespace

CBDXmlParser::CBDXmlParser(IBDXml* document, CBDXmlRobot* robot, IBDXmlNotifier* notifier)
    : CLQInterpretBase(robot), m_document(document), m_notifier(notifier)
{
    SetValueFreer(FreeXmlValue);
}

bool CBDXmlParser::PutToken(int32_t token, const char* text, int32_t length)
{
    if (token == CBDXmlRobot::kComment)
        return true;
    if ((token >= CBDXmlRobot::kDecal && token <= CBDXmlRobot::kRendtag) || token == CBDXmlRobot::kQuote ||
        token == CBDXmlRobot::kEqual) {
        PutToken(token, 0);
        return true;
    }
    PutToken(token, CopyTokenText(text, length));
    return true;
}

bool CBDXmlParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                            uintptr_t, int32_t)
{
    const CBDXmlRule* rule = CBDXmlRule::Find(productionId);
    return rule == nullptr || rule->Apply(tree, node, m_document, m_notifier);
}
