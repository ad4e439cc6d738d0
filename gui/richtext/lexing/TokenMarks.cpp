#include "gui/richtext/lexing/TokenMarks.h"

#include <cstdint>
#include <cstring>
#include <new>
#include <typeinfo>

#include "common/text/CLQString.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/CExCharacterBlocks.h"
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

CGPFont* CExTexterParser::FontOf(int32_t token, const char* name)
{
    if (m_parsing.Get() == nullptr)
        return nullptr;
    if (m_parsing->GetFontsMade() != m_knownFontsMade) {
        for (KnownFont& known : m_known)
            known.filled = false; // a new font may take a key that found none
        m_knownFontsMade = m_parsing->GetFontsMade();
    }
    KnownFont& known = m_known[static_cast<uint32_t>(token) % kKnownFonts];
    if (!known.filled || known.token != token || known.name != name) {
        known.font = SearchFont(token, name);
        known.filled = true;
        known.token = token;
        known.name = name;
    }
    return known.font;
}

CGPFont* CExTexterParser::SearchFont(int32_t token, const char* name)
{
    // A font under the token's name wins over the numbered one.
    CGPFont* font = name != nullptr && name[0] != '\0' ? m_parsing->GetFont(name, false) : nullptr;
    return font != nullptr ? font : m_parsing->GetTokenFont(token, false);
}

CSGPEntity* CExTexterParser::MakeBegin(CGPFont* font)
{
    if (font != nullptr)
        return new (std::nothrow) CExFontParsing(font);
    return new (std::nothrow) CExTextTokenBegin();
}

CSGPEntity* CExTexterParser::MakeEnd(CGPFont* font)
{
    if (font != nullptr)
        return new (std::nothrow) CExFontEnd(kExKindFontParsing);
    return new (std::nothrow) CExTextTokenEnd();
}

bool CExTexterParser::IsBeginOf(CSGPEntity* begin, CGPFont* font)
{
    if (font == nullptr)
        return dynamic_cast<CExTextTokenBegin*>(begin) != nullptr;
    const auto* fontBegin = dynamic_cast<CExFontParsing*>(begin);
    return fontBegin != nullptr && fontBegin->GetFont() == font;
}

bool CExTexterParser::IsEndOf(CSGPEntity* end, CGPFont* font)
{
    if (font == nullptr)
        return dynamic_cast<CExTextTokenEnd*>(end) != nullptr;
    const auto* fontEnd = dynamic_cast<CExFontEnd*>(end);
    return fontEnd != nullptr && fontEnd->GetClosedKind() == kExKindFontParsing;
}

CSGPEntity* CExTexterParser::OnToken(CExTexter* texter, int32_t token, const char* name, CSGPEntity* first,
                                     CSGPEntity* last)
{
    if (texter == nullptr || first == nullptr || last == nullptr || m_parsing.Get() == nullptr)
        return nullptr;
    CGPFont* font = FontOf(token, name);
    CSGPEntity* begin = MakeBegin(font);
    CSGPEntity* end = MakeEnd(font);
    if (begin == nullptr || end == nullptr) {
        delete begin; // a token half marked would unbalance the attribute stacks
        delete end;
        return nullptr;
    }
    texter->InsertAfter(first->GetPrevious(), begin);
    texter->InsertAfter(last, end);
    return end;
}

// Characters, most of a text, are told apart by their kind before any name is compared.
bool IsTokenMark(CSGPEntity* element)
{
    return element != nullptr && element->GetKind() != kExKindWord && element->GetCharCode() == 0 &&
           (element->IsKindOf("token_begin") || element->IsKindOf("token_end"));
}

bool IsTokenBegin(CSGPEntity* element)
{
    return element != nullptr && element->GetKind() != kExKindWord && element->GetCharCode() == 0 &&
           element->IsKindOf("token_begin");
}

