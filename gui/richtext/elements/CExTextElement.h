#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "common/containers/CSGPEntity.h"

class CGPFont;
class CLQString;
class CExFlowInfo;
class CEtCalcInfo;
class CEtDrawInfo;
class CExTextJustifier;
class IGPDocumentSaver;
class IGPSurface;
class CGPPoint;

// Kind numbers of the text elements (CSGPEntity::GetKind); 0 for bases and marks without one.
enum ExTextKind : int32_t
{
    kExKindNone = 0,
    kExKindFontFace = 1,
    kExKindFontSize = 2,
    kExKindFontColorBack = 3,
    kExKindFontColorText = 4,
    kExKindFontColorCover = 5,
    kExKindFontBold = 6,
    kExKindFontItalic = 7,
    kExKindFontAequilate = 8,
    kExKindFontUnderline = 9,
    kExKindFontKind10 = 10, // no element class: set through the font setter, inserts nothing
    kExKindFontKind11 = 11, // the same
    kExKindFontScale = 12,
    kExKindFontInterval = 13,
    kExKindFontPosition = 14,
    kExKindFontScript = 15,
    kExKindFontShowStyle = 16,
    kExKindFontShadow = 17,
    kExKindFontCarve = 18,
    kExKindFontColorUnderline = 19,
    kExKindFontColorStrikeOut = 20,
    kExKindFontParsing = 21,
    kExKindFontPacket = 22,
    kExKindSpliter = 25,
    kExKindEllipsis = 26,
    kExKindRowEllipsis = 27,
    kExKindSkip = 28,
    kExKindPosition = 29,
    kExKindNumber = 30,
    kExKindLaster = 31,
    kExKindAutoLf = 32,
    kExKindPageFeed = 33,
    kExKindHighlight = 34,
    kExKindTexter = 35,
    kExKindWord = 36,
    kExKindHiChar = 37,
    kExKindImage = 39,
    kExKindAttachment = 40,
    kExKindWidget = 41,
    kExKindExternalSeat = 42,
    kExKindBlock = 43,
    kExKindUnblock = 44,
    kExKindOpenshut = 45,
    kExKindUnopenshut = 46,
    kExKindTabSetting = 47,
    kExKindUntabSetting = 48,
    kExKindHyperLink = 49,
    kExKindUnhyperLink = 50,
    kExKindTooltip = 51,
    kExKindUntooltip = 52,
    kExKindPassword = 53,
    kExKindUnpassword = 54,
    kExKindRow = 55,
    kExKindPageHeader = 56,
    kExKindPageNormal = 57,
    kExKindPageAuto = 58,
    kExKindTokenBegin = 59,
    kExKindTokenEnd = 60,
};

// Element traits (CExTextElement::HasTrait).
enum ExTextTrait : int
{
    kExTraitWordChar = 1,
    kExTraitLetter = 2,
    kExTraitPrefix = 3,
    kExTraitShortcut = 4,
    kExTraitEndsLine = 5,
    kExTraitMarked = 6,
    kExTraitCaretStop = 7,
    kExTraitLineBreakPart = 8,
    kExTraitBreakable = 9,
    kExTraitSpacingItem = 10,
    kExTraitBlank = 11,
    kExTraitTab = 12,
    kExTraitLineFeed = 13,
    kExTraitGenerated = 14,
    kExTraitParagraphHeader = 15,
};

// Record codes of a saved texter.
enum ExTextRecordCode : int32_t
{
    kExRecordFace = 1,
    kExRecordSize = 2,
    kExRecordBold = 3,
    kExRecordItalic = 4,
    kExRecordBackColor = 5,
    kExRecordCoverColor = 6,
    kExRecordTextColor = 7,
    kExRecordStrikeOutColor = 8,
    kExRecordUnderlineColor = 9,
    kExRecordUnderline = 11,
    kExRecordScale = 13,
    kExRecordInterval = 14,
    kExRecordAequilate = 15,
    kExRecordPosition = 16,
    kExRecordScript = 17,
    kExRecordShowStyle = 18,
    kExRecordShadow = 19,
    kExRecordCarve = 20,
    kExRecordFont = 21,
    kExRecordText = 22,
    kExRecordHeader = 25,
};

// What a texter's elements write themselves into while it is saved: characters gather in
// the pending text, which goes out as one text record before any other record.
struct CExSerializeContext
{
    static constexpr int32_t kFlushEvery = 2048; // non-character elements between flushes
    static constexpr int kTextChunk = 1024;      // pending text bytes that go out at once

    int32_t m_count = 0;
    CLQString* m_pending = nullptr;      // not owned
    IGPDocumentSaver* m_saver = nullptr; // not owned

    void WriteRecord(int32_t code, uintptr_t value);
    void WriteTextRecord(int32_t code, const char* text);
    // Writes the pending text as one text record and empties it; nothing when empty.
    void WritePending();
    // The step of every element that is no character: count, pending text out, and a
    // flush of the saver every kFlushEvery elements.
    void BeginElement();
    // Adds a character's bytes to the pending text, '"' and '\' escaped, and writes a full
    // chunk out.
    void AddCharacter(const char* bytes, int length);
};

