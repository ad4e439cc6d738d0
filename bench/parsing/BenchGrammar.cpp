/*
 * Turns a grammar held as plain data into symbols and productions of an analysis, bison source
 * text, or random token sequences. Two functions fill that data: one copies fixed tables, the
 * other grows a repeatable grammar from templates. All three outputs tell terminals from
 * non-terminals through the terminal list, so terminals and rules must both be filled in first.
 * The conflict resolver at the end is handed to the analysis separately and settles the
 * ambiguities that such grammars contain.
 */
#include "bench/parsing/BenchGrammar.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// One production as literal text. The right side is a list of names separated by spaces, and an
// empty string stands for an empty production. Ids may repeat: both forms of stmt_list carry 24.
struct RuleText
{
    const char* m_left;
    const char* m_right;
    int32_t m_id;
};

// The productions in the order they are added, with their rule ids.
constexpr RuleText kJavaScriptRules[] = {
    {"start", "stmt_list", 26},
    {"stmt_block", "lbrace stmt_list rbrace", 25},
    {"stmt_list", "stmt", 24},
    {"stmt_list", "stmt_list stmt", 24},
    {"stmt_list", "", -1},
    {"obj_calls", "obj_var dot", 16},
    {"obj_calls", "obj_calls obj_var dot", 16},
    {"obj_calls", "", -1},
    {"obj_var", "id", 17},
    {"obj_var", "func_call", 1},
    {"exp", "exp_add", 1},
    {"exp", "exp op_cmp exp_add", 10},
    {"op_cmp", "gt", 1},
    {"op_cmp", "gte", 1},
    {"op_cmp", "lt", 1},
    {"op_cmp", "lte", 1},
    {"op_cmp", "opeq", 1},
    {"op_cmp", "neq", 1},
    {"op_cmp", "eeq", 1},
    {"op_cmp", "neeq", 1},
    {"exp_add", "exp_mul", 1},
    {"exp_add", "exp_add op_add exp_mul", 10},
    {"op_add", "add", 1},
    {"op_add", "sub", 1},
    {"exp_mul", "exp_factor", 1},
    {"exp_mul", "exp_mul op_mul exp_factor", 10},
    {"op_mul", "mul", 1},
    {"op_mul", "div", 1},
    {"op_mul", "mod", 1},
    {"exp_factor", "number", 11},
    {"exp_factor", "str", 12},
    {"exp_factor", "func_def", 13},
    {"exp_factor", "obj_calls obj_var", 14},
    {"exp_factor", "lparen exp rparen", 15},
    {"stmt", "func_def", 1},
    {"stmt", "obj_calls func_call semi", 3},
    {"stmt", "stmt_var", 1},
    {"stmt", "stmt_assign", 1},
    {"stmt", "stmt_block", 1},
    {"stmt", "stmt_if", 1},
    {"formal_list", "id comma_formals", 21},
    {"formal_list", "", -1},
    {"comma_formals", "comma id", 21},
    {"comma_formals", "comma_formals comma id", 21},
    {"comma_formals", "", -1},
    {"func_def", "func id lparen formal_list rparen stmt_block", 2},
    {"exp_list", "exp comma_exps", 22},
    {"exp_list", "", -1},
    {"comma_exps", "comma exp", 23},
    {"comma_exps", "comma_exps comma exp", 23},
    {"comma_exps", "", -1},
    {"func_call", "id lparen exp_list rparen", 20},
    {"var_def", "id", 7},
    {"var_def", "var_assigns exp", 7},
    {"var_assigns", "id equal", 8},
    {"var_assigns", "var_assigns id equal", 8},
    {"comma_vars", "comma var_def", 9},
    {"comma_vars", "comma_vars comma var_def", 9},
    {"comma_vars", "", -1},
    {"stmt_var", "var var_def comma_vars semi", 4},
    {"stmt_assign", "assigns exp semi", 5},
    {"assigns", "assign", 19},
    {"assigns", "assigns assign", 19},
    {"assign", "obj_calls id equal", 18},
    {"stmt_if", "if_if if_else", 6},
    {"if_if", "if lparen exp rparen stmt", 6},
    {"if_else", "else stmt", 6},
    {"if_else", "", -1},
};

