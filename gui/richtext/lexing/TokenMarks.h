#pragma once

#include <cstdint>

#include "LEX/ILexTokenProvider.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/lexing/CExTexterParsing.h"

class CExTexter;

// The begin and end marks the lexer puts around a token that has no font.
class CExTextTokenBegin final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindTokenBegin; }
    bool IsKindOf(const char* kind) override;
    bool IsTypeOf(int type) override { return type == kExKindTokenBegin; }
    IQXVObject* Clone(uint32_t) override;
};

class CExTextTokenEnd final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindTokenEnd; }
    bool IsKindOf(const char* kind) override;
    bool IsTypeOf(int type) override { return type == kExKindTokenEnd; }
    IQXVObject* Clone(uint32_t) override;
};

// Marks a token of the text: its font (by name, then by number) before it and a font end
// after it, or plain begin and end marks when it has no font.
class CExTexterParser
{
public:
    explicit CExTexterParser(CExTexterParsing* parsing) : m_parsing(parsing) {}
    // Answers the end mark inserted; nothing (null) for a token without elements.
    CSGPEntity* OnToken(CExTexter* texter, int32_t token, const char* name, CSGPEntity* first,
                        CSGPEntity* last);

private:
    RefPtr<CExTexterParsing> m_parsing;
};

// The texter's elements as the lexer's character source, from a start element on. Marks
// of an earlier run are taken out as the lexer walks over them; it stops at the first
// earlier token start it meets between tokens.
class CSGPEntityTokenProvider final : public ILexTokenProvider
{
public:
    CSGPEntityTokenProvider(CExTexter* texter, CSGPEntity* start, CExTexterParser* receiver);
    ~CSGPEntityTokenProvider() override = default;

    int32_t GetChar() override;
    void ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element) override;
    void Back(int32_t count) override;
    bool SkipToChar() override;
    void StepBack(int32_t count, CSGPEntity** element) override;
    void OnToken(int32_t token, const char* name, CSGPEntity* first, CSGPEntity* last) override;
    void ClearTokenStarted() override { m_tokenStarted = 0; }

private:
    int32_t LexCodeOf(CSGPEntity* element);
    bool IsCharacter(CSGPEntity* element);

    uint8_t m_tokenStarted = 0;
    CSGPEntity* m_current;       // borrowed from the texter
    CExTexter* m_texter;         // borrowed
    CExTexterParser* m_receiver; // borrowed
};
