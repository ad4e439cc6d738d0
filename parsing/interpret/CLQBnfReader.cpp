/*
 * Turns the reductions of an ABNF parse into symbols and productions of an output grammar.
 * PutToken passes on heap copies of the token texts, leaving out skipped tokens, and OnReduce
 * hands the reductions to Reduce. Reduce reads the symbols that the children of a node carry,
 * records what the rule needs in the output, and leaves the resulting symbol on the node for its
 * parent. The reductions share that one output, so TakeOutput belongs after the parse: once the
 * output is gone, OnReduce refuses.
 */
#include "parsing/interpret/CLQBnfReader.h"

#include <cstring>
#include <new>
#include <string>

#include "LEX/ISyntaxTree.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/interpret/SyntaxChildren.h"
#include "parsing/tree/CSyntaxTreeNode.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

using SymbolIndex = CLQBnfRobotOutput::SymbolIndex;

// The symbol a node carries; -1 when it carries none (a text, or nothing).
SymbolIndex SymbolOf(const CSyntaxTreeNode* node)
{
    if (node == nullptr || GetNodeValueKind(node) != SyntaxValueKind::Symbol)
        return -1;
    // Undoes the shift by one made in SetSymbol: symbol 0 is stored as 1, so a stored 0 never
    // stands for a symbol.
    return static_cast<SymbolIndex>(node->m_tokenValue - 1);
}

// The node carries the symbol (none for -1); user value 1 marks a symbol that an
// alternation may extend.
bool SetSymbol(CSyntaxTreeNode* node, SymbolIndex symbol, int64_t userValue = 0)
{
    // Passing -1 on as a refusal lets callers hand over the result of SymbolOf or GetLiteral
    // unchecked.
    if (symbol < 0)
        return false;
    SetNodeValue(node, static_cast<int64_t>(symbol) + 1, SyntaxValueKind::Symbol);
    node->m_userValue = userValue;
    return true;
}

// Symbols belong to the output grammar: only texts are freed.
void FreeTextOnly(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    // The value of a symbol is an index plus one, not a heap pointer, so it must not reach
    // FreeValueText.
    if (GetNodeValueKind(node) == SyntaxValueKind::Text)
        FreeValueText(tree->GetTokenValue(node));
}

} // namespace

CLQBnfBase::CLQBnfBase(CLQBnfRobotBase* robot)
    : CLQInterpretBase(robot), m_output(new (std::nothrow) CLQBnfRobotOutput())
{
}

bool CLQBnfBase::PutToken(int32_t token, const char* text, int32_t length)
{
    if (token != CLQBnfRobotAugmented::kSkipped)
        PutToken(token, CopyTokenText(text, length));
    return true;
}

CLQBnfAugmented::CLQBnfAugmented(CLQBnfRobotAugmented* robot) : CLQBnfBase(robot)
{
    SetValueFreer(FreeTextOnly);
}

CLQBnfAugmented::~CLQBnfAugmented()
{
    (void)Stop(SyntaxEnd::Final); // frees what the parse still holds while the freer is ours
}

bool CLQBnfAugmented::OnReduce(ISyntaxTree*, int32_t productionId, CSyntaxTreeNode* node, uintptr_t,
                               uintptr_t, int32_t)
{
    // Null when the allocation in the constructor failed or TakeOutput has been called.
    if (!m_output)
        return false;
    // Recording in the output may throw; running out of memory becomes a refused reduction instead
    // of an exception passing through the parser.
    try {
        return Reduce(productionId, node);
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory in ABNF rule %d", productionId);
        return false;
    }
}

