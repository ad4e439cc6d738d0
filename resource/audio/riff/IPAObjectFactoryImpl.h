#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "resource/audio/riff/IPAObject.h"

// A chunk factory over prototypes sorted by identifier (found by halving); identifiers
// without a prototype get a CPAObjectSkip. A header's first byte must be a character from 13
// to 126, so that bytes between chunks (pad bytes) are passed over.
class IPAObjectFactoryImpl : public IPAObjectFactory
{
public:
    IPAObjectFactoryImpl() = default;
    virtual ~IPAObjectFactoryImpl() = default;
    IPAObjectFactoryImpl(const IPAObjectFactoryImpl&) = delete;
    IPAObjectFactoryImpl& operator=(const IPAObjectFactoryImpl&) = delete;

    IPAObject* Create(const uint8_t* header) override;
    bool AcceptsHeaderByte(uint32_t index, uint8_t byte) const override;
    void Setup(IPAObject* object, const uint8_t* header) const override;

    // Takes the prototype (owned) for the first four characters of the name; false without
    // memory.
    bool Register(const char* name, IPAObject* prototype);
    // The prototype for the identifier, null when none is registered.
    const IPAObject* FindPrototype(uint32_t id) const;

private:
    struct Entry
    {
        uint32_t id;
        std::unique_ptr<IPAObject, PAObjectRelease> prototype;
    };
    std::vector<Entry> m_entries; // sorted by id
};
