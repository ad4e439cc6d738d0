/*
 * Builds small grammars in an analysis and checks what it keeps and computes. Symbols are made
 * first, productions are hung on non-terminals and filled symbol by symbol, and then Build removes
 * unreachable and repeated parts and computes the first and follow sets. Grammars are entered by
 * hand or through GrammarText, which maps names back to symbols, tokens and productions. Lists are
 * read from the newest entry to the oldest, apart from the start symbol, which stays at the head
 * of the non-terminals, so many expected values are in reverse order of creation.
 */
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "common/support/DebugCapture.h"
#include "parsing/grammar/CSymbolData.h"
#include "parsing/support/GrammarText.h"
#include "parsing/support/SyntaxHolders.h"
#include "parsing/support/TestAnalysis.h"

namespace {

// The analysis is ended through SyntaxRelease instead of a plain delete, so each test must hold it
// in this pointer type.
std::unique_ptr<TestAnalysis, SyntaxRelease> MakeAnalysis(int32_t terminals)
{
    return std::unique_ptr<TestAnalysis, SyntaxRelease>(new TestAnalysis(terminals));
}

std::string Text(ISyntaxAnalysis& analysis, CSyntaxFormular* production)
{
    char text[256];
    // The text is copied into the returned string before the local buffer goes out of scope.
    return analysis.GetProductionText(production, text, sizeof text);
}

// The productions of a non-terminal as texts, in list order.
std::vector<std::string> Productions(ISyntaxAnalysis& analysis, CSymbolVBase* nonTerminal)
{
    std::vector<std::string> texts;
    // Newest production first: a non-terminal given tokens 5 and then 4 lists 4 before 5.
    for (CSyntaxFormular* p = analysis.GetFirstProduction(nonTerminal); p != nullptr;
         p = analysis.GetNextProduction(p))
        texts.push_back(Text(analysis, p));
    return texts;
}

// Walks a symbol list, failing on a cycle; answers its length.
size_t ListLength(ISyntaxAnalysis& analysis, CSymbolVBase* first)
{
    std::set<CSymbolVBase*> seen;
    for (CSymbolVBase* symbol = first; symbol != nullptr; symbol = analysis.GetNextSymbol(symbol)) {
        EXPECT_TRUE(seen.insert(symbol).second) << "the list runs in a cycle";
        if (seen.size() > 1000)
            break;
    }
    return seen.size();
}

// Each token name is followed by a blank and the flag name by none, so a set without the flag ends
// in a blank, as in "LP ID ", and one with it reads "RP $".
std::string Tokens(const CSymbolTokens& tokens, const GrammarText& grammar, bool flag, const char* flagName)
{
    std::string text;
    for (const SyntaxToken& token : tokens.GetTokens())
        text += grammar.TokenName(token.m_id) + " ";
    return text + (flag ? flagName : "");
}

TEST(ISyntaxAnalysisImplTest, ErrorIsNotBuiltUntilBuildWhichRunsOnce)
{
    auto analysis = MakeAnalysis(2);
    EXPECT_EQ(analysis->GetError(), SyntaxError::NotBuilt);
    EXPECT_TRUE(analysis->Build());
    EXPECT_EQ(analysis->GetError(), SyntaxError::None);
    EXPECT_TRUE(analysis->Build());
    // The second Build answers true without computing again, which the count of 1 shows.
    EXPECT_EQ(analysis->m_computed, 1);
}

TEST(ISyntaxAnalysisImplTest, ColumnCountClampsTheTerminalCount)
{
    struct Case
    {
        int32_t terminals;
        int32_t columns;
    };
    // The count is held between 0 and 8196 and two columns are added: 9000 gives 8196 + 2 = 8198,
    // -5 gives 0 + 2 = 2, and 21 gives 23.
    for (const Case& c : {Case{9000, 8198}, Case{8196, 8198}, Case{-5, 2}, Case{0, 2}, Case{21, 23}}) {
        SCOPED_TRACE(c.terminals);
        EXPECT_EQ(MakeAnalysis(c.terminals)->GetColumnCount(), c.columns);
    }
}

TEST(ISyntaxAnalysisImplTest, ReuseReturnsTheSameSymbolAndKeepsListsAcyclic)
{
    auto analysis = MakeAnalysis(4);
    CSymbolVBase* a = analysis->NewTerminal(3, "a", SyntaxReuse::Reuse);
    CSymbolVBase* e = analysis->NewNonTerminal("Expr", SyntaxReuse::Reuse);
    // A terminal is found again by its token id alone, so the differing name is ignored and the
    // first one stays; a non-terminal is found by its name in any letter case.
    EXPECT_EQ(analysis->NewTerminal(3, "other", SyntaxReuse::Reuse), a);
    EXPECT_EQ(analysis->NewNonTerminal("EXPR", SyntaxReuse::Reuse), e);
    EXPECT_STREQ(analysis->GetSymbolName(a), "a");
    EXPECT_EQ(ListLength(*analysis, a), 1u);
    // The start symbol and Expr; the reused request must not link Expr in a second time.
    EXPECT_EQ(ListLength(*analysis, analysis->GetStartSymbol()), 2u);

    // Without reuse, and with an empty name whatever the flag, the symbols are new.
    EXPECT_NE(analysis->NewTerminal(3, "a", SyntaxReuse::New), a);
    EXPECT_NE(analysis->NewNonTerminal("Expr", SyntaxReuse::New), e);
    CSymbolVBase* unnamed = analysis->NewNonTerminal("", SyntaxReuse::Reuse);
    EXPECT_NE(analysis->NewNonTerminal("", SyntaxReuse::Reuse), unnamed);
    EXPECT_NE(analysis->NewNonTerminal(nullptr, SyntaxReuse::Reuse), unnamed);
    // The start symbol is never found by name.
    EXPECT_NE(analysis->NewNonTerminal("S", SyntaxReuse::Reuse), analysis->GetStartSymbol());
}

TEST(ISyntaxAnalysisImplTest, LongNamesAreKeptWhole)
{
    auto analysis = MakeAnalysis(2);
    // With the digit added the names have 70 characters and differ only in the last, so cutting
    // either one short would make the second request find the first symbol.
    const std::string stem(69, 'n');
    CSymbolVBase* first = analysis->NewNonTerminal((stem + "1").c_str(), SyntaxReuse::Reuse);
    CSymbolVBase* second = analysis->NewNonTerminal((stem + "2").c_str(), SyntaxReuse::Reuse);
    EXPECT_NE(first, second);
    EXPECT_EQ(analysis->GetSymbolName(second), stem + "2");
}

TEST(ISyntaxAnalysisImplTest, ProductionTextsAndNullArguments)
{
    auto analysis = MakeAnalysis(4);
    CSymbolVBase* e = analysis->NewNonTerminal("E", SyntaxReuse::New);
    CSymbolVBase* t = analysis->NewNonTerminal("T", SyntaxReuse::New);
    CSymbolVBase* plus = analysis->NewTerminal(1, "+", SyntaxReuse::New);
    CSymbolVBase* unnamed = analysis->NewTerminal(7, nullptr, SyntaxReuse::New);
    CSyntaxFormular* sum = analysis->NewProduction(e, 4, 0);
    analysis->AppendSymbol(sum, e, -1);
    analysis->AppendSymbol(sum, plus, -1);
    analysis->AppendSymbol(sum, t, -1);
    CSyntaxFormular* empty = analysis->NewProduction(t, 5, 0);
    // T now has two productions, one empty and one made of unnamed symbols.
    CSyntaxFormular* bare = analysis->NewProduction(t, 6, 0);
    analysis->AppendSymbol(bare, unnamed, -1);
    analysis->AppendSymbol(bare, analysis->NewNonTerminal("", SyntaxReuse::New), -1);

    // Non-terminals are written in braces and terminals bare. A terminal without a name shows its
    // token id, here 7, and a non-terminal without a name shows as {0}.
    EXPECT_EQ(Text(*analysis, sum), "{E} + {T}");
    EXPECT_EQ(Text(*analysis, empty), "epslon");
    EXPECT_EQ(Text(*analysis, bare), "7 {0}");
    // Only a non-terminal can stand on the left side, so a terminal or null gives no production.
    EXPECT_EQ(analysis->NewProduction(plus, 1, 0), nullptr);
    EXPECT_EQ(analysis->NewProduction(nullptr, 1, 0), nullptr);
    EXPECT_EQ(analysis->GetProductionNumber(nullptr), -1);
    EXPECT_EQ(analysis->GetSymbolId(nullptr), 0);
    EXPECT_STREQ(analysis->GetSymbolName(nullptr), "");
    EXPECT_EQ(Text(*analysis, nullptr), "");

    // Room for four characters and the terminator, so "{E} + {T}" is cut after the first blank.
    char small[5];
    EXPECT_STREQ(analysis->GetProductionText(sum, small, sizeof small), "{E} ");
}

TEST(ISyntaxAnalysisImplTest, ProductionNamesGiveIdsByFirstAppearance)
{
    auto analysis = MakeAnalysis(2);
    CSyntaxFormular* first = analysis->NewProduction(analysis->GetStartSymbol(), -1, 0);
    CSyntaxFormular* second = analysis->NewProduction(analysis->GetStartSymbol(), -1, 0);
    // The id is one more than the name's index. LIST is found as list at index 0, which moves the
    // second production to id 1, and the empty name leaves the first production at id 1. Neither
    // call adds a name, so the count stays 2.
    analysis->SetProductionName(first, "list");
    analysis->SetProductionName(second, "item");
    analysis->SetProductionName(second, "LIST");
    analysis->SetProductionName(first, "");
    EXPECT_EQ(analysis->GetProductionNameCount(), 2);
    EXPECT_STREQ(analysis->GetProductionName(0), "list");
    EXPECT_STREQ(analysis->GetProductionName(1), "item");
    EXPECT_EQ(first->GetId(), 1);
    EXPECT_EQ(second->GetId(), 1);
}

TEST(ISyntaxAnalysisImplTest, BuildDeletesUnreachableNonTerminals)
{
    auto analysis = MakeAnalysis(3);
    // Semicolons part the rules, a slash parts alternatives, and an alternative with nothing in it
    // is an empty production. B uses A but nothing uses B, and C is used only by itself, so
    // neither can be reached from S.
    GrammarText grammar("S:A x; A:y; B:z A; C:C");
    grammar.Build(*analysis);
    ASSERT_TRUE(analysis->Build());
    std::vector<std::string> names;
    for (CSymbolVBase* s = analysis->GetStartSymbol(); s != nullptr; s = analysis->GetNextSymbol(s))
        names.push_back(analysis->GetSymbolName(s));
    EXPECT_EQ(names, (std::vector<std::string>{"S", "A"}));
    // A name freed by the deletion is free for a new non-terminal.
    CSymbolVBase* again = analysis->NewNonTerminal("b", SyntaxReuse::Reuse);
    // Lookup ignores letter case, so a B left in the list would have been returned here under its
    // old name.
    EXPECT_STREQ(analysis->GetSymbolName(again), "b");
}

TEST(ISyntaxAnalysisImplTest, DuplicatesAreComparedBySymbolAndTokenId)
{
    // a -> N1; N1 -> N2 | N3; N2 -> b c; N3 -> d e, with N2 and N3 unnamed: both stay.
    auto analysis = MakeAnalysis(5);
    CSymbolVBase* a = analysis->NewNonTerminal("a", SyntaxReuse::New);
    CSymbolVBase* n1 = analysis->NewNonTerminal("", SyntaxReuse::New);
    CSymbolVBase* n2 = analysis->NewNonTerminal("", SyntaxReuse::New);
    CSymbolVBase* n3 = analysis->NewNonTerminal("", SyntaxReuse::New);
    auto append = [&](CSymbolVBase* left, std::vector<CSymbolVBase*> right) {
        CSyntaxFormular* production = analysis->NewProduction(left, 0, 0);
        for (CSymbolVBase* symbol : right)
            analysis->AppendSymbol(production, symbol, -1);
    };
    // Everything below must hang on the start symbol through this production, or Build would
    // delete it as unreachable.
    append(analysis->GetStartSymbol(), {a});
    append(a, {n1});
    append(n1, {n2});
    append(n1, {n3});
    append(n2,
           {analysis->NewTerminal(1, "", SyntaxReuse::New), analysis->NewTerminal(2, "", SyntaxReuse::New)});
    append(n3,
           {analysis->NewTerminal(3, "", SyntaxReuse::New), analysis->NewTerminal(4, "", SyntaxReuse::New)});
    // Two productions of one token id, through two terminal objects without names: one stays.
    CSymbolVBase* literals = analysis->NewNonTerminal("lit", SyntaxReuse::New);
    // This keeps lit reachable; without it the non-terminal would be gone before its productions
    // are compared.
    append(a, {literals});
    append(literals, {analysis->NewTerminal(5, "", SyntaxReuse::New)});
    append(literals, {analysis->NewTerminal(5, "", SyntaxReuse::New)});
    append(literals, {analysis->NewTerminal(4, "", SyntaxReuse::New)});

    // Must exist before Build runs, since the message about the dropped production is written
    // during the build.
    DebugCapture capture("parsing");
    ASSERT_TRUE(analysis->Build());
    // Both productions of n1 read {0} as text, so a comparison by text would drop one of them
    // wrongly.
    EXPECT_EQ(Productions(*analysis, n1).size(), 2u);
    // Tokens 5, 5 and 4 went in; one 5 is dropped and the rest are listed newest first.
    EXPECT_EQ(Productions(*analysis, literals), (std::vector<std::string>{"4", "5"}));
    EXPECT_NE(capture.GetText().find("clear repeat lit"), std::string::npos);
}

TEST(ISyntaxAnalysisImplTest, SetsOfTheExpressionGrammar)
{
    GrammarText grammar("S:E; E:T X; X:PLUS T X / ; T:F Y; Y:STAR F Y / ; F:LP E RP / ID");
    // The terminal count has to be known when the analysis is made, so the grammar text is read
    // first and entered into the analysis afterwards.
    auto analysis = MakeAnalysis(grammar.GetTerminalCount());
    grammar.Build(*analysis);
    ASSERT_TRUE(analysis->Build());
    struct Case
    {
        const char* name;
        const char* first;
        const char* follow;
    };
    // T is followed by X, which gives PLUS; because X can be empty, what follows E, namely RP and
    // the end, follows T too. F is followed by Y in the same way, which adds STAR to the set of T.
    const Case cases[] = {
        {"E", "LP ID ", "RP $"},          {"X", "PLUS empty", "RP $"},       {"T", "LP ID ", "PLUS RP $"},
        {"Y", "STAR empty", "PLUS RP $"}, {"F", "LP ID ", "PLUS STAR RP $"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const CSymbolData* data = grammar.Symbol(c.name)->FindData();
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Tokens(data->m_first, grammar, data->m_firstHasEmpty, "empty"), c.first);
        EXPECT_EQ(Tokens(data->m_follow, grammar, data->m_followHasEnd, "$"), c.follow);
    }
    EXPECT_EQ(grammar.Symbol("X")->GetNullable(), SymbolNullable::Yes);
    // T begins with F, and both productions of F need a token, so the empty Y does not make T
    // nullable.
    EXPECT_EQ(grammar.Symbol("T")->GetNullable(), SymbolNullable::No);
}

TEST(ISyntaxAnalysisImplTest, FirstTokensRememberWhereTheyStand)
{
    // Productions are numbered from 0 in text order: S is 0, the two of A are 1 and 2, and B is 3.
    // The first set of S holds x from production 1, and z from production 3 because A can be
    // empty.
    GrammarText grammar("S:A B; A:x y / ; B:z");
    auto analysis = MakeAnalysis(grammar.GetTerminalCount());
    grammar.Build(*analysis);
    ASSERT_TRUE(analysis->Build());
    const CSymbolTokens& first = analysis->GetStart()->FindData()->m_first;
    const SyntaxToken* x = first.Find(grammar.TokenId("x"));
    const SyntaxToken* z = first.Find(grammar.TokenId("z"));
    ASSERT_NE(x, nullptr);
    ASSERT_NE(z, nullptr);
    EXPECT_EQ(x->m_production, grammar.Production(1));
    // The index of the entry after the token: x is entry 0 of its production, so 1. The same holds
    // for z, whose production ends there.
    EXPECT_EQ(x->m_follow, 1);
    EXPECT_EQ(z->m_production, grammar.Production(3));
    EXPECT_EQ(z->m_follow, 1);
}

TEST(ISyntaxAnalysisImplTest, ConditionTerminalsFollowTheClasses)
{
    auto analysis = MakeAnalysis(0);
    EXPECT_EQ(analysis->DefineConditionTerminals("[a-z]", SyntaxClasses::Collect), 1);
    EXPECT_EQ(analysis->DefineConditionTerminals("[0-9]", SyntaxClasses::Collect), 2);
    // This range lies inside the first one and splits it, so three classes come from two disjoint
    // ranges and a part of one.
    EXPECT_EQ(analysis->DefineConditionTerminals("[m-p]", SyntaxClasses::Define), 4);
    // Three class terminals and the two additional columns.
    EXPECT_EQ(analysis->GetColumnCount(), 5);
    // The classes: a-l with q-z, then m-p split off next to it, then 0-9.
    std::vector<std::string> names;
    for (CSymbolVBase* s = analysis->GetFirstTerminal(); s != nullptr; s = analysis->GetNextSymbol(s))
        names.push_back(analysis->GetSymbolName(s));
    EXPECT_EQ(names, (std::vector<std::string>{"tk3", "tk2", "tk1"}));

    // One class: its terminal. Several, as the only part with a non-terminal: the first class's
    // terminal, and one more production per further class. Several otherwise: a new
    // non-terminal with one production per class.
    CSymbolVBase* word = analysis->NewNonTerminal("word", SyntaxReuse::New);
    CSyntaxFormular* digit = analysis->NewProduction(word, 3, 0);
    analysis->AppendConditionSymbols(word, digit, "5", 9);
    // The character 5 lies in the class 0-9, whose terminal is tk3.
    EXPECT_EQ(Text(*analysis, digit), "tk3");
    CSyntaxFormular* letter = analysis->NewProduction(word, 4, 0);
    analysis->AppendConditionSymbols(word, letter, "[a-z]", 9);
    EXPECT_EQ(Text(*analysis, letter), "tk1");
    // The letters cover two classes. The given production took tk1, and the extra one for tk2 was
    // added last, so it heads the list.
    EXPECT_EQ(Productions(*analysis, word), (std::vector<std::string>{"tk2", "tk1", "tk3"}));
    CSyntaxFormular* pair = analysis->NewProduction(word, 5, 0);
    analysis->AppendConditionSymbols(word, pair, "[a-z]0", 9);
    // The letters are no longer the only part, so their two classes go into an unnamed
    // non-terminal, shown as {0}; the character 0 needs just tk3.
    EXPECT_EQ(Text(*analysis, pair), "{0} tk3");
    CSymbolVBase* alternatives = pair->GetEntries()[0].m_symbol;
    EXPECT_EQ(Productions(*analysis, alternatives), (std::vector<std::string>{"tk2", "tk1"}));
    EXPECT_EQ(pair->GetEntries()[0].m_value, 9);
}

TEST(ISyntaxAnalysisImplTest, CharTerminalsAndCharProductions)
{
    auto analysis = MakeAnalysis(256);
    analysis->DefineCharTerminals();
    // The terminals are created in rising order, so the last character heads the list.
    EXPECT_STREQ(analysis->GetSymbolName(analysis->GetFirstTerminal()), "t@c255");
    CSymbolVBase* digits = analysis->NewNonTerminal("digits", SyntaxReuse::New);
    analysis->AddCharRangeProductions(digits, '0', '2', SyntaxChars::Listed, 7);
    // The characters 0 to 2 are the codes 48 to 50, listed newest first.
    EXPECT_EQ(Productions(*analysis, digits), (std::vector<std::string>{"t@c50", "t@c49", "t@c48"}));
    CSymbolVBase* other = analysis->NewNonTerminal("other", SyntaxReuse::New);
    analysis->AddCharProduction(other, 'a', SyntaxChars::Inverted, 8);
    // One production for each of the 256 characters except a.
    EXPECT_EQ(Productions(*analysis, other).size(), 255u);
    EXPECT_EQ(analysis->GetFirstProduction(other)->GetId(), 8);
}

TEST(ISyntaxAnalysisImplTest, DumpSymbolWritesItsLines)
{
    GrammarText grammar("S:E; E:E PLUS / ");
    auto analysis = MakeAnalysis(grammar.GetTerminalCount());
    grammar.Build(*analysis);
    // Build is not called in this test; it would delete L, which no production uses.
    CSymbolVBase* lonely = analysis->NewNonTerminal("L", SyntaxReuse::New);
    DebugCapture capture(nullptr);
    analysis->DumpSymbol(grammar.Symbol("E"));
    analysis->DumpSymbol(grammar.Symbol("PLUS"));
    analysis->DumpSymbol(lonely);
    // An empty production is written as epslon, while a non-terminal with no production at all
    // gives null. A terminal is written with its token id.
    EXPECT_EQ(capture.GetText(), "E -> epslon\r\nE -> {E} PLUS\r\nPLUS = 0\r\nL -> null\r\n");
}

} // namespace
