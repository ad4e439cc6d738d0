#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "CO/ICOByteStream.h"
#include "PA/IPAParser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/support/QuiStubs.h"

class IQuiControlBag;

// A form reader that takes every stream and records each parse: the window it was given
// and the bytes it read.
class CountingFormReader final : public CLQRefCountImpl<CountingFormReader, CLQObjectImpl<IPAParser>>
{
    friend CLQRefCountImpl<CountingFormReader, CLQObjectImpl<IPAParser>>;

public:
    struct Parsed
    {
        uintptr_t window;
        std::string bytes;
    };

    bool Probe(ICOByteStream*, IPAParser**) override { return true; }
    bool AcceptName(ICOByteStream*, IPAParser**) override { return true; }
    bool IsUsable() override { return true; }
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t window, uintptr_t, uintptr_t) override
    {
        std::string bytes;
        char chunk[256];
        while (uint32_t got = stream->Read(chunk, 1, sizeof chunk))
            bytes.append(chunk, got);
        parses.push_back({window, bytes});
        return nullptr;
    }

    std::vector<Parsed> parses;

private:
    ~CountingFormReader() = default;
    int m_count = 1;
};

// The window a control bag holds: a public window answering nothing.
class StandInWindow final : public QuiWindowStub
{
public:
    void AddRef() override {}
    int Release() override { return 1; }
};

// Stands in for the control bag: answers "phony_window" with the window it is given.
class StandInControlBag final : public CLQObjectImpl<IQXVObject>
{
public:
    explicit StandInControlBag(IQXVObject* window) : m_window(window) {}
    void AddRef() override {}
    int Release() override { return 1; }
    IQXVObject* GetAttachment(const char* name) override
    {
        return std::strcmp(name, "phony_window") == 0 ? m_window : nullptr;
    }
    // The bag as the resource manager's interface takes it: the bag's interface derives
    // from IQXVObject alone.
    IQuiControlBag* AsBag() { return reinterpret_cast<IQuiControlBag*>(static_cast<IQXVObject*>(this)); }

private:
    IQXVObject* m_window;
};
