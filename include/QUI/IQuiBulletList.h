#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"
#include "QXV/ForwardQXV.h"

// The "bullet_list" control: numbers the bullets inside its wrapped control from its
// start. The order of the operations is part of the contract between separately built
// libraries.
class IQuiBulletList : public IQuiControlY
{
public:
    virtual int32_t GetStart() = 0;
    // Values from -1073741824 to 1073741823 are kept exactly, others clamped to those ends;
    // the option is kept.
    virtual void SetStart(int32_t start) = 0;
    virtual bool GetOption() = 0;
    // The start is kept.
    virtual void SetOption(bool option) = 0;
    // The type of the bullets without one of their own.
    virtual uint8_t GetType() = 0;
    virtual void SetType(uint8_t type) = 0;
    // Borrowed; null without one.
    virtual IQXVObject* GetMarker() = 0;
    // The list keeps a reference (null: none); an object of another kind counts as none.
    virtual void SetMarker(IQXVObject* marker) = 0;

protected:
    ~IQuiBulletList() = default;
};
