#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/object/CLQObjectImpl.h"

// An object that records every Call it receives: the method name, the extra object and the
// word (the painters pass the painter and the painter context there). Counted on the stack:
// holders' references are tallied, never freeing it.
class CallRecorder final : public CLQObjectImpl<IQXVObject>
{
public:
    struct Received
    {
        std::string name;
        IQXVObject* extra;
        uintptr_t word;
    };

    void AddRef() override { ++count; }
    int Release() override { return --count; }
    int Call(const char* name, IBDValueList*, IBDValue*, IQXVObject* extra, uintptr_t word) override
    {
        calls.push_back({name != nullptr ? name : "(null)", extra, word});
        return kCallDone;
    }

    int count = 1;
    std::vector<Received> calls;
};
