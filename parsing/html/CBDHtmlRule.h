#pragma once

#include <cstdint>

class CBDHtmlParser;
class CSyntaxTreeNode;
class IBDHtmlNotifier;
class ISyntaxTree;

// The rule objects of the HTML parser's loose mode: one stateless object per production,
// called with each group the loose robot completes. The classes are one-operation objects,
// so they share this file. Children are read in input order and each value taken is
// cleared in the tree.
class CBDHtmlRule
{
public:
    virtual ~CBDHtmlRule() = default;
    // flag: the loose robot's reduction flag (the first child is the node of an earlier
    // reduction). Always true.
    virtual bool Apply(ISyntaxTree* tree, CSyntaxTreeNode* node, CBDHtmlParser& parser,
                       IBDHtmlNotifier* notifier, int32_t flag) const = 0;

    // The rule of a production of the mode (1 loose; 0 has none); null for none.
    static const CBDHtmlRule* Find(uint8_t mode, int32_t productionId);
};