namespace {

// Blanks, tabs, returns and line feeds answer their character code; a word answers 0 there,
// and the lexer reads its code point instead. The lexer asks this several times for every
// character, so the words and blanks that make nearly every text are known by their exact
// (final) class first, without a virtual call or a cast through the hierarchy.
int32_t LexCodeOf(CExTexter* texter, CSGPEntity* element)
{
    if (element == nullptr)
        return 0;
    const std::type_info& type = typeid(*element);
    if (&type == &typeid(CExTextWord))
        return static_cast<const CExTextWord*>(element)->GetCodePoint();
    if (&type == &typeid(CExTextWordBlank))
        return ' ';
    if (texter->IsTerminator(element))
        return 0;
    if (const int32_t code = element->GetCharCode(); code != 0)
        return code;
    if (element->GetKind() != kExKindWord)
        return 0;
    const auto* word = dynamic_cast<CExTextWord*>(element);
    return word != nullptr ? word->GetCodePoint() : 0;
}

// A walk over text just appended reads characters that left the caches as they were made.
// They lie side by side in text order (see note [character blocks]), so the one some way
// ahead most likely lies that far ahead in memory: it is asked of the memory now, while
// the walk's own loads wait on each other link by link. A guess that misses costs only
// the request: a prefetch never faults.
constexpr uintptr_t kWalkPrefetchAhead = 64 * CExCharacterBlocks::kSlotBytes;

void PrefetchWalkAhead([[maybe_unused]] const CSGPEntity* element)
{
#if defined(__GNUC__)
    __builtin_prefetch(
        reinterpret_cast<const void*>(reinterpret_cast<uintptr_t>(element) + kWalkPrefetchAhead));
#endif
}

} // namespace

bool IsLexCharacter(CExTexter* texter, CSGPEntity* element)
{
    return texter != nullptr && LexCodeOf(texter, element) != 0;
}

CSGPEntityTokenProvider::CSGPEntityTokenProvider(CExTexter* texter, CSGPEntity* start, CSGPEntity* resume,
                                                 CExTexterParser* receiver, CSGPEntity* unmarkedFrom)
    : m_current(start), m_resume(resume), m_unmarkedFrom(unmarkedFrom),
      m_lastEnd(start != nullptr ? start->GetPrevious() : nullptr), m_texter(texter), m_receiver(receiver)
{
}

int32_t CSGPEntityTokenProvider::GetChar()
{
    return LexCodeOf(m_texter, m_current);
}

void CSGPEntityTokenProvider::ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element)
{
    if (first != nullptr && *first == nullptr) {
        *first = m_current;
        m_tokenStarted = 1;
    }
    if (element != nullptr)
        *element = m_current;
    if (text == nullptr || m_current == nullptr)
        return;
    // A word's bytes go in by their known length, as LexCodeOf knows its class.
    if (&typeid(*m_current) == &typeid(CExTextWord)) {
        const auto* word = static_cast<const CExTextWord*>(m_current);
        text->AppendText(word->GetBytes(), word->GetLength());
    } else if (IsLexCharacter(m_texter, m_current)) {
        m_current->AppendText(*text);
    }
}

int32_t CSGPEntityTokenProvider::ReadRun(CLQString* text, int32_t* codes, CSGPEntity** elements,
                                         int32_t* ends, int32_t capacity, bool tokenStarted)
{
    m_tokenStarted = tokenStarted ? 1 : 0;
    if (text == nullptr || codes == nullptr || elements == nullptr || ends == nullptr)
        return 0;
    int32_t count = 0;
    CSGPEntity* at = m_current;
    CSGPEntity* lastRead = nullptr;
    // The words' bytes gather here and join the text a stretch at a time; textLength is the
    // text's length with them.
    char bytes[256];
    int32_t held = 0;
    int32_t textLength = text->GetLength();
    const auto flush = [text, &bytes, &held] {
        if (held > 0)
            text->AppendText(bytes, held);
        held = 0;
    };
    CSGPEntity* const terminator = m_texter->GetTerminator();
    // The walk meets the resume element once; the counts stay in locals until the run ends.
    CSGPEntity* const resume = m_resumeIndex < 0 ? m_resume : nullptr;
    int64_t index = m_index;
    while (count < capacity && at != nullptr && at != terminator) {
        PrefetchWalkAhead(at);
        if (at == resume) [[unlikely]]
            m_resumeIndex = index;
        // As in LexCodeOf, the words and blanks are known by their exact class; a word of
        // one byte, most of a text, is its own code and text.
        const std::type_info& type = typeid(*at);
        const bool blank = &type == &typeid(CExTextWordBlank);
        const auto* word = &type == &typeid(CExTextWord) ? static_cast<const CExTextWord*>(at) : nullptr;
        int32_t code = blank ? ' ' : 0;
        if (word != nullptr) {
            const auto lead = static_cast<unsigned char>(word->GetBytes()[0]);
            code = lead < 0x80 ? lead : word->GetCodePoint();
        } else if (!blank) {
            code = LexCodeOf(m_texter, at);
        }
        if (code == 0) {
            // Past the resume element, the character after a begin mark may be where the
            // earlier run's tokens hold again: SkipToChar looks at it alone.
            if (m_resumeIndex >= 0 && IsTokenBegin(at))
                break;
            at = at->GetNext();
            continue;
        }
        // A push-back may have moved the walk past a begin mark onto a token start.
        if (count == 0 && !tokenStarted && m_resumeIndex >= 0 && index >= m_resumeIndex &&
            StartsEarlierToken(at)) {
            m_index = index;
            m_current = at;
            return 0;
        }
        const int32_t length = word != nullptr ? word->GetLength() : (blank ? 1 : 0);
        if (length == 1 && held < static_cast<int32_t>(sizeof bytes)) {
            bytes[held++] = word != nullptr ? word->GetBytes()[0] : ' '; // a blank's text
            ++textLength;
        } else if (length > 1 && length <= static_cast<int32_t>(sizeof bytes) - held) {
            std::memcpy(bytes + held, word->GetBytes(), static_cast<size_t>(length));
            held += length;
            textLength += length;
        } else {
            flush();
            if (word != nullptr)
                text->AppendText(word->GetBytes(), word->GetLength());
            else
                at->AppendText(*text);
            textLength = text->GetLength();
        }
        codes[count] = code;
        elements[count] = at;
        ends[count] = textLength;
        ++count;
        ++index;
        lastRead = at;
        at = at->GetNext();
    }
    flush();
    if (lastRead == nullptr) {
        m_index = index;
        m_current = at; // only marks up to the end or the begin mark
        return 0;
    }
    m_tokenStarted = 1;
    m_current = lastRead;
    m_index = index - 1; // the last character is the current one
    return count;
}

