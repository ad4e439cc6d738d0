/*
 * Builds LR action and goto tables from a grammar and serves them as text, dumps, a stream form
 * and robots. Compute prepares and numbers the grammar, lets CSyntaxLRMachine construct the
 * states, then turns their transitions and completed items into cells. The steps share one
 * numbering, in which a core is a dot position of a production, so NumberGrammar must run before
 * anything indexed by core or production number is used. Subclasses change the lookahead hooks,
 * while conflicts are settled in WriteAction. SaveTables refuses until the analysis is marked
 * built.
 */
#include "parsing/lr/ISyntaxAnalysisLR.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <string>
#include <unordered_map>
#include <utility>

#include "LEX/ISyntaxAnalysisConflicter.h"

#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQText.h"
#include "parsing/grammar/CSyntaxTableWriter.h"
#include "parsing/grammar/GrammarCleanup.h"
#include "parsing/grammar/GrammarSets.h"
#include "parsing/lr/CSyntaxLRMachine.h"
#include "parsing/lr/CSyntaxLRTrackerDefault.h"
#include "parsing/lr/LRColumnSet.h"
#include "parsing/lr/LREmptyProductions.h"
#include "parsing/robots/CSyntaxLRRobot.h"

QXV_DEBUG_CHANNEL("parsing")

// note [LR tables]
//
// Compute: clean-up, empty-production removal (note [empty productions]) unless the
// analysis keeps them as written, numbering ("S'" is LR index 0 and S' -> S production 0;
// then the non-terminals and their productions in list order), nullable, FIRST and FOLLOW
// sets, the states (note [LR states]), the tables. Kept empty productions reduce as any
// other: the nullable sets give their lookaheads.
// Every terminal id must name a column before the end marker, and every state and reduction
// number must fit the 24-bit operand; otherwise the build fails with error 12.
//
// Filling, state by state in the machine's list order: each transition writes a shift
// (terminal) or a goto (non-terminal); then each completed item writes accept (S' -> S .,
// on the end marker) or its reduction on the columns GetReduceLookaheads names (SLR writes
// the end marker first). A cell that holds another action asks the conflicter with both
// sides' records; Take stores the candidate, Refuse (or no conflicter) sets error 12 and
// ends the item's columns, any other answer keeps what is there. Since a state's shifts are
// written first, the usual conflicter's answers let shifts win and refuse two reductions.

namespace {

// Packs the kind above 24 operand bits: Reduce with operand 5 gives 0x01000005. The mask drops
// higher operand bits, which is why Compute checks the state and reduction counts before it fills
// the tables.
uint32_t MakeAction(SyntaxAction kind, int32_t operand)
{
    return (static_cast<uint32_t>(kind) << 24) | (static_cast<uint32_t>(operand) & 0xFFFFFF);
}

SyntaxAction KindOf(uint32_t action)
{
    return static_cast<SyntaxAction>(action >> 24);
}

int32_t OperandOf(uint32_t action)
{
    return static_cast<int32_t>(action & 0xFFFFFF);
}

const char* CopyOut(const std::string& value, char* text, uint32_t size)
{
    if (text != nullptr && size > 0)
        (void)FormatString(text, size, "%s", value.c_str());
    return text;
}

// The id of the last terminal of the right side; 0 when it has none.
int32_t LastTerminal(const CSyntaxFormular& production)
{
    const std::vector<CSyntaxEntry>& entries = production.GetEntries();
    // Searched from the back: for E -> E + E this finds the +, whose id DescribeAction hands to
    // the conflicter.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        if (!entry->m_symbol->IsNonTerminal())
            return entry->m_symbol->GetId();
    }
    return 0;
}

} // namespace

ISyntaxAnalysisLR::ISyntaxAnalysisLR(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter,
                                     SyntaxDumps dumps, SyntaxEmpty empty)
    : ISyntaxAnalysisImpl(terminalCount, conflicter), m_dumps(dumps), m_empty(empty)
{
}

ISyntaxAnalysisLR::~ISyntaxAnalysisLR() = default;

const char* ISyntaxAnalysisLR::GetNonTerminalName(int32_t index)
{
    if (index < 0 || index >= GetNonTerminalCount())
        return "";
    return m_byIndex[index]->GetName().c_str();
}

