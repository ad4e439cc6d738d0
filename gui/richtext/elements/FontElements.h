#pragma once

#include <cstdint>

#include "gui/richtext/elements/CExMarkPool.h"
#include "gui/richtext/elements/CExTextElement.h"

class CExAttributeStacks;

// The face a face attribute gives a font when it names none.
constexpr char kExFallbackFace[] = "Tahoma";

// The base of every font attribute element: from its place in the text on, it changes one
// attribute of the pass's current font, until a CExFontEnd of its kind closes it.
class CExFontBase : public CExTextElement
{
public:
    CExFontBase() = default;
    CExFontBase(const CExFontBase&) = default;

    bool HasTrait(int trait) override { return trait == kExTraitWordChar || trait == kExTraitMarked; }

    // Takes the attribute's value from a font (closing back to the base font's value).
    virtual void ReadFromFont(const CGPFont*, CExFontBase*) {}
    // Puts the attribute's value into a font; answers the pixel height it brings, or 0.
    virtual int32_t ApplyToFont(IGPSurface*, CGPFont*, CExAttributeStacks*) { return 0; }
    // True when the attribute changes the glyphs' shapes (and so their widths).
    virtual bool ChangesGlyphs() { return false; }

    // The pass steps: applied to the pass's current font and pushed on the stack of its
    // kind, once per element and measure pass; the draw step flushes the text run first.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;

protected:
    // Applies the element to the pass's font and pushes it with the text's key.
    int32_t Enter(IGPSurface* surface, CExFlowInfo* pass);
};

// One numeric attribute: its kind, its record code and the field it is kept in. Flags keep
// whether the first value was not 0; numbers keep it cut to the field.
template <int32_t Kind, int32_t Code, typename Field, bool IsFlag> class CExFontNumberT : public CExFontBase
{
public:
    explicit CExFontNumberT(int64_t value = 0) { Store(value); }
    int32_t GetKind() override { return Kind; }
    int64_t GetValue() override { return static_cast<int64_t>(m_value); }
    void SetValues(int64_t first, int64_t) override { Store(first); }
    void Serialize(CExSerializeContext* context) override
    {
        if (context == nullptr)
            return;
        context->BeginElement();
        context->WriteRecord(Code, static_cast<uintptr_t>(static_cast<intptr_t>(m_value)));
    }

private:
    void Store(int64_t value)
    {
        if constexpr (IsFlag)
            m_value = static_cast<Field>(value != 0 ? 1 : 0);
        else
            m_value = static_cast<Field>(value);
    }
    Field m_value{};
};

