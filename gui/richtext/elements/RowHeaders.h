#pragma once

#include <cstdint>

#include "common/graphics/CGPFont.h"
#include "common/graphics/CGPRect.h"
#include "common/object/RefPtr.h"
#include "gui/richtext/elements/CExTextElement.h"

class CExTexter;
class CGPBorderPens;
class CGPBrush;
class IExParagraphFormatSource;
class IGPTextObjectPlacer;
class IGPTextParaSeter;

// The element that begins a paragraph (or, for an automatic line feed, a continuation
// row) and carries its properties. The operations below come after those of
// CExTextElement, in this order; the bracketed answers of the header kinds that keep no
// such property are the defaults here.
class CExTextRowHeader : public CExTextElement
{
public:
    CExTextRowHeader() = default;
    CExTextRowHeader(const CExTextRowHeader&) = default;

    bool HasTrait(int trait) override;

    // which != 0 the horizontal alignment, else the vertical.
    virtual int32_t GetAlign(int) { return 0; }
    int32_t GetAlignOr(int which, int32_t fallback);
    virtual void SetAlign(int, int32_t) {}
    virtual void SetScanMode(int32_t) {}
    virtual int32_t GetBulletType() { return 0; }
    virtual void SetBulletType(int32_t) {}
    virtual bool TakesPartInJustification() { return false; }
    virtual bool KeepsHeader() { return false; }
    // which 1 the space before, 2 the space after, else the line spacing.
    virtual int32_t GetSpacing(int) { return 0; }
    virtual void SetSpacing(int, int32_t) {}
    virtual int32_t GetIndent(int) { return 0; }
    virtual void ApplyRightMargin(CExFlowInfo*) {}
    virtual int32_t GetOpenshut() { return 0; }
    // The placer's width; sums, when given, add it and take the larger height. See
    // CExTextRowHeaderRichEx.
    virtual int32_t MeasurePlacer(IGPSurface*, CGPFont*, IGPTextObjectPlacer*, CGPPoint*) { return 0; }
    virtual CGPFont* GetParagraphFont() { return nullptr; }
    virtual void SetParagraphFont(const CGPFont*) {}
    virtual CGPBorderPens* GetBorder() { return nullptr; }
    virtual void SetBorder(CGPBorderPens*) {}
    virtual int32_t GetBorderWidth(int) { return 0; }
    virtual CGPBrush* GetShading() { return nullptr; }
    virtual void SetShading(CGPBrush*) {}
    virtual CGPBrush* GetCover() { return nullptr; }
    virtual void SetCover(CGPBrush*) {}
    // A new setter over this paragraph of the texter, destroyed by the caller.
    virtual IGPTextParaSeter* CreateParaSeter(CExTexter*) { return nullptr; }
    virtual void DrawDecorations(IGPSurface*, int32_t, int32_t, CEtDrawInfo*) {}
};

// The small header of a plain text: width, bullet type, scan mode and line spacing in one word.
class CExTextRowHeaderNormal : public CExTextRowHeader
{
public:
    CExTextRowHeaderNormal() = default;
    CExTextRowHeaderNormal(const CExTextRowHeaderNormal&) = default;

