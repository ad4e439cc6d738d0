#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPGraphEditor.h"
#include "GP/IGPGraphTracker.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/CGraphLayerRect.h"
#include "gui/graph/editor/CGraphObjRect.h"

class IGPGraphObjectIterator;

// A tracker that records every drawing call as one line: the operation and its arguments,
// rectangles as (l,t,r,b), regions as their bounds and rectangle count.
class RecordingGraphTracker final : public CLQObjectImpl<IGPGraphTracker>
{
public:
    // Grows in call order and is not emptied by the class, so a test checking one step clears it
    // before that step.
    std::vector<std::string> calls;

    // Counting is switched off: the test owns the tracker, which may be a local variable, and
    // Release answers 1 so no caller takes itself for the last holder.
    void AddRef() override {}
    int Release() override { return 1; }
    // Getters answer 0 whatever was set, so a test cannot read a colour back from here.
    uint32_t GetFrameColor() override { return 0; }
    void SetFrameColor(uint32_t) override {}
    uint32_t GetBandLineColor() override { return 0; }
    void SetBandLineColor(uint32_t) override {}
    uint32_t GetBandFillColor() override { return 0; }
    void SetBandFillColor(uint32_t) override {}
    uint32_t GetMarkLineColor() override { return 0; }
    void SetMarkLineColor(uint32_t) override {}
    uint32_t GetMarkFillColor() override { return 0; }
    void SetMarkFillColor(uint32_t) override {}
    uint32_t GetHandleLineColor() override { return 0; }
    void SetHandleLineColor(uint32_t) override {}
    uint32_t GetHandleFill(int32_t) override { return 0; }
    void SetHandleFill(int32_t, uint32_t) override {}
    // Reports success without filling in the cursor.
    bool SetCursorForHit(int32_t, CGPCursor*) override { return true; }
    void GetCreatePen(CGPPen*) override {}
    void GetMovePen(CGPPen*) override {}
    void DrawRubberBand(IGPSurface*, const CGPRect* rect) override { Record("RubberBand", rect); }
    void DrawSizeFrame(IGPSurface*, const CGPRect* rect) override { Record("SizeFrame", rect); }
    // The end points are left out of the line, so tests can tell that a connector was drawn but
    // not where.
    void DrawConnector(IGPSurface*, const CGPPoint*, const CGPPoint*) override
    {
        calls.emplace_back("Connector");
    }
    void DrawMoveFrame(IGPSurface*, const CGPRect* rect) override { Record("MoveFrame", rect); }
    void DrawCenterMark(IGPSurface*, int32_t x, int32_t y, const CGPRect* box) override;
    void DrawConnector2(IGPSurface*, const CGPPoint*, const CGPPoint*) override
    {
        calls.emplace_back("Connector2");
    }
    void DrawCreateFrame(IGPSurface*, const CGPRect* rect) override { Record("CreateFrame", rect); }
    void DrawHandleBand(IGPSurface*, const CGPRectList* region, int32_t lineCount) override;
    void DrawHandle(IGPSurface*, const CGPRect* rect, int32_t fillIndex) override;
    void DrawPointHandle(IGPSurface*, const CGPRect* rect, int32_t fillIndex) override;

private:
    void Record(const char* name, const CGPRect* rect);
};

// An editor that records what the graph text tells it.
class RecordingGraphEditor final : public IGPGraphEditor
{
public:
    // Holds "Redraw", "Caret" and "Changed" lines in one list, which lets a test check their order
    // relative to each other.
    std::vector<std::string> calls;

    void OnTextRedraw(IGPSurface*, CGraphTexter*, const CGPRect* rect) override;
    void OnTextCaret(CGraphTexter*, int32_t first, int32_t second) override;
    void OnTextChanged() override { calls.emplace_back("Changed"); }
};

// Gives "(1,2,3,4)" for left 1, top 2, right 3, bottom 4.
std::string GraphRectText(const CGPRect& rect);

// The returned reference is the only one, so the caller must keep it until a layer or command
// holds the object.
RefPtr<CGraphObjRect> MakeGraphRect(int32_t left, int32_t top, int32_t right, int32_t bottom);
RefPtr<CGraphLayerRect> MakeGraphLayer(int32_t left, int32_t top, int32_t right, int32_t bottom);
// Puts the child into the layer as the add command does, without the history.
void PutGraphChild(IGPGraphObject* layer, IGPGraphObject* child);
// The objects of a walk in its order; the walk is destroyed.
std::vector<IGPGraphObject*> WalkGraphObjects(IGPGraphObjectIterator* walk);
