#pragma once

#include <cstdint>

#include "common/runtime/IBDSerializerImpl.h"

class CBDXmlRobot;
class CLQBDXml;

// Carries an XML document (IBDXml) as XML text. Type identifier: that of "IBDXml", version 1.
// Reads with the XML parser over a robot, decoding character references in texts (not in
// CDATA sections) and attribute values; writes as LQXmlWriter.h says.
class CLQSerializeXml final : public IBDSerializerImpl
{
public:
    // robot: borrowed, must outlive the serializer. The option is kept for the parser; the
    // factory passes 0. Count 1, owned by the creator.
    CLQSerializeXml(CBDXmlRobot* robot, int32_t option) : m_robot(robot), m_option(option) {}

    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    // A new CLQBDXml, one reference for the caller, built as far as the parser got; null for
    // a null stream or when memory runs out.
    IQXVObject* Read(ICOByteStream* stream, IBDSerialCluster* cluster) override;
    void ReadInto(IQXVObject*, ICOByteStream*, IBDSerialCluster*, intptr_t, intptr_t, intptr_t, intptr_t,
                  intptr_t) override
    {
    } // a document is only read whole
    // False for a null argument, an object that is no CLQBDXml or a document that would not
    // be well-formed XML (nothing is written then).
    bool Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster* cluster) override;

    // Reads the stream into the document (both borrowed) at its current node, as Read does.
    void ReadDocument(CLQBDXml* document, ICOByteStream* stream);

private:
    ~CLQSerializeXml() override = default;

    CBDXmlRobot* m_robot; // borrowed
    // Selects nothing: this system's XML parser has one way of reading.
    [[maybe_unused]] int32_t m_option;
};
