/*
 * Finds fonts by string key, making them on request, and hands scans to the parser it owns. A
 * numbered token is looked up in the same table as a named one, under its decimal digits and a
 * hash sign. Without a parser the fonts still work, while parsing and resetting do nothing.
 */
#include "gui/richtext/lexing/CExTexterParsing.h"

#include <new>

#include "GP/IGPResource.h"
#include "common/graphics/CGPFont.h"
#include "common/runtime/LQPlatformHolder.h"
#include "parsing/interpret/CLQInterpretBase.h"

namespace {

CLQInterpretBase* ParserOfLanguage(const char* language)
{
    IGPResource* resource = GetPlatformHolder().GetGPResource();
    if (resource == nullptr || language == nullptr)
        return nullptr;
    return resource->CreateParser(language);
}

} // namespace

CExTexterParsing::CExTexterParsing(const char* language, int count)
    : CExTexterParsing(ParserOfLanguage(language), count)
{
}

CExTexterParsing::CExTexterParsing(CLQInterpretBase* parser, int count) : m_count(count), m_parser(parser) {}

CExTexterParsing::~CExTexterParsing() = default;

CGPFont* CExTexterParsing::GetTokenFont(int32_t token, bool create)
{
    // Asked once per token of every lexed text: the key is written by hand, not formatted.
    char key[8] = {};
    // Filled from the back: the last byte stays zero to end the string, and the longest key,
    // "65535#", still fits. Token -1 wraps to that same key.
    char* at = key + sizeof key - 2;
    *at = '#';
    auto number = static_cast<uint16_t>(token);
    // Tests after the first digit, so that token 0 gives "0#" and not a bare "#".
    do {
        *--at = static_cast<char>('0' + number % 10);
        number = static_cast<uint16_t>(number / 10);
    } while (number != 0);
    return GetFont(at, create);
}

CGPFont* CExTexterParsing::GetFont(const char* name, bool create)
{
    if (name == nullptr)
        return nullptr;
    ++m_fontSearches;
    if (const auto found = m_fonts.find(std::string_view(name)); found != m_fonts.end())
        return found->second.get();
    if (!create)
        return nullptr;
    std::unique_ptr<CGPFont> font(new (std::nothrow) CGPFont());
    if (font == nullptr)
        return nullptr;
    CGPFont* made = font.get();
    m_fonts.emplace(name, std::move(font));
    // Tells a caller that remembers failed searches, as CExTexterParser does, to search again.
    ++m_fontsMade;
    return made;
}

void CExTexterParsing::Parse(ILexTokenProvider* provider)
{
    if (m_parser != nullptr && provider != nullptr)
        (void)m_parser->Start(provider); // a scan failure leaves the rest of the text uncoloured
}

void CExTexterParsing::Reset()
{
    if (m_parser != nullptr)
        (void)m_parser->Stop(SyntaxEnd::Again); // the parse's own verdict means nothing to colouring
}
