#pragma once

#include <cstdint>

#include "LEX/ILexRunProvider.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/elements/CExMarkPool.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/lexing/CExTexterParsing.h"

class CGPFont;

class CExTexter;

// The begin and end marks the lexer puts around a token that has no font.
class CExTextTokenBegin final : public CExPooledMark<CExTextElement>
{
public:
    int32_t GetKind() override { return kExKindTokenBegin; }
    bool IsKindOf(const char* kind) override;
    bool IsTypeOf(int type) override { return type == kExKindTokenBegin; }
    IQXVObject* Clone(uint32_t) override;
};

class CExTextTokenEnd final : public CExPooledMark<CExTextElement>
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
    // The font of the token: the one under its name, else the numbered one; null for none.
    // A token number met again with the same name answers the font found the first time,
    // until the colouring object makes a font.
    CGPFont* FontOf(int32_t token, const char* name);
    // New marks for a token of the font (null when memory ran out), and whether a mark is
    // the one OnToken makes for it.
    static CSGPEntity* MakeBegin(CGPFont* font);
    static CSGPEntity* MakeEnd(CGPFont* font);
    static bool IsBeginOf(CSGPEntity* begin, CGPFont* font);
    static bool IsEndOf(CSGPEntity* end, CGPFont* font);

private:
    // A font found for a token number and name: a walk meets the same few token kinds
    // over and over, and the font table is searched by name.
    struct KnownFont
    {
        bool filled = false;
        int32_t token = 0;
        const char* name = nullptr; // the scanner's, compared by address
        CGPFont* font = nullptr;    // borrowed from the colouring object
    };
    static constexpr int kKnownFonts = 32; // token numbers share a slot modulo this
    CGPFont* SearchFont(int32_t token, const char* name);

    RefPtr<CExTexterParsing> m_parsing;
    uint32_t m_knownFontsMade = 0; // the colouring object's GetFontsMade when m_known was filled
    KnownFont m_known[kKnownFonts];
};

// Whether the element is a token's begin or end mark (with a font or without).
bool IsTokenMark(CSGPEntity* element);
bool IsTokenBegin(CSGPEntity* element);
// Whether the lexer reads the element as a character.
bool IsLexCharacter(CExTexter* texter, CSGPEntity* element);

// The texter's elements as the lexer's character source, from a start element on (see
// note [re-lexing a change] in TexterColouring.cpp). The marks of the earlier run that the
// lexer's tokens still match stay; the others go. Once the walk has passed the resume
// element, it ends at the first character where both the lexer and the earlier run start
// a token.
class CSGPEntityTokenProvider final : public ILexRunProvider
{
public:
    // resume: an element the walk keeps (no token mark), or the terminator (then the walk
    // reads to the end). unmarkedFrom: an element from which on to the end the texter holds
    // no token mark (text just appended), or null; past it the walk looks for no earlier
    // marks.
    CSGPEntityTokenProvider(CExTexter* texter, CSGPEntity* start, CSGPEntity* resume,
                            CExTexterParser* receiver, CSGPEntity* unmarkedFrom = nullptr);
    ~CSGPEntityTokenProvider() override = default;

    int32_t GetChar() override;
    void ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element) override;
    void Back(int32_t count) override;
    bool SkipToChar() override;
    void StepBack(int32_t count, CSGPEntity** element) override;
    void OnToken(int32_t token, const char* name, CSGPEntity* first, CSGPEntity* last) override;
    void ClearTokenStarted() override { m_tokenStarted = 0; }
    // Past the resume element a run ends before a begin mark: SkipToChar decides there
    // whether the walk has met the earlier run.
    int32_t ReadRun(CLQString* text, int32_t* codes, CSGPEntity** elements, int32_t* ends, int32_t capacity,
                    bool tokenStarted) override;

    // After the lexer's run: notes the stretch its marks changed and takes out the earlier
    // run's marks it left behind.
    void Finish();
    // Whether the walk ended where the earlier run's tokens hold again.
    bool HasMetEarlierRun() const { return m_met; }
    // The elements the walk has looked at for marks of the earlier run.
    int64_t GetMarkChecks() const { return m_markChecks; }

private:
    // Whether an earlier run's token starts at the character.
    bool StartsEarlierToken(CSGPEntity* character);
    // Takes out the token marks after m_lastEnd up to the element, all but a begin mark
    // right before it, which it answers (null when there is none).
    CSGPEntity* ClearGapBefore(CSGPEntity* element);
    // Takes out the earlier run's marks from after m_lastEnd to the token's last element,
    // but for a begin and an end right around it that mark it with the font, which it
    // answers (null where there is none).
    void TakeEarlierMarks(CGPFont* font, CSGPEntity* first, CSGPEntity* last, CSGPEntity** begin,
                          CSGPEntity** end);
    // Whether the element is a token mark; notes that the walk has passed m_unmarkedFrom.
    bool CheckMark(CSGPEntity* element);
    // New marks around a token of the font (null: plain marks) that holds no earlier mark.
    void MarkUnmarkedToken(CGPFont* font, CSGPEntity* first, CSGPEntity* last);

    uint8_t m_tokenStarted = 0;
    bool m_met = false;
    bool m_unmarked = false; // the tokens from here on hold no earlier mark
    int64_t m_markChecks = 0;
    int64_t m_index = 0;               // the characters before the current element
    int64_t m_resumeIndex = -1;        // that count at the resume element, once passed
    CSGPEntity* m_current;             // borrowed from the texter
    CSGPEntity* m_resume;              // borrowed
    CSGPEntity* m_unmarkedFrom;        // borrowed, or null
    CSGPEntity* m_lastEnd;             // borrowed: the last token's end, else the element before the start
    CSGPEntity* m_firstMark = nullptr; // borrowed: the first and last marks the walk put in
    CSGPEntity* m_lastMark = nullptr;
    CExTexter* m_texter;         // borrowed
    CExTexterParser* m_receiver; // borrowed
};
