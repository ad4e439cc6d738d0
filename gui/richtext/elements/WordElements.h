#pragma once

#include <cstddef>
#include <cstdint>
#include <new>

#include "gui/richtext/elements/CExTextElement.h"

class CExTextRun;
struct ExPlainRunEnd;

// The base of the character elements: one element per character of the visible text.
class CExTextWordBase : public CExTextDimension
{
public:
    CExTextWordBase() = default;
    CExTextWordBase(const CExTextWordBase&) = default;

    bool HasTrait(int trait) override { return trait == kExTraitCaretStop; }

    // The common measure step of a dimensioned element (see note [measure protocol]).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // Draws the face between the selection's back and cover pieces (while the pass is in
    // the selection), then the underline and strike-out pieces of the pass font.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;

    // The text measured for the element.
    virtual const char* GetGlyphText() { return ""; }
    // Extra pixels after the glyph.
    virtual int32_t GetGapAfter(const CGPFont*) { return 0; }
    // Small capitals measure a lower-case letter 2 points smaller: lowers the size, sets
    // changed and answers the old size; 0 when nothing changed.
    virtual int32_t BeginCaps(CGPFont*, bool*) { return 0; }
    // Measures the glyph in the pass's font and keeps width, height and descent.
    virtual void MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass);
    // The glyph's size: "A" under a password style, else the glyph text.
    virtual void MeasureText(IGPSurface* surface, CEtCalcInfo* pass, int32_t averageWidth, CGPPoint* size);
    virtual void DrawGlyph(IGPSurface*, int32_t, int32_t, CEtDrawInfo*) {}

    // The draw step of a run of plain characters (see note [plain run steps] in
    // WordDrawing.cpp): from first up to end or the list's terminator, each word or blank
    // whose own Draw would only append it to the pass's plain run is appended so, and x
    // moves by its advance as the engine's draw step moves it. Stops at the first element
    // that needs its own step; draws nothing for a pass without a surface or a plain run.
    static ExPlainRunEnd DrawPlainRun(CSGPEntity* first, const CSGPEntity* end, const CSGPEntity* terminator,
                                      IGPSurface* surface, int32_t& x, int32_t y, CEtDrawInfo* pass);

protected:
    // Draw once the advance (not 0) and the font's show style are read and the element is
    // not hidden.
    void DrawStyled(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass, int32_t advance, int style);
    // Draw for a final class (see note [final word steps]).
    template <typename Word>
    static void DrawFinal(Word& word, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass);
    // The draw step of a glyph that continues a plain run (see note [plain runs] in
    // WordDrawing.cpp); false, with nothing drawn, for any other.
    template <typename Word>
    static bool DrawPlain(Word& word, IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass);
    // DrawPlainRun once the pass is known to hold a run that is not empty, with or without a
    // painter, on the row's own baseline (each glyph unshifted) or placed in the row.
    template <bool Painted, bool OnBaseline>
    static ExPlainRunEnd AppendPlainRun(CSGPEntity* first, const CSGPEntity* end,
                                        const CSGPEntity* terminator, IGPSurface* surface, int32_t& x,
                                        int32_t y, CEtDrawInfo* pass);

    // Places the glyph in the row and draws it by the font's show style, which the caller
    // has read from the pass's font.
    void DrawFace(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass, int style);
    // Measures unless hidden or measured already, then reports to the pass.
    void MeasureDimension(IGPSurface* surface, CEtCalcInfo* pass);
    // The glyph's baseline in the row: the shift, else the row's alignment.
    int32_t PlaceInRow(int32_t y, CEtDrawInfo* pass);
    // The same for a caller that knows the element's height and descent.
    int32_t PlaceInRow(int32_t y, const CEtDrawInfo* pass, int32_t height, int32_t descent) const;
    // The "password" piece over the glyph's cell; nothing without a painter or a width.
    void PaintPassword(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass);
};

// One UTF-8 character of up to four bytes.
class CExTextWord final : public CExTextWordBase
{
public:
    static constexpr int kMaxBytes = 4;

    // The first length bytes (1-4) of the text; a longer length keeps four.
    CExTextWord(const char* bytes, int length);
    CExTextWord(const CExTextWord&) = default;
    // Made and freed in character blocks (see note [character blocks]).
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* slot) noexcept;
    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override;
    // A pointer to the character's bytes.
    int64_t GetValue() override;
    void AppendText(CLQString& text) override;
    void Serialize(CExSerializeContext* context) override;
    IQXVObject* Clone(uint32_t) override;
    const char* GetGlyphText() override { return m_bytes; }
    int32_t BeginCaps(CGPFont* font, bool* changed) override;
    // The common measure and draw steps with the class known (see note [final word steps]).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // The plain draw step's append of the glyph to a plain run (see note [plain runs]).
    bool AppendPlain(CExTextRun& run, int32_t x, int32_t y, const CEtDrawInfo* pass);
    // An open password mask measures instead; capitals and equal-width cells apply.
    void MeasureText(IGPSurface* surface, CEtCalcInfo* pass, int32_t averageWidth, CGPPoint* size) override;
    void DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    const char* GetBytes() const { return m_bytes; }
    // The bytes before the first 0 (0-4); the four bytes may be copied whole.
    int GetLength() const { return m_length; }
    // The code point of the bytes, the first byte for a broken sequence: what a lexer
    // reads (the character code of a word stays 0).
    int32_t GetCodePoint() const;

private:
    char m_bytes[kMaxBytes + 1] = {};
    uint8_t m_length = 0; // kept beside the bytes: a plain-text walk reads no further
};

