#pragma once

#include "common/runtime/IBDSerializerImpl.h"

class CLQPropBagINIRobot;

// Reads property bags from INI text with an INI robot and its own settings; writes nothing.
// Type identifier: that of "ini", version 1.
class CLQSerializeIni final : public IBDSerializerImpl
{
public:
    // robot: borrowed, must outlive the serializer. Count 1, owned by the creator.
    explicit CLQSerializeIni(CLQPropBagINIRobot* robot) : m_robot(robot) {}

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new property bag, one reference for the caller (empty for a null stream); null when
    // memory runs out.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // a bag is only read whole
    // The INI form is read only: false, nothing written.
    bool Write(IQXVObject*, ICOByteStream*, IBDSerialCluster*) override { return false; }

private:
    ~CLQSerializeIni() override = default;

    CLQPropBagINIRobot* m_robot; // borrowed
};