const char* ISyntaxAnalysisLR::GetActionText(int32_t state, int32_t column, char* text, uint32_t size)
{
    // N marks a state that is out of range or has no action row. An empty cell in an existing row
    // ends in EmptyText instead, and so does a column outside the row, for which GetAction answers
    // kEmptyCell.
    if (state < 0 || state >= GetStateCount() || m_actions[state].empty())
        return CopyOut("N", text, size);
    const uint32_t action = GetAction(state, column);
    if (text == nullptr || size == 0)
        return text;
    switch (KindOf(action)) {
    case SyntaxAction::Shift:
        (void)FormatString(text, size, "S%d", OperandOf(action));
        return text;
    case SyntaxAction::Reduce:
        (void)FormatString(text, size, "R%d", OperandOf(action));
        return text;
    case SyntaxAction::Accept:
        return CopyOut("Acc", text, size);
    default:
        return EmptyText(text, size);
    }
}

const char* ISyntaxAnalysisLR::GetGotoText(int32_t state, int32_t index, char* text, uint32_t size)
{
    const int32_t target = GetGoto(state, index);
    if (target < 0 || text == nullptr || size == 0)
        return EmptyText(text, size);
    (void)FormatString(text, size, "%d", target);
    return text;
}

const char* ISyntaxAnalysisLR::GetReductionName(int32_t index)
{
    const Reduction* entry = GetReductionEntry(index);
    if (entry == nullptr)
        return "";
    return entry->m_left != nullptr ? entry->m_left->GetName().c_str() : "S'";
}

const char* ISyntaxAnalysisLR::GetReductionText(int32_t index, char* text, uint32_t size)
{
    const Reduction* entry = GetReductionEntry(index);
    if (entry == nullptr)
        return EmptyText(text, size);
    if (entry->m_production == nullptr)
        return CopyOut("{S}", text, size);
    return GetProductionText(entry->m_production, text, size);
}

void ISyntaxAnalysisLR::AppendConditionSymbols(CSymbolVBase*, CSyntaxFormular* production, const char* text,
                                               int32_t value)
{
    if (production == nullptr || text == nullptr)
        return;
    // The first comma splits the text, so later ones belong to the name: "12,a,b" gives id 12 and
    // the name "a,b". Without a comma the whole text is the id and the name is empty.
    const char* comma = std::strchr(text, ',');
    const std::string idText = comma != nullptr ? std::string(text, comma) : std::string(text);
    const int32_t id = StrToInt(idText.c_str(), 0);
    // Asks for the columns 0 to id and one more behind them for the end marker: id 12 needs 14. A
    // negative id raises nothing here but still becomes a terminal, and NumberGrammar fails when
    // it meets it.
    if (id >= 0)
        RaiseColumnCount(id + 2);
    AppendSymbol(production, NewTerminal(id, comma != nullptr ? comma + 1 : "", SyntaxReuse::New), value);
}

uint32_t ISyntaxAnalysisLR::GetCore(const CSyntaxFormular& production, int32_t dot) const
{
    // A production with n entries owns n + 1 consecutive cores. S' -> S takes cores 0 and 1, so
    // production 1 starts at 2 and its dot position 3 is core 5. The caller keeps the dot within 0
    // to n.
    return m_coreBase[production.GetNumber()] + static_cast<uint32_t>(dot);
}

bool ISyntaxAnalysisLR::AddGotoLookaheads(CSyntaxLRClosure& target, int32_t item, const uint64_t* source)
{
    return LRColumnSet::Merge(target.Lookaheads(item), source, target.GetWords(), nullptr);
}

bool ISyntaxAnalysisLR::InitLookaheads(CSyntaxLRClosure& state, int32_t item, const uint64_t* following)
{
    return LRColumnSet::Merge(state.Lookaheads(item), following, state.GetWords(), nullptr);
}

void ISyntaxAnalysisLR::MergeStates(CSyntaxLRClosure&, CSyntaxLRClosure&) {}

void ISyntaxAnalysisLR::GetReduceLookaheads(const CSyntaxLRClosure& state, int32_t item,
                                            std::vector<int32_t>& columns, bool& end)
{
    columns = LRColumnSet::Columns(state.Lookaheads(item), state.GetWords());
    // The end marker has a bit of its own in the set, so it is already among the columns and needs
    // no separate flag.
    end = false;
}

int32_t ISyntaxAnalysisLR::GetLookaheadWords() const
{
    return LRColumnSet::WordsFor(GetEndColumn() + 1);
}