// Ids run from 1 to 30 with 14 and 15 unused, so an id is not a position in this array.
constexpr BenchGrammar::Terminal kJavaScriptTerminals[] = {
    {"id", 1},      {"number", 2},  {"str", 3},     {"func", 4},   {"var", 5},    {"if", 6},
    {"else", 7},    {"dot", 8},     {"semi", 9},    {"comma", 10}, {"equal", 11}, {"lparen", 12},
    {"rparen", 13}, {"lbrace", 16}, {"rbrace", 17}, {"mul", 18},   {"div", 19},   {"mod", 20},
    {"add", 21},    {"sub", 22},    {"gt", 23},     {"gte", 24},   {"lt", 25},    {"lte", 26},
    {"eeq", 27},    {"neeq", 28},   {"opeq", 29},   {"neq", 30},
};

// prefix followed by the number in decimal.
std::string Numbered(const char* prefix, long number)
{
    // The buffer also has to hold the prefix: a 64-bit number can take 20 characters with its
    // sign, which leaves 11 before snprintf cuts the text short.
    char text[32];
    std::snprintf(text, sizeof text, "%s%ld", prefix, number);
    return text;
}

// Splits on whitespace, keeping order and repeats. Empty text gives an empty vector, which is how
// an empty right side is stored in a rule.
std::vector<std::string> Words(const std::string& text)
{
    std::vector<std::string> words;
    std::istringstream stream(text);
    for (std::string word; stream >> word;)
        words.push_back(word);
    return words;
}

} // namespace

// A name missing from the terminal list counts as a non-terminal, even if no rule has it on the
// left.
bool BenchGrammar::IsTerminal(const std::string& name) const
{
    return std::any_of(m_terminals.begin(), m_terminals.end(),
                       [&name](const Terminal& terminal) { return terminal.m_name == name; });
}

int32_t BenchGrammar::TokenId(const std::string& name) const
{
    for (const Terminal& terminal : m_terminals) {
        if (terminal.m_name == name)
            return terminal.m_id;
    }
    // No terminal has this name; non-terminals end up here too.
    return -1;
}

void BenchGrammar::Build(ISyntaxAnalysis& analysis) const
{
    // Seeding the map with the analysis's own start symbol keeps the next passes from creating a
    // second one for rules whose left side is "start".
    std::map<std::string, CSymbolVBase*> symbols{{"start", analysis.GetStartSymbol()}};
    for (const Terminal& terminal : m_terminals)
        symbols[terminal.m_name] =
            analysis.NewTerminal(terminal.m_id, terminal.m_name.c_str(), SyntaxReuse::New);
    // Left sides are all created before any production is filled, because a right side may name a
    // symbol whose own rules come later, as the first rule does with stmt_list. The count check
    // creates a symbol once however many rules it has.
    for (const Rule& rule : m_rules) {
        if (symbols.count(rule.m_left) == 0)
            symbols[rule.m_left] = analysis.NewNonTerminal(rule.m_left.c_str(), SyntaxReuse::New);
    }
    for (const Rule& rule : m_rules) {
        CSyntaxFormular* production = analysis.NewProduction(symbols[rule.m_left], rule.m_id, 0);
        // A right-side name that is neither a terminal nor a left side makes at() throw.
        for (const std::string& name : rule.m_right)
            analysis.AppendSymbol(production, symbols.at(name), -1);
    }
}