class CExFontBold final : public CExFontNumberT<kExKindFontBold, kExRecordBold, int32_t, true>
{
public:
    using CExFontNumberT::CExFontNumberT;
    bool ChangesGlyphs() override { return true; }
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontItalic final : public CExFontNumberT<kExKindFontItalic, kExRecordItalic, int32_t, true>
{
public:
    using CExFontNumberT::CExFontNumberT;
    bool ChangesGlyphs() override { return true; }
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontAequilate final : public CExFontNumberT<kExKindFontAequilate, kExRecordAequilate, uint8_t, true>
{
public:
    using CExFontNumberT::CExFontNumberT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontUnderline final : public CExFontNumberT<kExKindFontUnderline, kExRecordUnderline, int8_t, false>
{
public:
    using CExFontNumberT::CExFontNumberT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontInterval final : public CExFontNumberT<kExKindFontInterval, kExRecordInterval, int8_t, false>
{
public:
    using CExFontNumberT::CExFontNumberT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontPosition final : public CExFontNumberT<kExKindFontPosition, kExRecordPosition, int8_t, false>
{
public:
    using CExFontNumberT::CExFontNumberT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontShowStyle final : public CExFontNumberT<kExKindFontShowStyle, kExRecordShowStyle, uint8_t, false>
{
public:
    using CExFontNumberT::CExFontNumberT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

// Superscript (1) or subscript (2); the height measured when it was applied.
class CExFontScript final : public CExFontNumberT<kExKindFontScript, kExRecordScript, uint8_t, false>
{
public:
    using CExFontNumberT::CExFontNumberT;
    int32_t GetFontHeight() override { return m_height; }
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;

private:
    uint16_t m_height = 0;
};

// Size in points (kept from 8 bits) and the pixel height measured when it was applied.
class CExFontSize final : public CExFontBase
{
public:
    explicit CExFontSize(int64_t size = 0) { SetValues(size, 0); }
    int32_t GetKind() override { return kExKindFontSize; }
    int64_t GetValue() override { return m_size; }
    void SetValues(int64_t size, int64_t) override { m_size = static_cast<uint16_t>(size & 0xff); }
    // The measured height, or 1.5 times the size before one was measured.
    int32_t GetFontHeight() override;
    void Serialize(CExSerializeContext* context) override;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;

private:
    uint16_t m_size = 0;
    uint16_t m_height = 0;
};

// Face and second face names, each owned or none; "first,second" as a text.
class CExFontFace final : public CExFontBase
{
public:
    CExFontFace() = default;
    explicit CExFontFace(const char* names);
    CExFontFace(const CExFontFace& other);
    CExFontFace& operator=(const CExFontFace&) = delete;
    ~CExFontFace() override;
    int32_t GetKind() override { return kExKindFontFace; }
    // The first name, "Tahoma" without one (as a pointer to the text).
    int64_t GetValue() override;
    // The two values are pointers to the first and the second name, or 0.
    void SetValues(int64_t first, int64_t second) override;
    bool ChangesGlyphs() override { return true; }
    void Serialize(CExSerializeContext* context) override;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
    const char* GetFace() const { return m_face; }
    const char* GetFace2() const { return m_face2; }

private:
    void SetNames(const char* face, const char* face2);
    char* m_face = nullptr;  // owned
    char* m_face2 = nullptr; // owned
};

// The base of the colour attributes: one 32-bit colour.
class CExFontColor : public CExFontBase
{
public:
    explicit CExFontColor(uint32_t color = 0) : m_color(color) {}
    int64_t GetValue() override { return m_color; }
    void SetValues(int64_t color, int64_t) override { m_color = static_cast<uint32_t>(color); }
    uint32_t GetColor() const { return m_color; }

protected:
    void WriteColor(CExSerializeContext* context, int32_t code);

private:
    uint32_t m_color;
};

template <int32_t Kind, int32_t Code> class CExFontColorT : public CExFontColor
{
public:
    using CExFontColor::CExFontColor;
    int32_t GetKind() override { return Kind; }
    void Serialize(CExSerializeContext* context) override { WriteColor(context, Code); }
};

class CExFontColorText final : public CExFontColorT<kExKindFontColorText, kExRecordTextColor>
{
public:
    using CExFontColorT::CExFontColorT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontColorCover final : public CExFontColorT<kExKindFontColorCover, kExRecordCoverColor>
{
public:
    using CExFontColorT::CExFontColorT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontColorUnderline final : public CExFontColorT<kExKindFontColorUnderline, kExRecordUnderlineColor>
{
public:
    using CExFontColorT::CExFontColorT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

class CExFontColorStrikeOut final : public CExFontColorT<kExKindFontColorStrikeOut, kExRecordStrikeOutColor>
{
public:
    using CExFontColorT::CExFontColorT;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
};

// Background colour and whether the background stays transparent.
class CExFontColorBack final : public CExFontColor
{
public:
    // Neutral: colour 0, transparent.
    CExFontColorBack() = default;
    CExFontColorBack(uint32_t color, bool transparent)
        : CExFontColor(color), m_transparent(transparent ? 1 : 0)
    {
    }
    // "colour,flag" in decimal, each part optional (absent: 0).
    explicit CExFontColorBack(const char* text);
    int32_t GetKind() override { return kExKindFontColorBack; }
    int64_t GetValue2() override { return m_transparent; }
    // Colour from the first value; transparent exactly when the second value is 1.
    void SetValues(int64_t color, int64_t transparent) override;
    void Serialize(CExSerializeContext* context) override;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;

private:
    uint8_t m_transparent = 1;
};

// Horizontal and vertical scale in percent.
class CExFontScale final : public CExFontBase
{
public:
    CExFontScale() = default;
    int32_t GetKind() override { return kExKindFontScale; }
    int64_t GetValue() override { return m_horizontal; }
    int64_t GetValue2() override { return m_vertical; }
    void SetValues(int64_t horizontal, int64_t vertical) override;
    bool ChangesGlyphs() override { return m_vertical != 100; }
    void Serialize(CExSerializeContext* context) override;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;

private:
    uint8_t m_horizontal = 100;
    uint8_t m_vertical = 100;
};

// Horizontal and vertical shadow offsets.
class CExFontShadow final : public CExFontBase
{
public:
    int32_t GetKind() override { return kExKindFontShadow; }
    int64_t GetValue() override { return m_x; }
    void SetValues(int64_t x, int64_t y) override;
    void Serialize(CExSerializeContext* context) override;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;

private:
    int8_t m_x = 0;
    int8_t m_y = 0;
};

// Carve kind, its second value (bits 8-15 and 0-7 of the first value) and colour.
class CExFontCarve final : public CExFontBase
{
public:
    int32_t GetKind() override { return kExKindFontCarve; }
    int64_t GetValue() override { return m_kind; }
    void SetValues(int64_t parts, int64_t color) override;
    void Serialize(CExSerializeContext* context) override;
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;

private:
    uint8_t m_kind = 0;
    uint8_t m_second = 0;
    uint32_t m_color = 0;
};

// The font of a lexer token, borrowed from the colouring object that outlives it.
class CExFontParsing : public CExPooledMark<CExFontBase>
{
public:
    explicit CExFontParsing(CGPFont* font = nullptr) : m_font(font) {}
    CExFontParsing(const CExFontParsing&) = default;
    int32_t GetKind() override { return kExKindFontParsing; }
    bool IsKindOf(const char* kind) override;
    bool IsTypeOf(int type) override { return type == kExKindFontParsing || type == kExKindTokenBegin; }
    // Copies into the target each attribute set in the token font.
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
    CGPFont* GetFont() const { return m_font; }

protected:
    CGPFont* m_font; // borrowed, or owned by CExFontParsingEat
};

// A token font of its own (the registry's neutral attribute of kind 21).
class CExFontParsingEat final : public CExFontParsing
{
public:
    CExFontParsingEat();
    CExFontParsingEat(const CExFontParsingEat& other);
    CExFontParsingEat& operator=(const CExFontParsingEat&) = delete;
    ~CExFontParsingEat() override;
    // For every attribute set in the closed token font, takes it from the font.
    void ReadFromFont(const CGPFont* font, CExFontBase* closed) override;
    IQXVObject* Clone(uint32_t) override;
};

// The texter's default font, the first element of every texter.
class CExFontPacket final : public CExFontBase
{
public:
    struct Values
    {
        const char* face;
        const char* face2;
        uint8_t size;
        uint32_t backColor;
        bool transparent;
        uint32_t textColor;
        bool bold;
        bool italic;
        int underline;
        int strikeOut;
        int angle;
    };
    // The defaults every new texter starts with.
    static const Values kTexterDefaults;

    explicit CExFontPacket(const Values& values);
    CExFontPacket(const CExFontPacket& other);
    CExFontPacket& operator=(const CExFontPacket&) = delete;
    ~CExFontPacket() override;
    int32_t GetKind() override { return kExKindFontPacket; }
    bool HasTrait(int trait) override;
    int32_t GetFontHeight() override;
    // Without the common step: the packet is always first.
    void Serialize(CExSerializeContext* context) override;
    // Copies the whole font, becomes the stacks' base font, scales by their factors.
    int32_t ApplyToFont(IGPSurface* surface, CGPFont* font, CExAttributeStacks* stacks) override;
    IQXVObject* Clone(uint32_t) override;
    // Sets the eleven values again, cover colour 0.
    void SetFont(const Values& values);
    // Null only when memory ran out.
    CGPFont* GetFont() const { return m_font; }

private:
    CGPFont* m_font; // owned
    uint16_t m_height = 0;
};

// Closes the attribute of a kind, going back to the value in force before it.
class CExFontEnd final : public CExPooledMark<CExFontBase>
{
public:
    explicit CExFontEnd(int32_t closedKind) : m_closedKind(static_cast<uint16_t>(closedKind)) {}
    bool IsKindOf(const char* kind) override;
    bool IsTypeOf(int type) override;
    int64_t GetValue() override { return m_closedKind; }
    int32_t GetFontHeight() override { return m_height; }
    // Closes its kind with the text's key (see note [closing an attribute]).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    IQXVObject* Clone(uint32_t) override;
    int32_t GetClosedKind() const { return m_closedKind; }

private:
    uint16_t m_closedKind;
    uint16_t m_height = 0;
};