// Fills the core's slice of m_suffixFirst on the first request and answers from it afterwards. The
// nullable and FIRST sets must be ready before that first call, or an incomplete result would be
// kept. The pointer leads into m_suffixFirst and holds until NumberGrammar assigns that vector
// anew.
const uint64_t* ISyntaxAnalysisLR::GetSuffixFirst(uint32_t core, bool& nullable)
{
    const int32_t words = GetLookaheadWords();
    uint64_t* set = m_suffixFirst.data() + static_cast<size_t>(core) * static_cast<size_t>(words);
    if (m_suffixState[core] == 0) {
        const int32_t number = m_coreProduction[core];
        const CSyntaxFormular& production = *m_productions[number];
        CSymbolTokens tokens;
        const bool empty =
            AddFirstOfEntries(production, static_cast<int32_t>(core - m_coreBase[number]), tokens);
        // An analysis without lookaheads has zero words and so no room in the vector: the tokens
        // are passed over and just the nullable answer is kept.
        for (const SyntaxToken& token : tokens.GetTokens()) {
            if (words > 0)
                LRColumnSet::Add(set, token.m_id);
        }
        m_suffixState[core] = empty ? 2 : 1;
    }
    nullable = m_suffixState[core] == 2;
    return set;
}

// Indexes follow the order in which productions are first completed, not their numbers: if
// production 4 completes first, it gets index 0. The slot added here stays empty until
// FillReductions puts the production in it.
void ISyntaxAnalysisLR::RegisterReduction(const CSyntaxFormular& production)
{
    int32_t& index = m_reductionOf[production.GetNumber()];
    if (index >= 0)
        return;
    index = static_cast<int32_t>(m_reductions.size());
    m_reductions.emplace_back();
}

bool ISyntaxAnalysisLR::Compute()
{
    if (IsBuilt())
        return true;
    CleanUpGrammar(*this);
    if (m_empty == SyntaxEmpty::Expanded)
        RemoveEmptyProductions(*this);
    if (!NumberGrammar()) {
        SetError(SyntaxError::Conflict);
        return false;
    }
    ComputeNullable(*this);
    ComputeFirstSets(*this);
    ComputeFollowSets(*this);
    RefPtr<CSyntaxLRMachine> machine = MakeRef<CSyntaxLRMachine>(*this);
    if (!machine)
        throw std::bad_alloc();
    {
        // The kinds' hooks reach the machine while it is built, and only then.
        struct Building
        {
            // Bound to m_machine itself once the assignment has set it, so the destructor clears
            // the member even when Construct throws, and it does not keep pointing at a released
            // machine.
            CSyntaxLRMachine*& m_slot;
            ~Building() { m_slot = nullptr; }
        } building{m_machine = machine.Get()};
        machine->Construct();
    }
    // Must come before FillTables: state 0x1000000 would be masked to operand 0 and a shift to it
    // would lead to state 0.
    if (machine->GetNumberedCount() > kMaxOperand ||
        static_cast<int32_t>(m_reductions.size()) > kMaxOperand) {
        QXV_WARN("%d states, %d reductions: beyond the operand", machine->GetNumberedCount(),
                 static_cast<int32_t>(m_reductions.size()));
        SetError(SyntaxError::Conflict);
        return false;
    }
    if (!IsQuiet())
        DumpStates(*machine);
    FillTables(*machine);
    // The dump comes before the error test, so tables with a refused conflict can still be read in
    // it; the disputed cell then shows the action that was there first.
    if (!IsQuiet())
        DumpTables();
    if (GetError() != SyntaxError::None)
        return false;
    MarkBuilt();
    return true;
}

void ISyntaxAnalysisLR::InstallTables(std::vector<std::vector<uint32_t>> actions,
                                      std::vector<std::vector<int32_t>> gotos,
                                      std::vector<Reduction> reductions)
{
    m_actions = std::move(actions);
    m_gotos = std::move(gotos);
    m_reductions = std::move(reductions);
    MarkBuilt();
}

