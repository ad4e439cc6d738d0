#include "gui/richtext/lexing/TokenMarks.h"

#include <cstring>
#include <new>

#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/WordElements.h"
#include "gui/richtext/lexing/CExTexterParsing.h"

bool CExTextTokenBegin::IsKindOf(const char* kind)
{
    return kind != nullptr && std::strcmp(kind, "token_begin") == 0;
}

IQXVObject* CExTextTokenBegin::Clone(uint32_t)
{
    return new (std::nothrow) CExTextTokenBegin();
}

bool CExTextTokenEnd::IsKindOf(const char* kind)
{
    return kind != nullptr && std::strcmp(kind, "token_end") == 0;
}

IQXVObject* CExTextTokenEnd::Clone(uint32_t)
{
    return new (std::nothrow) CExTextTokenEnd();
}

CSGPEntity* CExTexterParser::OnToken(CExTexter* texter, int32_t token, const char* name, CSGPEntity* first,
                                     CSGPEntity* last)
{
    if (texter == nullptr || first == nullptr || last == nullptr || m_parsing.Get() == nullptr)
        return nullptr;
    // A font under the token's name wins over the numbered one.
    CGPFont* font = name != nullptr && name[0] != '\0' ? m_parsing->GetFont(name, false) : nullptr;
    if (font == nullptr)
        font = m_parsing->GetTokenFont(token, false);
    CSGPEntity* begin = nullptr;
    CSGPEntity* end = nullptr;
    if (font != nullptr) {
        begin = new (std::nothrow) CExFontParsing(font);
        end = new (std::nothrow) CExFontEnd(kExKindFontParsing);
    } else {
        begin = new (std::nothrow) CExTextTokenBegin();
        end = new (std::nothrow) CExTextTokenEnd();
    }
    if (begin == nullptr || end == nullptr) {
        delete begin; // a token half marked would unbalance the attribute stacks
        delete end;
        return nullptr;
    }
    texter->InsertAfter(first->GetPrevious(), begin);
    texter->InsertAfter(last, end);
    return end;
}

CSGPEntityTokenProvider::CSGPEntityTokenProvider(CExTexter* texter, CSGPEntity* start,
                                                 CExTexterParser* receiver)
    : m_current(start), m_texter(texter), m_receiver(receiver)
{
}

// Blanks, tabs, returns and line feeds answer their character code; a word answers 0 there,
// and the lexer reads its code point instead.
int32_t CSGPEntityTokenProvider::LexCodeOf(CSGPEntity* element)
{
    if (element == nullptr || m_texter->IsTerminator(element))
        return 0;
    if (const int32_t code = element->GetCharCode(); code != 0)
        return code;
    if (element->GetKind() != kExKindWord)
        return 0;
    const auto* word = dynamic_cast<CExTextWord*>(element);
    return word != nullptr ? word->GetCodePoint() : 0;
}

bool CSGPEntityTokenProvider::IsCharacter(CSGPEntity* element)
{
    return LexCodeOf(element) != 0;
}

int32_t CSGPEntityTokenProvider::GetChar()
{
    return LexCodeOf(m_current);
}

void CSGPEntityTokenProvider::ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element)
{
    if (first != nullptr && *first == nullptr) {
        *first = m_current;
        m_tokenStarted = 1;
    }
    if (element != nullptr)
        *element = m_current;
    if (text != nullptr && IsCharacter(m_current))
        m_current->AppendText(*text);
}

void CSGPEntityTokenProvider::Back(int32_t count)
{
    if (m_current == nullptr)
        return;
    if (!m_texter->IsTerminator(m_current))
        m_current = m_current->GetNext();
    StepBack(count, &m_current);
}

void CSGPEntityTokenProvider::StepBack(int32_t count, CSGPEntity** element)
{
    if (element == nullptr || *element == nullptr)
        return;
    CSGPEntity* at = *element;
    while (count > 0) {
        CSGPEntity* previous = at->GetPrevious();
        if (previous == nullptr || m_texter->IsTerminator(previous))
            break;
        at = previous;
        if (IsCharacter(at))
            --count;
    }
    *element = at;
}

// Walks to the next character. The marks of an earlier run are stale up to where that
// run's tokens still hold: between tokens, the first earlier token start ends the walk.
bool CSGPEntityTokenProvider::SkipToChar()
{
    while (m_current != nullptr && !m_texter->IsTerminator(m_current)) {
        if (IsCharacter(m_current))
            return true;
        CSGPEntity* next = m_current->GetNext();
        if (m_current->IsKindOf("token_begin")) {
            if (m_tokenStarted == 0)
                return false;
            m_texter->DeleteTokenMark(m_current);
        } else if (m_current->IsKindOf("token_end")) {
            m_texter->DeleteTokenMark(m_current);
        }
        m_current = next;
    }
    return false;
}

void CSGPEntityTokenProvider::OnToken(int32_t token, const char* name, CSGPEntity* first, CSGPEntity* last)
{
    if (m_receiver == nullptr)
        return;
    CSGPEntity* end = m_receiver->OnToken(m_texter, token, name, first, last);
    // A token that ends on the current element: the lexer's next step forward must pass
    // the new end mark, which would otherwise be taken for a stale one.
    if (end != nullptr && last == m_current)
        m_current = end;
}
