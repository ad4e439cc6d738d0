#pragma once

#include <cstdint>

class CGPFont;

// The line-number gutter drawn beside a texter's text.
class CExParagraphFormat
{
public:
    enum Flag : uint8_t
    {
        kLeft = 0x01,
        kAutoWidth = 0x02,
        kEveryRow = 0x04,
        kFullHeight = 0x20,
        kWidenByMargins = 0x40,
    };
    static constexpr uint8_t kOwnFlags = kLeft | kEveryRow | kFullHeight | kWidenByMargins;
    static constexpr uint16_t kAutomaticWidth = 0xffff;
    static constexpr int kOwnFontMode = 2;

    CExParagraphFormat() = default;
    // Flags bits 0-6, the three numbers and a clone of the font.
    CExParagraphFormat(const CExParagraphFormat& other);
    CExParagraphFormat& operator=(const CExParagraphFormat&) = delete;
    virtual ~CExParagraphFormat();

    uint8_t GetGap() const { return m_gap; }
    void SetGap(uint8_t gap) { m_gap = gap; }
    uint8_t GetFlags() const { return m_flags; }
    // Sets or clears the flags of `mask` that are the gutter's own: left, every row, full
    // height and widened by margins. The automatic width goes with the width and the number
    // mode with its font, so their bits are left to SetWidth and SetNumberMode.
    void SetFlags(uint8_t mask, bool set);
    uint8_t GetHostByte() const { return m_hostByte; }
    void SetHostByte(uint8_t value) { m_hostByte = value; }
    uint16_t GetWidth() const { return m_width; }
    // kAutomaticWidth makes the width automatic and stores 0; any other value is the width.
    void SetWidth(uint16_t width);
    bool IsAutomaticWidth() const { return (m_flags & kAutoWidth) != 0; }
    // The layout's measured width of an automatic gutter.
    void StoreMeasuredWidth(uint16_t width) { m_width = width; }
    int GetNumberMode() const { return (m_flags >> 3) & 0x3; }
    // Keeps a copy of the font only for mode 2; the old font goes either way.
    void SetNumberMode(int mode, const CGPFont* font);
    const CGPFont* GetFont() const { return m_font; }
    // Where the text starts: gap + width with the gutter on the left, else 0.
    int32_t GetTextOffset() const;
    // What the gutter takes from the width available to the text.
    int32_t GetTakenWidth() const { return m_gap + m_width; }

private:
    uint8_t m_gap = 0;
    uint8_t m_flags = kLeft | kEveryRow | kFullHeight | kWidenByMargins;
    uint8_t m_hostByte = 0;
    uint16_t m_width = 0;
    CGPFont* m_font = nullptr; // owned
};
