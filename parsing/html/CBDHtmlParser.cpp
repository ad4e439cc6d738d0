/*
 * Turns the scanner's tokens into columns and values for the loose table, and hands each group the
 * table completes to the rule of its production. Texts travel through the tree as integers that
 * own their memory: a rule takes them out, and whatever is dropped or left over is freed here.
 * Control also runs backwards, because the rules set the raw-element flag that Veto gives back to
 * the scanner for the text that follows.
 */
#include "parsing/html/CBDHtmlParser.h"

#include <cstring>
#include <new>
#include <string>

#include "BD/IBDPropBag.h"
#include "LEX/ISyntaxTree.h"
#include "parsing/html/CBDHtmlRobot.h"
#include "parsing/html/CBDHtmlRule.h"
#include "parsing/html/HtmlStatics.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"

namespace {

CBDHtmlRobot* MakeRobot(uint8_t mode)
{
    return mode == 1 ? new (std::nothrow) CBDHtmlRobotLoose() : new (std::nothrow) CBDHtmlRobot();
}

// The opener's column carries 0 or 1 (a declaration) rather than a text.
bool HoldsText(int32_t column)
{
    // Without this test the mark 1 of a declaration would be freed as if it were the address of a
    // text.
    return column != CBDHtmlRobotLoose::kColumnOpener && column != CBDHtmlRobotLoose::kColumnEndOpener;
}

// Attribute bags of groups left unfinished (on the stack at the end) are released; texts
// are freed.
void FreeHtmlValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t value = tree->GetTokenValue(node);
    if (GetNodeValueKind(node) == SyntaxValueKind::Bag)
        reinterpret_cast<IBDPropBag*>(static_cast<uintptr_t>(value))->Release();
    else if (HoldsText(tree->GetColumn(node)))
        FreeValueText(value);
}

} // namespace

// The base is constructed first, so m_robot already holds the new robot when m_ownRobot takes
// ownership of it.
CBDHtmlParser::CBDHtmlParser(IBDXml*, uint8_t mode, IBDHtmlNotifier* notifier)
    : CLQInterpretBase(MakeRobot(mode)), m_ownRobot(static_cast<CBDHtmlRobot*>(m_robot)), m_mode(mode),
      m_notifier(notifier)
{
    SetValueFreer(FreeHtmlValue);
}

CBDHtmlParser::~CBDHtmlParser()
{
    ReleaseRobots(); // before the robot whose analysis they use
}

bool CBDHtmlParser::PutToken(int32_t token, const char* text, int32_t length)
{
    switch (token) {
    case CBDHtmlRobot::kComment:
        break;
    case CBDHtmlRobot::kOpener:
    case CBDHtmlRobot::kEndOpener:
        PutToken(token, 0);
        break;
    // The table has no column 2, so "<!" shares the column of "<" and differs only by its value,
    // which the tag rules read to choose OnDeclaration.
    case CBDHtmlRobot::kDeclarationOpener:
        PutToken(CBDHtmlRobotLoose::kColumnOpener, 1);
        break;
    case CBDHtmlRobot::kQuoted:
        // The quotes are left out: a token of 5 characters, "a b" with its quotes, gives the 3
        // characters between them.
        PutToken(CBDHtmlRobotLoose::kColumnText, CopyTokenText(text + 1, length >= 2 ? length - 2 : 0));
        break;
    case CBDHtmlRobot::kEntity:
        PutToken(CBDHtmlRobotLoose::kColumnText, EntityValue(text, length));
        break;
    case CBDHtmlRobot::kRawComment:
    case CBDHtmlRobot::kInstructionOpener:
    case CBDHtmlRobot::kInstructionCloser:
    case CBDHtmlRobot::kServerScript:
    case CBDHtmlRobot::kCdata:
        // Text: the table has no columns for these.
        PutToken(CBDHtmlRobotLoose::kColumnText, CopyTokenText(text, length));
        break;
    // The remaining ids, such as 3 for ">" and 7 for a word, are equal to their columns.
    default:
        PutToken(token, CopyTokenText(text, length));
        break;
    }
    return true;
}

int64_t CBDHtmlParser::EntityValue(const char* text, int32_t length)
{
    // Skips the ampersand; the semicolon is optional, so "&amp;" and "&amp" both look up "amp".
    std::string name(text + 1, static_cast<size_t>(length > 0 ? length - 1 : 0));
    if (!name.empty() && name.back() == ';')
        name.pop_back();
    IBDPropBag* entities = GetHtmlEntities();
    const char* replacement =
        entities != nullptr && !name.empty() ? entities->GetString(name.c_str()) : nullptr;
    if (replacement != nullptr && replacement[0] != '\0')
        return CopyTokenText(replacement, static_cast<int32_t>(std::strlen(replacement)));
    return CopyTokenText(text, length);
}

bool CBDHtmlParser::Veto(int32_t)
{
    // The input is ignored, since only the comment steps of the token rules ask for a veto.
    return m_outsideRawElement;
}

bool CBDHtmlParser::OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                             uintptr_t, int32_t flag)
{
    const CBDHtmlRule* rule = CBDHtmlRule::Find(m_mode, productionId);
    // A production without a rule, as in mode 0, counts as success.
    return rule == nullptr || rule->Apply(tree, node, *this, m_notifier, flag);
}

void CBDHtmlParser::OnUnexpected(int32_t column, int64_t value)
{
    if (HoldsText(column))
        FreeValueText(value);
}

void CBDHtmlParser::DropToken(int32_t kind, int64_t value)
{
    // The kind is taken as a column, so both ways of losing a token free its text alike.
    OnUnexpected(kind, value);
}
