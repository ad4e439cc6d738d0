#pragma once

// Reference counting of every framework object. Counts are not atomic: an object
// is counted only on the thread that owns it.
class IQXVObjectRef
{
public:
    virtual void AddRef() = 0;
    // Answers the remaining count; the release that reaches 0 deletes the object.
    virtual int Release() = 0;

protected:
    ~IQXVObjectRef() = default;
};