std::string BenchGrammar::ToBison(bool canonical) const
{
    std::string text = canonical ? "%define lr.type canonical-lr\n" : "";
    // Terminals get a trailing underscore, since bison emits token names as C identifiers and "if"
    // or "else" would be keywords. Adding 256 keeps the numbers clear of character codes and of 0,
    // bison's end of input: else, id 7, becomes "%token else_ 263".
    for (const Terminal& terminal : m_terminals)
        text.append("%token ")
            .append(terminal.m_name)
            .append(Numbered("_ ", 256 + terminal.m_id))
            .append("\n");
    text += "%start start\n%%\n";
    for (const Rule& rule : m_rules) {
        text += rule.m_left + ":";
        // The suffix has to match the declarations above, so one alternative reads "if_else: else_
        // stmt;".
        for (const std::string& name : rule.m_right)
            text += " " + name + (IsTerminal(name) ? "_" : "");
        text += rule.m_right.empty() ? " %empty;\n" : ";\n";
    }
    return text + "%%\n";
}

void BenchGrammar::Derive(const std::string& symbol, std::mt19937& random, int depth,
                          std::vector<int32_t>& tokens) const
{
    // The cost of a rule: its length, counting each non-terminal as its shortest derivation.
    static thread_local std::map<const BenchGrammar*, std::map<std::string, int>> cache;
    // Costs are computed on a thread's first call for this object and then reused by the recursion
    // and later calls, so the rules must not change after that.
    std::map<std::string, int>& shortest = cache[this];
    auto cost = [&](const Rule& rule) {
        long total = 0;
        for (const std::string& name : rule.m_right) {
            if (IsTerminal(name))
                ++total;
            else
                total += shortest.count(name) != 0 ? shortest[name] : INT_MAX / 4;
        }
        return static_cast<int>(std::min<long>(total, INT_MAX / 4));
    };
    if (shortest.empty()) {
        // Repeats until a pass changes nothing, as a rule may depend on costs found later. In the
        // JavaScript grammar stmt_list drops to 0 through its empty rule, so stmt_block costs 2,
        // its two braces.
        for (bool changed = true; changed;) {
            changed = false;
            for (const Rule& rule : m_rules) {
                const int length = cost(rule);
                auto [place, fresh] = shortest.emplace(rule.m_left, length);
                if (!fresh && length < place->second) {
                    place->second = length;
                    changed = true;
                }
                changed |= fresh;
            }
        }
    }
    if (IsTerminal(symbol)) {
        tokens.push_back(TokenId(symbol));
        return;
    }
    std::vector<const Rule*> choices;
    for (const Rule& rule : m_rules) {
        if (rule.m_left == symbol)
            choices.push_back(&rule);
    }
    // The symbol must have at least one rule, or the modulo divides by zero.
    const Rule* chosen = choices[random() % choices.size()];
    if (depth <= 0) {
        for (const Rule* rule : choices) {
            // The strict comparison leaves the random pick in place on ties: add and sub both cost
            // 1, so op_add stays random even at depth 0, while exp_add takes exp_mul at cost 1
            // over the three-token form.
            if (cost(*rule) < cost(*chosen))
                chosen = rule;
        }
    }
    // Expanding left to right, depth first, appends the tokens in sentence order.
    for (const std::string& name : chosen->m_right)
        Derive(name, random, depth - 1, tokens);
}

BenchGrammar JavaScriptGrammar()
{
    BenchGrammar grammar;
    // Larger than the highest id, 30, and not the number of terminals, 28.
    grammar.m_columns = 33;
    grammar.m_terminals.assign(std::begin(kJavaScriptTerminals), std::end(kJavaScriptTerminals));
    for (const RuleText& rule : kJavaScriptRules)
        grammar.m_rules.push_back(BenchGrammar::Rule{rule.m_left, Words(rule.m_right), rule.m_id});
    return grammar;
}

