#pragma once

#include <cstdint>

class CSyntaxTreeNode;
class IBDXml;
class IBDXmlNotifier;
class ISyntaxTree;

// The rule objects of the XML parser: one stateless object per production id, called with
// each reduction of that id. The classes are one-operation objects, so they share this file.
// Children are read in grammar order; taking a child's value clears it in the tree, so
// each text is freed exactly once and a node freed later holds nothing. Every report goes
// first to the document receiver, then to the notifier, each when present.
class CBDXmlRule
{
public:
    virtual ~CBDXmlRule() = default;
    // Always true: no reduction is refused.
    virtual bool Apply(ISyntaxTree* tree, CSyntaxTreeNode* node, IBDXml* document,
                       IBDXmlNotifier* notifier) const = 0;

    // The rule of a production id; null for ids without one (2, 6, 8, and outside 1..17).
    static const CBDXmlRule* Find(int32_t productionId);
    // Releases what a node still holds when it is freed before a rule took it (a prolog's
    // attributes, a parse that stopped): a bag, a list or a text.
    static void FreeValue(ISyntaxTree* tree, CSyntaxTreeNode* node);
};
