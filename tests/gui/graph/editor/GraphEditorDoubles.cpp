/*
 * Implements the recording doubles and the small builders the graph editor tests share. The
 * recorders turn each call into a line of text whose rectangles all go through GraphRectText, so
 * tests can compare whole call lists as strings. The builders return counted objects with bounds
 * already set, and PutGraphChild and WalkGraphObjects fill a layer and read objects back in order.
 */
#include "GraphEditorDoubles.h"

#include <new>

#include "GP/IGPGraphObjectIterator.h"
#include "GP/IGPGraphSublist.h"
#include "common/graphics/CGPRectList.h"

std::string GraphRectText(const CGPRect& rect)
{
    return "(" + std::to_string(rect.left) + "," + std::to_string(rect.top) + "," +
           std::to_string(rect.right) + "," + std::to_string(rect.bottom) + ")";
}

void RecordingGraphTracker::Record(const char* name, const CGPRect* rect)
{
    // A null rectangle is recorded as "null", so a frame drawn without one still leaves a line.
    calls.push_back(std::string(name) + " " + (rect != nullptr ? GraphRectText(*rect) : "null"));
}

void RecordingGraphTracker::DrawCenterMark(IGPSurface*, int32_t x, int32_t y, const CGPRect* box)
{
    calls.push_back("CenterMark " + std::to_string(x) + "," + std::to_string(y) + " " + GraphRectText(*box));
}

void RecordingGraphTracker::DrawHandleBand(IGPSurface*, const CGPRectList* region, int32_t lineCount)
{
    CGPRect bounds;
    region->GetBounds(bounds);
    calls.push_back("HandleBand " + GraphRectText(bounds) + " rects " + std::to_string(region->GetCount()) +
                    " lines " + std::to_string(lineCount));
}

void RecordingGraphTracker::DrawHandle(IGPSurface*, const CGPRect* rect, int32_t fillIndex)
{
    calls.push_back("Handle " + GraphRectText(*rect) + " fill " + std::to_string(fillIndex));
}

void RecordingGraphTracker::DrawPointHandle(IGPSurface*, const CGPRect* rect, int32_t fillIndex)
{
    calls.push_back("PointHandle " + GraphRectText(*rect) + " fill " + std::to_string(fillIndex));
}

void RecordingGraphEditor::OnTextRedraw(IGPSurface*, CGraphTexter*, const CGPRect* rect)
{
    calls.push_back("Redraw " + (rect != nullptr ? GraphRectText(*rect) : std::string("null")));
}

void RecordingGraphEditor::OnTextCaret(CGraphTexter*, int32_t first, int32_t second)
{
    calls.push_back("Caret " + std::to_string(first) + "," + std::to_string(second));
}

RefPtr<CGraphObjRect> MakeGraphRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    auto rect = RefPtr<CGraphObjRect>::Adopt(new CGraphObjRect);
    rect->SetBounds(CGPRect(left, top, right, bottom));
    return rect;
}

RefPtr<CGraphLayerRect> MakeGraphLayer(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    auto layer = RefPtr<CGraphLayerRect>::Adopt(new CGraphLayerRect);
    layer->SetBounds(CGPRect(left, top, right, bottom));
    return layer;
}

void PutGraphChild(IGPGraphObject* layer, IGPGraphObject* child)
{
    // The parent is set only on objects that have the implementation interface; the layer must
    // have a child list, as it is used unchecked.
    if (IGPGraphObjectImpl* impl = GraphObjectImplOf(child))
        impl->SetParent(layer);
    layer->GetChildren()->Add(child);
}

std::vector<IGPGraphObject*> WalkGraphObjects(IGPGraphObjectIterator* walk)
{
    std::vector<IGPGraphObject*> seen;
    for (walk->First(); !walk->IsEnd(); walk->Next())
        seen.push_back(walk->GetCurrent());
    // The iterator must not be used by the caller after this; the collected pointers carry no
    // reference of their own.
    walk->Destroy();
    return seen;
}
