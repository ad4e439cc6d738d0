#pragma once

#include <cstdint>

#include "common/graphics/CGPFont.h"

// The current font of the measure and draw passes, and the bullet and paragraph font of
// rich paragraph headers. It counts the changes that alter glyph metrics so that a surface
// measures it again only when needed, keeps those metrics, never reports underline or
// strike-out (the rich text draws those lines itself) and can pause the letter interval.
// It also carries the vertical position and the script, which a plain font has not.
class CGPFont4Edit final : public CGPFont
{
public:
    CGPFont4Edit() = default;
    CGPFont4Edit(const CGPFont4Edit& other);
    CGPFont4Edit& operator=(const CGPFont4Edit&) = delete;
    ~CGPFont4Edit() override = default;

    // Counting setters: a value equal to the current one changes nothing; a null face does
    // nothing either.
    void SetFace(const char* face) override;
    void SetFace2(const char* face) override;
    void SetSize(uint8_t size) override;
    void SetBold(bool bold) override;
    void SetItalic(bool italic) override;
    void SetAngle(int degrees) override;
    // Setters that change what a character measures but not the font's metrics: counted in
    // the format stamp only.
    void SetAequilate(bool aequilate) override;
    void SetScaleX(uint8_t percent) override;
    void SetScaleY(uint8_t percent) override;
    void SetInterval(int8_t interval) override;
    void SetShowStyle(int style) override;
    void SetCarve(int kind, int width, uint32_t color) override;
    // Always 0: a platform font made from this one is never underlined or struck out.
    int GetUnderline() const override { return 0; }
    int GetStrikeOut() const override { return 0; }
    // 0 while the interval is paused.
    int8_t GetEffectiveInterval() const override { return IsIntervalPaused() ? 0 : GetInterval(); }
    // The attributes, cached height and descent, paused flag and both bytes; the average
    // width and the counters start fresh, so the clone's metrics are stale.
    CGPFont* Clone() const override;

    bool IsMetricsStale() const override { return m_cachedAt != m_changes; }
    int GetCachedAverageWidth() const override { return m_averageWidth; }
    int GetCachedHeight() const override { return m_height; }
    int GetCachedDescent() const override { return m_descentWord & kDescentMask; }
    // Stores the three values (each cut to its field) and marks them current.
    void SetCachedMetrics(int averageWidth, int height, int descent) override;
    uint8_t GetSecondByte() const override { return m_secondByte; }
    void SetSecondByte(uint8_t value) override { m_secondByte = value; }
    bool GetScriptFlag() const override { return m_scriptFlag != 0; }
    void SetScriptFlag(bool script) override { m_scriptFlag = script ? 1 : 0; }

    void SetIntervalPaused(bool paused);
    bool IsIntervalPaused() const { return (m_descentWord & kPausedBit) != 0; }
    // The stored kinds of the plain font, for the rich text's own line drawing.
    int GetUnderlineKind() const { return CGPFont::GetUnderline(); }
    int GetStrikeOutKind() const { return CGPFont::GetStrikeOut(); }
    // Pixels, up is positive.
    int8_t GetPosition() const { return m_position; }
    void SetPosition(int8_t position);
    // 1 superscript, 2 subscript, other none.
    uint8_t GetScript() const { return m_script; }
    void SetScript(uint8_t script);
    uint32_t GetChangeCount() const { return m_changes; }
    // Moves with every change that may change what a character measures in the font: its
    // metrics, the attributes the surface measures with, the show style, equal widths, the
    // carve, the interval and its pause, the position and the script. Colours leave it.
    uint32_t GetFormatStamp() const { return m_formatChanges; }
    // A whole copy of another font (CGPFont::CopyFrom), counted as one change; the position
    // and the script come along from an editing font, else they become 0.
    void CopyFont(const CGPFont* other);

private:
    static constexpr uint16_t kDescentMask = 0x7fff;
    static constexpr uint16_t kPausedBit = 0x8000;

    void CountChange()
    {
        ++m_changes;
        ++m_formatChanges;
    }
    void CountFormatChange() { ++m_formatChanges; }

    uint16_t m_averageWidth = 0;
    uint16_t m_height = 0;
    uint16_t m_descentWord = 0; // bits 0-14 descent, bit 15 interval paused
    uint8_t m_scriptFlag = 0;
    uint8_t m_secondByte = 0;
    uint32_t m_changes = 0;
    uint32_t m_cachedAt = 0xffffffffU; // the change count the cached metrics belong to
    uint32_t m_formatChanges = 0;
    int8_t m_position = 0;
    uint8_t m_script = 0;
};

// The editing font behind a font pointer, or null for a plain font.
CGPFont4Edit* AsEditFont(CGPFont* font);
const CGPFont4Edit* AsEditFont(const CGPFont* font);