// Counts the characters it passes, so that the walk knows whether it stands past the
// resume element.
void CSGPEntityTokenProvider::Back(int32_t count)
{
    if (m_current == nullptr)
        return;
    if (!m_texter->IsTerminator(m_current)) {
        ++m_index; // the character just read
        m_current = m_current->GetNext();
    }
    while (count > 0) {
        CSGPEntity* previous = m_current->GetPrevious();
        if (previous == nullptr || m_texter->IsTerminator(previous))
            break;
        m_current = previous;
        if (IsLexCharacter(m_texter, m_current)) {
            --count;
            --m_index;
        }
    }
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
        if (IsLexCharacter(m_texter, at))
            --count;
    }
    *element = at;
}

// Walks to the next character, leaving every mark in place: the tokens decide which go.
bool CSGPEntityTokenProvider::SkipToChar()
{
    while (m_current != nullptr && !m_texter->IsTerminator(m_current)) {
        if (m_current == m_resume && m_resumeIndex < 0)
            m_resumeIndex = m_index;
        if (IsLexCharacter(m_texter, m_current)) {
            if (m_tokenStarted == 0 && m_resumeIndex >= 0 && m_index >= m_resumeIndex &&
                StartsEarlierToken(m_current)) {
                m_met = true;
                return false;
            }
            return true;
        }
        m_current = m_current->GetNext();
    }
    return false;
}

// A begin mark at or after the resume element is the earlier run's, and still where that
// run started a token: the lexer's own begin marks stand before characters it has read
// already, and the edit changed nothing after the resume element.
bool CSGPEntityTokenProvider::StartsEarlierToken(CSGPEntity* character)
{
    if (character == m_resume)
        return false; // a begin mark before it comes before the resume element
    for (CSGPEntity* at = character->GetPrevious(); at != nullptr && !m_texter->IsTerminator(at);
         at = at->GetPrevious()) {
        if (IsLexCharacter(m_texter, at) || at == m_resume)
            return false;
        if (IsTokenBegin(at))
            return true;
    }
    return false;
}

bool CSGPEntityTokenProvider::CheckMark(CSGPEntity* element)
{
    ++m_markChecks;
    if (element == m_unmarkedFrom)
        m_unmarked = true; // the walk's tokens come in text order: the next ones lie after it
    return IsTokenMark(element);
}

CSGPEntity* CSGPEntityTokenProvider::ClearGapBefore(CSGPEntity* element)
{
    CSGPEntity* begin = nullptr;
    for (CSGPEntity* at = m_lastEnd->GetNext(); at != element && !m_texter->IsTerminator(at);) {
        CSGPEntity* next = at->GetNext();
        const bool mark = CheckMark(at);
        if ((mark || IsLexCharacter(m_texter, at)) && begin != nullptr) {
            m_texter->DeleteTokenMark(begin); // a character or another mark follows it
            begin = nullptr;
        }
        if (mark && IsTokenBegin(at))
            begin = at;
        else if (mark)
            m_texter->DeleteTokenMark(at);
        at = next;
    }
    return begin;
}

