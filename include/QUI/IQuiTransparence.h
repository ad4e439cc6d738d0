#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"
#include "QXV/ForwardQXV.h"

class CGPRectList;

// The "transparence" control: draws its wrapped control through an alpha layer. The order
// of the operations is part of the contract between separately built libraries.
class IQuiTransparence : public IQuiControlY
{
public:
    // The uniform alpha (transparency kind 1).
    virtual uint8_t GetAlpha() = 0;
    virtual void SetAlpha(uint8_t alpha) = 0;
    // The mask object (borrowed; null without one) and its two parameters, written where
    // the pointers are not null.
    virtual IQXVObject* GetMask(uint8_t* first, uint8_t* second) = 0;
    // Kind 3; the transparency keeps a reference on the mask.
    virtual void SetMask(IQXVObject* mask, uint8_t first, uint8_t second) = 0;
    // The value of kind 2.
    virtual uint32_t GetValue() = 0;
    virtual void SetValue(uint32_t value) = 0;
    // The alpha covers the whole control.
    virtual void SetAlphaFull() = 0;
    // The alpha applies only inside the rectangles (the list is copied); null does nothing.
    virtual void SetAlphaRegion(const CGPRectList* region) = 0;
    virtual bool GetHole() = 0;
    virtual void SetHole(bool hole) = 0;
    virtual bool GetEnvelopHole() = 0;
    virtual void SetEnvelopHole(bool hole) = 0;

protected:
    ~IQuiTransparence() = default;
};
