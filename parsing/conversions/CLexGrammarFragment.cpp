/*
 * Writes an expression group as grammar lines while its items arrive one by one. A line is left
 * without its target until the next call shows where it leads: another item, a repetition, a bar
 * or an inner group. Two flags carry this between calls: m_pending says that an item can still be
 * repeated, m_lineOpen that the text ends in a bare "state->". Finish must come before the text is
 * used or appended, as it closes the last line.
 */
#include "parsing/conversions/CLexGrammarFragment.h"

#include <atomic>
#include <cstdio>

namespace {

// Fragment and intermediate names are numbered across the library, from 0.
std::atomic<uint32_t> g_nextFragmentNumber{0};
std::atomic<uint32_t> g_nextIntermediateNumber{0};

std::string Numbered(char prefix, uint32_t number)
{
    char name[16];
    std::snprintf(name, sizeof name, "%c%u", prefix, number);
    return name;
}

} // namespace

CLexGrammarFragment::CLexGrammarFragment()
{
    const uint32_t number = g_nextFragmentNumber.fetch_add(1);
    m_start = Numbered('S', number);
    m_end = Numbered('D', number);
    m_current = m_start;
}

std::string CLexGrammarFragment::NewIntermediate()
{
    return Numbered('N', g_nextIntermediateNumber.fetch_add(1));
}

void CLexGrammarFragment::StartLine(const std::string& from)
{
    if (!m_text.empty())
        m_text += "\r\n";
    m_text += from + "->";
    m_lineSource = from;
}

void CLexGrammarFragment::EndLine(const std::string& target)
{
    m_text += "(" + target + ")";
}

void CLexGrammarFragment::AddItem(const std::string& item)
{
    // An open line already names its source, so the item is written straight after the arrow;
    // otherwise the previous item is first led to a new intermediate state.
    if (m_lineOpen) {
        m_current = m_lineSource;
    } else {
        if (m_pending) {
            m_current = NewIntermediate();
            EndLine(m_current);
        }
        StartLine(m_current);
    }
    m_text += item;
    m_lastItem = item;
    m_pending = true;
    m_lineOpen = false;
}

// For «a*» from S0, with N0 and N1 as the next names, the lines are S0->a(N0), S0->(N1),
// N0->a(N0), N0->(N1) and the open N1->. With + there is no skipping line, and N0-> stays open.
void CLexGrammarFragment::Repeat(char op)
{
    if (!m_pending)
        return;
    const std::string again = NewIntermediate();
    const std::string from = m_current;
    EndLine(again);
    std::string after;
    if (op != '+') {
        // The item may be skipped.
        after = NewIntermediate();
        StartLine(from);
        EndLine(after);
    }
    if (op != '?') {
        // The item may be read again; a group is entered again from its start.
        StartLine(again);
        m_text += m_lastItem;
        EndLine(m_lastItem.empty() ? from : again);
    }
    m_pending = false;
    m_lineOpen = true;
    if (op == '+') {
        m_current = again;
        StartLine(again);
        return;
    }
    StartLine(again);
    EndLine(after);
    m_current = after;
    StartLine(after);
}

void CLexGrammarFragment::Alternative()
{
    // With neither flag set there is no line to close, so calling Finish again adds nothing.
    if (m_pending || m_lineOpen)
        EndLine(m_end);
    m_current = m_start;
    m_pending = false;
    m_lineOpen = false;
}

void CLexGrammarFragment::Finish()
{
    Alternative();
}

void CLexGrammarFragment::Append(const CLexGrammarFragment& inner)
{
    if (!m_pending && !m_lineOpen)
        StartLine(m_current);
    EndLine(inner.m_start);
    m_text += "\r\n" + inner.m_text + "\r\n" + inner.m_end + "->";
    m_lineSource = inner.m_end;
    // Repeat takes its source from here: skipping or re-entering the group must start at the inner
    // start state, while the open line leaves from the inner end state.
    m_current = inner.m_start;
    m_lastItem.clear();
    m_pending = true;
    m_lineOpen = true;
}
