#pragma once

#include <cstdint>

class CExEditState;
class CExFlowInfo;
class CEtCalcInfo;
class CEtDrawInfo;
class CExParagraphFormat;
class CExTextElement;
class CExTexter;
class CSGPEntity;
struct ExPlainRunEnd;
struct ExTextKeyInput;
class IGPSurface;
class IExFocusHost;
class CGPPoint;
class CGPRect;

// The engine that lays out, draws and edits a texter. This base answers every operation
// with nothing, none, 0 or false, and steps the elements of a pass; the single- and
// multi-line engines and the editors derive from it. The operations keep their order.
class CExTextLiner
{
public:
    CExTextLiner() = default;
    CExTextLiner(const CExTextLiner&) = default;
    CExTextLiner& operator=(const CExTextLiner&) = delete;
    virtual ~CExTextLiner() = default;

    virtual CExEditState* GetEditState() { return nullptr; }
    // The texter takes the editing state over: the engine must not free it.
    virtual void ForgetEditState() {}
    virtual CExParagraphFormat* GetParagraphFormat() { return nullptr; }
    virtual CExTextElement* GetCurrentRow() { return nullptr; }
    virtual int32_t GetRowOriginX(CExTextElement*) { return 0; }
    virtual void GetCaretRect(CExTexter*, CGPRect*) {}
    virtual int32_t GetRowStartX(CExTexter*) { return 0; }
    virtual int32_t GetRowEndX(CExTexter*) { return 0; }
    virtual CExTextElement* GetRowStartElement(CExTexter*) { return nullptr; }
    // Where the row Home and End work on ends: an element, or the texter's list terminator.
    virtual CSGPEntity* GetRowEndElement(CExTexter*) { return nullptr; }
    virtual void SetFocus(IExFocusHost*, bool) {}
    virtual bool OnKey(CExTexter*, const ExTextKeyInput*, int32_t*) { return false; }
    virtual bool OnText(CExTexter*, const char*) { return false; }
    // The element under the point, in the text's frame; the record's m_found and m_foundAt
    // tell it and the point in the element's own frame.
    virtual CExTextElement* ElementAt(CExTexter*, const CGPPoint*, CEtDrawInfo*) { return nullptr; }
    virtual bool MouseDown(CExTexter*, const CGPPoint*, int32_t*) { return false; }
    virtual bool MouseDrag(CExTexter*, const CGPPoint*, const CGPPoint*, int32_t*) { return false; }
    virtual bool MouseUp(CExTexter*, const CGPPoint*, const CGPPoint*, int32_t*) { return false; }
    virtual bool MouseDownSelect(CExTexter*, const CGPPoint*, int32_t*) { return false; }
    virtual void GetExtent(int32_t*, int32_t*) {}
    virtual void Layout(CExTexter*, IGPSurface*, CEtCalcInfo*) {}
    virtual void Draw(CExTexter*, IGPSurface*, CEtDrawInfo*) {}
    // One element of a row pass, by the draw record's pass kind (see note [pass steps]);
    // answers whether the walk goes on.
    virtual bool PassStep(CExTextElement* element, IGPSurface* surface, int32_t* x, int32_t* y,
                          CExFlowInfo* pass);
    virtual void OnElementPlaced(CExTexter*, CExTextElement*, CExTextElement*, CEtCalcInfo*) {}
    virtual void OnCaretXChanged(int32_t, int32_t, int32_t, bool) {}
    virtual void OnCaretStep(int32_t, CExTextElement*, void*, int32_t*, int32_t*) {}
    virtual void SelectEdgeRow(bool) {}
    // A copy of the engine for another texter; null when memory runs out.
    virtual CExTextLiner* Clone(CExTexter* texter);
    virtual void SetTextOrigin(int32_t, int32_t, int32_t) {}
    virtual void OnGeneratedElementRemoved(CExTexter*, CExTextElement*, CEtCalcInfo*) {}
    // Whether OnElementPlaced wants to hear of every element the layout places; an engine
    // that does not is told of none, so the walk takes runs of characters without a step
    // between them.
    virtual bool WatchesPlacedElements() { return false; }
    // The draw pass's step over a run of plain characters from first up to end or the
    // list's terminator, in place of PassStep for each: draws those whose own step would
    // only add them to the pass's plain run, moving x as PassStep does, and answers where it
    // stopped (see note [plain run steps] in WordDrawing.cpp). Nothing for any other pass.
    // An engine that needs each element's step keeps them by answering first.
    virtual ExPlainRunEnd PassPlainRun(CSGPEntity* first, const CSGPEntity* end, const CSGPEntity* terminator,
                                       IGPSurface* surface, int32_t* x, int32_t y, CEtDrawInfo* record);
};
