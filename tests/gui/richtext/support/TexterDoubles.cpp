/*
 * Backs both ends of a document exchange: savers that record or count the attributes written to
 * them, and a document walked by a cursor. Both savers use IsTextCode to tell whether a value is a
 * pointer to text or a number.
 */
#include "gui/richtext/support/TexterDoubles.h"

#include <cstring>

bool RecordingSaver::IsTextCode(int32_t code)
{
    switch (code) {
    case 1:
    case 5:
    case 13:
    case 19:
    case 20:
    case 21:
    case 22:
    case 25:
        return true;
    default:
        return false;
    }
}

void RecordingSaver::WriteAttribute(const tagGPDocAttribute* attribute)
{
    calls.emplace_back("record");
    Record record{attribute->m_code, {}, 0};
    if (IsTextCode(attribute->m_code))
        record.text = reinterpret_cast<const char*>(attribute->m_value);
    else
        record.number = attribute->m_value;
    records.push_back(record);
}

std::vector<int32_t> RecordingSaver::Codes() const
{
    std::vector<int32_t> codes;
    // Moves on only at "record" entries, which WriteAttribute adds in step with records: code 5, a
    // flush and code 7 give 5, 0, 7.
    size_t next = 0;
    for (const std::string& call : calls) {
        if (call == "record")
            codes.push_back(records[next++].code);
        else if (call == "flush")
            codes.push_back(0);
    }
    return codes;
}

size_t RecordingSaver::CountCalls(const char* name) const
{
    size_t count = 0;
    for (const std::string& call : calls)
        count += call == name ? 1 : 0;
    return count;
}

void CountingSaver::WriteAttribute(const tagGPDocAttribute* attribute)
{
    ++records;
    if (RecordingSaver::IsTextCode(attribute->m_code))
        textBytes += std::strlen(reinterpret_cast<const char*>(attribute->m_value));
}

void DocumentDouble::Append(const tagGPDocElement* element)
{
    if (element != nullptr)
        m_elements.push_back(*element);
}

void DocumentDouble::MoveNext()
{
    // Stops at the size, so an element appended later becomes current.
    if (m_cursor < m_elements.size())
        ++m_cursor;
}

tagGPDocElement* DocumentDouble::GetCurrent()
{
    // Past the end this answers the m_end element of type -1, not null. A pointer into m_elements
    // may dangle after Append.
    return m_cursor < m_elements.size() ? &m_elements[m_cursor] : &m_end;
}

void DocumentDouble::AddNumber(int32_t type, uintptr_t value)
{
    const tagGPDocElement element{type, value};
    Append(&element);
}

void DocumentDouble::AddText(int32_t type, const char* text)
{
    // Stores just the pointer, so the text must outlive the element.
    AddNumber(type, reinterpret_cast<uintptr_t>(text));
}
