/*
 * Turns a context-free grammar into predictive decision tables, answers lookups in them and writes
 * them to a stream. Compute runs the whole build; the steps depend on each other, since the rows
 * are filled from SELECT sets, which in turn need FIRST and FOLLOW. A row sits in its
 * non-terminal's symbol data, the cells own their nested tables, and the numbering step threads
 * those tables into one borrowed list that the accessors and SaveTables walk. Robots read rows and
 * nested tables through the same cell lookup, so a change to the meaning of a cell affects both
 * parsing and the saved format.
 */
#include "parsing/ll/CSyntaxLLAnalysis.h"

#include <new>

#include "LEX/ISyntaxAnalysisConflicter.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/CSyntaxTableWriter.h"
#include "parsing/grammar/GrammarCleanup.h"
#include "parsing/grammar/GrammarSets.h"
#include "parsing/grammar/SyntaxFactories.h"
#include "parsing/ll/CSyntaxLLRobot.h"
#include "parsing/ll/LLRewrite.h"

QXV_DEBUG_CHANNEL("parsing")

// note [LL tables]
//
// Compute: clean-up and left-recursion removal, clean-up and left factoring (note [LL
// rewrites]), clean-up and the nullable, FIRST and FOLLOW sets; a grammar with left
// recursion left, or a terminal id outside the columns, fails with error 11. Each
// production's SELECT set is FIRST of its right side, plus FOLLOW of its non-terminal with
// the end-marker flag when the right side is nullable. Non-terminals are numbered 1.. in
// list order, productions 1.. across them, and each SELECT set is entered into its
// non-terminal's row:
// - a free column takes the production and remembers the token that put it there;
// - a column already taken gets a nested table (once); the production there is entered
//   into it with the tokens that can follow its remembered token, and so is the new one
//   with those that can follow its own; a token that ends its production has none, and its
//   production is not entered;
// - the end-marker flag puts the production on the last column, replacing what was there.
// Nested tables deeper than kMaxNesting fail with error 11 (two productions that keep
// agreeing forever). Nested tables are numbered 1.. depth first, a table before its own,
// row by row and column by column, and listed newest first.

CSymbolLLData* CSyntaxLLAnalysis::GetRow(const CSymbolVBase* nonTerminal)
{
    if (nonTerminal == nullptr || !nonTerminal->IsNonTerminal())
        return nullptr;
    // Symbol data may exist before its row is built, so an empty cell vector counts as having no
    // row.
    auto* row = static_cast<CSymbolLLData*>(nonTerminal->FindData());
    return row != nullptr && !row->m_cells.empty() ? row : nullptr;
}

namespace {

// The result and outNumber are read together: a production means the column is decided, null with
// a number above 0 means that nested table decides, and null with 0 means there is no entry. A
// null table or a column out of range gives the last of these.
CSyntaxFormular* CellOf(const CSymbolLLData* table, int32_t column, int32_t* outNumber)
{
    if (outNumber != nullptr)
        *outNumber = 0;
    if (table == nullptr || column < 0 || column >= static_cast<int32_t>(table->m_cells.size()))
        return nullptr;
    const CSymbolLLData::Cell& cell = table->m_cells[static_cast<size_t>(column)];
    // This test must come before the production: a cell that gained a nested table still holds the
    // first production that claimed it, and returning that would skip the lookahead.
    if (cell.m_nested) {
        if (outNumber != nullptr)
            *outNumber = cell.m_nested->m_tableNumber;
        return nullptr;
    }
    return cell.m_production;
}

// A cell's stream value: minus the nested table's number, else the production number, else 0.
int32_t CellValue(const CSymbolLLData::Cell& cell)
{
    // Production and table numbers both start at 1, so the sign tells them apart and 0 stays free
    // for an empty cell: nested table 3 gives -3, production 5 gives 5.
    if (cell.m_nested)
        return -cell.m_nested->m_tableNumber;
    return cell.m_production != nullptr ? cell.m_production->GetNumber() : 0;
}

} // namespace

