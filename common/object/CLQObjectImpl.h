#pragma once

#include <cstdint>

#include "QXV/IQXVObject.h"

// The default answers of every IQXVObject operation but AddRef and Release, for any
// interface derived from IQXVObject. Implementations override what they answer.
template <typename Interface> class CLQObjectImpl : public Interface
{
public:
    IBDValue* GetProperty(const char*) override { return nullptr; }
    void SetPropertyText(const char*, const char*) override {}
    int SetProperty(const char*, IQXVObject*, uintptr_t, uintptr_t) override { return kCallDone; }
    int Call(const char*, IBDValueList*, IBDValue*, IQXVObject*, uintptr_t) override { return kCallDone; }
    void Notify(const char*, uint32_t, int64_t) override {}
    bool IsKindOf(const char*) override { return false; }
    bool IsTypeOf(int) override { return false; }
    IQXVObject* GetAttachment(const char*) override { return nullptr; }
    void SetAttachment(const char*, IQXVObject*) override {}
    IQXVObject* CreateMemento() override { return nullptr; }
    void RestoreMemento(IQXVObject*) override {}
    // The empty constant, not the buffer: callers may rely on the buffer being untouched.
    const char* GetObjectId(char*, uint32_t, uint32_t) override { return ""; }
    void WriteText(ICOByteStream*, uint32_t) override {}
    bool IsEqual(IQXVObject*) override { return false; }
    void MergeFrom(IQXVObject*) override {}
    void CopyFrom(IQXVObject*) override {}
    IQXVObject* Clone(uint32_t) override { return nullptr; }
    void SaveProperties(IBDPropBag*) override {}
    IQXVObjectIterator* CreateChildIterator() override { return nullptr; }
    void Destroy() override {}

protected:
    ~CLQObjectImpl() = default;
};
