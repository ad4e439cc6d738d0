#pragma once

#include <cstdint>
#include <memory>

#include "gui/richtext/engines/CExTextSingleLine.h"

class CExEditState;

// The engine of an editable single-line texter: the read-only engine's layout and drawing
// with a caret, a selection and undoable editing kept in the edit state it owns.
class CExEditorSingleLine final : public CExTextSingleLine
{
public:
    // Takes the state handed on by the other editor, or makes one.
    CExEditorSingleLine(CExTexter* texter, std::unique_ptr<CExEditState> state);
    // The other editor's text origin and a clone of its state for the texter.
    CExEditorSingleLine(const CExEditorSingleLine& other, CExTexter* texter);
    ~CExEditorSingleLine() override;

    CExEditState* GetEditState() override { return m_state.get(); }
    void ForgetEditState() override;
    int32_t GetRowOriginX(CExTextElement*) override { return m_originX; }
    void GetCaretRect(CExTexter* texter, CGPRect* rect) override;
    CSGPEntity* GetRowEndElement(CExTexter* texter) override;
    void SetFocus(IExFocusHost* host, bool gained) override;
    bool OnKey(CExTexter* texter, const ExTextKeyInput* key, int32_t* result) override;
    bool OnText(CExTexter* texter, const char* text) override;
    bool MouseDown(CExTexter* texter, const CGPPoint* point, int32_t* result) override;
    bool MouseDrag(CExTexter* texter, const CGPPoint* start, const CGPPoint* current,
                   int32_t* result) override;
    bool MouseUp(CExTexter* texter, const CGPPoint* start, const CGPPoint* current, int32_t* result) override;
    bool MouseDownSelect(CExTexter* texter, const CGPPoint* point, int32_t* result) override;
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
    void SetTextOrigin(int32_t x, int32_t y, int32_t code) override;
    void OnGeneratedElementRemoved(CExTexter* texter, CExTextElement* element, CEtCalcInfo* pass) override;
    CExTextLiner* Clone(CExTexter* texter) override;

private:
    int32_t m_originX = 0; // where the last drawing put the text in its rectangle
    int32_t m_originY = 0;
    std::unique_ptr<CExEditState> m_state;
    CExTexter* m_texter; // borrowed: the owner
};