// The blank, tab and carriage return: characters with a code of their own.
class CExTextWordBlank final : public CExTextWordBase
{
public:
    // The traits of every blank; a word never has kExTraitBlank.
    static constexpr uint32_t kTraits = (1U << kExTraitCaretStop) | (1U << kExTraitBreakable) |
                                        (1U << kExTraitSpacingItem) | (1U << kExTraitBlank);

    CExTextWordBlank()
    {
        SetPlainTraits(kTraits);
        SetPlainGlyph(kPlainBlank);
    }
    CExTextWordBlank(const CExTextWordBlank&) = default;
    // Made and freed in character blocks (see note [character blocks]).
    static void* operator new(size_t size);
    static void* operator new(size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* slot) noexcept;

    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override;
    int32_t GetCharCode() override { return ' '; }
    int64_t GetValue() override { return ' '; }
    void AppendText(CLQString& text) override;
    void Serialize(CExSerializeContext* context) override;
    IQXVObject* Clone(uint32_t) override;
    const char* GetGlyphText() override { return " "; }
    // 1 unless the font masks passwords (show style 5) or carves kind 4.
    int32_t GetGapAfter(const CGPFont* font) override;
    // The same with the font's show style read by the caller.
    static int32_t GapAfterIn(const CGPFont* font, int style);
    // The common measure and draw steps with the class known (see note [final word steps]).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // The plain draw step's append of the glyph to a plain run (see note [plain runs]).
    bool AppendPlain(CExTextRun& run, int32_t x, int32_t y, const CEtDrawInfo* pass);
    void DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

class CExTextWordTab final : public CExTextWordBase
{
public:
    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override;
    int32_t GetCharCode() override { return '\t'; }
    int64_t GetValue() override { return '\t'; }
    void AppendText(CLQString& text) override;
    void SetWidth(int32_t width) override { SetBoxWidth(width); }
    void Serialize(CExSerializeContext* context) override;
    IQXVObject* Clone(uint32_t) override;
    const char* GetGlyphText() override { return "A"; }
    // Measured as "A", then as wide as the tab state's next stop.
    void MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass) override;
    // The pen of a row pass at the tab: a centre tab's text starts halfway into it.
    bool Place(IGPSurface* surface, CExFlowInfo* pass, int32_t& x, int32_t& y) override;
    // Drawn from where the tab starts, not from the pen its centring moved back.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    void DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // Whether the last layout measured it as a centre tab: the row passes that draw and hit
    // test the row place it so, whether or not they walked the setting that made it one.
    bool IsCentred() const { return m_centreStop > 0; }

private:
    int32_t m_centreStop = 0; // a centre tab's width before the text took from it
};

class CExTextWordCr final : public CExTextWordBase
{
public:
    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override;
    int32_t GetCharCode() override { return '\r'; }
    int64_t GetValue() override { return '\r'; }
    void AppendText(CLQString& text) override;
    void Serialize(CExSerializeContext* context) override;
    IQXVObject* Clone(uint32_t) override;
    const char* GetGlyphText() override { return "L"; }
    // Measured as a word; 0 wide unless the pass shows return marks.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// The mnemonic prefix character: shown, hidden when doubled, or underlining the letter after it.
class CExTextWordPrefix final : public CExTextWordBase
{
public:
    explicit CExTextWordPrefix(char prefix) : m_prefix(prefix) {}
    CExTextWordPrefix(const CExTextWordPrefix&) = default;
    bool HasTrait(int trait) override;
    int32_t GetWidth() override { return m_shortcut != 0 ? 0 : CExTextWordBase::GetWidth(); }
    // Characters of the text that go nowhere: no record, no plain text.
    void Serialize(CExSerializeContext*) override {}
    IQXVObject* Clone(uint32_t) override;
    // See note [prefix characters].
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    char GetPrefix() const { return m_prefix; }
    bool IsShortcut() const { return m_shortcut != 0; }
    bool IsMeasured() const { return m_measured != 0; }
    bool IsConsumed() const { return m_consumed != 0; }

private:
    // Measures the letter after the prefix as its shortcut; false when there is none.
    bool TakeShortcut(IGPSurface* surface, CEtCalcInfo* pass);
    void MeasurePrefix(IGPSurface* surface, CEtCalcInfo* pass);

    uint8_t m_measured = 0;
    uint8_t m_consumed = 0;
    uint8_t m_shortcut = 0;
    char m_prefix;
};

// A single byte drawn on its own.
class CExTextHiChar final : public CExTextWordBase
{
public:
    explicit CExTextHiChar(uint8_t byte) : m_byte(byte) {}
    int32_t GetKind() override { return kExKindHiChar; }
    bool HasTrait(int trait) override { return trait == kExTraitMarked; }
    int32_t GetCharCode() override { return static_cast<int32_t>(m_byte); }
    int64_t GetValue() override { return static_cast<int8_t>(m_byte); }
    void Serialize(CExSerializeContext*) override {}
    // The byte measured alone, its width kept until the pass remeasures.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    IQXVObject* Clone(uint32_t) override;

private:
    uint32_t m_byte;
};

// True for a printable ASCII character that binds to its neighbours in one word.
bool IsWordCharacter(char character);

// Measures the plain characters (words and blanks) from first on, up to end or the first
// other element, into their own fields as their measure steps one by one would, and tells
// the pass only that its row has content (see note [measuring runs] in WordMeasuring.cpp).
// Answers the first element not measured: first itself when the pass or its font asks for
// the steps one by one.
CSGPEntity* MeasureCharacterRun(IGPSurface* surface, CEtCalcInfo* pass, CSGPEntity* first, CSGPEntity* end);
