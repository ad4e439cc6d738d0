#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

class CGPBorderPens;
class CGPBrush;
class CGPFont;

// What a paragraph's format can be copied from and compared with: after the operations of
// IQXVObject, a getter and a setter for each property, getter first, in this order. The
// setters of the paragraph setter take their values as the header's setters do.
class IExParagraphFormatSource : public IQXVObject
{
public:
    // which != 0 the horizontal alignment, else the vertical.
    virtual int32_t GetAlign(int which) = 0;
    virtual void SetAlign(int which, int32_t value) = 0;
    virtual int32_t GetIndent(int index) = 0;
    virtual void SetIndent(int index, int32_t value) = 0;
    // which 1 the space before, 2 the space after, else the line spacing.
    virtual int32_t GetSpacing(int which) = 0;
    virtual void SetSpacing(int which, int32_t value) = 0;
    virtual int32_t GetBulletType() = 0;
    virtual void SetBulletType(int32_t type) = 0;
    virtual CGPFont* GetParagraphFont() = 0;
    virtual void SetParagraphFont(const CGPFont* font) = 0;
    // Borrowed; null for none.
    virtual CGPBorderPens* GetBorder() = 0;
    virtual void SetBorder(CGPBorderPens* border) = 0;
    virtual CGPBrush* GetShading() = 0;
    virtual void SetShading(CGPBrush* shading) = 0;
    virtual CGPBrush* GetCover() = 0;
    virtual void SetCover(CGPBrush* cover) = 0;
};
