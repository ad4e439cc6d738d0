#pragma once

#include <cstdint>

#include "QUI/IQuiControlX.h"
#include "QXV/ForwardQXV.h"

// The "bullet" control: a list marker numbered by the enclosing bullet list unless it has
// an index of its own. The order of the operations is part of the contract between
// separately built libraries.
class IQuiBullet : public IQuiControlX
{
public:
    virtual int32_t GetStartIndex() = 0;
    // Fixes the bullet's own index: it no longer takes the list's running number.
    virtual void SetStartIndex(int32_t index) = 0;
    virtual uint8_t GetType() = 0;
    // The bullet keeps its own type instead of the list's.
    virtual void SetType(uint8_t type) = 0;
    // Borrowed; null without one (the list's is used).
    virtual IQXVObject* GetMarker() = 0;
    // The bullet keeps a reference (null: none); an object of another kind counts as none.
    virtual void SetMarker(IQXVObject* marker) = 0;

protected:
    ~IQuiBullet() = default;
};
