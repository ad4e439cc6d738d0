#pragma once

#include <cstdint>

#include "QUI/IQuiControlY.h"
#include "QXV/ForwardQXV.h"

// The "totes" control: wraps one control and carries an ordered list of further controls'
// widgets, each with a value byte, plus a default object and a value; a menu given the
// totes as a child makes an item row of them. The order of the operations is part of the
// contract between separately built libraries.
class IQuiTotes : public IQuiControlY
{
public:
    // Borrowed; null when none.
    virtual IQXVObject* GetDefaultObject() = 0;
    // Takes a reference on the object and releases the previous one.
    virtual void SetDefaultObject(IQXVObject* object) = 0;
    virtual int32_t GetValue() = 0;
    virtual void SetValue(int32_t value) = 0;
    // Appends the control's widget (referenced) with the value; nothing for null.
    virtual void AddTote(IQuiControl* control, uint8_t value) = 0;
    // Removes the first tote holding the control's widget; nothing when none does.
    virtual void RemoveTote(IQuiControl* control) = 0;

protected:
    ~IQuiTotes() = default;
};
