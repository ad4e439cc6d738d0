/*
 * Checks the LALR tables against canonical LR ones built from the same grammar. ExpectMergedByCore
 * builds both, maps each LR state to the LALR state with equal cores, and then compares every LALR
 * cell with the union of the matching LR cells. Comparable translates actions into terms both
 * analyses share, so it needs that state map first. The tests run this on fixed grammars and on
 * random ones.
 */
#include <map>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "parsing/lr/ISyntaxAnalysisLR.h"
#include "parsing/support/RandomGrammar.h"
#include "parsing/support/RecordingConflicter.h"
#include "parsing/support/SyntaxKinds.h"

namespace {

// An action with its operand made comparable across the two analyses: shift targets as
// LALR state numbers, reductions as production numbers.
struct Cell
{
    uint32_t m_kind;
    int32_t m_operand;
    bool operator==(const Cell&) const = default;
};

// Reduction indexes belong to one analysis, so the production number is used instead. An empty
// toLalr means the shift target is already an LALR state. Other kinds get operand 0, so that equal
// kinds compare equal.
Cell Comparable(ISyntaxAnalysisLR& analysis, int32_t state, int32_t column,
                const std::vector<int32_t>& toLalr)
{
    const uint32_t action = analysis.GetAction(state, column);
    const uint32_t kind = action >> 24;
    const auto operand = static_cast<int32_t>(action & 0xFFFFFF);
    if (kind == static_cast<uint32_t>(SyntaxAction::Shift))
        return Cell{kind, toLalr.empty() ? operand : toLalr[static_cast<size_t>(operand)]};
    if (kind == static_cast<uint32_t>(SyntaxAction::Reduce))
        return Cell{kind, analysis.GetReductionEntry(operand)->m_production->GetNumber()};
    return Cell{kind, 0};
}

// Checks that the LALR action table is the canonical LR(1) table with its states merged by
// core. Grammars that LALR refuses (a reduce/reduce conflict) are skipped.
void ExpectMergedByCore(const std::string& text)
{
    SCOPED_TRACE(text);
    GrammarText lalrGrammar(text);
    GrammarText lrGrammar(text);
    RecordingConflicter lalrConflicter;
    RecordingConflicter lrConflicter;
    AnalysisPtr lalrAnalysis = MakeGrammar(SyntaxKind::LALR, lalrGrammar, &lalrConflicter);
    AnalysisPtr lrAnalysis = MakeGrammar(SyntaxKind::LR, lrGrammar, &lrConflicter);
    const bool lalrBuilt = lalrAnalysis->Build();
    const bool lrBuilt = lrAnalysis->Build();
    // A reduce/reduce conflict of canonical LR is one of LALR too.
    if (!lrBuilt) {
        EXPECT_FALSE(lalrBuilt);
    }
    // LALR may fail where LR succeeds, as merging can create reduce/reduce conflicts, so that case
    // ends here without an error.
    if (!lalrBuilt || !lrBuilt)
        return;
    auto& lalr = static_cast<ISyntaxAnalysisLR&>(*lalrAnalysis);
    auto& lr = static_cast<ISyntaxAnalysisLR&>(*lrAnalysis);

    // Vectors are compared element by element, so both analyses have to list the cores of a state
    // in the same order.
    std::map<std::vector<uint32_t>, int32_t> lalrByCores;
    for (int32_t state = 0; state < lalr.GetStateCount(); ++state)
        EXPECT_TRUE(lalrByCores.emplace(lalr.GetStateCores(state), state).second)
            << "two LALR states share cores";
    // Indexed by LR state. Several LR states may share one LALR state, but each must have one, and
    // the covered check below makes sure no LALR state is left over.
    std::vector<int32_t> toLalr;
    for (int32_t state = 0; state < lr.GetStateCount(); ++state) {
        const auto found = lalrByCores.find(lr.GetStateCores(state));
        ASSERT_NE(found, lalrByCores.end()) << "LR state " << state << " has no LALR state";
        toLalr.push_back(found->second);
    }
    std::vector<bool> covered(static_cast<size_t>(lalr.GetStateCount()), false);
    for (int32_t state : toLalr)
        covered[static_cast<size_t>(state)] = true;
    for (bool hit : covered)
        EXPECT_TRUE(hit) << "an LALR state matches no LR state";

    const Cell empty{static_cast<uint32_t>(SyntaxAction::Empty), 0};
    for (int32_t lalrState = 0; lalrState < lalr.GetStateCount(); ++lalrState) {
        for (int32_t column = 0; column < lalr.GetColumnCount(); ++column) {
            Cell merged = empty;
            for (int32_t lrState = 0; lrState < lr.GetStateCount(); ++lrState) {
                if (toLalr[static_cast<size_t>(lrState)] != lalrState)
                    continue;
                const Cell cell = Comparable(lr, lrState, column, toLalr);
                // A merged state has the lookaheads of all its parts. For F -> ID, one LR state
                // reduces on the end marker and another on RP, and the LALR state does both.
                if (cell == empty)
                    continue;
                // Parts with the same core have the same shifts, and differing reductions would
                // have made LALR fail above, so filled cells must agree.
                EXPECT_TRUE(merged == empty || merged == cell) << "LR states of one core disagree";
                merged = cell;
            }
            EXPECT_EQ(Comparable(lalr, lalrState, column, {}), merged)
                << "state " << lalrState << " column " << column;
        }
    }
}

TEST(LALRByCoreTest, TextbookGrammars)
{
    ExpectMergedByCore("S:E; E:E PLUS T / T; T:T STAR F / F; F:LP E RP / ID");
    ExpectMergedByCore("S:L EQ R / R; L:STAR R / ID; R:L");
    ExpectMergedByCore("S:i S / i S e S / x");
    ExpectMergedByCore("S:A B / a; A:a / ; B:b / A c");
}

TEST(LALRByCoreTest, RandomGrammars)
{
    // The fixed seed starts each run from the same engine state, and the trace in
    // ExpectMergedByCore prints the grammar that failed. Rounds whose grammar LALR refuses compare
    // no tables.
    std::mt19937 random(20240611);
    for (int round = 0; round < 400; ++round)
        ExpectMergedByCore(RandomGrammar(random));
}

} // namespace
