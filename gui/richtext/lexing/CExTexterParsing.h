#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/richtext/lexing/IGPTextParsing.h"

class CLQInterpretBase;

// The colouring object of a text: a font table keyed by token names and "<n>#" keys, and
// the language's parser, whose scan robot reads the text (see note [colouring a text] in
// TexterColouring.cpp).
class CExTexterParsing final : public CLQRefCountImpl<CExTexterParsing, CLQObjectImpl<IGPTextParsing>>
{
public:
    // The parser of the language from the library's resource manager; none when it knows
    // no such language or there is no resource manager. count: the references the maker
    // holds.
    CExTexterParsing(const char* language, int count);
    // The given parser (owned from now on; may be null).
    CExTexterParsing(CLQInterpretBase* parser, int count);
    CExTexterParsing(const CExTexterParsing&) = delete;
    CExTexterParsing& operator=(const CExTexterParsing&) = delete;

    CGPFont* GetTokenFont(int32_t token, bool create) override;
    CGPFont* GetFont(const char* name, bool create) override;
    void Parse(ILexTokenProvider* provider) override;
    void Reset() override;

    bool HasParser() const { return m_parser != nullptr; }
    int GetCount() const { return m_count; }
    // The fonts GetFont has made; a font found under a key stays the answer for that key
    // until this grows.
    uint32_t GetFontsMade() const { return m_fontsMade; }
    // The searches of the font table so far (each GetFont and GetTokenFont with a key).
    int64_t GetFontSearches() const { return m_fontSearches; }

private:
    friend CLQRefCountImpl<CExTexterParsing, CLQObjectImpl<IGPTextParsing>>;
    ~CExTexterParsing();

    int m_count;
    uint32_t m_fontsMade = 0;
    int64_t m_fontSearches = 0;
    std::map<std::string, std::unique_ptr<CGPFont>, std::less<>> m_fonts;
    std::unique_ptr<CLQInterpretBase> m_parser;
};
