#pragma once

#include <cstdint>

#include "GP/IGPTextFontSeter.h"

class CExTexter;
class CSGPEntity;

// The font setter of a texter: set operations insert an attribute element after the set
// anchor (the end of the text without one), or update the attribute just there when it is
// of the same kind; end operations insert a CExFontEnd after the end anchor (the end of the
// text without one).
class CGPTextFontSeter final : public IGPTextFontSeter
{
public:
    explicit CGPTextFontSeter(CExTexter* texter) : m_texter(texter) {}
    CGPTextFontSeter(const CGPTextFontSeter&) = delete;
    CGPTextFontSeter& operator=(const CGPTextFontSeter&) = delete;
    ~CGPTextFontSeter() override = default;

    void SetFace(const char* face, const char* secondFace) override;
    void EndFace() override;
    void SetSize(uint8_t size) override;
    void EndSize() override;
    void SetBold(bool bold) override;
    void EndBold() override;
    void SetItalic(bool italic) override;
    void EndItalic() override;
    void SetBackColor(uint32_t color, uint8_t enable) override;
    void EndBackColor() override;
    void SetTextColor(uint32_t color) override;
    void EndTextColor() override;
    void SetCoverColor(uint32_t color) override;
    void EndCoverColor() override;
    void SetUnderline(uint8_t kind) override;
    void EndUnderline() override;
    void SetKind10(uint8_t value) override;
    void EndKind10() override;
    void SetKind11(int16_t value) override;
    void EndKind11() override;
    void SetScale(uint8_t horizontal, uint8_t vertical) override;
    void EndScale() override;
    void SetInterval(int8_t interval) override;
    void EndInterval() override;
    void SetAequilate(uint8_t flag) override;
    void EndAequilate() override;
    void SetPosition(int8_t position) override;
    void EndPosition() override;
    void SetScript(uint8_t script) override;
    void EndScript() override;
    void SetShowStyle(uint8_t style) override;
    void EndShowStyle() override;
    void SetUnderlineColor(uint32_t color) override;
    void EndUnderlineColor() override;
    void SetStrikeOutColor(uint32_t color) override;
    void EndStrikeOutColor() override;
    void SetShadow(int8_t x, int8_t y) override;
    void EndShadow() override;
    void SetCarve(uint8_t kind, uint8_t level, uint32_t color) override;
    void EndCarve() override;
    void Destroy() override { delete this; }

private:
    // Opens or updates the attribute of the kind; a kind the registry cannot make inserts
    // nothing.
    void Set(int32_t kind, int64_t first, int64_t second);
    void End(int32_t kind);

    CExTexter* m_texter;               // not owned
    CSGPEntity* m_setAnchor = nullptr; // none: the end of the text
    CSGPEntity* m_endAnchor = nullptr; // none: the end of the text
};
