/*
 * Manages a non-terminal's productions as a singly linked chain of owning pointers. New
 * productions enter at the head, so walks meet the newest first, and UnlinkProduction hands
 * ownership back to the caller. Counting, listing and dumping walk the chain without changing it.
 */
#include "parsing/grammar/CSymbolVDNonTerminal.h"

#include "parsing/grammar/ISyntaxAnalysisImpl.h"

CSymbolVDNonTerminal::~CSymbolVDNonTerminal()
{
    // One link at a time: a chain of owned links freed from its head would recurse once per
    // production.
    while (m_productions)
        m_productions = m_productions->TakeNext();
}

void CSymbolVDNonTerminal::Dump(std::string& text) const
{
    if (!m_productions) {
        text += GetName() + " -> null\r\n";
        return;
    }
    for (const CSyntaxFormular* production = m_productions.get(); production != nullptr;
         production = production->GetNext())
        text += GetName() + " -> " + GetOwner()->DescribeProduction(*production) + "\r\n";
}

CSyntaxFormular* CSymbolVDNonTerminal::NewProduction(int32_t productionId, int32_t conflictValue)
{
    PushProduction(std::make_unique<CSyntaxFormular>(productionId, conflictValue));
    return m_productions.get();
}

void CSymbolVDNonTerminal::PushProduction(std::unique_ptr<CSyntaxFormular> production)
{
    production->SetLeft(this);
    // The old list must move behind the new production before the head is replaced, or the
    // assignment below would destroy it.
    production->SetNext(std::move(m_productions));
    m_productions = std::move(production);
}

std::unique_ptr<CSyntaxFormular> CSymbolVDNonTerminal::UnlinkProduction(CSyntaxFormular* production)
{
    // The walk holds the owning pointer itself, so the head and later productions are unlinked
    // alike.
    std::unique_ptr<CSyntaxFormular>* link = &m_productions;
    while (*link && link->get() != production)
        link = &(*link)->NextLink();
    if (!*link)
        return nullptr;
    // With A, B, C in the list and B taken, A's link ends up owning C and B's next is empty.
    std::unique_ptr<CSyntaxFormular> taken = std::move(*link);
    *link = taken->TakeNext();
    return taken;
}

int32_t CSymbolVDNonTerminal::CountProductions() const
{
    int32_t count = 0;
    for (const CSyntaxFormular* production = m_productions.get(); production != nullptr;
         production = production->GetNext())
        ++count;
    return count;
}

std::vector<CSyntaxFormular*> CSymbolVDNonTerminal::ListProductions() const
{
    // The pointers are borrowed: an entry dangles once its production is destroyed.
    std::vector<CSyntaxFormular*> productions;
    for (CSyntaxFormular* production = m_productions.get(); production != nullptr;
         production = production->GetNext())
        productions.push_back(production);
    return productions;
}
