/*
 * Moves values between syntax tree nodes and owning pointers. A value is an integer holding a
 * pointer, and the kind stored beside it tells how to read and free it: the Set functions give
 * their pointer up to a node, the Take functions get it back and leave the node empty, and
 * FreeScriptNodeValue frees what was not taken. ScriptChildren sorts a reduction's children so
 * that rules can find them by position.
 */
#include "resource/forms/scripts/ScriptNodeValues.h"

#include <algorithm>
#include <new>

#include "LEX/ISyntaxTree.h"
#include "QXV/IQXVObject.h"
#include "parsing/grammar/CSymbolVBase.h"
#include "parsing/interpret/InterpretValues.h"
#include "parsing/tree/CSyntaxTreeNode.h"

namespace {

constexpr int64_t kUnsetValue = -1;

// SetNodeObject and SetNodeStringArray convert to IQXVObjectRef before storing, so a value must be
// read back as that type first; casting the integer straight to a derived interface could give a
// wrong address.
IQXVObjectRef* ValueObject(int64_t value)
{
    return reinterpret_cast<IQXVObjectRef*>(static_cast<intptr_t>(value));
}

} // namespace

void FreeScriptNodeValue(ISyntaxTree* tree, CSyntaxTreeNode* node)
{
    const int64_t value = tree->GetTokenValue(node);
    if (value == 0 || value == kUnsetValue)
        return;
    switch (GetNodeValueKind(node)) {
    case SyntaxValueKind::Node:
    case SyntaxValueKind::List:
        ValueObject(value)->Release();
        break;
    case SyntaxValueKind::NodeList:
        delete reinterpret_cast<CLQObjectList*>(static_cast<intptr_t>(value));
        break;
    default:
        FreeValueText(value);
        break;
    }
    // The cleared value makes a second call on the node return at the test above instead of
    // freeing twice.
    SetNodeValue(node, 0, SyntaxValueKind::Text);
}

ScriptChildren::ScriptChildren(CSyntaxTreeNode* node)
{
    CSyntaxTreeNode* const first = node != nullptr ? node->GetOldestChild() : nullptr;
    for (CSyntaxTreeNode* child = first; child != nullptr;) {
        // A production of 10 children gives m_count 10 but keeps the first 8; the token and part
        // arrays fill only inside this branch, so they cannot overflow either.
        if (m_count < kKept) {
            m_children[m_count] = child;
            if (child->m_symbol == nullptr || !child->m_symbol->IsNonTerminal())
                m_tokens[m_tokenCount++] = child;
            else
                m_parts[m_partCount++] = child;
        }
        ++m_count;
        // The siblings may form a ring, so the walk ends at null or on coming back to the first
        // child.
        child = child->m_previous;
        if (child == first)
            break;
    }
}

const char* ScriptChildren::GetTokenText(int32_t index) const
{
    return index >= 0 && index < m_tokenCount ? PeekText(m_tokens[index]) : "";
}

int64_t ScriptChildren::GetNesting() const
{
    int64_t nesting = 0;
    for (int32_t k = 0; k < std::min(m_count, kKept); ++k)
        nesting = std::max(nesting, m_children[k]->m_userValue);
    return nesting;
}

bool IsAbsentChild(const CSyntaxTreeNode* child)
{
    return child == nullptr || child->m_tokenValue == kUnsetValue;
}

bool HoldsKind(const CSyntaxTreeNode* child, SyntaxValueKind kind)
{
    // A taken child holds 0 and fails here, so taking from it again gives null instead of a second
    // owner.
    return !IsAbsentChild(child) && child->m_tokenValue != 0 && GetNodeValueKind(child) == kind;
}

const char* PeekText(const CSyntaxTreeNode* child)
{
    return HoldsKind(child, SyntaxValueKind::Text) ? ValueTextOrEmpty(child->m_tokenValue) : "";
}

RefPtr<IQXVObject> TakeObjectValue(CSyntaxTreeNode* child)
{
    if (!HoldsKind(child, SyntaxValueKind::Node))
        return RefPtr<IQXVObject>();
    // The reference that SetNodeObject leaked into the node is adopted without being counted
    // again.
    return RefPtr<IQXVObject>::Adopt(static_cast<IQXVObject*>(ValueObject(TakeNodeValue(child))));
}

std::unique_ptr<CLQObjectList> TakeNodeList(CSyntaxTreeNode* child)
{
    if (!HoldsKind(child, SyntaxValueKind::NodeList))
        return nullptr;
    return std::unique_ptr<CLQObjectList>(
        reinterpret_cast<CLQObjectList*>(static_cast<intptr_t>(TakeNodeValue(child))));
}

RefPtr<IBDStringArray> TakeStringArray(CSyntaxTreeNode* child)
{
    if (!HoldsKind(child, SyntaxValueKind::List))
        return RefPtr<IBDStringArray>();
    return RefPtr<IBDStringArray>::Adopt(static_cast<IBDStringArray*>(ValueObject(TakeNodeValue(child))));
}

void SetNodeObject(CSyntaxTreeNode* node, RefPtr<IQXVObject> object)
{
    SetNodeValue(node, reinterpret_cast<intptr_t>(static_cast<IQXVObjectRef*>(object.Leak())),
                 SyntaxValueKind::Node);
}

void SetNodeList(CSyntaxTreeNode* node, std::unique_ptr<CLQObjectList> list)
{
    SetNodeValue(node, reinterpret_cast<intptr_t>(list.release()), SyntaxValueKind::NodeList);
}

void SetNodeStringArray(CSyntaxTreeNode* node, RefPtr<IBDStringArray> array)
{
    SetNodeValue(node, reinterpret_cast<intptr_t>(static_cast<IQXVObjectRef*>(array.Leak())),
                 SyntaxValueKind::List);
}

bool AppendNode(CLQObjectList& list, RefPtr<IQXVObject> object)
{
    return object && list.AddTail(object.Get()) != nullptr;
}

std::unique_ptr<CLQObjectList> ListOrNew(std::unique_ptr<CLQObjectList> list)
{
    if (!list)
        list.reset(new (std::nothrow) CLQObjectList());
    return list;
}
