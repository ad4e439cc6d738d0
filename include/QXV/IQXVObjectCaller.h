#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "QXV/IQXVObjectRef.h"

class IQXVObject;

// Status codes of SetProperty and Call.
enum : int
{
    kCallDone = 0,
    kCallBadArgumentCount = 1, // a method handler found no argument list or the wrong count
    kCallBadArgumentKind = 2,  // an argument has the wrong value kind
    kCallNoProperty = 4,
    kCallNoMethod = 5,
};

// Properties and methods called by name. Names and texts are UTF-8, borrowed for the call.
class IQXVObjectCaller : public IQXVObjectRef
{
public:
    // The value of a property, borrowed; null when the object has none of that name.
    virtual IBDValue* GetProperty(const char* name) = 0;
    virtual void SetPropertyText(const char* name, const char* text) = 0;
    // value: an IBDValue or any object, borrowed. word1, word2: passed on to the handler.
    virtual int SetProperty(const char* name, IQXVObject* value, uintptr_t word1, uintptr_t word2) = 0;
    // arguments and result may be null; extra and word are passed on to the handler.
    virtual int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
                     uintptr_t word) = 0;
    virtual void Notify(const char* name, uint32_t id, int64_t time) = 0;

protected:
    ~IQXVObjectCaller() = default;
};
