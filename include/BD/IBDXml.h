#pragma once

#include <cstdint>

#include "BD/ForwardBD.h"
#include "BD/IBDDataObject.h"

class CLQBDXmlNode;
class IQXVObjectIterator;

// An XML document held as a tree of nodes under a root whose name is "" (the data
// library's CLQBDXml). Nodes are handles borrowed from the document, valid until they are
// freed or the document goes. Texts are borrowed for the call and copied; texts handed back
// belong to the document and stay valid until the node changes. Bags and objects handed in
// are referenced by the document; those handed back carry no added reference. The building
// operations (AddNode, BeginNode, AddText, AddInstruction, SetDocumentObject, EndNode) work
// at the current node, which the XML parser moves as it reads. One thread at a time.
class IBDXml : public IBDDataObject
{
public:
    // The declaration bag, or null.
    virtual IBDPropBag* GetDeclaration() = 0;
    // References the new bag (may be null) and releases the old one.
    virtual void SetDeclaration(IBDPropBag* bag) = 0;
    // The node's instruction texts for the target, made empty and stored when missing; null
    // for a null node.
    virtual IBDStringArray* GetInstructions(CLQBDXmlNode* node, const char* target) = 0;
    virtual IBDStringArray* GetRootInstructions(const char* target) = 0;
    // The object stored under the name, or null.
    virtual IQXVObject* GetDocumentObject(const char* name) = 0;
    // The root's first child, or null.
    virtual CLQBDXmlNode* GetFirstNode() = 0;
    // A new last child of the current node, with the bag (may be null) as its attributes;
    // the current node stays.
    virtual void AddNode(const char* name, IBDPropBag* attributes) = 0;
    // A new last child of the parent; null when it cannot be made.
    virtual CLQBDXmlNode* NewNode(const char* name, CLQBDXmlNode* parent) = 0;
    // "" for a null node.
    virtual const char* GetNodeName(CLQBDXmlNode* node) = 0;
    virtual void SetNodeName(CLQBDXmlNode* node, const char* name) = 0;
    // "" for a null node.
    virtual const char* GetNodeText(CLQBDXmlNode* node) = 0;
    // A null text sets "".
    virtual void SetNodeText(CLQBDXmlNode* node, const char* text) = 0;
    // Removes the node with its subtree; for the root only its children.
    virtual void FreeNode(CLQBDXmlNode* node) = 0;
    // No instructions, no children and an empty text (attributes do not count); true for a
    // null node.
    virtual bool IsNodeEmpty(CLQBDXmlNode* node) = 0;
    virtual IBDPropBag* GetNodeAttributes(CLQBDXmlNode* node) = 0;
    // Stores the text under the name in the node's attribute bag (made on first use).
    virtual void SetNodeAttribute(CLQBDXmlNode* node, const char* name, const char* text) = 0;
    virtual void RemoveNodeAttribute(CLQBDXmlNode* node, const char* name) = 0;
    // Frees every node under the root.
    virtual void Clear() = 0;
    // Null means the root.
    virtual void SetCurrentNode(CLQBDXmlNode* node) = 0;
    // A new last child of the current node, which then becomes the current node.
    virtual void BeginNode(const char* name, IBDPropBag* attributes) = 0;
    // Appends character data to the current node's text; raw is 1 for a CDATA section.
    virtual void AddText(const char* text, int32_t raw) = 0;
    // Adds the text to the current node's instruction texts for the target.
    virtual void AddInstruction(const char* target, const char* text) = 0;
    // Stores the object (referenced) under the name.
    virtual void SetDocumentObject(const char* name, IQXVObject* object) = 0;
    // The current node's parent becomes the current node; the name is not compared.
    virtual void EndNode(const char* name) = 0;
    // A new iterator over the node's children, owned by the caller (Destroy).
    virtual IQXVObjectIterator* CreateChildIterator(CLQBDXmlNode* node) = 0;
    // A new iterator over the node's instruction targets in the order first used, owned by
    // the caller; null when the node has none.
    virtual IQXVObjectIterator* GetInstructionTargets(CLQBDXmlNode* node) = 0;
    virtual IQXVObjectIterator* GetRootInstructionTargets() = 0;

    using IQXVObject::CreateChildIterator;

protected:
    ~IBDXml() = default;
};