bool ISyntaxAnalysisLR::NumberGrammar()
{
    m_addedStart = std::make_unique<CSymbolVDNonTerminal>(this, "S'");
    m_addedStart->NewProduction(-1, 0)->Append(GetStart(), -1);
    // S' goes in by hand, so the size of each list is the next free number: the start symbol gets
    // index 1 and its first production gets number 1.
    m_byIndex = {m_addedStart.get()};
    m_productions = {m_addedStart->GetFirstProduction()};
    for (CSymbolVDNonTerminal* nonTerminal = GetStart(); nonTerminal != nullptr;
         nonTerminal = NextNonTerminal(nonTerminal)) {
        nonTerminal->SetNumber(static_cast<int32_t>(m_byIndex.size()));
        m_byIndex.push_back(nonTerminal);
        for (CSyntaxFormular* production = nonTerminal->GetFirstProduction(); production != nullptr;
             production = production->GetNext()) {
            production->SetNumber(static_cast<int32_t>(m_productions.size()));
            m_productions.push_back(production);
        }
    }
    bool fits = true;
    std::unordered_map<int32_t, CSymbolVBase*> terminals; // the first terminal of each id
    for (const CSyntaxFormular* production : m_productions) {
        // The current size is the production's first core; the entries below add one core each,
        // and the end position adds one more.
        m_coreBase.push_back(static_cast<uint32_t>(m_coreProduction.size()));
        for (const CSyntaxEntry& entry : production->GetEntries()) {
            CSymbolVBase* symbol = entry.m_symbol;
            m_coreProduction.push_back(production->GetNumber());
            if (symbol->IsNonTerminal()) {
                m_coreSymbol.push_back(symbol);
                continue;
            }
            if (symbol->GetId() < 0 || symbol->GetId() >= GetEndColumn()) {
                QXV_WARN("terminal %s has the id %d outside columns 0..%d", symbol->GetName().c_str(),
                         symbol->GetId(), GetEndColumn() - 1);
                fits = false;
            }
            // emplace keeps an entry that is already there, so two terminal objects with id 7 both
            // yield the first one. The machine then sees one goto symbol per id, and a state gets
            // one shift for that column.
            m_coreSymbol.push_back(terminals.emplace(symbol->GetId(), symbol).first->second);
        }
        m_coreProduction.push_back(production->GetNumber());
        m_coreSymbol.push_back(nullptr);
    }
    m_suffixFirst.assign(m_coreProduction.size() * static_cast<size_t>(GetLookaheadWords()), 0);
    m_suffixState.assign(m_coreProduction.size(), 0);
    // -1 means not yet registered, which RegisterReduction tests for; 0 is a valid index.
    m_reductionOf.assign(m_productions.size(), -1);
    return fits;
}

void ISyntaxAnalysisLR::FillTables(const CSyntaxLRMachine& machine)
{
    const int32_t states = machine.GetNumberedCount();
    // Rows start empty and get their cells on the first write, so a state without actions or gotos
    // keeps an empty row, which GetActionText and SaveTables tell apart.
    m_actions.assign(static_cast<size_t>(states), {});
    m_gotos.assign(static_cast<size_t>(states), {});
    m_stateCores.assign(static_cast<size_t>(states), {});
    for (const CSyntaxLRClosure* state : machine.GetListOrder())
        FillState(*state);
}

void ISyntaxAnalysisLR::FillState(const CSyntaxLRClosure& state)
{
    const int32_t number = state.m_number;
    for (const CSyntaxLRItem& item : state.GetItems())
        m_stateCores[number].push_back(item.m_core);
    std::sort(m_stateCores[number].begin(), m_stateCores[number].end());
    // Transitions go first because WriteAction treats what is already in a cell as the existing
    // side; the completed items below then arrive as candidates.
    for (const auto& [symbol, target] : state.GetTargets()) {
        if (symbol->IsNonTerminal()) {
            std::vector<int32_t>& row = m_gotos[number];
            if (row.empty())
                row.assign(m_byIndex.size(), -1);
            row[symbol->GetId()] = target->m_number;
        } else {
            (void)WriteAction(number, symbol->GetId(), MakeAction(SyntaxAction::Shift, target->m_number));
        }
    }
    for (int32_t index = 0; index < state.GetItemCount(); ++index) {
        const CSyntaxLRItem& item = state.GetItems()[static_cast<size_t>(index)];
        if (!item.IsComplete())
            continue;
        // The added start is told by its left side. Its item writes a single column, so a refusal
        // leaves no further columns to stop and the result can be dropped; WriteAction has set the
        // error by then.
        if (item.m_left == m_addedStart.get())
            (void)WriteAction(number, GetEndColumn(), MakeAction(SyntaxAction::Accept, 0));
        else
            FillReductions(state, index);
    }
}

