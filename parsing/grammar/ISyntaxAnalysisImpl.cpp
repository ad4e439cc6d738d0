/*
 * Holds the grammar a caller assembles and runs the one computation over it. Symbols sit in two
 * owning linked lists, while the id index, the name index and the terminal table only point into
 * them, so whatever deletes a symbol must also mend those pointers. Condition texts are split into
 * byte classes first, and the class map and terminal table filled then are what later turns a
 * condition into grammar symbols. Build hands the finished grammar to the derived Compute. Most
 * building calls turn an allocation failure into a null result or a warning.
 */
#include "parsing/grammar/ISyntaxAnalysisImpl.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <new>
#include <vector>

#include "BD/IBDStringArray.h"
#include "LEX/ILexCondition.h"
#include "LEX/ILexScannerCondition.h"
#include "LEX/LexScannerFactory.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQDebug.h"
#include "common/tables/CLQStringArray.h"
#include "common/text/LQText.h"
#include "parsing/grammar/CSymbolData.h"

QXV_DEBUG_CHANNEL("parsing")

namespace {

std::string FoldedName(const char* name)
{
    std::string folded(name);
    // The cast to unsigned char matters: tolower is undefined for negative values, which bytes
    // above 127 are where char is signed.
    for (char& c : folded)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return folded;
}

const char* CopyOut(const std::string& value, char* text, uint32_t size)
{
    if (text != nullptr && size > 0)
        (void)FormatString(text, size, "%s", value.c_str());
    return text;
}

// Null and terminals both give null, so callers need a single check.
CSymbolVDNonTerminal* AsNonTerminal(CSymbolVBase* symbol)
{
    return symbol != nullptr && symbol->IsNonTerminal() ? static_cast<CSymbolVDNonTerminal*>(symbol)
                                                        : nullptr;
}

} // namespace

void ISyntaxAnalysisImpl::ConditionRelease::operator()(ILexScannerCondition* scanner) const
{
    ReleaseLexScannerCondition(scanner);
}

// Two columns come on top of the terminals, and the last one is the end column: a count of 10
// gives 12 columns with the end at 11.
ISyntaxAnalysisImpl::ISyntaxAnalysisImpl(int32_t terminalCount, ISyntaxAnalysisConflicter* conflicter)
    : m_columnCount(std::clamp(terminalCount, 0, kMaxTerminals) + 2), m_conflicter(conflicter)
{
    // m_start is still null during this call, which is how AppendNonTerminal knows to keep the
    // start symbol out of the name index.
    m_start = AppendNonTerminal("S");
}

ISyntaxAnalysisImpl::~ISyntaxAnalysisImpl()
{
    // One link at a time, so that long lists do not recurse.
    while (m_terminals)
        m_terminals = std::move(m_terminals->m_next);
    // The move empties the old head's m_next before that head is destroyed, so each node is freed
    // alone.
    while (m_nonTerminals)
        m_nonTerminals = std::move(m_nonTerminals->m_next);
}

CSymbolVBase* ISyntaxAnalysisImpl::GetStartSymbol()
{
    return m_start;
}

CSymbolVBase* ISyntaxAnalysisImpl::GetNextSymbol(CSymbolVBase* symbol)
{
    return symbol != nullptr ? symbol->GetNext() : nullptr;
}

int32_t ISyntaxAnalysisImpl::GetSymbolId(CSymbolVBase* symbol)
{
    return symbol != nullptr ? symbol->GetId() : 0;
}

const char* ISyntaxAnalysisImpl::GetSymbolName(CSymbolVBase* symbol)
{
    return symbol != nullptr ? symbol->GetName().c_str() : "";
}

CSyntaxFormular* ISyntaxAnalysisImpl::GetFirstProduction(CSymbolVBase* nonTerminal)
{
    CSymbolVDNonTerminal* left = AsNonTerminal(nonTerminal);
    return left != nullptr ? left->GetFirstProduction() : nullptr;
}

CSyntaxFormular* ISyntaxAnalysisImpl::GetNextProduction(CSyntaxFormular* production)
{
    return production != nullptr ? production->GetNext() : nullptr;
}