CSyntaxFormular* CSyntaxLLAnalysis::GetLLCell(CSymbolVBase* nonTerminal, int32_t column, int32_t* outNumber)
{
    return CellOf(GetRow(nonTerminal), column, outNumber);
}

CSymbolLLData* CSyntaxLLAnalysis::GetNextLookaheadTable(CSymbolLLData* table)
{
    return table != nullptr ? table->m_nextTable : nullptr;
}

CSyntaxFormular* CSyntaxLLAnalysis::GetLookaheadCell(CSymbolLLData* table, int32_t column, int32_t* outNumber)
{
    return CellOf(table, column, outNumber);
}

int32_t CSyntaxLLAnalysis::GetLookaheadTableNumber(CSymbolLLData* table)
{
    // A null table answers -1, because 0 is already the number of a row.
    return table != nullptr ? table->m_tableNumber : -1;
}

// The robot keeps a reference to this analysis, so the analysis must outlive it. Running out of
// memory gives null instead of an exception.
ISyntaxRobot* CSyntaxLLAnalysis::CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                                             uintptr_t value2)
{
    try {
        return new CSyntaxLLRobot(*this, notifier, value1, value2);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

bool CSyntaxLLAnalysis::Compute()
{
    // A second call after a successful build does nothing, so the grammar is not rewritten twice.
    if (IsBuilt())
        return true;
    CleanUpGrammar(*this);
    RemoveLeftRecursion(*this);
    if (GetError() != SyntaxError::None)
        return false;
    CleanUpGrammar(*this);
    FactorLeft(*this, m_leading);
    if (GetError() != SyntaxError::None)
        return false;
    CleanUpGrammar(*this);
    // Nullability has to be known before the recursion check, which looks past nullable leading
    // symbols: with B nullable, A -> B A can come back to A without reading a token.
    ComputeNullable(*this);
    if (HasLeftRecursion(*this)) {
        QXV_TRACE("left recursion remains");
        SetError(SyntaxError::NotLL);
        return false;
    }
    // EnterTokens uses token ids as cell indexes without a range check, so ids must be checked
    // before any row is filled.
    if (!CheckTerminalIds()) {
        SetError(SyntaxError::NotLL);
        return false;
    }
    ComputeFirstSets(*this);
    ComputeFollowSets(*this);
    ComputeSelectSets();
    if (!BuildRows()) {
        SetError(SyntaxError::NotLL);
        return false;
    }
    // Numbering reads the row of each non-terminal without a null test, so it may only run once
    // BuildRows has succeeded.
    NumberTables();
    MarkBuilt();
    return true;
}

bool CSyntaxLLAnalysis::CheckTerminalIds()
{
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        for (const CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            for (const CSyntaxEntry& entry : production->GetEntries()) {
                const int32_t id = entry.m_symbol->GetId();
                // The end column itself is refused as a terminal id, which keeps it free for the
                // end marker. If GetEndColumn() is 4, ids 0 to 3 pass and 4 fails.
                if (!entry.m_symbol->IsNonTerminal() && (id < 0 || id >= GetEndColumn())) {
                    QXV_WARN("terminal %s has the id %d outside columns 0..%d",
                             entry.m_symbol->GetName().c_str(), id, GetEndColumn() - 1);
                    return false;
                }
            }
        }
    }
    return true;
}

void CSyntaxLLAnalysis::ComputeSelectSets()
{
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        const CSymbolData* follow = left->GetData();
        for (CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            auto* data = static_cast<CSymbolLLData*>(production->GetData());
            data->m_select.Clear();
            const bool nullable = AddFirstOfEntries(*production, 0, data->m_select);
            data->m_selectHasEnd = nullable && follow->m_followHasEnd;
            // FOLLOW counts only if the whole right side can vanish. For A -> B with FIRST(B) =
            // {x}, FOLLOW(A) = {y} and B nullable, the set is {x, y}; otherwise it is {x}.
            if (nullable)
                data->m_select.AddAll(follow->m_follow);
        }
    }
}

