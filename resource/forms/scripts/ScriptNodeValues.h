#pragma once

#include <cstdint>
#include <memory>

#include "BD/IBDStringArray.h"
#include "common/containers/CLQObjectList.h"
#include "common/object/RefPtr.h"
#include "parsing/interpret/SyntaxChildren.h"

class CSyntaxTreeNode;
class ISyntaxTree;
class IQXVObject;

// note [script node values]
// The rule objects of the script front ends keep what they build in the syntax tree: a
// terminal's value is a heap copy of its text; a reduced node holds a code-program node, a
// list of nodes or a string array, with its kind beside it (SyntaxValueKind). A value is taken
// by moving it out of the child (the child then holds 0); whatever a node still holds when the
// parsing robot frees it (after a syntax error, a refused reduction, or a production without a
// rule object) goes to FreeScriptNodeValue, which frees it by its kind. A non-terminal that no
// rule object reduced keeps the unset value and counts as absent.

// Evaluation, execution and destruction of a program recurse over its nesting, so a rule that
// would build an expression or statement nested deeper than this refuses its reduction. The
// depth of each reduced node is kept in its user value.
constexpr int64_t kScriptMaxNesting = 256;

// The value freer of the script parsers.
void FreeScriptNodeValue(ISyntaxTree* tree, CSyntaxTreeNode* node);

// The children of a reduction in grammar order, split into the tokens and the parts (children
// reduced from non-terminals, which may hold the unset value). The LR tables drop the entries
// of optional non-terminals from the productions they copy, so one rule sees its production
// with and without them: rules find their children among the tokens and the parts in order.
class ScriptChildren
{
public:
    static constexpr int32_t kKept = 8;

    explicit ScriptChildren(CSyntaxTreeNode* node);

    int32_t GetCount() const { return m_count; }
    // Null past the kept children.
    CSyntaxTreeNode* Get(int32_t index) const
    {
        return index >= 0 && index < kKept ? m_children[index] : nullptr;
    }
    int32_t GetTokenCount() const { return m_tokenCount; }
    // The token's text ("" past the last token).
    const char* GetTokenText(int32_t index) const;
    int32_t GetPartCount() const { return m_partCount; }
    // Null past the last part.
    CSyntaxTreeNode* GetPart(int32_t index) const
    {
        return index >= 0 && index < m_partCount ? m_parts[index] : nullptr;
    }
    // The largest nesting depth recorded on the children.
    int64_t GetNesting() const;

private:
    CSyntaxTreeNode* m_children[kKept] = {};
    CSyntaxTreeNode* m_tokens[kKept] = {};
    CSyntaxTreeNode* m_parts[kKept] = {};
    int32_t m_count = 0;
    int32_t m_tokenCount = 0;
    int32_t m_partCount = 0;
};

// Whether the child is missing or holds the unset value.
bool IsAbsentChild(const CSyntaxTreeNode* child);
// Whether the child holds a value of the kind.
bool HoldsKind(const CSyntaxTreeNode* child, SyntaxValueKind kind);
// The child's text ("" when it holds none); the child keeps it.
const char* PeekText(const CSyntaxTreeNode* child);

// The node the child holds, with the child's reference; null when it holds none. T is the
// interface the grammar puts there.
RefPtr<IQXVObject> TakeObjectValue(CSyntaxTreeNode* child);
template <typename T> RefPtr<T> TakeNodeObject(CSyntaxTreeNode* child)
{
    return RefPtr<T>::Adopt(static_cast<T*>(TakeObjectValue(child).Leak()));
}
std::unique_ptr<CLQObjectList> TakeNodeList(CSyntaxTreeNode* child);
RefPtr<IBDStringArray> TakeStringArray(CSyntaxTreeNode* child);

// Store a value in the node with its kind; null stores 0.
void SetNodeObject(CSyntaxTreeNode* node, RefPtr<IQXVObject> object);
void SetNodeList(CSyntaxTreeNode* node, std::unique_ptr<CLQObjectList> list);
void SetNodeStringArray(CSyntaxTreeNode* node, RefPtr<IBDStringArray> array);

// Appends the object (its reference moves into the list); false, with nothing appended,
// for null or when memory runs out.
bool AppendNode(CLQObjectList& list, RefPtr<IQXVObject> object);
// The list, or a new one when it is null; null only when memory runs out.
std::unique_ptr<CLQObjectList> ListOrNew(std::unique_ptr<CLQObjectList> list);
