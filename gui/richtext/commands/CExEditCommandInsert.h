#pragma once

#include <memory>

#include "common/containers/CSGPEntityList.h"
#include "gui/richtext/commands/CExEditCommandRemove.h"

// Typed text and Enter: replaces the selection with the elements of the text, made once
// into a private list when the command is built; undo takes exactly that run back into the
// list, redo moves the same elements in again at the same place.
class CExEditCommandInsert final : public CExEditCommandRemove
{
public:
    // rowElement: a rich text's new paragraph copies the format of this row's paragraph.
    CExEditCommandInsert(CExTexter* texter, const char* text, CExTextElement* rowElement);

    void Do() override;
    void Undo() override;
    // False when the text gave no elements: such a command changes nothing.
    bool HasElements() const;

private:
    ~CExEditCommandInsert() override = default;

    std::unique_ptr<CSGPEntityList> m_elements; // the run while it is out of the texter
    CExTextElement* m_insertFirst = nullptr;    // the run, first..last
    CExTextElement* m_insertLast = nullptr;
    CExTextElement* m_insertBefore = nullptr; // where the run goes, fixed by the first Do
    uint8_t m_linked = 0;                     // the run is in the texter
};