std::unique_ptr<CSymbolLLData> CSyntaxLLAnalysis::NewTable()
{
    auto table = std::make_unique<CSymbolLLData>();
    table->m_cells.resize(static_cast<size_t>(GetColumnCount()));
    return table;
}

bool CSyntaxLLAnalysis::BuildRows()
{
    m_nonTerminalCount = 0;
    m_productionCount = 0;
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        left->SetNumber(++m_nonTerminalCount);
        auto* row = static_cast<CSymbolLLData*>(left->GetData());
        // Clearing first destroys old cells along with their nested tables; resize alone would
        // keep them.
        row->m_cells.clear();
        row->m_cells.resize(static_cast<size_t>(GetColumnCount()));
        for (CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            production->SetNumber(++m_productionCount);
            const auto* data = static_cast<const CSymbolLLData*>(production->GetData());
            if (!EnterTokens(*row, production, data->m_select, 0))
                return false;
            // Written directly, without a remembered token, because nothing can follow the end
            // marker. If several productions carry the flag, the last in list order stays.
            if (data->m_selectHasEnd)
                row->m_cells[static_cast<size_t>(GetEndColumn())].m_production = production;
        }
    }
    return true;
}

// Suppose A -> B | C, B -> a b and C -> a c. Both productions of A claim column a, so that cell
// gets a nested table in which column b holds A -> B and column c holds A -> C. The production
// entered is the one being chosen for A at every depth; only the tokens move forward.
bool CSyntaxLLAnalysis::EnterTokens(CSymbolLLData& table, CSyntaxFormular* production,
                                    const CSymbolTokens& tokens, int depth)
{
    for (const SyntaxToken& token : tokens.GetTokens()) {
        CSymbolLLData::Cell& cell = table.m_cells[static_cast<size_t>(token.m_id)];
        if (cell.m_production == nullptr && !cell.m_nested) {
            cell.m_production = production;
            cell.m_token = token;
            cell.m_hasToken = true;
            continue;
        }
        // The row has depth 0, so a conflict there opens a table of depth 1. A conflict inside a
        // table of depth 32 ends the build, which also bounds the recursion.
        if (depth >= kMaxNesting) {
            QXV_WARN("productions still agree %d tokens after column %d", kMaxNesting, token.m_id);
            return false;
        }
        // Only the first conflict on a column moves the earlier production down a level; later
        // claimants go straight into the existing table.
        if (!cell.m_nested) {
            cell.m_nested = NewTable();
            if (cell.m_hasToken &&
                !EnterTokens(*cell.m_nested, cell.m_production, Continuation(cell.m_token), depth + 1))
                return false;
            cell.m_hasToken = false;
        }
        if (!EnterTokens(*cell.m_nested, production, Continuation(token), depth + 1))
            return false;
    }
    return true;
}

// m_follow is the index of the entry after the token. In B -> a b c, token a has 1 and leads to b
// with 2, then to c with 3, which equals the length and yields an empty set.
CSymbolTokens CSyntaxLLAnalysis::Continuation(const SyntaxToken& token)
{
    CSymbolTokens following;
    const CSyntaxFormular* production = token.m_production;
    if (production == nullptr || token.m_follow >= production->GetLength())
        return following;
    CSymbolVBase* symbol = production->GetEntries()[static_cast<size_t>(token.m_follow)].m_symbol;
    // The FIRST tokens keep their own origins, so the next level down continues inside the
    // productions they came from.
    if (symbol->IsNonTerminal())
        following.AddAll(symbol->GetData()->m_first);
    else
        following.Add(SyntaxToken{symbol->GetId(), production, token.m_follow + 1});
    return following;
}

void CSyntaxLLAnalysis::NumberTables()
{
    int32_t next = 1;
    m_firstTable = nullptr;
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        for (CSymbolLLData::Cell& cell : GetRow(left)->m_cells) {
            if (cell.m_nested)
                NumberTable(*cell.m_nested, next);
        }
    }
    m_tableCount = next - 1;
}

