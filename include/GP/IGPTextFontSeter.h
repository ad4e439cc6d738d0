#pragma once

#include <cstdint>

// A builder over a text that appends font attribute runs: each Set operation opens an
// attribute at the end of the text (or updates the attribute just set there), each End
// operation closes that kind. Callers build formatted text as set, append text, end. Texts
// are UTF-8, borrowed for the call and copied. Colours keep red in bits 0-7 and alpha in
// bits 24-31. Not counted: the caller destroys it with Destroy. User-interface thread only.
class IGPTextFontSeter
{
public:
    virtual void SetFace(const char* face, const char* secondFace) = 0;
    virtual void EndFace() = 0;
    virtual void SetSize(uint8_t size) = 0;
    virtual void EndSize() = 0;
    virtual void SetBold(bool bold) = 0;
    virtual void EndBold() = 0;
    virtual void SetItalic(bool italic) = 0;
    virtual void EndItalic() = 0;
    // enable 1 turns the background on.
    virtual void SetBackColor(uint32_t color, uint8_t enable) = 0;
    virtual void EndBackColor() = 0;
    virtual void SetTextColor(uint32_t color) = 0;
    virtual void EndTextColor() = 0;
    virtual void SetCoverColor(uint32_t color) = 0;
    virtual void EndCoverColor() = 0;
    virtual void SetUnderline(uint8_t kind) = 0;
    virtual void EndUnderline() = 0;
    // Kinds 10 and 11 have no attribute: their Set inserts nothing, their End still closes.
    virtual void SetKind10(uint8_t value) = 0;
    virtual void EndKind10() = 0;
    virtual void SetKind11(int16_t value) = 0;
    virtual void EndKind11() = 0;
    virtual void SetScale(uint8_t horizontal, uint8_t vertical) = 0;
    virtual void EndScale() = 0;
    virtual void SetInterval(int8_t interval) = 0;
    virtual void EndInterval() = 0;
    virtual void SetAequilate(uint8_t flag) = 0;
    virtual void EndAequilate() = 0;
    virtual void SetPosition(int8_t position) = 0;
    virtual void EndPosition() = 0;
    // 1 superscript, 2 subscript.
    virtual void SetScript(uint8_t script) = 0;
    virtual void EndScript() = 0;
    virtual void SetShowStyle(uint8_t style) = 0;
    virtual void EndShowStyle() = 0;
    virtual void SetUnderlineColor(uint32_t color) = 0;
    virtual void EndUnderlineColor() = 0;
    virtual void SetStrikeOutColor(uint32_t color) = 0;
    virtual void EndStrikeOutColor() = 0;
    virtual void SetShadow(int8_t x, int8_t y) = 0;
    virtual void EndShadow() = 0;
    virtual void SetCarve(uint8_t kind, uint8_t level, uint32_t color) = 0;
    virtual void EndCarve() = 0;
    // Deletes the setter.
    virtual void Destroy() = 0;
    virtual ~IGPTextFontSeter() = default;
};