void CSGPEntityTokenProvider::TakeEarlierMarks(CGPFont* font, CSGPEntity* first, CSGPEntity* last,
                                               CSGPEntity** begin, CSGPEntity** end)
{
    *begin = ClearGapBefore(first);
    (void)CheckMark(first); // a character, yet maybe where the unmarked text starts
    for (CSGPEntity* at = first->GetNext(); at != last->GetNext() && !m_texter->IsTerminator(at);) {
        CSGPEntity* next = at->GetNext();
        if (CheckMark(at))
            m_texter->DeleteTokenMark(at);
        at = next;
    }
    // The earlier run's end mark, if it comes right after the token. The next gap starts
    // before these elements, so passing the unmarked text's start here says nothing yet.
    CSGPEntity* after = last->GetNext();
    for (; !m_texter->IsTerminator(after) && !IsLexCharacter(m_texter, after); after = after->GetNext()) {
        ++m_markChecks;
        if (IsTokenMark(after))
            break;
    }
    *end = IsTokenMark(after) && !IsTokenBegin(after) ? after : nullptr;
    // Marks of the earlier run that mark this token the same way stay.
    if (*begin != nullptr && !CExTexterParser::IsBeginOf(*begin, font)) {
        m_texter->DeleteTokenMark(*begin);
        *begin = nullptr;
    }
    if (*end != nullptr && !CExTexterParser::IsEndOf(*end, font))
        *end = nullptr; // the next gap takes it out
}

void CSGPEntityTokenProvider::OnToken(int32_t token, const char* name, CSGPEntity* first, CSGPEntity* last)
{
    if (m_receiver == nullptr || first == nullptr || last == nullptr || m_lastEnd == nullptr)
        return;
    CGPFont* font = m_receiver->FontOf(token, name);
    if (m_unmarked) {
        MarkUnmarkedToken(font, first, last);
        return;
    }
    CSGPEntity* begin = nullptr;
    CSGPEntity* end = nullptr;
    TakeEarlierMarks(font, first, last, &begin, &end);
    CSGPEntity* newBegin = begin == nullptr ? CExTexterParser::MakeBegin(font) : nullptr;
    CSGPEntity* newEnd = end == nullptr ? CExTexterParser::MakeEnd(font) : nullptr;
    if ((begin == nullptr && newBegin == nullptr) || (end == nullptr && newEnd == nullptr)) {
        delete newBegin; // a token half marked would unbalance the attribute stacks
        delete newEnd;
        if (begin != nullptr)
            m_texter->DeleteTokenMark(begin);
        return;
    }
    // The tokens come in text order, so the walk's marks lie between its first and its last.
    if (newBegin != nullptr)
        m_texter->InsertTokenMark(first->GetPrevious(), newBegin);
    if (newEnd != nullptr)
        m_texter->InsertTokenMark(last, newEnd);
    if (m_firstMark == nullptr)
        m_firstMark = newBegin != nullptr ? newBegin : newEnd;
    if (newBegin != nullptr || newEnd != nullptr)
        m_lastMark = newEnd != nullptr ? newEnd : newBegin;
    m_lastEnd = newEnd != nullptr ? newEnd : end;
}

// OnToken where no earlier mark can be (most tokens of an append): both marks are linked in
// and counted together, their kind known from the font rather than asked of each.
void CSGPEntityTokenProvider::MarkUnmarkedToken(CGPFont* font, CSGPEntity* first, CSGPEntity* last)
{
    CSGPEntity* begin = CExTexterParser::MakeBegin(font);
    CSGPEntity* end = CExTexterParser::MakeEnd(font);
    if (begin == nullptr || end == nullptr) {
        delete begin; // a token half marked would unbalance the attribute stacks
        delete end;
        return;
    }
    m_texter->InsertTokenMarks(first, begin, last, end, font != nullptr);
    if (m_firstMark == nullptr)
        m_firstMark = begin;
    m_lastMark = end;
    m_lastEnd = end;
}

void CSGPEntityTokenProvider::Finish()
{
    if (m_firstMark != nullptr)
        m_texter->NoteTokenMarks(m_firstMark, m_lastMark); // one change for the walk's marks
    if (m_lastEnd == nullptr)
        return;
    if (m_met) {
        (void)ClearGapBefore(m_current);
        return;
    }
    // The lexer read to the end, or its scan failed: a fresh run marks nothing after its
    // last token either.
    for (CSGPEntity* at = m_lastEnd->GetNext(); !m_unmarked && !m_texter->IsTerminator(at);) {
        CSGPEntity* next = at->GetNext();
        if (CheckMark(at))
            m_texter->DeleteTokenMark(at);
        at = next;
    }
}
