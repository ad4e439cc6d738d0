#pragma once

#include <cstdint>

class CExFlowInfo;
class CExTextElement;
class CGPPoint;

// The innermost open hyperlink (entry 0) and tooltip (entry 1) of a pass; each remembers
// the one it is nested in through its parent mark.
class OpenParents
{
public:
    static constexpr int kHyperlink = 0;
    static constexpr int kTooltip = 1;
    static constexpr int kCount = 2;

    // Null for an entry outside 0-1.
    CExTextElement* Get(int index) const;
    void Put(int index, CExTextElement* element);
    // Back to the outer parent the current one remembered.
    void Leave(int index);
    // Unless keepOuter, the parent first remembers the current entry as its outer one.
    void Enter(int index, CExTextElement* parent, bool keepOuter);
    // Hands an action to each open entry other than the element, hyperlink first; true when
    // one of them answered true.
    bool ForwardAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass,
                       CExTextElement* element);

private:
    static bool IsEntry(int index) { return index >= 0 && index < kCount; }

    CExTextElement* m_entries[kCount] = {}; // not owned
};
