#pragma once

#include <cstdint>

#include "PA/IPAParser.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The base of the vector drawing readers. A registered reader is a prototype: its probe
// reads the start of the stream and, when it recognises it, hands back a fresh instance
// set up for that stream (one reference for the caller), which then parses it. Created
// with count 0: AddParser gives a prototype its reference.
class CLQVectorGraphBase : public CLQRefCountImpl<CLQVectorGraphBase, CLQObjectImpl<IPAParser>>
{
    friend CLQRefCountImpl<CLQVectorGraphBase, CLQObjectImpl<IPAParser>>;

public:
    static constexpr int kRefCountAtCreation = 0;

    CLQVectorGraphBase() = default;
    CLQVectorGraphBase(const CLQVectorGraphBase&) = delete;
    CLQVectorGraphBase& operator=(const CLQVectorGraphBase&) = delete;

    // Declines a null out-parameter or stream and a stream of MinimumSize bytes or fewer;
    // a reader that declines moves the stream back to 0.
    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    // Only the WMF reader takes a stream by its name.
    bool AcceptName(ICOByteStream*, IPAParser**) override { return false; }
    bool IsUsable() override { return true; }

protected:
    virtual ~CLQVectorGraphBase() = default;

    // The stream must be longer than this for the probe to read.
    virtual int64_t MinimumSize() const = 0;
    // Reads and tests the start of the stream from offset 0: a new instance (count 0) set
    // up for it, or null to decline.
    virtual CLQVectorGraphBase* ProbeHeader(ICOByteStream* stream, int64_t streamSize) = 0;
    // Hands a fresh instance out with its reference.
    static bool HandOut(CLQVectorGraphBase* instance, IPAParser** fresh);

private:
    CLQRefCount m_count{0};
};
