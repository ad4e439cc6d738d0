#pragma once

#include <cstddef>
#include <cstdint>

// A font description for painters, styles, text controls and the rich text. Every
// attribute has a presence bit so that partial fonts layer: a style sets some attributes
// and MergeInto fills the gaps of another font. The six optional colours live in a
// compact array holding only the colours set, in bit order.
//
// The virtual operations are called across libraries: their order is fixed. The nine
// after Clone are hooks of the rich-text editing font; this class gives their defaults.
// Colours are 32-bit values with alpha in the top byte.
class CGPFont
{
public:
    CGPFont();
    // The defaults, then CopyFrom: the copy reports every plain attribute as set.
    CGPFont(const CGPFont& other);
    CGPFont& operator=(const CGPFont& other);

    // Face texts: "" when none; borrowed until the face changes. Setting null or ""
    // leaves none. The font's own text may be passed back in.
    virtual const char* GetFace() const;
    virtual void SetFace(const char* face);
    virtual const char* GetFace2() const;
    virtual void SetFace2(const char* face);
    virtual uint8_t GetSize() const;
    virtual void SetSize(uint8_t size);
    virtual bool IsBold() const;
    virtual void SetBold(bool bold);
    virtual bool IsItalic() const;
    virtual void SetItalic(bool italic);
    // Equal-width glyphs.
    virtual bool IsAequilate() const;
    virtual void SetAequilate(bool aequilate);
    virtual bool IsTransparentBack() const;
    virtual void SetTransparentBack(bool transparent);
    // 0xFFFFFFFF when absent.
    virtual uint32_t GetBackColor() const;
    virtual void SetBackColor(uint32_t color);
    // 0xFF000000, opaque black, when absent.
    virtual uint32_t GetTextColor() const;
    virtual void SetTextColor(uint32_t color);
    virtual uint32_t GetCoverColor() const;
    virtual void SetCoverColor(uint32_t color);
    // Kinds 0..15: the low 4 bits are kept.
    virtual int GetUnderline() const;
    virtual void SetUnderline(int kind);
    virtual int GetStrikeOut() const;
    virtual void SetStrikeOut(int kind);
    // Whole degrees counter-clockwise, 0..511: the low 9 bits are kept.
    virtual int GetAngle() const;
    virtual void SetAngle(int degrees);
    // Percent.
    virtual uint8_t GetScaleX() const;
    virtual void SetScaleX(uint8_t percent);
    virtual uint8_t GetScaleY() const;
    virtual void SetScaleY(uint8_t percent);
    // Letter spacing in pixels. The second getter is the interval that measuring and
    // drawing use; the editing font answers 0 from it while its interval is paused.
    virtual int8_t GetInterval() const;
    virtual int8_t GetEffectiveInterval() const;
    virtual void SetInterval(int8_t interval);
    // 0..7: the low 3 bits are kept.
    virtual int GetShowStyle() const;
    virtual void SetShowStyle(int style);
    // Offsets -8..7; SetShadow clamps to that range.
    virtual void GetShadow(int& x, int& y) const;
    virtual void SetShadow(int x, int y);
    // Answers the carve kind; the colour is 0 when no carve is set. Kind and width keep
    // their low 3 bits.
    virtual int GetCarveParts(int& width, uint32_t& color) const;
    virtual void SetCarve(int kind, int width, uint32_t color);
    virtual uint32_t GetUnderlineColor() const;
    virtual void SetUnderlineColor(uint32_t color);
    virtual uint32_t GetStrikeOutColor() const;
    virtual void SetStrikeOutColor(uint32_t color);
    // A new font made by the copy constructor, owned by the caller; null without memory.
    virtual CGPFont* Clone() const;

    // Hooks of the editing font. A plain font has no cached metrics: they are always
    // stale, read 0 and are not stored; the two editing bytes read 0 and are ignored.
    virtual bool IsMetricsStale() const;
    virtual int GetCachedAverageWidth() const;
    virtual int GetCachedHeight() const;
    virtual int GetCachedDescent() const;
    virtual void SetCachedMetrics(int averageWidth, int height, int descent);
    virtual uint8_t GetSecondByte() const;
    virtual void SetSecondByte(uint8_t value);
    virtual bool GetScriptFlag() const;
    virtual void SetScriptFlag(bool script);

    virtual ~CGPFont();

