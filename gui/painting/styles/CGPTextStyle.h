/*
 * Holds a text style's small numbers as bytes, its font by value and its three decorations behind
 * pointers. The pointer getters add no reference: what they return belongs to the style, must not
 * be used after it and changes it when edited. Setters copy from their argument, which stays the
 * caller's.
 */
#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPTextStyle.h"
#include "common/graphics/CGPFont.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/painting/styles/CGPShading.h"

// The text style the style factory makes; one reference at creation. The decorations are
// made on first set.
class CGPTextStyle final : public CLQRefCountImpl<CGPTextStyle, CLQObjectImpl<IGPTextStyle>>
{
public:
    CGPTextStyle() = default;
    // A copied pointer would make two styles release the single border pens reference.
    CGPTextStyle(const CGPTextStyle&) = delete;
    CGPTextStyle& operator=(const CGPTextStyle&) = delete;

    int GetAlign(bool first) override;
    int SetAlign(bool first, int value) override;
    int GetSetting4(int index) override;
    void SetSetting4(int index, int value) override;
    int GetSetting(int which) override;
    void SetSetting(int which, int value) override;
    int GetExtra() override { return m_extra; }
    // Keeps the low eight bits, so 300 is stored as 44.
    void SetExtra(int value) override { m_extra = static_cast<uint8_t>(value); }
    CGPFont* GetFont() override { return &m_font; }
    void SetFont(const CGPFont* font) override;
    // Null also after a set whose allocation failed, so callers must check.
    CGPBorderPens* GetBorderPens() override { return m_borderPens; }
    void SetBorderPens(const CGPBorderPens* pens) override;
    CGPShading* GetShading() override { return m_shading.get(); }
    void SetShading(const CGPShading* shading) override;
    CGPShading* GetCover() override { return m_cover.get(); }
    void SetCover(const CGPShading* cover) override;

private:
    // The counting base needs this to reach the private count and destructor.
    friend CLQRefCountImpl;
    ~CGPTextStyle();

    int m_count = 1;
    uint8_t m_align = 0x31; // low nibble the first value, high nibble the second
    uint8_t m_settings[3] = {};
    uint8_t m_settings4[4] = {};
    uint8_t m_extra = 0;
    CGPFont m_font;
    CGPBorderPens* m_borderPens = nullptr; // one reference held; null until set
    std::unique_ptr<CGPShading> m_shading;
    std::unique_ptr<CGPShading> m_cover;
};
