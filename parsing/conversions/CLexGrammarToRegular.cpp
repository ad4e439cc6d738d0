#include "parsing/conversions/CLexGrammarToRegular.h"

#include <cstring>
#include <new>

#include "LEX/LexErrors.h"
#include "common/text/LQText.h"
#include "parsing/lexgrammar/CLexGrammarToX.h"
#include "parsing/recognizers/CGrammarStateMachine.h"
#include "parsing/recognizers/CLexStateMachines.h"

// note [grammar to expression]
//
// The start state is expanded depth first; each production is used once. Expanding a
// state X: its unused productions (newest first) are taken; an empty one means X may end
// here, the others are alternatives. With alternatives, "(" opens when the first is not
// the oldest production of the machine; each alternative writes its items (characters
// with a slash before the characters special in expressions, named classes as their class
// texts, classes as written, several items joined by bars as a group) and, when it has a
// target, expands the target in place; ")" closes what opened. When X may end here, a "+"
// just written becomes "*", else "?" follows. Without alternatives: when X is the state of
// the production that led here, "+"; when it is the state of a production further up the
// path, "(" the items from there down to here ")*"; when X may end here, nothing; else X
// cannot be expanded (error 2). So a state X whose only production is «a(X)» gives «a+»,
// and the productions «a» and the empty text give «a?» when the empty one is the newer, and
// «(a)?» when it is the older.

namespace {

std::string ExpressionItem(char c)
{
    if (c != '\0' && std::strchr("/*+?()|.'{[", c) != nullptr)
        return std::string("/") + c;
    return std::string(1, c);
}

} // namespace

bool CLexGrammarToRegular::Bind()
{
    return Attach(&CLexStateMachines::GetGrammar);
}

int32_t CLexGrammarToRegular::Convert(const char* startName, const std::vector<CLexProduction>& productions,
                                      std::string& output)
{
    if (GetError() != 0)
        return GetError();
    try {
        m_productions = &productions;
        m_output = &output;
        m_expansions.assign(productions.size(), Expansion{});
        Expand(startName != nullptr ? startName : "");
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
    }
    m_productions = nullptr;
    m_output = nullptr;
    return GetError();
}

void CLexGrammarToRegular::Expand(const std::string& startName)
{
    std::vector<Frame> stack;
    stack.push_back(Frame{startName, -1, {}});
    if (!Begin(stack.back()))
        return;
    while (!stack.empty() && GetError() == 0) {
        Frame& frame = stack.back();
        if (frame.m_next == frame.m_alternatives.size()) {
            Close(frame);
            stack.pop_back();
            continue;
        }
        if (frame.m_next > 0)
            *m_output += "|";
        const size_t production = frame.m_alternatives[frame.m_next++];
        std::string target;
        if (!ReadProduction(production, target) || target.empty())
            continue;
        m_expansions[production].m_parent = frame.m_parent;
        Frame next{target, static_cast<int32_t>(production), {}};
        if (Begin(next))
            stack.push_back(std::move(next)); // frame is not used after this
    }
}

bool CLexGrammarToRegular::Begin(Frame& frame)
{
    const std::vector<CLexProduction>& productions = *m_productions;
    for (size_t i = 0; i < productions.size(); ++i) {
        if (m_expansions[i].m_visited ||
            !StrEqualNoCase(productions[i].m_state.c_str(), frame.m_state.c_str()))
            continue;
        m_expansions[i].m_visited = true;
        if (productions[i].m_text.empty())
            frame.m_mayEnd = true;
        else
            frame.m_alternatives.push_back(i);
    }
    if (frame.m_alternatives.empty()) {
        EndWithoutAlternatives(frame);
        return false;
    }
    frame.m_opened = frame.m_alternatives.front() + 1 != productions.size();
    if (frame.m_opened)
        *m_output += "(";
    return true;
}

void CLexGrammarToRegular::EndWithoutAlternatives(const Frame& frame)
{
    const std::vector<CLexProduction>& productions = *m_productions;
    const auto isFrameState = [&](int32_t production) {
        return StrEqualNoCase(productions[static_cast<size_t>(production)].m_state.c_str(),
                              frame.m_state.c_str());
    };
    if (frame.m_parent >= 0 && isFrameState(frame.m_parent)) {
        *m_output += "+";
        return;
    }
    int32_t loop = frame.m_parent;
    while (loop >= 0 && !isFrameState(loop))
        loop = m_expansions[static_cast<size_t>(loop)].m_parent;
    if (loop >= 0) {
        // The items of the loop, from its first production down to the parent.
        std::string items;
        for (int32_t p = frame.m_parent; p >= 0; p = m_expansions[static_cast<size_t>(p)].m_parent) {
            items.insert(0, m_expansions[static_cast<size_t>(p)].m_items);
            if (p == loop)
                break;
        }
        *m_output += "(" + items + ")*";
    } else if (!frame.m_mayEnd) {
        SetError(kLexErrorGrammarState);
    }
}

void CLexGrammarToRegular::Close(const Frame& frame)
{
    if (frame.m_opened)
        *m_output += ")";
    if (!frame.m_mayEnd)
        return;
    if (!m_output->empty() && m_output->back() == '+')
        m_output->back() = '*';
    else
        *m_output += "?";
}

bool CLexGrammarToRegular::ReadProduction(size_t production, std::string& target)
{
    m_items.clear();
    m_target.clear();
    m_alternative = false;
    m_escaped = false;
    if (!Run((*m_productions)[production].m_text.c_str()) || GetError() != 0)
        return false;
    if (m_alternative)
        m_items = "(" + m_items + ")";
    *m_output += m_items;
    m_expansions[production].m_items = m_items;
    target = m_target;
    return true;
}

bool CLexGrammarToRegular::OnAction(int16_t action, const char* lexeme, int32_t length)
{
    const char first = length > 0 ? lexeme[0] : '\0';
    const bool escaped = m_escaped;
    m_escaped = action == kRecognizeSkip && first == '/';
    switch (action) {
    case kRecognizeAny:
        m_items += ".";
        return true;
    case kRecognizeName:
        if (const char* text = m_classes != nullptr ? m_classes->FindClassText(
                                                          std::string(lexeme, static_cast<size_t>(length)))
                                                    : nullptr)
            m_items += text;
        return true;
    case kRecognizeClassOpen:
        m_items += "[";
        return true;
    case kRecognizeClassNegate:
        m_items += "^";
        return true;
    case kRecognizeClassChar:
        if (escaped)
            m_items += "/";
        m_items += first;
        return true;
    case kRecognizeClassEscape:
        m_items += std::string("/") + first;
        return true;
    case kRecognizeClassRange:
        m_items += "-";
        return true;
    case kRecognizeClassClose:
        m_items += "]";
        return true;
    case kRecognizeClassEmpty:
        SetError(kLexErrorClass);
        return false;
    case CGrammarStateMachine::kAlternative:
        m_items += "|";
        m_alternative = true;
        return true;
    case CGrammarStateMachine::kTarget:
        m_target.assign(lexeme, static_cast<size_t>(length));
        return true;
    case CGrammarStateMachine::kCharacter:
        m_items += ExpressionItem(first);
        return true;
    default:
        return true; // the lexeme resets
    }
}
