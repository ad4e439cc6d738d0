#pragma once

#include <cstdint>

#include "gui/richtext/commands/CExEditCommand.h"

class CSGPEntity;

// Cuts the selection out (Do) and puts it back, selected, with the caret where it was
// (Undo). An empty selection removes nothing. A run it holds out of the list is the
// command's: deleted with it. The first Do decides what is cut; a redo cuts the same run
// again, since by then the selection and the caret may stand anywhere.
class CExEditCommandRemove : public CExEditCommand
{
public:
    explicit CExEditCommandRemove(CExTexter* texter);

    void Do() override;
    void Undo() override;

protected:
    ~CExEditCommandRemove() override;

    // The selection's cut, the change reported; true when there was one.
    bool RemoveSelection();
    // The same cut unreported, for a command that reports once it has changed the rest.
    bool CutSelection();
    // A redo of a cut made before (the caret at the stop before the run, nothing selected);
    // false when there is none to make again.
    bool CutAgain();
    void RestoreSelection();
    // Unlinks first..last (after before) and holds the run.
    void CutRun(CExTextElement* before, CExTextElement* first, CExTextElement* last);
    // Links the held run after before again.
    void PutRunBack();
    bool WasSelectionRemoved() const { return m_removed != 0; }
    // The undo of a key's removal: the selection back if it was cut, else the cut run with
    // the caret at its stop and no selection.
    void UndoCutOrSelection();

    CExTextElement* m_before = nullptr;       // the element the run followed
    CExTextElement* m_firstRemoved = nullptr; // the run, first..last
    CExTextElement* m_lastRemoved = nullptr;

private:
    uint8_t m_ran = 0;     // the first Do has decided what to cut
    uint8_t m_removed = 0; // the selection was cut
    uint8_t m_heldOut = 0; // the run is out of the list: the command owns it
};

// Deletes the run first..last, which is linked to nothing.
void DeleteDetachedRun(CSGPEntity* first, CSGPEntity* last);
