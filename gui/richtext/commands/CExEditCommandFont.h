#pragma once

#include <cstdint>

#include "gui/richtext/commands/CExEditCommand.h"

// A font attribute over the selection (the attribute after the selection's first end, its
// end mark after the last), or an empty run of it at the caret, where text typed next
// lands. Undo takes both marks out and keeps them, so redo and the commands made after it
// find the same elements again.
class CExEditCommandFont final : public CExEditCommand
{
public:
    CExEditCommandFont(CExTexter* texter, int32_t kind, int64_t value1, int64_t value2);

    void Do() override;
    void Undo() override;
    // False for a kind without a registered element, or when memory ran out.
    bool HasMarks() const { return m_attribute != nullptr && m_end != nullptr; }

private:
    ~CExEditCommandFont() override;

    CExTextElement* m_attribute = nullptr;    // owned while out of the texter
    CExTextElement* m_end = nullptr;          // the same
    CExTextElement* m_insertion = nullptr;    // the attribute follows it
    CExTextElement* m_selectionEnd = nullptr; // the end mark follows it; none at the caret
    uint8_t m_linked = 0;
};
