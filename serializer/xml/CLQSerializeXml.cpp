/*
 * Turns XML text into a document tree and back. Read makes a new document and has ReadDocument run
 * the parser, which builds into it; Write hands the document to the XML writer.
 */
#include "serializer/xml/CLQSerializeXml.h"

#include "common/object/MakeRef.h"
#include "parsing/xml/CBDXmlParser.h"
#include "serializer/plaintext/LQSerializerTypeId.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/LQXmlWriter.h"

const char* CLQSerializeXml::GetObjectId(char* buffer, uint32_t bufferSize, uint32_t)
{
    return FormatSerializerTypeId("IBDXml", buffer, bufferSize);
}

IQXVObject* CLQSerializeXml::Read(ICOByteStream* stream, IBDSerialCluster*)
{
    if (stream == nullptr)
        return nullptr;
    RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
    if (!document)
        return nullptr;
    // The parser's result is not passed on, and without a robot nothing is parsed, so the caller
    // may get a partial or empty document.
    ReadDocument(document.Get(), stream);
    return static_cast<IBDXml*>(document.Leak());
}

void CLQSerializeXml::ReadDocument(CLQBDXml* document, ICOByteStream* stream)
{
    if (document == nullptr || stream == nullptr || m_robot == nullptr)
        return;
    document->SetDecodeReferences(true);
    {
        CBDXmlParser parser(document, m_robot, nullptr);
        (void)parser.StartStream(stream, nullptr);
        (void)parser.Stop(SyntaxEnd::Again);
    }
    // Decoding applies to the reading alone; texts and attributes added afterwards are taken
    // literally.
    document->SetDecodeReferences(false);
}

bool CLQSerializeXml::Write(IQXVObject* object, ICOByteStream* stream, IBDSerialCluster*)
{
    // Any implementation of the document's interface is written through it.
    auto* document = dynamic_cast<IBDXml*>(object);
    return document != nullptr && stream != nullptr && WriteXmlDocument(document, stream);
}
