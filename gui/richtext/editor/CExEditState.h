#pragma once

#include <cstdint>
#include <memory>

#include "common/object/RefPtr.h"
#include "gui/richtext/editor/CExTextCaret.h"
#include "gui/richtext/editor/CExTextSelection.h"

class CEtDrawInfo;
class CExTextElement;
class CExTexter;
class CPATCommandHistory;
class IExFocusHost;
class IPATCommand;
struct ExTextKeyInput;

// The editing state of one editable texter, owned by its editor engine and handed on when
// the texter switches between the single- and multi-line editors: focus, options, caret,
// selection and the undo history (made on first use, eight commands deep). Every change
// of the text is a command added to the history, which runs it at once.
class CExEditState
{
public:
    enum Option : uint32_t
    {
        kKeepSelection = 1, // unshifted caret moves keep a selection
        kTabsAreBlanks = 2, // in word moves
        kWrap = 4,          // Left at the start goes to the end, Right at the end to the start
        kRowWrap = 8,       // multi-line: Up on the first row and Down on the last still move
        kPressBeside = 16,  // a press left or right of the text still places the caret
        kPickLastRow = 32,  // multi-line: a press below the last row picks it
    };

    explicit CExEditState(CExTexter* texter);
    CExEditState(const CExEditState&) = delete;
    CExEditState& operator=(const CExEditState&) = delete;
    ~CExEditState();

    // The same focus and options for another texter: caret at its start, nothing selected,
    // no history. Null when memory runs out.
    std::unique_ptr<CExEditState> Clone(CExTexter* texter) const;

    CExTextCaret& GetCaret() { return m_caret; }
    CExTextSelection& GetSelection() { return m_selection; }
    // The history, made on first use; null when memory ran out.
    CPATCommandHistory* GetHistory();
    bool HasHistory() const { return m_history.Get() != nullptr; }
    // Drops every command: they point at elements that are gone.
    void DropHistory();

    // Navigation, Backspace, Delete, undo and redo; see the table in the .cpp.
    bool HandleKey(CExTexter* texter, const ExTextKeyInput& key, int32_t* result);
    // The text as one undoable command (typed text, Enter); false when none was made.
    bool InsertText(CExTexter* texter, const char* text, CExTextElement* rowElement);
    // An attribute of the kind over the selection, or an empty run of it at the caret;
    // false when no command was made (a kind without an element, or no memory).
    bool SetFontOfSelection(CExTexter* texter, int32_t kind, int64_t value1, int64_t value2);
    // Adds a ready command; null is ignored.
    void PushCommand(IPATCommand* command);

    void SetOptions(uint32_t bits) { m_options |= bits; }
    void ClearOptions(uint32_t bits) { m_options &= ~bits; }
    bool TestOptions(uint32_t mask) const { return (m_options & mask) != 0; }
    uint32_t GetOptions() const { return m_options; }
    bool IsFocused() const { return m_focused != 0; }
    void SetFocus(IExFocusHost* host, bool gained);

    // Caret at the start, nothing selected, no history: the elements are gone.
    void ResetCaret(CExTexter* texter);
    // After a layout placed the caret's element: its x is the pen x after it.
    bool UpdateCaretX(CExTexter* texter, CExTextElement* element, int32_t x);
    // The draw pass highlights the elements after the selection's first up to its last.
    void TrackSelection(CExTexter* texter, CExTextElement* element, CEtDrawInfo* record);
    // A layout takes out the element: a caret or selection end on it moves to the stop
    // before it (replacement, or the first row header when there is none).
    void ForgetElement(CExTexter* texter, CExTextElement* element, CExTextElement* replacement);

private:
    bool HandleRemovalKey(CExTexter* texter, const ExTextKeyInput& key, int32_t* result);
    bool HandleHistoryKey(CExTexter* texter, const ExTextKeyInput& key, int32_t* result);
    // Adds a command with execute and release-if-refused set.
    void AddCommand(IPATCommand* command);

    uint8_t m_focused = 0;
    uint32_t m_options = 0;
    CExTextCaret m_caret;
    CExTextSelection m_selection;
    RefPtr<CPATCommandHistory> m_history;
};
