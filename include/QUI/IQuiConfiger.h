#pragma once

#include "QUI/QuiHandlers.h"
#include "QXV/IQXVObject.h"

// One control kind's (or one shared base's) tables of handlers by name: the methods and the
// properties its controls answer. Names keep their letter case exactly. The order of the
// operations is part of the contract between separately built libraries.
class IQuiConfiger : public IQXVObject
{
public:
    using IQXVObjectCaller::SetProperty;

    virtual bool IsPropertyTableEmpty() = 0;
    virtual bool IsMethodTableEmpty() = 0;
    virtual bool HasProperty(const char* name) = 0;
    virtual bool HasMethod(const char* name) = 0;
    // Replaces an earlier handler of the name.
    virtual void AddProperty(const char* name, QuiPropertyHandler handler) = 0;
    virtual void AddMethod(const char* name, QuiMethodHandler handler) = 0;
    // The handler's status, or kCallNoProperty when the name has none.
    virtual int SetProperty(const char* name, IQuiControl* control, IBDValue* value, uintptr_t extra) = 0;
    // The handler's status, or kCallNoMethod when the name has none.
    virtual int CallMethod(const char* name, IQuiControl* control, IBDValueList* arguments, IBDValue* result,
                           uintptr_t extra) = 0;

protected:
    ~IQuiConfiger() = default;
};