int32_t ISyntaxAnalysisImpl::GetProductionNumber(CSyntaxFormular* production)
{
    return production != nullptr ? production->GetNumber() : -1;
}

const char* ISyntaxAnalysisImpl::GetProductionText(CSyntaxFormular* production, char* text, uint32_t size)
{
    if (production == nullptr)
        return EmptyText(text, size);
    try {
        return CopyOut(DescribeProduction(*production), text, size);
    } catch (const std::bad_alloc&) {
        return EmptyText(text, size);
    }
}

// Non-terminals appear in braces and unnamed symbols as their id: a non-terminal expr followed by
// an unnamed terminal 43 reads "{expr} 43".
std::string ISyntaxAnalysisImpl::DescribeProduction(const CSyntaxFormular& production) const
{
    if (production.IsEmpty())
        return "epslon";
    std::string text;
    for (const CSyntaxEntry& entry : production.GetEntries()) {
        if (!text.empty())
            text += ' ';
        const CSymbolVBase& symbol = *entry.m_symbol;
        const std::string name = symbol.GetName().empty() ? std::to_string(symbol.GetId()) : symbol.GetName();
        text += symbol.IsNonTerminal() ? "{" + name + "}" : name;
    }
    return text;
}

int32_t ISyntaxAnalysisImpl::GetProductionNameCount()
{
    return m_productionNames ? m_productionNames->GetCount() : 0;
}

const char* ISyntaxAnalysisImpl::GetProductionName(int32_t index)
{
    return m_productionNames ? m_productionNames->GetAt(index) : "";
}

void ISyntaxAnalysisImpl::DefineCharTerminals()
{
    char name[16];
    for (int c = 0; c < 256; ++c) {
        (void)FormatString(name, sizeof name, "t@c%d", c);
        // The id is the byte value itself. A failed allocation leaves a null slot, which the users
        // of the table skip.
        m_terminalTable[c] = NewTerminal(c, name, SyntaxReuse::New);
    }
}

int32_t ISyntaxAnalysisImpl::DefineConditionTerminals(const char* conditionText, SyntaxClasses classes)
{
    QXV_TRACE("%s", conditionText != nullptr ? conditionText : "(null)");
    ILexScannerCondition* condition = GetCondition();
    // The text joins the partition whatever the value of classes; only the steps after the class
    // count depend on it.
    if (condition == nullptr || !condition->AddToPartition(conditionText))
        return -1;
    // Filled locally first, so a call that only asks for the class count leaves m_classMap as it
    // was.
    uint8_t map[256] = {};
    const int32_t classCount = condition->FillClassMap(map);
    if (classes != SyntaxClasses::Define)
        return classCount;
    std::memcpy(m_classMap, map, sizeof m_classMap);
    // Sets the count outright, replacing the constructor's value. With 5 classes there are 7
    // columns and the call returns 6, the end column.
    m_columnCount = classCount + 2;
    char name[16];
    for (int32_t k = 1; k <= classCount; ++k) {
        // A filled slot keeps its terminal, so productions already holding it still agree with the
        // table.
        if (m_terminalTable[k] != nullptr)
            continue;
        (void)FormatString(name, sizeof name, "tk%d", k);
        m_terminalTable[k] = NewTerminal(k, name, SyntaxReuse::New);
    }
    return m_columnCount - 1;
}