void ISyntaxAnalysisLR::FillReductions(const CSyntaxLRClosure& state, int32_t index)
{
    const CSyntaxLRItem& item = state.GetItems()[static_cast<size_t>(index)];
    const int32_t reduction = m_reductionOf[item.m_production->GetNumber()];
    // Stored before the first WriteAction, because DescribeAction reads the production through the
    // reduction index as soon as this action meets another. Further states that complete the same
    // production store the same values again.
    m_reductions[reduction] = Reduction{item.m_left, item.m_production};
    const uint32_t action = MakeAction(SyntaxAction::Reduce, reduction);
    std::vector<int32_t> columns;
    bool end = false;
    GetReduceLookaheads(state, index, columns, end);
    // A refusal ends this item's columns, but FillState goes on with the state's next item, so one
    // build can report several conflicts.
    if (end && !WriteAction(state.m_number, GetEndColumn(), action))
        return;
    for (int32_t column : columns) {
        QXV_TRACE("I%d reduces %s -> %s on %d", state.m_number, item.m_left->GetName().c_str(),
                  DescribeProduction(*item.m_production).c_str(), column);
        if (!WriteAction(state.m_number, column, action))
            return;
    }
}

bool ISyntaxAnalysisLR::WriteAction(int32_t state, int32_t column, uint32_t action)
{
    std::vector<uint32_t>& row = m_actions[state];
    if (row.empty())
        row.assign(static_cast<size_t>(GetColumnCount()), kEmptyCell);
    uint32_t& cell = row[column];
    if (cell == kEmptyCell || cell == action) {
        cell = action;
        return true;
    }
    // Reached when the cell holds a different action: a shift to state 7 is 0x00000007 and a
    // reduction 2 is 0x01000002, so the shift is the existing side and the reduction the
    // candidate.
    const SyntaxConflictEntry existing = DescribeAction(column, cell);
    const SyntaxConflictEntry candidate = DescribeAction(column, action);
    const SyntaxResolution answer = GetConflicter() != nullptr
                                        ? GetConflicter()->ResolveLRConflict(&existing, &candidate)
                                        : SyntaxResolution::Refuse;
    QXV_TRACE("I%d column %d: %08x against %08x, answer %d", state, column, cell, action,
              static_cast<int>(answer));
    if (answer == SyntaxResolution::Take) {
        cell = action;
    } else if (answer == SyntaxResolution::Refuse) {
        SetError(SyntaxError::Conflict);
        return false;
    }
    return true;
}

SyntaxConflictEntry ISyntaxAnalysisLR::DescribeAction(int32_t column, uint32_t action) const
{
    // A shift or accept is described by its column with zeros. A reduction brings its last
    // terminal and its production's conflict value: after E * E with + next, the shift carries the
    // id of + and the reduction that of *.
    if (KindOf(action) != SyntaxAction::Reduce)
        return SyntaxConflictEntry{column, 0, 0};
    const CSyntaxFormular& production = *m_reductions[OperandOf(action)].m_production;
    return SyntaxConflictEntry{LastTerminal(production), production.GetConflictValue(), 1};
}

bool ISyntaxAnalysisLR::SaveTables(ICOByteStream* stream)
{
    if (!IsBuilt() || stream == nullptr)
        return false;
    CSyntaxTableWriter writer(stream);
    writer.Word(static_cast<uint16_t>(GetColumnCount()));
    writer.Long(static_cast<uint32_t>(GetStateCount()));
    // Each row is a flag byte, followed by its cells just when the flag is 1. Their number is not
    // repeated, since a row made by WriteAction is as long as the column count written first.
    for (const std::vector<uint32_t>& row : m_actions) {
        writer.Byte(row.empty() ? 0 : 1);
        for (uint32_t cell : row)
            writer.Long(cell);
    }
    writer.Long(static_cast<uint32_t>(GetNonTerminalCount()));
    // The same form, with the non-terminal count as the row length; a cell of -1 goes out as
    // 0xFFFFFFFF.
    for (const std::vector<int32_t>& row : m_gotos) {
        writer.Byte(row.empty() ? 0 : 1);
        for (int32_t cell : row)
            writer.Long(static_cast<uint32_t>(cell));
    }
    writer.Long(static_cast<uint32_t>(GetReductionCount()));
    for (const Reduction& reduction : m_reductions) {
        // The added start's entry has neither a left side nor a production to write. The count
        // above includes it.
        if (reduction.m_production == nullptr)
            continue;
        writer.Long(static_cast<uint32_t>(reduction.m_left->GetId()));
        writer.Production(*reduction.m_production);
    }
    return writer.IsGood();
}

ISyntaxLRTracker& ISyntaxAnalysisLR::GetTracker()
{
    // The dumps of a build share one tracker, which matters because DumpTotals leaves its counts
    // in it for the headers and cells that follow.
    if (!m_tracker)
        m_tracker = std::make_unique<CSyntaxLRTrackerDefault>();
    return *m_tracker;
}

