#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

class CGPBorderPens;
class CGPShading;

// A paragraph-like style: two alignment values, byte settings, a font and optional border
// pens, shading and cover. Counted. Arguments are borrowed and copied; what the getters
// answer belongs to the style and lives as long as it. User-interface thread only.
class IGPTextStyle : public IQXVObject
{
public:
    // The first alignment value (low nibble) when first is true, else the second.
    virtual int GetAlign(bool first) = 0;
    // Stores the value's low 4 bits as that value; answers the new alignment byte.
    virtual int SetAlign(bool first, int value) = 0;
    // One of four settings; an index outside 0..3 addresses setting 0.
    virtual int GetSetting4(int index) = 0;
    virtual void SetSetting4(int index, int value) = 0;
    // One of three settings: 1 and 2 address themselves, anything else setting 0.
    virtual int GetSetting(int which) = 0;
    virtual void SetSetting(int which, int value) = 0;
    virtual int GetExtra() = 0;
    virtual void SetExtra(int value) = 0;
    virtual CGPFont* GetFont() = 0;
    // Copies every attribute of the font; null does nothing.
    virtual void SetFont(const CGPFont* font) = 0;
    // Null until set.
    virtual CGPBorderPens* GetBorderPens() = 0;
    // Copies the table's mask and entries into the style's own table; null does nothing.
    virtual void SetBorderPens(const CGPBorderPens* pens) = 0;
    // Null until set.
    virtual CGPShading* GetShading() = 0;
    // Copies into the style's own record; null leaves it unchanged.
    virtual void SetShading(const CGPShading* shading) = 0;
    virtual CGPShading* GetCover() = 0;
    virtual void SetCover(const CGPShading* cover) = 0;

protected:
    virtual ~IGPTextStyle() = default;
};