// A text element: a node of a texter's element list. The operations below come after
// those of CSGPEntity, in this order; the defaults are those of an element that occupies
// no room and means nothing to the engines.
class CExTextElement : public CSGPEntity
{
public:
    CExTextElement() = default;
    CExTextElement(const CExTextElement&) = default;

    virtual bool HasTrait(int) { return false; }
    // Writes the element's record, if it has one (the context's steps above).
    virtual void Serialize(CExSerializeContext* context);
    virtual int32_t GetDescent() { return 0; }
    virtual int32_t GetFontHeight() { return 0; }
    virtual int32_t GetScanMode() { return 0; }
    virtual IQXVObject* GetSeatObject() { return nullptr; }
    virtual CExTextElement* Resolve(CExTextElement*) { return this; }
    virtual CExTextElement* GetParentMark() { return nullptr; }
    virtual void SetParentMark(CExTextElement*) {}
    virtual bool IsVisible(CExFlowInfo*) { return true; }
    virtual bool FillsRowHeight() { return false; }
    virtual void SetSegment(CEtCalcInfo*, int32_t, bool) {}
    virtual bool GetSegmentStart(int32_t&) { return false; }
    virtual void StartDistribution(CExTextJustifier*, int32_t) {}
    virtual void Measure(IGPSurface*, CEtCalcInfo*) {}
    virtual void SetBlockSpan(int32_t) {}
    // Stores the spacing before the element and answers the old one.
    virtual int32_t SetInterval(int32_t) { return 0; }
    // A skip sets the pass's hide range, so a pass that draws nothing hides what drawing hides.
    virtual void ApplySkip(CExFlowInfo*) {}
    virtual void Resume(CExFlowInfo*) {}
    virtual bool Place(IGPSurface*, CExFlowInfo*, int32_t&, int32_t&) { return false; }
    virtual float GetStretch(bool, CExFlowInfo*) { return 1.0F; }
    virtual void Draw(IGPSurface*, int32_t, int32_t, CEtDrawInfo*) {}
    // By default the innermost open hyperlink and tooltip of the pass take the action.
    virtual bool OnAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass);
    // The traits of a plain character (a word or a blank of the text), bit n for trait n,
    // which a row scanner may take in runs; 0 for every other element. Not virtual: a row
    // scanner asks it of every character.
    uint32_t GetStoredPlainTraits() const { return m_plainTraits & ~kPlainGlyphBit; }
    // HasTrait, answered by a plain character's stored traits without a call: the scanners'
    // one-by-one steps ask it of every character they take.
    bool HasTraitQuick(int trait)
    {
        const uint32_t traits = GetStoredPlainTraits();
        if (traits == 0)
            return HasTrait(trait);
        return trait >= 0 && trait < 16 && ((traits >> trait) & 1U) != 0;
    }

    // Which plain character class the element is, so that a draw pass may take a run of
    // them without a call: a word, a blank, or none (every other element).
    enum PlainGlyph : uint8_t
    {
        kPlainNone = 0,
        kPlainWord = 1,
        kPlainBlank = 2,
    };
    PlainGlyph GetPlainGlyph() const
    {
        if ((m_plainTraits & kPlainGlyphBit) == 0)
            return kPlainNone;
        return (m_plainTraits & (1U << kExTraitBlank)) != 0 ? kPlainBlank : kPlainWord;
    }

protected:
    // Set once by a plain character when it is made; a clone copies it. Its HasTrait answers
    // exactly these bits.
    void SetPlainTraits(uint32_t traits)
    {
        m_plainTraits = static_cast<uint16_t>((m_plainTraits & kPlainGlyphBit) | (traits & ~kPlainGlyphBit));
    }
    // Set once by the word and the blank classes when they are made, after their traits
    // (a blank's traits tell it from a word); a clone copies it.
    void SetPlainGlyph(PlainGlyph glyph)
    {
        m_plainTraits = static_cast<uint16_t>(glyph == kPlainNone ? m_plainTraits & ~kPlainGlyphBit
                                                                  : m_plainTraits | kPlainGlyphBit);
    }

private:
    // Bit 0 names no trait: it marks a word or a blank class, so that a character keeps
    // its traits and its class in two bytes and fits its slot (see note [character blocks]).
    static constexpr uint32_t kPlainGlyphBit = 1U;
    uint16_t m_plainTraits = 0;
};

// A 32-bit field kept at 2-byte alignment: a dimension's two words so pack right after the
// element's traits, and a character's bytes fit in the same 8-byte slot after them. Read
// and written whole, as one unaligned load or store.
class CExPackedWord
{
public:
    CExPackedWord(uint32_t value) { std::memcpy(m_halves, &value, sizeof value); }
    CExPackedWord& operator=(uint32_t value)
    {
        std::memcpy(m_halves, &value, sizeof value);
        return *this;
    }
    operator uint32_t() const
    {
        uint32_t value;
        std::memcpy(&value, m_halves, sizeof value);
        return value;
    }

private:
    uint16_t m_halves[2];
};

