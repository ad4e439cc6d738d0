#pragma once

#include <cstdint>

class CExTextElement;
class CExTextPage;
class CExTextSelection;
class CExTexter;
class CSGPEntity;
struct ExTextKeyInput;

// Directions of a caret step, as the engine's caret-step hook receives them.
enum ExCaretDirection : int32_t
{
    kExCaretBackward = 0,
    kExCaretForward = 1,
};

// The caret of an edit state: it stands after a caret stop (see CaretStops.h), x pixels
// from the text's left edge along the row (the row's alignment offset and the text origin
// are added only for the caret rectangle). The navigation operations write the widget's
// result code (1 when the caret or selection changed) and answer whether they handled
// the key; the options are the edit state's option bits.
class CExTextCaret
{
public:
    explicit CExTextCaret(CExTextElement* element) : m_element(element) {}

    int32_t GetX() const { return m_x; }
    CExTextElement* GetElement() const { return m_element; }
    void Set(int32_t x, CExTextElement* element);
    void SetElement(CExTextElement* element) { m_element = element; }
    // Stores x and tells the engine when it changed.
    void SetX(CExTexter* texter, int32_t x, bool flag);

    // Moves the caret after the stop at base + x (base + the current x for a negative x);
    // without option 1 an unshifted move empties the selection. False for none or for the
    // caret's own element.
    bool SetPosition(CExTexter* texter, CExTextElement* stop, int32_t* result, int32_t base,
                     CExTextSelection* selection, int32_t x, uint32_t options);
    // Moves the caret and lets the end on the caret's side follow it; the other end stays
    // the anchor (see note [extending the selection] in the .cpp).
    bool ExtendSelection(CExTexter* texter, CExTextElement* stop, int32_t* result, int32_t base,
                         CExTextSelection* selection, bool forward, bool swap, int32_t x);
    // Arrows, word moves, Home and End (see the table in the .cpp).
    bool Navigate(CExTexter* texter, CExTextSelection* selection, const ExTextKeyInput& key, int32_t* result,
                  uint32_t options);
    bool MoveToRowEnd(CExTexter* texter, CExTextSelection* selection, int32_t* result, uint32_t options);
    bool MoveToRowStart(CExTexter* texter, CExTextSelection* selection, int32_t* result, uint32_t options);
    bool WordLeft(CExTexter* texter, CExTextSelection* selection, int32_t* result, uint32_t options);
    bool WordRight(CExTexter* texter, CExTextSelection* selection, int32_t* result, uint32_t options);
    // Puts the caret on the stop of the run first..end (end excluded) nearest to target x.
    void PlaceInRow(CExTexter* texter, CSGPEntity* first, CSGPEntity* end, int32_t target, CExTextPage* page);
    // The font height at the caret: the first one the elements from the caret on report,
    // else the one in force before it (an empty last row still shows a caret); 0 when none.
    int32_t GetHeight(CExTexter* texter) const;
    // The value of the first position element at or after the caret; 0 when none.
    int32_t GetPositionOffset(CExTexter* texter) const;

private:
    // The nearest font element's height at or after the caret, else before it.
    int32_t SearchHeight(CExTexter* texter) const;

    bool StepLeft(CExTexter* texter, CExTextSelection* selection, bool shift, int32_t* result,
                  uint32_t options);
    bool StepRight(CExTexter* texter, CExTextSelection* selection, bool shift, int32_t* result,
                   uint32_t options);
    // After a shifted step from old: the caret's end follows the caret.
    void FollowWithSelection(CExTexter* texter, CExTextSelection* selection, CExTextElement* old,
                             bool forward);
    bool FinishWordMove(CExTexter* texter, CExTextSelection* selection, CExTextElement* target, int32_t x,
                        int32_t* result, uint32_t options);
    void MoveTo(CExTexter* texter, int32_t x, CExTextElement* element);

    int32_t m_x = 0;
    CExTextElement* m_element; // borrowed: a caret stop of the texter
    // The last height found, for the element it was found for, while the texter is as that
    // layout left it (font heights change only when a layout measures them).
    mutable const CExTextElement* m_heightElement = nullptr;
    mutable uint32_t m_heightLayout = 0;
    mutable int32_t m_height = 0;
};