    bool IsFaceSet() const { return HasBits(kFaceBit); }
    bool IsFace2Set() const { return HasBits(kFace2Bit); }
    bool IsSizeSet() const { return HasBits(kSizeBit); }
    bool IsBoldSet() const { return HasBits(kBoldBit); }
    bool IsItalicSet() const { return HasBits(kItalicBit); }
    bool IsAequilateSet() const { return HasBits(kAequilateBit); }
    bool IsAngleSet() const { return HasBits(kAngleBit); }
    bool IsUnderlineSet() const { return HasBits(kUnderlineBit); }
    bool IsStrikeOutSet() const { return HasBits(kStrikeOutBit); }
    bool IsBackColorSet() const { return HasBits(kBackColorBit); }
    bool IsTextColorSet() const { return HasBits(kTextColorBit); }
    bool IsCoverColorSet() const { return HasBits(kCoverColorBit); }
    bool IsUnderlineColorSet() const { return HasBits(kUnderlineColorBit); }
    bool IsStrikeOutColorSet() const { return HasBits(kStrikeOutColorBit); }

    uint32_t GetCarveColor() const;
    int GetCarve() const;
    int GetCarveWidth() const;

    // Null or the font itself does nothing. Every plain attribute becomes present (the
    // presence word restarts at 0x7FFF00), the colours only as the other has them.
    void CopyFrom(const CGPFont* other);
    // Back to a new font's defaults, faces and colours freed.
    void Reset();
    // Compares every attribute, faces without regard to case; presence is ignored.
    bool IsEqual(const CGPFont* other) const;
    // Sets in the target, through its setters, each attribute present here and absent
    // there. Null or the font itself does nothing.
    void MergeInto(CGPFont* target) const;
    // The 25-field text form stored as the rich text's font attribute, cut to the
    // buffer's size (terminated when size > 0). A null buffer answers "".
    const char* WriteText(char* buffer, size_t size) const;

private:
    struct MergeStep;
    static const MergeStep kMergeSteps[];

    static constexpr uint32_t kBackColorBit = 0x1;
    static constexpr uint32_t kTextColorBit = 0x2;
    static constexpr uint32_t kCoverColorBit = 0x4;
    static constexpr uint32_t kCarveBit = 0x8;
    static constexpr uint32_t kUnderlineColorBit = 0x10;
    static constexpr uint32_t kStrikeOutColorBit = 0x20;
    static constexpr uint32_t kFaceBit = 0x100;
    static constexpr uint32_t kSizeBit = 0x200;
    static constexpr uint32_t kBoldBit = 0x400;
    static constexpr uint32_t kItalicBit = 0x800;
    static constexpr uint32_t kTransparentBackBit = 0x1000;
    static constexpr uint32_t kUnderlineBit = 0x2000;
    static constexpr uint32_t kStrikeOutBit = 0x4000;
    static constexpr uint32_t kAngleBit = 0x8000;
    static constexpr uint32_t kIntervalBit = 0x10000;
    static constexpr uint32_t kFace2Bit = 0x20000;
    static constexpr uint32_t kScaleXBit = 0x40000;
    static constexpr uint32_t kScaleYBit = 0x80000;
    static constexpr uint32_t kShowStyleBit = 0x100000;
    static constexpr uint32_t kShadowBit = 0x200000;
    static constexpr uint32_t kAequilateBit = 0x400000;

    bool HasBits(uint32_t bits) const { return (m_presence & bits) != 0; }
    uint32_t GetOptional(uint32_t bit, uint32_t absent) const;
    void SetOptional(uint32_t bit, uint32_t value);
    void ReplaceText(char*& slot, const char* text);
    void FreeOwned();

    char* m_face = nullptr;  // owned, null when none
    char* m_face2 = nullptr; // owned, null when none
    // Bits 0-8 angle, 9-11 carve kind, 12-14 carve width, 15 transparent background,
    // 16-23 interval, 24-27 underline kind, 28-31 strike-out kind.
    uint32_t m_wordA = 0;
    // Bits 0-5 optional colours, 8-22 plain attributes, 24-31 vertical scale.
    uint32_t m_presence;
    // Bits 0-7 size, 8-11 shadow x + 8, 12-15 shadow y + 8, 16-23 horizontal scale,
    // 24-26 show style, 27 bold, 28 italic, 29 equal width.
    uint32_t m_wordB;
    uint32_t* m_optional = nullptr; // owned, malloc'd, one value per presence bit among 0-5
};