// An element that occupies room in a row: width, height and descent, and the extra width,
// vertical shift and spacing the layout gives it. Every packed field saturates at its
// ends rather than wrapping.
class CExTextDimension : public CExTextElement
{
public:
    static constexpr int32_t kMaxSize = 0xfff; // width, height, extra width
    static constexpr int32_t kMaxDescent = 0xff;
    static constexpr int32_t kMinShift = -2048;
    static constexpr int32_t kMaxShift = 2047;

    CExTextDimension() = default;
    CExTextDimension(const CExTextDimension&) = default;

    // Spacing + width + extra width, never below 0.
    int32_t GetWidth() override { return GetAdvance(); }
    int32_t GetHeight() override { return GetBoxHeight(); }
    void SetExtraWidth(int32_t width) override;
    int32_t GetDescent() override { return GetBoxDescent(); }
    int32_t SetInterval(int32_t spacing) override;

    void SetSize(int32_t width, int32_t height, int32_t descent);
    void SetShift(int32_t shift);
    void ResetDimension();
    int32_t GetBoxWidth() const { return static_cast<int32_t>(m_size & 0xfff); }
    int32_t GetExtraWidth() const { return static_cast<int32_t>(m_extra & 0xfff); }
    int32_t GetShift() const { return static_cast<int32_t>((m_extra >> 12) & 0xfff) - 2048; }
    int32_t GetSpacing() const { return static_cast<int8_t>(m_extra >> 24); }
    // Where the glyph starts: extra width + spacing.
    int32_t GetLeftOffset() const { return GetExtraWidth() + GetSpacing(); }
    // What GetWidth, GetHeight and GetDescent answer here, without a virtual call.
    int32_t GetAdvance() const { return std::max(0, GetSpacing() + GetBoxWidth() + GetExtraWidth()); }
    int32_t GetBoxHeight() const { return static_cast<int32_t>((m_size >> 12) & 0xfff); }
    int32_t GetBoxDescent() const { return static_cast<int32_t>(m_size >> 24); }
    // Height in the low 12 bits, descent above: equal for glyphs of one format, so a run
    // compares them at once.
    uint32_t GetBoxHeightAndDescent() const { return m_size >> 12; }
    bool IsUnshifted() const { return (m_extra & 0xfff000U) == 0x800000U; }
    // No extra width, no shift and a spacing of 0 or more, tested at once: the advance is
    // then the box width plus the spacing.
    bool HasPlainAdvance() const { return (m_extra & 0x80ffffffU) == 0x800000U; }
    // SetExtraWidth(0) without a virtual call.
    void ClearExtraWidth() { m_extra = m_extra & ~0xfffU; }
    // What a shifted glyph reports: the height its shift leaves, and how far it rises or
    // sinks.
    int32_t GetUnshiftedHeight(int32_t height) const { return std::max(height - std::abs(GetShift()), 0); }
    int32_t GetRaise() const { return std::max(GetShift(), 0); }
    int32_t GetLower() const { return std::max(-GetShift(), 0); }

    // What the element reports to a measure pass.
    struct Report
    {
        int32_t width;
        int32_t height;
        int32_t descent;
        int32_t raise;
        int32_t lower;
    };
    Report MakeReport();
    // SetSize, SetInterval and SetShift in one step, the extra width kept. Values equal to
    // the stored ones are not written again, so measuring an unchanged text again leaves
    // its memory clean.
    void SetGlyph(int32_t width, int32_t height, int32_t descent, int32_t spacing, int32_t shift);
    // SetGlyph with height and descent, and shift and spacing, packed already by the two
    // functions below. Inline: it is the whole of a character's measure in a known format.
    void SetPackedGlyph(int32_t width, uint32_t heightAndDescent, uint32_t shiftAndSpacing)
    {
        const uint32_t size = static_cast<uint32_t>(std::clamp(width, 0, kMaxSize)) | heightAndDescent;
        const uint32_t extra = (m_extra & 0xfffU) | shiftAndSpacing;
        if (size != m_size || extra != m_extra) {
            m_size = size;
            m_extra = extra;
        }
    }
    static uint32_t PackHeightAndDescent(int32_t height, int32_t descent);
    static uint32_t PackShiftAndSpacing(int32_t shift, int32_t spacing);

protected:
    void SetBoxWidth(int32_t width);

private:
    CExPackedWord m_size = 0;
    CExPackedWord m_extra = 0x800000;
};

// The base of the paired marks that nest: the enclosing mark of the same kind, set while a
// pass walks the list.
class CExTextParent : public CExTextElement
{
public:
    CExTextParent() = default;
    CExTextParent(const CExTextParent&) : CExTextElement() {}
    CExTextElement* GetParentMark() override { return m_parent; }
    void SetParentMark(CExTextElement* parent) override { m_parent = parent; }

private:
    CExTextElement* m_parent = nullptr; // not owned
};

// A copy of a text the element owns (malloc'd, for the records' C strings); null for null.
char* CopyElementText(const char* text);