    int32_t GetWidth() override { return static_cast<int32_t>(m_word & 0xfff); }
    int32_t GetScanMode() override { return static_cast<int32_t>((m_word >> 20) & 0xf); }
    void SetScanMode(int32_t mode) override;
    int32_t GetBulletType() override { return static_cast<int32_t>((m_word >> 12) & 0xff); }
    void SetBulletType(int32_t type) override;
    int32_t GetSpacing(int) override { return static_cast<int32_t>(m_word >> 24); }
    void SetSpacing(int which, int32_t spacing) override;
    // The one operation a plain header adds: a host asking it for a value gets its
    // argument back, a plain paragraph changing nothing it is asked about.
    virtual int32_t GetValueFor(int32_t value) { return value; }
    uint32_t GetWord() const { return m_word; }

protected:
    // The measured width, held at the field's largest value rather than wrapped.
    void SetMeasuredWidth(int32_t width);
    // See note [plain paragraph header]: a line feed takes the paragraph's line spacing
    // from the pass; the scan mode stays 0 there, which follows the text's.
    void TakeParagraphState(CExFlowInfo* pass);
    // The bullet's width and height in the font, measured by the painter of the pass; the
    // texter's bullet gap is added to the width. {0, 0} without a painter or a bullet type.
    CGPRect MeasureBullet(IGPSurface* surface, CEtCalcInfo* pass, CGPFont* font);
    // Reports the width to the pass and starts its continuation rows there.
    void ReportWidth(CEtCalcInfo* pass, int32_t width);
    // The drawing of a spliter or a line feed: spacing, skip, numbering on level 0, bullet.
    void DrawParagraphHeader(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass);

private:
    uint32_t m_word = 0;
};

// The rich header's word: width, both alignments, scan mode and line spacing.
class CExTextRowHeaderRich : public CExTextRowHeader
{
public:
    CExTextRowHeaderRich() = default;
    CExTextRowHeaderRich(const CExTextRowHeaderRich&) = default;

    int32_t GetWidth() override { return static_cast<int32_t>(m_word & 0xfff); }
    int32_t GetScanMode() override { return static_cast<int32_t>((m_word >> 20) & 0xf); }
    int32_t GetAlign(int which) override;
    void SetAlign(int which, int32_t value) override;
    void SetScanMode(int32_t mode) override;
    int32_t GetSpacing(int) override { return static_cast<int32_t>(m_word >> 24); }
    void SetSpacing(int which, int32_t spacing) override;

protected:
    uint32_t GetRichWord() const { return m_word; }
    void SetRichWord(uint32_t word) { m_word = word; }
    // The measured width, held at the field's largest value rather than wrapped.
    void SetMeasuredWidth(int32_t width);

private:
    uint32_t m_word = 0x31000; // left aligned, vertical alignment 3
};

// A paragraph's full format: indents, bullet, spacings, openshut marker, default tab,
// fonts, border, shading, cover and a placed object.
class CExTextRowHeaderRichEx : public CExTextRowHeaderRich
{
public:
    CExTextRowHeaderRichEx();
    // A clone: every field, with references to the shared border, brushes and placer.
    CExTextRowHeaderRichEx(const CExTextRowHeaderRichEx& other);
    CExTextRowHeaderRichEx& operator=(const CExTextRowHeaderRichEx&) = delete;
    ~CExTextRowHeaderRichEx() override;

    int32_t GetHeight() override { return static_cast<int32_t>(m_layoutWord & 0xfff); }
    int32_t GetBulletType() override { return static_cast<int32_t>(m_bulletWord & 0xff); }
    void SetBulletType(int32_t type) override;
    bool TakesPartInJustification() override { return (m_bulletWord & kJustifyBit) != 0; }
    bool KeepsHeader() override { return (m_bulletWord & kKeepHeaderBit) != 0; }
    int32_t GetSpacing(int which) override;
    void SetSpacing(int which, int32_t spacing) override;
    int32_t GetIndent(int index) override;
    int32_t GetOpenshut() override { return static_cast<int32_t>((m_layoutWord >> 16) & 0xf); }
    CGPFont* GetParagraphFont() override { return &m_paragraphFont; }
    void SetParagraphFont(const CGPFont* font) override;
    CGPBorderPens* GetBorder() override { return m_border; }
    void SetBorder(CGPBorderPens* border) override;
    // The room the border's side takes (line and both spacings); 0 without a border.
    int32_t GetBorderWidth(int side) override;
    void ApplyRightMargin(CExFlowInfo* pass) override;
    CGPBrush* GetShading() override { return m_shading; }
    void SetShading(CGPBrush* shading) override;
    CGPBrush* GetCover() override { return m_cover; }
    void SetCover(CGPBrush* cover) override;
    void DrawDecorations(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    IGPTextParaSeter* CreateParaSeter(CExTexter* texter) override;
    // The seat the placer answers for "placer"; null without one.
    IQXVObject* GetSeatObject() override;
    // The placer measured from a square of the font's height (a placer that is no brush
    // drawing keeps that size); the object placer, when given, gets the rectangle (0, 0,
    // width, height) of the placer's seat and is notified of it.
    int32_t MeasurePlacer(IGPSurface* surface, CGPFont* font, IGPTextObjectPlacer* placer,
                          CGPPoint* sums) override;
    // The paragraph's first row: indents, bullet area and openshut marker (see note
    // [paragraph header measure]).
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // Decorations, bullet numbering, openshut marker and bullet of the paragraph.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
    // A click on the openshut marker (modes 1 and 3) opens or closes the section; any other
    // action goes to the open link and tooltip. The marker is measured by the pass's
    // painter: without one no click lands on it.
    bool OnAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass) override;

