/*
 * Keeps one width per element in an array sorted by element address. Reading, adding and
 * forgetting all go through Find, whose index is the slot of the node found or, after a miss, the
 * place to insert one. Set creates an absent node, while Get answers 0 and leaves the array as it
 * is.
 */
#include "gui/richtext/states/CExTextFewInfo.h"

#include <algorithm>
#include <new>

namespace {

int CompareNodes(CFewInfoNode* const* key, CFewInfoNode* const* node)
{
    return ComparePointers(&(*key)->element, &(*node)->element);
}

constexpr uint32_t kWidthMask = 0xfff;

} // namespace

CExTextFewInfo::CExTextFewInfo() : m_nodes(&CompareNodes) {}

CExTextFewInfo::~CExTextFewInfo()
{
    for (int32_t i = 0; i < m_nodes.GetCount(); ++i)
        delete m_nodes.GetAt(i);
}

CFewInfoNode* CExTextFewInfo::Find(const CExTextElement* element, int32_t* index) const
{
    // The order compares the element alone, so a stack node with word 0 serves as the key.
    CFewInfoNode probe{element, 0};
    CFewInfoNode* key = &probe;
    *index = 0;
    return m_nodes.FindSorted(&key, index) ? m_nodes.GetAt(*index) : nullptr;
}

int32_t CExTextFewInfo::Get(const CExTextElement* element) const
{
    int32_t index = 0;
    const CFewInfoNode* node = Find(element, &index);
    return node != nullptr ? static_cast<int32_t>(node->word & kWidthMask) : 0;
}

void CExTextFewInfo::Set(const CExTextElement* element, int32_t width)
{
    CFewInfoNode* node = FindOrAdd(element, true);
    // Bits 12 and up are kept; a width of 5000 is stored as 4095 and -3 as 0.
    if (node != nullptr)
        node->word = (node->word & ~kWidthMask) | static_cast<uint32_t>(std::clamp(width, 0, 0xfff));
}

CFewInfoNode* CExTextFewInfo::FindOrAdd(const CExTextElement* element, bool create)
{
    int32_t index = 0;
    if (CFewInfoNode* node = Find(element, &index); node != nullptr || !create)
        return node;
    auto* node = new (std::nothrow) CFewInfoNode{element, 0};
    if (node == nullptr)
        return nullptr;
    // A negative answer means the array did not take the node, so it is freed here.
    if (m_nodes.InsertAt(index, node) < 0) {
        delete node;
        return nullptr;
    }
    return node;
}

void CExTextFewInfo::Forget(const CExTextElement* element)
{
    int32_t index = 0;
    CFewInfoNode* node = Find(element, &index);
    if (node == nullptr)
        return;
    m_nodes.RemoveAt(index);
    delete node;
}