void ISyntaxAnalysisLR::DumpStates(const CSyntaxLRMachine& machine)
{
    ISyntaxLRTracker& tracker = GetTracker();
    for (int32_t number = 0; number < machine.GetNumberedCount(); ++number) {
        const CSyntaxLRClosure& state = *machine.GetNumbered(number);
        std::string text;
        // Writes one item as a line: production 3, E -> E + T, with the dot at 1 and lookahead
        // columns 0 and 5 gives "003: E -> E .+ T  /0/5".
        auto describe = [&](int32_t index) {
            const CSyntaxLRItem& item = state.GetItems()[static_cast<size_t>(index)];
            char number[16];
            (void)FormatString(number, sizeof number, "%03d: ", item.m_production->GetNumber());
            text.append(number).append(item.m_left->GetName()).append(" -> ");
            const std::vector<CSyntaxEntry>& entries = item.m_production->GetEntries();
            for (int32_t k = 0; k < static_cast<int32_t>(entries.size()); ++k)
                text.append(k == item.m_dot ? "." : "").append(entries[k].m_symbol->GetName()).append(" ");
            text.append(item.IsComplete() ? ". " : " ");
            for (int32_t column : LRColumnSet::Columns(state.Lookaheads(index), state.GetWords())) {
                (void)FormatString(number, sizeof number, "/%d", column);
                text.append(number);
            }
            text.append("\n");
        };
        // The advanced items come first, then the completed ones. An item that is both is written
        // in each pass, and one that is neither is left out.
        for (int32_t index = 0; index < state.GetItemCount(); ++index) {
            if (state.GetItems()[static_cast<size_t>(index)].m_advanced)
                describe(index);
        }
        for (int32_t index = 0; index < state.GetItemCount(); ++index) {
            if (state.GetItems()[static_cast<size_t>(index)].IsComplete())
                describe(index);
        }
        tracker.DumpState(number, text.c_str());
        const auto& targets = state.GetTargets();
        for (auto target = targets.rbegin(); target != targets.rend(); ++target)
            tracker.DumpTransition(number, target->first->GetName().c_str(), target->second->m_number);
    }
}

void ISyntaxAnalysisLR::DumpTables()
{
    ISyntaxLRTracker& tracker = GetTracker();
    const int32_t columns = GetColumnCount();
    tracker.DumpTotals(GetStateCount(), columns, GetNonTerminalCount(), GetReductionCount());
    // A column that no terminal names keeps an empty header. When several terminals share an id,
    // the last one in the list gives the name.
    std::vector<std::string> names(static_cast<size_t>(columns));
    for (CSymbolVBase* terminal = GetFirstTerminal(); terminal != nullptr; terminal = terminal->GetNext()) {
        if (terminal->GetId() >= 0 && terminal->GetId() < columns)
            names[terminal->GetId()] = terminal->GetName();
    }
    for (int32_t column = 0; column < columns; ++column)
        tracker.DumpActionHeader(column, names[column].c_str());
    for (int32_t state = 0; state < GetStateCount(); ++state) {
        for (int32_t column = 0; column < columns; ++column) {
            const uint32_t action = GetAction(state, column);
            // A reduction is dumped by its production number, which matches the item lines of
            // DumpStates. GetActionText shows the reduction index instead, so the two texts of one
            // cell can carry different numbers.
            const int32_t operand = KindOf(action) == SyntaxAction::Reduce
                                        ? m_reductions[OperandOf(action)].m_production->GetNumber()
                                        : OperandOf(action);
            tracker.DumpActionCell(state, column, static_cast<int32_t>(KindOf(action)), operand);
        }
    }
    for (int32_t index = 0; index < GetNonTerminalCount(); ++index)
        tracker.DumpGotoHeader(index, GetNonTerminalName(index));
    for (int32_t state = 0; state < GetStateCount(); ++state) {
        for (int32_t index = 0; index < GetNonTerminalCount(); ++index)
            tracker.DumpGotoCell(state, index, GetGoto(state, index));
    }
}

ISyntaxRobot* ISyntaxAnalysisLR::CreateRobot(ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                                             uintptr_t value2)
{
    if (notifier == nullptr)
        return nullptr;
    // Running out of memory gives the same null as a missing notifier; other exceptions pass
    // through to the caller.
    try {
        return new CSyntaxLRRobot(*this, notifier, value1, value2);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