BenchGrammar GeneratedGrammar(int productions)
{
    // A language of the usual shape, grown from templates until it has the productions
    // asked for: ten left-associative expression levels (two operators each) over
    // identifiers, numbers, calls and parentheses, then statement kinds, each a keyword with
    // a randomly picked form (expression, assignment, block, condition, condition with an
    // alternative, loop header), and the lists that hold them.
    std::mt19937 random(300);
    BenchGrammar grammar;
    int32_t nextId = 0;
    // Ids are handed out densely from 0. Returning the name lets a terminal be registered inside
    // the expression that builds a rule's text.
    auto terminal = [&grammar, &nextId](const std::string& name) {
        grammar.m_terminals.push_back(BenchGrammar::Terminal{name, nextId++});
        return name;
    };
    auto rule = [&grammar](const std::string& left, const std::string& right) {
        grammar.m_rules.push_back(
            BenchGrammar::Rule{left, Words(right), static_cast<int32_t>(grammar.m_rules.size() + 1)});
    };
    for (const char* name :
         {"id", "num", "lparen", "rparen", "lbrace", "rbrace", "semi", "comma", "eq", "else"})
        terminal(name);
    rule("start", "stmts");
    rule("stmts", "stmts stmt");
    rule("stmts", "");
    constexpr int kLevels = 10;
    // Each level recurses on its left and takes its right operand from the next level, so
    // operators of higher levels bind tighter. The last level, e9, leads to e10, the operands
    // below.
    for (int level = 0; level < kLevels; ++level) {
        const std::string left = Numbered("e", level);
        const std::string next = Numbered("e", level + 1);
        rule(left, left + " " + terminal(Numbered("opa", level)) + " " + next);
        rule(left, left + " " + terminal(Numbered("opb", level)) + " " + next);
        rule(left, next);
    }
    const std::string top = Numbered("e", kLevels);
    rule(top, "id");
    rule(top, "num");
    rule(top, "lparen e0 rparen");
    rule(top, "id lparen args rparen");
    rule("args", "e0");
    rule("args", "args comma e0");
    rule("args", "");
    // The fixed part has 40 rules: 3 for statements, 30 for the levels, 4 operands and 3 for args.
    // Each round adds one, so 300 gives 260 keywords. The count asked for must exceed 40, because
    // stmt gets its productions only here.
    for (int kind = 0; static_cast<int>(grammar.m_rules.size()) < productions; ++kind) {
        const std::string keyword = terminal(Numbered("kw", kind));
        // The raw generator output modulo 6 gives the same grammar with every standard library,
        // which the standard distributions do not promise.
        switch (random() % 6) {
        case 0:
            rule("stmt", keyword + " e0 semi");
            break;
        case 1:
            rule("stmt", keyword + " id eq e0 semi");
            break;
        case 2:
            rule("stmt", keyword + " lbrace stmts rbrace");
            break;
        case 3:
            rule("stmt", keyword + " lparen e0 rparen stmt");
            break;
        case 4:
            rule("stmt", keyword + " lparen e0 rparen stmt else stmt");
            break;
        default:
            rule("stmt", keyword + " lparen args semi e0 semi args rparen stmt");
            break;
        }
    }
    // Ids are dense, so the next free id equals the number of terminals: 290 for 300 productions.
    grammar.m_columns = nextId;
    return grammar;
}

// When both entries are reductions the existing one stays; otherwise the shift wins, whichever
// side it is on. With else as the next token after if_if, this shifts it instead of reducing the
// empty if_else, so an else joins the nearest if. The counters add up over every analysis that
// uses the same object.
SyntaxResolution BenchConflicter::ResolveLRConflict(const SyntaxConflictEntry* existing,
                                                    const SyntaxConflictEntry* candidate)
{
    if (existing->m_isReduce != 0 && candidate->m_isReduce != 0) {
        ++m_reduceReduce;
        return SyntaxResolution::Keep;
    }
    ++m_shiftReduce;
    return candidate->m_isReduce != 0 ? SyntaxResolution::Keep : SyntaxResolution::Take;
}
