/*
 * Carries XML documents to text and back for the serializer tests. Writing and reading each use a
 * new serializer on a stream in memory, and both hand it the same long-lived robot. The tree
 * description goes through the document's own nodes instead, so a test can compare what was read
 * as one string without writing it again.
 */
#include "serializer/xml/XmlTestDocuments.h"

#include "BD/IBDPropBag.h"
#include "QXV/IQXVObjectIterator.h"
#include "common/object/IteratorGuard.h"
#include "common/object/MakeRef.h"
#include "common/support/TestMemoryStream.h"
#include "common/tables/CLQStringArray.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "serializer/xml/CLQBDXml.h"
#include "serializer/xml/CLQSerializeXml.h"

namespace {

// Built at the first call and kept until the program ends, so it outlives the serializers that are
// given its address.
CBDXmlRobot& SharedTestXmlRobot()
{
    static CBDXmlRobot robot;
    return robot;
}

void DescribeXmlNode(CLQBDXml* document, CLQBDXmlNode* node, int depth, std::string& out)
{
    out += std::to_string(depth) + " <" + document->GetNodeName(node) + ">";
    // A node may have no attribute bag at all; it then shows nothing between its name and its
    // text.
    if (IBDPropBag* attributes = document->GetNodeAttributes(node)) {
        IteratorGuard names(attributes->CreateOrderedIterator());
        for (names->First(0); !names->IsEnd(0); names->Next()) {
            const auto* name = static_cast<const char*>(names->GetCurrent());
            out += std::string(" ") + name + "=[" + attributes->GetString(name) + "]";
        }
    }
    out += std::string(" text=[") + document->GetNodeText(node) + "]";
    IteratorGuard targets(document->GetInstructionTargets(node));
    // The document may answer no iterator for a node without instructions, so the guard is tested
    // before the walk.
    if (targets) {
        for (targets->First(0); !targets->IsEnd(0); targets->Next()) {
            const auto* target = static_cast<const char*>(targets->GetCurrent());
            IBDStringArray* texts = document->GetInstructions(node, target);
            out += std::string(" ?") + target + "{";
            for (int i = 0; i < texts->GetCount(); ++i)
                out += std::string("[") + texts->GetAt(i) + "]";
            out += "}";
        }
    }
    out += "\n";
}

} // namespace

std::string WriteXmlText(IBDXml* document)
{
    RefPtr<CLQSerializeXml> serializer = MakeRef<CLQSerializeXml>(&SharedTestXmlRobot(), 0);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create("", "w+b");
    if (!serializer->Write(document, stream.Get(), nullptr))
        return "<refused>";
    return stream->GetBytes();
}

RefPtr<CLQBDXml> ReadXmlText(const std::string& text, bool ignoreBlanks)
{
    RefPtr<CLQSerializeXml> serializer = MakeRef<CLQSerializeXml>(&SharedTestXmlRobot(), 0);
    RefPtr<TestMemoryStream> stream = TestMemoryStream::Create(text);
    RefPtr<CLQBDXml> document = MakeRef<CLQBDXml>();
    if (ignoreBlanks) {
        RefPtr<CLQBDPropBag> declaration = MakeRef<CLQBDPropBag>(CaseFold::Off);
        const int32_t one = 1;
        declaration->SetInt("IgnoreBlanks", &one);
        document->SetDeclaration(declaration.Get());
    }
    serializer->ReadDocument(document.Get(), stream.Get());
    return document;
}

std::string DescribeXml(CLQBDXml* document)
{
    std::string out;
    // The root gets its own line at depth 0, because the walk below starts at its first child; a
    // document without elements still gives that one line.
    DescribeXmlNode(document, document->GetRoot(), 0, out);
    // Document order without recursion: the depth follows the links.
    CLQBDXmlNode* node = document->GetFirstNode();
    int depth = 1;
    while (node != nullptr) {
        DescribeXmlNode(document, node, depth, out);
        if (node->m_firstChild != nullptr) {
            node = node->m_firstChild;
            ++depth;
            continue;
        }
        // Climbs until a node with a next sibling is found. For r holding only b, the walk goes
        // from b (depth 2) to r (depth 1); r has no sibling and its parent is the root, so node
        // becomes null and both loops end.
        while (node != nullptr && node->m_next == nullptr) {
            node = node->m_parent == document->GetRoot() ? nullptr : node->m_parent;
            --depth;
        }
        if (node != nullptr)
            node = node->m_next;
    }
    return out;
}