bool CLQBnfAugmented::Reduce(int32_t productionId, CSyntaxTreeNode* node)
{
    CLQBnfRobotOutput& output = *m_output;
    const SyntaxChildren children(node);
    CSyntaxTreeNode* const first = children.Get(0);
    CSyntaxTreeNode* const second = children.Get(1);
    const bool pair = children.GetCount() == 2;
    switch (productionId) {
    case CLQBnfRobotAugmented::kRule: {
        const TakenText name(first);
        const SymbolIndex alternation = SymbolOf(children.Get(2));
        if (alternation < 0)
            return false;
        // "=" and "=/" alike: every rule of a name adds one more production to it.
        const SymbolIndex left = output.GetNonTerminal(name.Get());
        // A name gets its symbol on first mention, here or in an element, so a rule may be used
        // before it is defined. "a = b" and "a =/ c" record a -> b and a -> c.
        output.AddProduction(left, alternation);
        output.SetFirstRule(left);
        return true;
    }
    case CLQBnfRobotAugmented::kElement: {
        if (SymbolOf(first) >= 0)
            return SetSymbol(node, SymbolOf(first));
        const TakenText name(first); // a rule name, or a prose text with its angle brackets
        // An empty name is refused first, because GetNonTerminal would answer it with a new
        // unnamed symbol.
        return name.Get()[0] != '\0' && SetSymbol(node, output.GetNonTerminal(name.Get()));
    }
    case CLQBnfRobotAugmented::kAlternation:
    case CLQBnfRobotAugmented::kSelectives: {
        if (!pair)
            return SetSymbol(node, SymbolOf(first));
        // The selectives list is the right child of an alternation, the left of a list.
        const bool listLeft = productionId == CLQBnfRobotAugmented::kSelectives;
        CSyntaxTreeNode* const list = listLeft ? first : second;
        const SymbolIndex listSymbol = SymbolOf(list);
        const SymbolIndex other = SymbolOf(listLeft ? second : first);
        if (listSymbol < 0 || other < 0)
            return false;
        const int64_t userValue = listLeft ? 1 : 0;
        // The mark tells a list made here from a plain symbol that merely came up through a single
        // child. In "a / b / c", b arrives unmarked, so b and c get a new N with N -> b and N ->
        // c, marked 1; the alternation then adds N -> a to it. Without the mark, alternatives
        // would be added to the rule b itself, changing it wherever it is used.
        if (list->m_userValue == 1) {
            output.AddProduction(listSymbol, other);
            return SetSymbol(node, listSymbol, userValue);
        }
        const SymbolIndex alternatives = output.GetNonTerminal(nullptr);
        output.AddProduction(alternatives, SymbolOf(first));
        output.AddProduction(alternatives, SymbolOf(second));
        return SetSymbol(node, alternatives, userValue);
    }
    case CLQBnfRobotAugmented::kConcatenation: {
        if (!pair)
            return SetSymbol(node, SymbolOf(first));
        if (SymbolOf(first) < 0 || SymbolOf(second) < 0)
            return false;
        // Right sides hold at most two symbols, so longer sequences nest to the left: "a b c"
        // gives N1 -> a b, then N2 -> N1 c.
        const SymbolIndex sequence = output.GetNonTerminal(nullptr);
        output.AddProduction(sequence, SymbolOf(first), SymbolOf(second));
        return SetSymbol(node, sequence);
    }
    case CLQBnfRobotAugmented::kSelective:
        return SetSymbol(node, SymbolOf(second));
    case CLQBnfRobotAugmented::kRepetition: {
        if (!pair)
            return SetSymbol(node, SymbolOf(first));
        // Whatever the bounds say, one or more.
        const SymbolIndex element = SymbolOf(second);
        if (element < 0)
            return false;
        const SymbolIndex repeated = output.GetNonTerminal(nullptr);
        output.AddProduction(repeated, element);
        output.AddProduction(repeated, repeated, element);
        return SetSymbol(node, repeated);
    }
    case CLQBnfRobotAugmented::kGroup:
        return SetSymbol(node, SymbolOf(second), 1);
    case CLQBnfRobotAugmented::kCharVal: {
        if (GetNodeValueKind(first) != SyntaxValueKind::Text)
            return false;
        const TakenText literal(first);
        // An empty literal ends here: GetLiteral gives -1, which SetSymbol turns into a refusal.
        return SetSymbol(node, output.GetLiteral(literal.Get()), 1);
    }
    case CLQBnfRobotAugmented::kCharInsensitive: {
        // The quoted string is the last child whether or not a "%i" precedes it. Its two quotes
        // are cut off: a five-character "abc" with quotes leaves three characters from offset 1.
        const TakenText quoted(children.Get(children.GetCount() - 1));
        const size_t length = std::strlen(quoted.Get());
        if (length < 2)
            return false;
        SetNodeValue(node, CopyTokenText(quoted.Get() + 1, static_cast<int32_t>(length - 2)),
                     SyntaxValueKind::Text);
        return node->m_tokenValue != 0;
    }
    case CLQBnfRobotAugmented::kOption:
    case CLQBnfRobotAugmented::kCharSensitive:
    case CLQBnfRobotAugmented::kNumVal:
        // Nothing is built for them: refused rather than left out of the output.
        QXV_WARN("ABNF rule %d is not supported", productionId);
        return false;
    default:
        // Productions 1 to 3 just string the rules together; their content was recorded when kRule
        // was reduced.
        return true;
    }
}