    // A fresh empty border, shading or cover in place of the old one; Clear drops it.
    void NewBorder();
    void NewShading();
    void NewCover();
    void ClearBorder() { SetBorder(nullptr); }
    void ClearShading() { SetShading(nullptr); }
    void ClearCover() { SetCover(nullptr); }
    // Indents, spacings, alignments, bullet type and paragraph font of the source, and
    // fresh copies of its border, shading and cover (none where it has none).
    void CopyFormat(IExParagraphFormatSource* source);
    // The same fields compared; border, shading and cover by content, both absent equal.
    bool EqualsFormat(IExParagraphFormatSource* source);
    void SetHeaderHeight(int32_t height);

    // An index outside 0-3 writes indent 0.
    void SetIndent(int index, int32_t value);
    bool IsHangingBullet() const { return (m_bulletWord & kHangingBit) != 0; }
    void SetHangingBullet(bool hanging);
    void SetTakesPartInJustification(bool takes);
    void SetKeepsHeader(bool keeps);
    bool KeepsLeadingSpacing() const { return (m_bulletWord & kLeadingSpacingBit) != 0; }
    void SetKeepsLeadingSpacing(bool keeps);
    void SetOpenshut(int32_t nibble);
    int32_t GetTabWidth() const { return static_cast<int32_t>((m_layoutWord >> 20) & 0x7f); }
    int32_t GetTabMode() const { return static_cast<int32_t>((m_layoutWord >> 27) & 0x3); }
    int32_t GetTabStyle() const { return static_cast<int32_t>(m_layoutWord >> 29); }
    void SetTab(int32_t width, int32_t mode, int32_t style);
    // Two values kept for callers in the bullet and tab words; the layout never reads them.
    int32_t GetUserNibble1() const { return static_cast<int32_t>((m_bulletWord >> 24) & 0xf); }
    void SetUserNibble1(int32_t value);
    int32_t GetUserNibble2() const { return static_cast<int32_t>((m_layoutWord >> 12) & 0xf); }
    void SetUserNibble2(int32_t value);
    // Whether the border side's room counts (1) or not (0); 0 without a border or side.
    int32_t GetBorderSide(int side) const;
    // Nothing without a border.
    void SetBorderSide(int side, int32_t value);
    CGPFont* GetBulletFont() { return &m_bulletFont; }
    IQXVObject* GetPlacer() const { return m_placer.Get(); }
    void SetPlacer(IQXVObject* placer) { m_placer = RefPtr<IQXVObject>(placer); }

protected:
    // The paragraph format a new paragraph continues: see CExTextLfRich.
    void ContinueFormat(const CExTextRowHeaderRichEx& model);

private:
    // The placer drawn at (x, y), through the seat drawer when it answers a seat.
    void DrawPlacer(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass);

private:
    static constexpr uint32_t kHangingBit = 1U << 28;
    static constexpr uint32_t kJustifyBit = 1U << 29;
    static constexpr uint32_t kKeepHeaderBit = 1U << 30;
    static constexpr uint32_t kLeadingSpacingBit = 1U << 31;

