#pragma once

#include <cstdint>
#include <memory>

#include "gui/richtext/engines/CExTextMultiLine.h"

class CExEditState;
class CExTextPage;

// The engine of an editable multi-line texter: the read-only engine's layout and drawing
// with a caret, a selection and undoable editing kept in the edit state it owns, and the
// row keys (Enter, Up, Down) over the current row, the row that holds the caret.
class CExEditorMultiLine final : public CExTextMultiLine
{
public:
    // Takes the state handed on by the other editor, or makes one.
    CExEditorMultiLine(CExTexter* texter, std::unique_ptr<CExEditState> state);
    // The other editor's origin and alignment and a clone of its state; no current row.
    CExEditorMultiLine(const CExEditorMultiLine& other, CExTexter* texter);
    ~CExEditorMultiLine() override;

    CExEditState* GetEditState() override { return m_state.get(); }
    void ForgetEditState() override;
    CExTextElement* GetCurrentRow() override;
    int32_t GetRowOriginX(CExTextElement* row) override;
    void GetCaretRect(CExTexter* texter, CGPRect* rect) override;
    int32_t GetRowStartX(CExTexter* texter) override;
    int32_t GetRowEndX(CExTexter* texter) override;
    CExTextElement* GetRowStartElement(CExTexter* texter) override;
    CSGPEntity* GetRowEndElement(CExTexter* texter) override;
    void SetFocus(IExFocusHost* host, bool gained) override;
    bool OnKey(CExTexter* texter, const ExTextKeyInput* key, int32_t* result) override;
    bool OnText(CExTexter* texter, const char* text) override;
    bool MouseDown(CExTexter* texter, const CGPPoint* point, int32_t* result) override;
    bool MouseDrag(CExTexter* texter, const CGPPoint* start, const CGPPoint* current,
                   int32_t* result) override;
    bool MouseUp(CExTexter* texter, const CGPPoint* start, const CGPPoint* current, int32_t* result) override;
    bool MouseDownSelect(CExTexter* texter, const CGPPoint* point, int32_t* result) override;
    void Layout(CExTexter* texter, IGPSurface* surface, CEtCalcInfo* pass) override;
    bool PassStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y,
                  CExFlowInfo* pass) override;
    // Runs of plain characters only while nothing is selected: each element's step tracks
    // the selection's ends.
    ExPlainRunEnd PassPlainRun(CSGPEntity* first, const CSGPEntity* end, const CSGPEntity* terminator,
                               IGPSurface* surface, int32_t* x, int32_t y, CEtDrawInfo* record) override;
    void OnElementPlaced(CExTexter* texter, CExTextElement* row, CExTextElement* element,
                         CEtCalcInfo* pass) override;
    // The caret's x follows the placed elements while there is an edit state.
    bool WatchesPlacedElements() override { return m_state != nullptr; }
    void OnCaretStep(int32_t direction, CExTextElement* element, void* caret, int32_t* width,
                     int32_t* accumulated) override;
    void SelectEdgeRow(bool first) override;
    CExTextLiner* Clone(CExTexter* texter) override;
    void SetTextOrigin(int32_t x, int32_t y, int32_t code) override;
    void OnGeneratedElementRemoved(CExTexter* texter, CExTextElement* element, CEtCalcInfo* pass) override;
    int32_t GetCaretHeight() override;

    // Enter, Up and Down, once the edit state declined the key.
    bool HandleRowKeys(CExTexter* texter, const ExTextKeyInput& key, int32_t* result);

private:
    // The row's alignment offset in the engine's width.
    int32_t AlignOffsetOf(CExTextRow* row);
    // Moves the caret into the row, keeping its visual x.
    void PlaceCaretInRow(CExTexter* texter, CExTextPage* page, CExTextRow* row, int32_t offset);
    bool MoveToRow(CExTexter* texter, bool up);
    int32_t PageX();

    int32_t m_originX = 0; // where the last drawing put the text in its rectangle
    int32_t m_originY = 0;
    uint8_t m_alignCode = 0;
    std::unique_ptr<CExEditState> m_state;
    CExTextRow* m_currentRow = nullptr; // borrowed from the rows; none until a layout places the caret
    CExTexter* m_texter;                // borrowed: the owner
};
