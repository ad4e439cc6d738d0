#pragma once

#include <cstdint>

#include "GP/IGPImage.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/elements/CExTextElement.h"
#include "gui/richtext/elements/WordElements.h"

// The host's highlight setting kept in the head of a texter; the texter never reads it.
class CExTextHighlight final : public CExTextElement
{
public:
    static constexpr uint32_t kInitialSetting = 0x01010001;

    CExTextHighlight() = default;
    CExTextHighlight(const CExTextHighlight& other);
    CExTextHighlight& operator=(const CExTextHighlight&) = delete;
    ~CExTextHighlight() override;
    int32_t GetKind() override { return kExKindHighlight; }
    int64_t GetValue() override { return m_setting; }
    IQXVObject* Clone(uint32_t) override;
    uint32_t GetSetting() const { return m_setting; }
    void SetSetting(uint32_t setting) { m_setting = setting; }
    // "" when none.
    const char* GetText() const { return m_text != nullptr ? m_text : ""; }
    // False when memory for the copy ran out (the old text is kept then).
    bool SetText(const char* text);

private:
    uint32_t m_setting = kInitialSetting;
    char* m_text = nullptr; // owned
};

// The start of a password mask: every word after it is measured and drawn as the mask.
class CExTextPassword : public CExTextElement
{
public:
    CExTextPassword() = default;
    CExTextPassword(const CExTextPassword&) = default;
    int32_t GetKind() override { return kExKindPassword; }
    // The mask opens: pushed on the pass's password stack (once per measure pass).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // The mask measures and draws in place of a word.
    virtual void MeasureMask(IGPSurface*, CEtCalcInfo*, CGPPoint*) {}
    virtual void DrawMask(IGPSurface*, int32_t, int32_t, CEtDrawInfo*) {}
};

class CExTextPasswordChar final : public CExTextPassword
{
public:
    explicit CExTextPasswordChar(const char* text) : m_text(CopyElementText(text)) {}
    CExTextPasswordChar(const CExTextPasswordChar& other);
    CExTextPasswordChar& operator=(const CExTextPasswordChar&) = delete;
    ~CExTextPasswordChar() override;
    IQXVObject* Clone(uint32_t) override;
    const char* GetText() const { return m_text != nullptr ? m_text : ""; }
    // The text in the current font (no size when empty), output at the pen.
    void MeasureMask(IGPSurface* surface, CEtCalcInfo* pass, CGPPoint* size) override;
    void DrawMask(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;

private:
    char* m_text; // owned
};

class CExTextPasswordImage final : public CExTextPassword
{
public:
    explicit CExTextPasswordImage(IGPImage* image) : m_image(image) {}
    IQXVObject* Clone(uint32_t) override;
    IGPImage* GetImage() const { return m_image.Get(); }
    // The image's size, drawn at the pen through the surface's handier part.
    void MeasureMask(IGPSurface* surface, CEtCalcInfo* pass, CGPPoint* size) override;
    void DrawMask(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;

private:
    RefPtr<IGPImage> m_image;
};

class CExTextUnpassword final : public CExTextElement
{
public:
    int32_t GetKind() override { return kExKindUnpassword; }
    IQXVObject* Clone(uint32_t) override;
    // The innermost mask ends (once per measure pass).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// A picture in the text, as wide and high as the image (plus its tag below the baseline),
// cut to the available width or height when asked.
class CExTextImage final : public CExTextWordBase
{
public:
    CExTextImage(IGPImage* image, bool fill, bool shrinkWidth, bool shrinkHeight);
    CExTextImage(const CExTextImage&) = default;
    int32_t GetKind() override { return kExKindImage; }
    bool HasTrait(int trait) override;
    bool FillsRowHeight() override { return m_fill != 0; }
    IQXVObject* Clone(uint32_t) override;
    // Image width x (height + tag) with the tag as descent, cut to the available size
    // where asked.
    void MeasureGlyph(IGPSurface* surface, CEtCalcInfo* pass) override;
    // Bitmaps and vector drawings at the element's width and the height above the tag.
    void DrawGlyph(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    IGPImage* GetImage() const { return m_image.Get(); }
    bool ShrinksWidth() const { return m_shrinkWidth != 0; }
    bool ShrinksHeight() const { return m_shrinkHeight != 0; }

private:
    RefPtr<IGPImage> m_image;
    uint8_t m_shrinkWidth;
    uint8_t m_shrinkHeight;
    uint8_t m_fill;
};
