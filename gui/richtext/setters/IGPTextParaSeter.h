#pragma once

#include <cstdint>

class CGPBorderPens;
class CGPBrush;
class CGPFont;
class IExParagraphFormatSource;
class IQXVObject;

// The properties of one paragraph of a rich text. Alignment and indents are undoable
// while the text is being edited; everything else changes the paragraph at once. The
// setter never lays the text out again: its caller does. A bool is stored as one bit.
// Fonts, objects, borders and fills handed back are borrowed from the paragraph. Not
// counted: the caller destroys it with Destroy. User-interface thread only.
class IGPTextParaSeter
{
public:
    // which != 0 the horizontal alignment, else the vertical.
    virtual int32_t GetAlign(int which) = 0;
    virtual void SetAlign(int which, int32_t value) = 0;
    // Only the low four bits are meaningful.
    virtual int32_t GetScanMode() = 0;
    virtual void SetScanMode(int32_t mode) = 0;
    // An index outside 0-3 means indent 0.
    virtual int32_t GetIndent(int index) = 0;
    virtual void SetIndents(int index, int32_t value) = 0;
    // One step up or down; a result below 0 (or past 127) becomes 0 (stays 127).
    virtual void StepIndent(int index, bool increase) = 0;
    virtual int32_t GetBulletType() = 0;
    virtual void SetBulletType(int32_t type) = 0;
    virtual bool GetHangingBullet() = 0;
    virtual void SetHangingBullet(bool hanging) = 0;
    virtual CGPFont* GetBulletFont() = 0;
    // Copied; null does nothing.
    virtual void SetBulletFont(const CGPFont* font) = 0;
    virtual IQXVObject* GetPlacer() = 0;
    // The paragraph takes a reference and releases the previous object.
    virtual void SetPlacer(IQXVObject* placer) = 0;
    virtual bool GetJustifyHeader() = 0;
    virtual void SetJustifyHeader(bool takesPart) = 0;
    virtual bool GetKeepHeader() = 0;
    virtual void SetKeepHeader(bool keep) = 0;
    // which 1 the space before, 2 the space after, else the line spacing.
    virtual int32_t GetSpacing(int which) = 0;
    virtual void SetSpacing(int which, int32_t value) = 0;
    // A value kept for callers; the layout never reads it.
    virtual int32_t GetUserNibble1() = 0;
    virtual void SetUserNibble1(int32_t value) = 0;
    virtual bool GetKeepLetterSpacing() = 0;
    virtual void SetKeepLetterSpacing(bool keep) = 0;
    virtual int32_t GetOpenshut() = 0;
    virtual void SetOpenshut(int32_t nibble) = 0;
    // A value kept for callers; the layout never reads it.
    virtual int32_t GetUserNibble2() = 0;
    virtual void SetUserNibble2(int32_t nibble) = 0;
    // The paragraph's default tab: width 0-127 (0 none), mode 0 left, 1 centre, 2 right,
    // style 0-7 (handed to the painter).
    virtual int32_t GetTabWidth() = 0;
    virtual void SetTabWidth(int32_t width) = 0;
    virtual int32_t GetTabMode() = 0;
    virtual void SetTabMode(int32_t mode) = 0;
    virtual int32_t GetTabStyle() = 0;
    virtual void SetTabStyle(int32_t style) = 0;
    virtual CGPFont* GetParagraphFont() = 0;
    // No faces and the attributes of a new font.
    virtual void ResetParagraphFont() = 0;
    // A fresh border in place of any old one.
    virtual CGPBorderPens* NewBorder() = 0;
    virtual void ClearBorder() = 0;
    // Whether the side's room counts in the layout; 0 without a border.
    virtual int32_t GetBorderSide(int side) = 0;
    // Nothing without a border.
    virtual void SetBorderSide(int side, int32_t value) = 0;
    virtual CGPBrush* NewShading() = 0;
    virtual void ClearShading() = 0;
    virtual CGPBrush* NewCover() = 0;
    virtual void ClearCover() = 0;
    // Indents, spacings, alignments, bullet type, paragraph font and fresh copies of
    // border, shading and cover from the source (borrowed); null does nothing.
    virtual void CopyFormat(IExParagraphFormatSource* source) = 0;
    // The same fields compared; false for null.
    virtual bool EqualsFormat(IExParagraphFormatSource* source) = 0;
    // Deletes the setter.
    virtual void Destroy() = 0;
    virtual ~IGPTextParaSeter() = default;
};
