// Any bytes read into an XML document by the XML serializer, then written: never a crash.
// A document written reads back, into a document that ignores blanks, as the same tree:
// names, attributes in order, texts and instructions (text outside every element aside).
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/object/MakeRef.h"
#include "common/object/RefPtr.h"
#include "common/support/TestMemoryStream.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/CLQSerializeXml.h"
#include "serializer/xml/XmlTestDocuments.h"
#include "support/FuzzCheck.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CBDXmlRobot robot; // built once: its scanner and tables are the costly part
    RefPtr<CLQSerializeXml> serializer = MakeRef<CLQSerializeXml>(&robot, 0);
    RefPtr<TestMemoryStream> input =
        TestMemoryStream::Create(std::string(reinterpret_cast<const char*>(data), size));
    RefPtr<IQXVObject> read = RefPtr<IQXVObject>::Adopt(serializer->Read(input.Get(), nullptr));
    auto* document = dynamic_cast<CLQBDXml*>(read.Get());
    FuzzCheck(document != nullptr, "xml_document", "no document for a stream");
    // Text outside every element is no XML: the writer leaves it out.
    document->SetNodeText(document->GetRoot(), "");
    const std::string text = WriteXmlText(document);
    if (text == "<refused>")
        return 0; // names the writer refuses: nothing to read back
    RefPtr<CLQBDXml> again = ReadXmlText(text, true);
    FuzzCheck(DescribeXml(again.Get()) == DescribeXml(document), "xml_document",
              "a written document reads back different");
    return 0;
}
