#pragma once

#include <vector>

class CExTextPassword;

// The password masks open in a pass; the innermost measures and draws every word.
class CExPasswordStack
{
public:
    void Push(CExTextPassword* mask) { m_masks.push_back(mask); }
    // The end of the innermost mask; nothing when none is open.
    void Pop();
    // The innermost open mask, or null.
    CExTextPassword* GetTop() const { return m_masks.empty() ? nullptr : m_masks.back(); }

private:
    std::vector<CExTextPassword*> m_masks; // not owned
};
