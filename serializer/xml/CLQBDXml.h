#pragma once

#include <cstdint>
#include <string>

#include "BD/IBDXml.h"
#include "common/object/CLQDataObjectImpl.h"
#include "common/object/RefPtr.h"

class CLQBDPropBag;
class CLQStringArray;

// One element of a document: links in the tree, name, text, attributes and instructions.
// Owned by its document; freeing a node never recurses (see CLQBDXml::FreeChildren).
class CLQBDXmlNode
{
public:
    CLQBDXmlNode(const char* name, CLQBDXmlNode* parent);
    ~CLQBDXmlNode();
    CLQBDXmlNode(const CLQBDXmlNode&) = delete;
    CLQBDXmlNode& operator=(const CLQBDXmlNode&) = delete;

    // Links the node as the parent's last child.
    void LinkUnder(CLQBDXmlNode* parent);
    // Unlinks the node from its parent and siblings; its own children stay.
    void Unlink();

    CLQBDXmlNode* m_parent = nullptr;
    CLQBDXmlNode* m_firstChild = nullptr;
    CLQBDXmlNode* m_next = nullptr;
    CLQBDXmlNode* m_previous = nullptr;
    CLQBDXmlNode* m_lastChild = nullptr; // so that appending a child costs no walk
    std::string m_name;
    std::string m_text;
    RefPtr<IBDPropBag> m_attributes;     // made on first use or given; null while none
    RefPtr<CLQBDPropBag> m_instructions; // target -> CLQStringArray; made on first use
};

// The XML document behind IBDXml: a tree of nodes under a root named "", the declaration
// bag, the bag of document objects and the current node where the building operations
// add. Count 1, owned by the creator.
class CLQBDXml final : public CLQDataObjectImpl<IBDXml>
{
public:
    CLQBDXml();
    ~CLQBDXml() override;

    // The identifier of "IBDXml", version 1, no sub-name.
    const char* GetObjectId(char* buffer, uint32_t bufferSize, uint32_t selector) override;
    const char* GetTypeName() override { return "IBDXml"; }
    // "IBDXml" and "IBDDataObject".
    bool IsKindOf(const char* kind) override;
    // A child iterator over the root.
    IQXVObjectIterator* CreateIterator() override;
    // From another CLQBDXml: its tree (names, texts, attributes, instructions) replaces this
    // one's, and its declaration bag is shared. Any other object changes nothing.
    void CopyFrom(IQXVObject* other) override;

    IBDPropBag* GetDeclaration() override { return m_declaration.Get(); }
    void SetDeclaration(IBDPropBag* bag) override;
    IBDStringArray* GetInstructions(CLQBDXmlNode* node, const char* target) override;
    IBDStringArray* GetRootInstructions(const char* target) override;
    IQXVObject* GetDocumentObject(const char* name) override;
    CLQBDXmlNode* GetFirstNode() override { return m_root.m_firstChild; }
    void AddNode(const char* name, IBDPropBag* attributes) override;
    CLQBDXmlNode* NewNode(const char* name, CLQBDXmlNode* parent) override;
    const char* GetNodeName(CLQBDXmlNode* node) override;
    void SetNodeName(CLQBDXmlNode* node, const char* name) override;
    const char* GetNodeText(CLQBDXmlNode* node) override;
    void SetNodeText(CLQBDXmlNode* node, const char* text) override;
    void FreeNode(CLQBDXmlNode* node) override;
    bool IsNodeEmpty(CLQBDXmlNode* node) override;
    IBDPropBag* GetNodeAttributes(CLQBDXmlNode* node) override;
    void SetNodeAttribute(CLQBDXmlNode* node, const char* name, const char* text) override;
    void RemoveNodeAttribute(CLQBDXmlNode* node, const char* name) override;
    void Clear() override;
    void SetCurrentNode(CLQBDXmlNode* node) override { m_current = node != nullptr ? node : &m_root; }
    void BeginNode(const char* name, IBDPropBag* attributes) override;
    void AddText(const char* text, int32_t raw) override;
    void AddInstruction(const char* target, const char* text) override;
    void SetDocumentObject(const char* name, IQXVObject* object) override;
    void EndNode(const char* name) override;
    using CLQDataObjectImpl<IBDXml>::CreateChildIterator;
    IQXVObjectIterator* CreateChildIterator(CLQBDXmlNode* node) override;
    IQXVObjectIterator* GetInstructionTargets(CLQBDXmlNode* node) override;
    IQXVObjectIterator* GetRootInstructionTargets() override { return GetInstructionTargets(&m_root); }

    CLQBDXmlNode* GetRoot() { return &m_root; }
    // While set, texts added without the raw flag and the attribute values of new nodes have
    // their character references decoded (see LQXmlReferences.h); the XML serializer sets it
    // for its readings.
    void SetDecodeReferences(bool decode) { m_decodeReferences = decode; }

private:
    // A new last child of the parent with the bag (referenced, may be null); null when memory
    // runs out.
    CLQBDXmlNode* MakeNode(const char* name, IBDPropBag* attributes, CLQBDXmlNode* parent);
    // Frees every node under the node, without recursion.
    void FreeChildren(CLQBDXmlNode* node);
    bool IsUnder(const CLQBDXmlNode* node, const CLQBDXmlNode* ancestor) const;
    bool IgnoresBlanks();
    // Copies the other node's text, attributes and instructions into the node.
    static void CopyNodeContent(CLQBDXmlNode* from, CLQBDXmlNode* to);

    RefPtr<IBDPropBag> m_declaration;
    RefPtr<CLQBDPropBag> m_documentObjects; // made on first use
    CLQBDXmlNode* m_current;                // where the building operations add
    CLQBDXmlNode m_root;                    // named "", never freed while the document lives
    bool m_decodeReferences = false;
};