// Reuse looks up the token id alone; the name is ignored when a terminal is found. Otherwise the
// new terminal takes over the index entry of its id.
CSymbolVBase* ISyntaxAnalysisImpl::NewTerminal(int32_t tokenId, const char* name, SyntaxReuse reuse)
{
    if (reuse == SyntaxReuse::Reuse) {
        const auto found = m_terminalsById.find(tokenId);
        if (found != m_terminalsById.end())
            return found->second;
    }
    try {
        auto terminal = std::make_unique<CSymbolVDTerminal>(this, tokenId, name);
        CSymbolVDTerminal* made = terminal.get();
        // The index insertion may throw, so it comes before the linking: on failure the list is
        // unchanged and the unique_ptr frees the terminal.
        m_terminalsById[tokenId] = made;
        terminal->m_next = std::move(m_terminals);
        m_terminals = std::move(terminal);
        return made;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

// Reuse matches names without regard to case, so "Expr" finds "EXPR". An unnamed request makes a
// new symbol each time.
CSymbolVBase* ISyntaxAnalysisImpl::NewNonTerminal(const char* name, SyntaxReuse reuse)
{
    const bool named = name != nullptr && name[0] != '\0';
    try {
        if (reuse == SyntaxReuse::Reuse && named) {
            const auto found = m_namedByName.find(FoldedName(name));
            if (found != m_namedByName.end())
                return found->second;
        }
        return AppendNonTerminal(name);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

CSymbolVDNonTerminal* ISyntaxAnalysisImpl::AppendNonTerminal(const char* name)
{
    auto nonTerminal = std::make_unique<CSymbolVDNonTerminal>(this, name);
    CSymbolVDNonTerminal* made = nonTerminal.get();
    // The start symbol is never found by name: a rule named "S" makes a symbol of its own.
    if (m_start != nullptr && !made->GetName().empty())
        m_namedByName.emplace(FoldedName(made->GetName().c_str()), made);
    // Linking comes after the index insertion, the last step that can throw. That emplace does not
    // replace an entry, so the oldest symbol of a name stays the one found.
    if (m_tail == nullptr)
        m_nonTerminals = std::move(nonTerminal);
    else
        m_tail->m_next = std::move(nonTerminal);
    m_tail = made;
    return made;
}

CSymbolVDNonTerminal* ISyntaxAnalysisImpl::InsertNonTerminal(CSymbolVDNonTerminal* after)
{
    // Inserting at the tail goes through AppendNonTerminal because m_tail has to move too.
    if (after == nullptr || after == m_tail)
        return AppendNonTerminal("");
    auto nonTerminal = std::make_unique<CSymbolVDNonTerminal>(this, "");
    CSymbolVDNonTerminal* made = nonTerminal.get();
    // The new node takes over the rest of the list first; assigning after->m_next before that
    // would destroy the rest.
    nonTerminal->m_next = std::move(after->m_next);
    after->m_next = std::move(nonTerminal);
    return made;
}

void ISyntaxAnalysisImpl::DeleteUnmarkedNonTerminals()
{
    // The walk tests successors only, so the start symbol survives whether marked or not.
    CSymbolVDNonTerminal* previous = m_start;
    while (previous->m_next) {
        auto* current = static_cast<CSymbolVDNonTerminal*>(previous->m_next.get());
        if (current->IsMarked()) {
            previous = current;
            continue;
        }
        QXV_TRACE("unreachable %s", current->GetName().c_str());
        // Frees current together with its productions. previous stays where it is, so the next
        // round tests the new successor.
        previous->m_next = std::move(current->m_next);
    }
    // The old tail may be among the deleted, and AppendNonTerminal links through m_tail.
    m_tail = previous;
    // The index may still point at deleted symbols. Rebuilding also lets a surviving namesake take
    // the place of a deleted older one.
    RebuildNameIndex();
}

void ISyntaxAnalysisImpl::RebuildNameIndex()
{
    m_namedByName.clear();
    // Starts behind the start symbol, which must not be found by name. List order plus emplace
    // again favours the oldest of equal names.
    for (CSymbolVDNonTerminal* nonTerminal = NextNonTerminal(m_start); nonTerminal != nullptr;
         nonTerminal = NextNonTerminal(nonTerminal)) {
        if (!nonTerminal->GetName().empty())
            m_namedByName.emplace(FoldedName(nonTerminal->GetName().c_str()), nonTerminal);
    }
}

// Gives null for a null symbol, a terminal or lack of memory; AppendSymbol accepts that null, so
// the calls can be chained unchecked.
CSyntaxFormular* ISyntaxAnalysisImpl::NewProduction(CSymbolVBase* nonTerminal, int32_t productionId,
                                                    int32_t conflictValue)
{
    CSymbolVDNonTerminal* left = AsNonTerminal(nonTerminal);
    if (left == nullptr)
        return nullptr;
    try {
        return left->NewProduction(productionId, conflictValue);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

void ISyntaxAnalysisImpl::AddCharProduction(CSymbolVBase* nonTerminal, uint8_t character, SyntaxChars chars,
                                            int32_t productionId)
{
    AddCharRangeProductions(nonTerminal, character, character, chars, productionId);
}

// Makes one single-terminal production per selected byte. With all 256 terminals defined, 'a' to
// 'c' gives 3 productions, and 253 when inverted.
void ISyntaxAnalysisImpl::AddCharRangeProductions(CSymbolVBase* nonTerminal, uint8_t low, uint8_t high,
                                                  SyntaxChars chars, int32_t productionId)
{
    if (AsNonTerminal(nonTerminal) == nullptr)
        return;
    // An int counter is needed: a uint8_t would wrap at 255 and never end the loop.
    for (int c = 0; c < 256; ++c) {
        const bool inside = c >= low && c <= high;
        // A byte without a terminal gets no production: an empty one would accept nothing.
        if (inside == (chars == SyntaxChars::Inverted) || m_terminalTable[c] == nullptr)
            continue;
        AppendSymbol(NewProduction(nonTerminal, productionId, 0), m_terminalTable[c], -1);
    }
}

// Relies on the class map stored by DefineConditionTerminals; before that all classes are 0 and
// nothing is collected.
void ISyntaxAnalysisImpl::CollectClassTerminals(ILexCondition& part,
                                                std::vector<CSymbolVBase*>& terminals) const
{
    uint8_t members[256] = {};
    (void)part.ToCharTable(members, LexCharTable::Flags);
    bool seen[256] = {};
    for (int c = 0; c < 256; ++c) {
        const uint8_t klass = m_classMap[c];
        // One member byte is enough to bring in its whole class. If the members a, b and c have
        // classes 2, 2 and 5, the result is the terminals of 2 and 5.
        if (members[c] == 0 || klass == 0 || seen[klass] || m_terminalTable[klass] == nullptr)
            continue;
        seen[klass] = true;
        terminals.push_back(m_terminalTable[klass]);
    }
}

// Each part of the condition text stands for one position of the right side:
//
//   | part's classes | what is appended                                              |
//   | one            | that class's terminal                                         |
//   | several, the   | the first class's terminal; each further class makes another  |
//   | only part, a   | production of the non-terminal (id -1) holding its terminal   |
//   | non-terminal   |                                                               |
//   | several, else  | a new unnamed non-terminal with one production (id -1) per    |
//   |                | class                                                         |
void ISyntaxAnalysisImpl::AppendConditionSymbols(CSymbolVBase* nonTerminal, CSyntaxFormular* production,
                                                 const char* conditionText, int32_t value)
{
    if (production == nullptr || conditionText == nullptr)
        return;
    ILexScannerCondition* scanner = GetCondition();
    ILexCondition* first = scanner != nullptr ? scanner->Parse(conditionText) : nullptr;
    try {
        // Only a condition with a single part may spread its classes over sibling productions;
        // with more parts, the other positions have to stay together in one production.
        const bool single = first != nullptr && first->GetNext() == nullptr;
        for (ILexCondition* part = first; part != nullptr; part = part->GetNext()) {
            std::vector<CSymbolVBase*> terminals;
            // A part that yields no terminals appends nothing, so it takes up no position on the
            // right side.
            CollectClassTerminals(*part, terminals);
            if (terminals.size() == 1) {
                AppendSymbol(production, terminals[0], value);
            } else if (terminals.size() > 1 && single && AsNonTerminal(nonTerminal) != nullptr) {
                // For classes 2, 5 and 7 the given production receives 2, and two further
                // productions of the same non-terminal receive 5 and 7.
                AppendSymbol(production, terminals[0], value);
                for (size_t k = 1; k < terminals.size(); ++k)
                    AppendSymbol(NewProduction(nonTerminal, -1, 0), terminals[k], value);
            } else if (terminals.size() > 1) {
                // Moves the choice into a symbol of its own, so that this part still fills exactly
                // one position. Being unnamed, the symbol cannot be picked up by a later reuse.
                CSymbolVDNonTerminal* alternatives = AppendNonTerminal("");
                for (CSymbolVBase* terminal : terminals)
                    alternatives->NewProduction(-1, 0)->Append(terminal, -1);
                AppendSymbol(production, alternatives, value);
            }
        }
    } catch (const std::bad_alloc&) {
        // Symbols and productions added before the failure stay in the grammar.
        QXV_WARN("out of memory appending %s", conditionText);
    }
}

void ISyntaxAnalysisImpl::AppendSymbol(CSyntaxFormular* production, CSymbolVBase* symbol, int32_t value)
{
    if (production == nullptr || symbol == nullptr)
        return;
    try {
        production->Append(symbol, value);
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory appending %s", symbol->GetName().c_str());
    }
}

void ISyntaxAnalysisImpl::SetProductionName(CSyntaxFormular* production, const char* name)
{
    if (production == nullptr || name == nullptr || name[0] == '\0')
        return;
    if (!m_productionNames) {
        m_productionNames = MakeRef<CLQStringArray>(
            CLQStringArray::Uniqueness::Unique, CLQStringArray::LetterCase::Insensitive, nullptr, nullptr);
        if (!m_productionNames)
            return;
    }
    // The name list ignores case, so "Add" and "ADD" lead to the same id.
    int index = m_productionNames->Find(name, BDFindMode::Equal);
    if (index < 0)
        index = m_productionNames->Add(name);
    // Ids count from 1 while the list counts from 0: the first name gives id 1 and is read back
    // with GetProductionName(0). This replaces the id given to NewProduction; if the name could
    // not be added, that id stays.
    if (index >= 0)
        production->SetId(index + 1);
}

bool ISyntaxAnalysisImpl::Build()
{
    // A second call answers the first one's outcome: the computation rewrites the grammar
    // and cannot run twice.
    if (m_attempted)
        return m_built;
    // Set before Compute runs, so a failed or throwing attempt also counts as the only one.
    m_attempted = true;
    // Clears the initial NotBuilt, so that a code found after Compute is one Compute has set.
    m_error = SyntaxError::None;
    try {
        // Success does not set m_built here. Compute has to call MarkBuilt itself, or a second
        // Build would answer false after a first true.
        if (Compute())
            return true;
    } catch (const std::bad_alloc&) {
        m_error = SyntaxError::NotBuilt;
    }
    // Covers a Compute that returns false without giving a reason, so a failed Build never reports
    // None.
    if (m_error == SyntaxError::None)
        m_error = SyntaxError::NotBuilt;
    // Compute may have called MarkBuilt before it failed.
    m_built = false;
    return false;
}

void ISyntaxAnalysisImpl::FreeSymbolData()
{
    for (CSymbolVDNonTerminal* nonTerminal = m_start; nonTerminal != nullptr;
         nonTerminal = NextNonTerminal(nonTerminal))
        nonTerminal->DropData();
}

void ISyntaxAnalysisImpl::DumpSymbol(CSymbolVBase* symbol)
{
    if (symbol == nullptr)
        return;
    try {
        std::string text;
        symbol->Dump(text);
        DebugOutput(text.c_str(), true);
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory describing %s", symbol->GetName().c_str());
    }
}

ILexScannerCondition* ISyntaxAnalysisImpl::GetCondition()
{
    // If creation gives null, the next call tries again, so callers have to check the result each
    // time.
    if (!m_condition)
        m_condition.reset(CreateLexScannerCondition());
    return m_condition.get();
}

std::unique_ptr<CSymbolData> ISyntaxAnalysisImpl::NewSymbolData()
{
    return std::make_unique<CSymbolData>();
}

// Never lowers the count: from 12, a request for 20 gives 20 and one for 8 leaves 12. The cap is
// the largest count the constructor can set.
void ISyntaxAnalysisImpl::RaiseColumnCount(int32_t count)
{
    m_columnCount = std::max(m_columnCount, std::min(count, kMaxTerminals + 2));
}