    int8_t m_indents[4] = {};
    uint32_t m_bulletWord = kHangingBit | kKeepHeaderBit;
    uint32_t m_layoutWord = 0;
    CGPFont m_bulletFont;
    CGPFont m_paragraphFont;
    CGPBorderPens* m_border = nullptr; // one reference
    CGPBrush* m_shading = nullptr;     // one shared reference
    CGPBrush* m_cover = nullptr;       // one shared reference
    RefPtr<IQXVObject> m_placer;
};

// The first header of a plain text.
class CExTextSpliterNormal final : public CExTextRowHeaderNormal
{
public:
    int32_t GetKind() override { return kExKindSpliter; }
    bool HasTrait(int trait) override;
    IQXVObject* Clone(uint32_t) override;
    // As wide as its bullet; the pass takes its scan mode and spacing.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// An explicit line feed of a plain text.
class CExTextLfNormal final : public CExTextRowHeaderNormal
{
public:
    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override;
    int32_t GetCharCode() override { return '\n'; }
    int64_t GetValue() override { return '\n'; }
    void AppendText(CLQString& text) override;
    void Serialize(CExSerializeContext* context) override;
    IQXVObject* Clone(uint32_t) override;
    // As wide as the continuation indent, with the paragraph's line spacing.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// A row break the layout makes in a plain text; it starts no paragraph.
class CExTextAutoLfNormal final : public CExTextRowHeaderNormal
{
public:
    int32_t GetKind() override { return kExKindAutoLf; }
    bool HasTrait(int trait) override;
    // As wide as the continuation indent, 0 in a clipped or hidden row; the row below is
    // the line spacing apart.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // The row height loses the line spacing.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};

// The first header of a rich text.
class CExTextSpliterRich final : public CExTextRowHeaderRichEx
{
public:
    CExTextSpliterRich() = default;
    CExTextSpliterRich(const CExTextSpliterRich&) = default;
    int32_t GetKind() override { return kExKindSpliter; }
    bool HasTrait(int trait) override;
    IQXVObject* Clone(uint32_t) override;
};

// An explicit line feed of a rich text: a new paragraph.
class CExTextLfRich final : public CExTextRowHeaderRichEx
{
public:
    // A new paragraph that continues the model's format (indents, spacings, bullet and its
    // font, hanging bullet, alignments, scan mode, leading spacing, default tab, paragraph
    // font, and references to border, shading and cover) but never its openshut marker or
    // placer; without a model, a new header.
    explicit CExTextLfRich(CExTextRowHeaderRichEx* model);
    CExTextLfRich(const CExTextLfRich&) = default;
    int32_t GetKind() override { return kExKindWord; }
    bool HasTrait(int trait) override;
    int32_t GetCharCode() override { return '\n'; }
    int64_t GetValue() override { return '\n'; }
    void AppendText(CLQString& text) override;
    void Serialize(CExSerializeContext* context) override;
    IQXVObject* Clone(uint32_t) override;
};

// A row break the layout makes in a rich text.
class CExTextAutoLfRich final : public CExTextRowHeaderRich
{
public:
    int32_t GetKind() override { return kExKindAutoLf; }
    bool HasTrait(int trait) override;
    // Takes the paragraph's alignments, scan mode and line spacing from the pass; as wide as
    // the continuation indent, 0 in a clipped or hidden row.
    void Measure(IGPSurface* surface, CEtCalcInfo* pass) override;
    // The row height loses the line spacing; the paragraph's side borders go on.
    void Draw(IGPSurface* surface, int32_t x, int32_t y, CEtDrawInfo* pass) override;
};