// The number is taken before the recursion but the table is linked after it, so list order is not
// number order: table 1 holding tables 2 and 3 gives the list 1, 3, 2.
void CSyntaxLLAnalysis::NumberTable(CSymbolLLData& table, int32_t& next)
{
    table.m_tableNumber = next++;
    for (CSymbolLLData::Cell& cell : table.m_cells) {
        if (cell.m_nested)
            NumberTable(*cell.m_nested, next);
    }
    table.m_nextTable = m_firstTable;
    m_firstTable = &table;
}

// Compares SELECT sets, not cells, so a pair that nested tables tell apart still counts as a
// conflict.
bool CSyntaxLLAnalysis::CheckAmbiguity()
{
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        for (CSyntaxFormular* first = left->GetFirstProduction(); first != nullptr;
             first = first->GetNext()) {
            const auto* a = static_cast<const CSymbolLLData*>(first->FindData());
            for (CSyntaxFormular* second = first->GetNext(); second != nullptr && a != nullptr;
                 second = second->GetNext()) {
                const auto* b = static_cast<const CSymbolLLData*>(second->FindData());
                if (b == nullptr ||
                    !(a->m_select.Shares(b->m_select) || (a->m_selectHasEnd && b->m_selectHasEnd)))
                    continue;
                // The conflicter's answer is discarded; the call informs it and the result stays
                // false.
                if (GetConflicter() != nullptr)
                    (void)GetConflicter()->ResolveLLConflict(first->GetConflictValue(),
                                                             second->GetConflictValue());
                QXV_TRACE("1 %s -> %s", left->GetName().c_str(), DescribeProduction(*first).c_str());
                QXV_TRACE("2 %s -> %s", left->GetName().c_str(), DescribeProduction(*second).c_str());
                return false;
            }
        }
    }
    return true;
}

bool CSyntaxLLAnalysis::SaveTables(ICOByteStream* stream)
{
    if (!IsBuilt() || stream == nullptr)
        return false;
    CSyntaxTableWriter writer(stream);
    writer.Word(static_cast<uint16_t>(GetColumnCount()));
    for (int c = 0; c < 256; ++c)
        writer.Byte(GetClassMap()[c]);
    writer.Long(static_cast<uint32_t>(m_productionCount));
    // Productions go out in the order BuildRows numbered them, so the position in this list,
    // counted from 1, is the number the cells refer to.
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        for (const CSyntaxFormular* production = left->GetFirstProduction(); production != nullptr;
             production = production->GetNext())
            writer.Production(*production);
    }
    writer.Long(static_cast<uint32_t>(m_tableCount));
    for (const CSymbolLLData* table = m_firstTable; table != nullptr; table = table->m_nextTable) {
        // Each table carries its number because the list is not sorted, and a cell may refer to a
        // table written later.
        writer.Long(static_cast<uint32_t>(table->m_tableNumber));
        for (const CSymbolLLData::Cell& cell : table->m_cells)
            writer.Long(static_cast<uint32_t>(CellValue(cell)));
    }
    writer.Word(static_cast<uint16_t>(m_nonTerminalCount));
    for (CSymbolVDNonTerminal* left = GetStart(); left != nullptr; left = NextNonTerminal(left)) {
        const CSymbolLLData* row = GetRow(left);
        for (int32_t column = 0; row != nullptr && column < static_cast<int32_t>(row->m_cells.size());
             ++column) {
            // Nested tables are written with all their cells, rows only as id, column and value
            // for filled cells. A negative value is stored as its 32-bit two's complement.
            const int32_t value = CellValue(row->m_cells[static_cast<size_t>(column)]);
            if (value == 0)
                continue;
            writer.Word(static_cast<uint16_t>(left->GetId()));
            writer.Word(static_cast<uint16_t>(column));
            writer.Long(static_cast<uint32_t>(value));
        }
    }
    // The entries have no count in front, so a zero word where the next id would stand closes
    // them.
    writer.Word(0);
    return writer.IsGood();
}

ISyntaxAnalysis* CreateSyntaxLLAnalysis(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                        SyntaxLeading leading)
{
    try {
        return new CSyntaxLLAnalysis(terminalCount, conflicter, leading);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
