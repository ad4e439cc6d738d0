/*
 * Passes drawing calls on to a back end surface, mapping many of their coordinates by an origin
 * and a zoom first. Target() picks the receiver, the recorder while m_recording is set and the
 * back end otherwise, and Draw() then repeats the call to the surfaces in m_sitters. Clips, alpha
 * layers and transformer parts skip m_sitters, and a Begin and its End must meet the same
 * m_recording value. Measuring and questions about the environment go past the recorder.
 * ReplayRecording() later sends the recorded calls to the back end.
 */
#include "platform_win32/surface/IGPSurfaceImpl.h"

#include <cstdint>
#include <new>
#include <vector>

#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "common/graphics/CGPRectList.h"
#include "gui/painting/shapes/CGPMatrix.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"
#include "gui/painting/surface/IGPSurfaceBuffer.h"
#include "platform_win32/surface/parts/CGPSurfacePartAffine.h"
#include "platform_win32/surface/parts/CGPSurfacePartFlip.h"
#include "platform_win32/surface/parts/CGPSurfacePartHistogram.h"
#include "platform_win32/surface/parts/CGPSurfacePartMatrix.h"
#include "platform_win32/surface/parts/CGPSurfacePartRotate.h"
#include "platform_win32/surface/parts/CGPSurfacePartShear.h"
#include "platform_win32/surface/parts/CGPSurfacePartZoom.h"

namespace {

using Parts = CGPSurfaceTransformer;

// Deleter for m_recorder, so the buffer ends through its own Destroy() and not through delete.
void DestroyRecorder(IGPSurfaceBuffer* recorder)
{
    recorder->Destroy();
}

// A rectangle argument mapped for the target; null stays null.
class MappedRect
{
public:
    MappedRect(const CGPSurfaceMapping& mapping, const CGPRect* rect) : m_has(rect != nullptr)
    {
        if (rect != nullptr)
            m_rect = mapping.MapRect(*rect);
    }
    // The pointer leads into this object, so the MappedRect has to live until the draw call has
    // returned; callers keep it as a local around Draw().
    const CGPRect* Get() const { return m_has ? &m_rect : nullptr; }

private:
    bool m_has;
    CGPRect m_rect;
};

// The nothrow new gives null when memory runs out, and PushPart() then drops the part. Arguments
// are taken by value, so the part is built from copies.
template <typename Part, typename... Args>
std::unique_ptr<Parts::CGPSurfacePart> MakePart(const CGPRect* rect, Args... args)
{
    return std::unique_ptr<Parts::CGPSurfacePart>(new (std::nothrow) Part(CGPRect(rect), args...));
}

} // namespace

// Returns null when either allocation fails. A null back end is accepted here, which is why the
// callers of Target() check its result.
IGPSurfaceImpl* IGPSurfaceImpl::Create(IGPSurface* backEnd)
{
    auto* recorder = new (std::nothrow) IGPSurfaceBuffer;
    if (recorder == nullptr)
        return nullptr;
    auto* front = new (std::nothrow) IGPSurfaceImpl(backEnd, recorder);
    // Until the front exists nothing else owns the recorder, so it is destroyed by hand when the
    // second allocation fails.
    if (front == nullptr)
        recorder->Destroy();
    return front;
}

// Takes ownership of the recorder but only keeps a pointer to the back end. m_sitters and
// m_handier receive this object while it is still being built, so their constructors cannot rely
// on it being complete.
IGPSurfaceImpl::IGPSurfaceImpl(IGPSurface* backEnd, IGPSurfaceBuffer* recorder)
    : m_backEnd(backEnd), m_recorder(recorder, DestroyRecorder), m_sitters(this), m_handier(*this)
{
}

// Frees the recorder and the part stacks through their owning pointers; the back end is a plain
// pointer and is left alone.
IGPSurfaceImpl::~IGPSurfaceImpl() = default;

IGPSurface* IGPSurfaceImpl::Target() const
{
    return m_recording ? m_recorder.get() : m_backEnd;
}

// Called without arguments, GetPieces() fetches the target's piece interface; the GetPieces()
// further down, with a list of rectangles, is a call made through it. Null without a target or
// when the target gives no interface.
IGPSurfacePieces* IGPSurfaceImpl::TargetPieces() const
{
    IGPSurface* target = Target();
    return target != nullptr ? target->GetPieces() : nullptr;
}

// Runs the call on the target first and then on m_sitters, which is served even when there is no
// target. The lambdas below capture locals by reference, so this relies on ForEach() not keeping
// the call for later.
template <typename Call> void IGPSurfaceImpl::Draw(const Call& call)
{
    if (IGPSurface* target = Target())
        call(target);
    m_sitters.ForEach(call);
}

// The caller's points stay as they are; a list that cannot be copied is not drawn.
template <typename Call> void IGPSurfaceImpl::DrawPoints(const CGPPoint* points, int count, const Call& call)
{
    if (points == nullptr || count <= 0)
        return;
    // One mapped copy serves all receivers and is freed on return, so a receiver that needs the
    // points later has to copy them during the call.
    std::unique_ptr<CGPPoint[]> mapped(new (std::nothrow) CGPPoint[count]);
    if (mapped == nullptr)
        return;
    // Each point is mapped alone, so equal points stay equal and a closed figure stays closed.
    for (int i = 0; i < count; ++i)
        mapped[i] = m_mapping.Map(points[i].x, points[i].y);
    Draw([&](IGPSurface* s) { call(s, mapped.get(), count); });
}

// Pens, brushes and the current point.

void IGPSurfaceImpl::SelectPen(const CGPPen* pen)
{
    Draw([&](IGPSurface* s) { s->SelectPen(pen); });
}

void IGPSurfaceImpl::RevertPen()
{
    Draw([](IGPSurface* s) { s->RevertPen(); });
}

void IGPSurfaceImpl::SelectBrush(const CGPBrush* brush)
{
    Draw([&](IGPSurface* s) { s->SelectBrush(brush); });
}

void IGPSurfaceImpl::RevertBrush()
{
    Draw([](IGPSurface* s) { s->RevertBrush(); });
}

// Reads the back end even while drawing is being recorded, so calls held by the recorder do not
// show in the result. Gives 0 without a back end, which looks the same as a pixel of value 0.
uint32_t IGPSurfaceImpl::GetPixel(int x, int y)
{
    if (m_backEnd == nullptr)
        return 0;
    CGPPoint p = m_mapping.Map(x, y);
    return m_backEnd->GetPixel(p.x, p.y);
}

void IGPSurfaceImpl::SetPixel(int x, int y, uint32_t color)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->SetPixel(p.x, p.y, color); });
}

// Only where every pixel call would go to the back end alone, by the origin alone.
bool IGPSurfaceImpl::ReachPixels(GPDirectPixels* out)
{
    // Writing straight to the pixels would bypass the recorder and m_sitters, so direct access is
    // refused while either would have to see the drawing.
    if (out == nullptr || m_recording || m_backEnd == nullptr || !m_sitters.MirrorsNothing())
        return false;
    auto* direct = dynamic_cast<IGPSurfaceDirectPixels*>(m_backEnd);
    // Filled as a local first, so that *out stays untouched when the method returns false.
    GPDirectPixels device;
    // The order matters: the bounds are read only after ReachPixels() has filled them, and empty
    // ones are turned down before UnmapMoved() converts them in place to the caller's coordinates.
    if (direct == nullptr || !direct->ReachPixels(&device) || device.bounds.left >= device.bounds.right ||
        device.bounds.top >= device.bounds.bottom || !m_mapping.UnmapMoved(device.bounds, &device.bounds))
        return false;
    *out = device;
    return true;
}

// No current point is kept here; it lives in the receivers, so MoveTo() and the LineTo() that
// follows must reach the same ones.
void IGPSurfaceImpl::MoveTo(int x, int y)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->MoveTo(p.x, p.y); });
}

void IGPSurfaceImpl::LineTo(int x, int y)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->LineTo(p.x, p.y); });
}

// The curve of shifted and zoomed control points is the shifted and zoomed curve, apart from
// rounding, so mapping the points is enough.
void IGPSurfaceImpl::BezierTo(const CGPPoint* points, int count)
{
    DrawPoints(points, count, [](IGPSurface* s, const CGPPoint* p, int n) { s->BezierTo(p, n); });
}

// The first two pairs are the corners of the ellipse's box, the last two the radial points that
// bound the arc. All are mapped alike, so the radial points keep their place around the box.
void IGPSurfaceImpl::ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->ArcTo(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y); });
}

void IGPSurfaceImpl::PolylineTo(const CGPPoint* points, int count)
{
    DrawPoints(points, count, [](IGPSurface* s, const CGPPoint* p, int n) { s->PolylineTo(p, n); });
}

// Outlines. Rectangles given as four values and radial points are mapped as points.

void IGPSurfaceImpl::DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen)
{
    CGPPoint a = m_mapping.Map(x1, y1), b = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->DrawLine(a.x, a.y, b.x, b.y, pen); });
}

void IGPSurfaceImpl::DrawBezier(const CGPPoint* points, int count, const CGPPen* pen)
{
    DrawPoints(points, count, [pen](IGPSurface* s, const CGPPoint* p, int n) { s->DrawBezier(p, n, pen); });
}

void IGPSurfaceImpl::DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                             const CGPPen* pen)
{
    // The box is mapped by its corners and not as position plus size, so its width after a zoom is
    // the distance between two mapped corners.
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->DrawArc(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, pen); });
}

void IGPSurfaceImpl::DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen)
{
    DrawPoints(points, count, [pen](IGPSurface* s, const CGPPoint* p, int n) { s->DrawPolyline(p, n, pen); });
}

void IGPSurfaceImpl::DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                             const CGPPen* pen)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->DrawPie(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, pen); });
}

void IGPSurfaceImpl::DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPPen* pen)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->DrawChord(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, pen); });
}

// Corners are neither sorted nor checked here; a swapped or empty rectangle is passed on for the
// receiver to handle.
void IGPSurfaceImpl::DrawRect(int left, int top, int right, int bottom, const CGPPen* pen)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->DrawRect(a.x, a.y, b.x, b.y, pen); });
}

// The corners of an outlined rounded rectangle pass unscaled.
void IGPSurfaceImpl::DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                   int cornerHeight, const CGPPen* pen)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->DrawRoundRect(a.x, a.y, b.x, b.y, cornerWidth, cornerHeight, pen); });
}

void IGPSurfaceImpl::DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->DrawEllipse(a.x, a.y, b.x, b.y, pen); });
}

void IGPSurfaceImpl::DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen)
{
    DrawPoints(points, count, [pen](IGPSurface* s, const CGPPoint* p, int n) { s->DrawPolygon(p, n, pen); });
}

// Shapes, paths and regions pass unmapped.
void IGPSurfaceImpl::DrawShape(const CGPShape* shape, const CGPPen* pen)
{
    // No mapped copy is made, so the shape's coordinates must already be those of the receivers.
    Draw([&](IGPSurface* s) { s->DrawShape(shape, pen); });
}

void IGPSurfaceImpl::DrawPath(const CGPPath* path, const CGPPen* pen)
{
    Draw([&](IGPSurface* s) { s->DrawPath(path, pen); });
}

// Fills.

void IGPSurfaceImpl::FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                             const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->FillPie(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, brush); });
}

void IGPSurfaceImpl::FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                               const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->FillChord(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, brush); });
}

void IGPSurfaceImpl::FillRect(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->FillRect(a.x, a.y, b.x, b.y, brush); });
}

// The corners of a filled rounded rectangle are scaled.
void IGPSurfaceImpl::FillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                   int cornerHeight, const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    // The corner size is a length and not a position, so it is scaled by itself instead of going
    // through Map() with its origin. Under a zoom the corners therefore differ from those
    // DrawRoundRect() passes on for the same arguments.
    int w = m_mapping.ScaleWidth(cornerWidth), h = m_mapping.ScaleHeight(cornerHeight);
    Draw([&](IGPSurface* s) { s->FillRoundRect(a.x, a.y, b.x, b.y, w, h, brush); });
}

void IGPSurfaceImpl::FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->FillEllipse(a.x, a.y, b.x, b.y, brush); });
}

void IGPSurfaceImpl::FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush)
{
    DrawPoints(points, count,
               [brush](IGPSurface* s, const CGPPoint* p, int n) { s->FillPolygon(p, n, brush); });
}

// Unlike BeginClipRegion(), this makes no scaled copy for a zoom, so the region goes to the
// receivers with its rectangles as they are.
void IGPSurfaceImpl::FillRegion(const CGPRectList* region, const CGPBrush* brush)
{
    Draw([&](IGPSurface* s) { s->FillRegion(region, brush); });
}

void IGPSurfaceImpl::FillShape(const CGPShape* shape, const CGPBrush* brush)
{
    Draw([&](IGPSurface* s) { s->FillShape(shape, brush); });
}

void IGPSurfaceImpl::FillPath(const CGPPath* path, const CGPBrush* brush)
{
    Draw([&](IGPSurface* s) { s->FillPath(path, brush); });
}

// Filled and outlined figures.

void IGPSurfaceImpl::DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                                    const CGPPen* pen, const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->DrawAndFillPie(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, pen, brush); });
}

void IGPSurfaceImpl::DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2,
                                      int y2, const CGPPen* pen, const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    CGPPoint p1 = m_mapping.Map(x1, y1), p2 = m_mapping.Map(x2, y2);
    Draw([&](IGPSurface* s) { s->DrawAndFillChord(a.x, a.y, b.x, b.y, p1.x, p1.y, p2.x, p2.y, pen, brush); });
}

void IGPSurfaceImpl::DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                                     const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->DrawAndFillRect(a.x, a.y, b.x, b.y, pen, brush); });
}

void IGPSurfaceImpl::DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth,
                                          int cornerHeight, const CGPPen* pen, const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    // Scales the corners as FillRoundRect() does and DrawRoundRect() does not; fill and outline
    // share this one corner size.
    int w = m_mapping.ScaleWidth(cornerWidth), h = m_mapping.ScaleHeight(cornerHeight);
    Draw([&](IGPSurface* s) { s->DrawAndFillRoundRect(a.x, a.y, b.x, b.y, w, h, pen, brush); });
}

void IGPSurfaceImpl::DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                                        const CGPBrush* brush)
{
    CGPPoint a = m_mapping.Map(left, top), b = m_mapping.Map(right, bottom);
    Draw([&](IGPSurface* s) { s->DrawAndFillEllipse(a.x, a.y, b.x, b.y, pen, brush); });
}

void IGPSurfaceImpl::DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                                        const CGPBrush* brush)
{
    DrawPoints(points, count, [pen, brush](IGPSurface* s, const CGPPoint* p, int n) {
        s->DrawAndFillPolygon(p, n, pen, brush);
    });
}

void IGPSurfaceImpl::DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush)
{
    Draw([&](IGPSurface* s) { s->DrawAndFillShape(shape, pen, brush); });
}

void IGPSurfaceImpl::DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush)
{
    Draw([&](IGPSurface* s) { s->DrawAndFillPath(path, pen, brush); });
}

// Text: measuring goes to the back end only, never recorded.

void IGPSurfaceImpl::GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent)
{
    // Without a back end the three results are not written, so callers should set them beforehand.
    if (m_backEnd != nullptr)
        m_backEnd->GetFontMetrics(font, averageWidth, cellHeight, descent);
}

void IGPSurfaceImpl::BeginMeasure()
{
    if (m_backEnd != nullptr)
        m_backEnd->BeginMeasure();
}

void IGPSurfaceImpl::MeasureText(const char* text, const CGPFont* font, int* size)
{
    if (m_backEnd != nullptr)
        m_backEnd->MeasureText(text, font, size);
}

// The advances come back as the back end gives them, with no zoom applied here; OutputTextRun()
// takes advances in that form and applies the zoom itself.
void IGPSurfaceImpl::MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances,
                                    int count)
{
    if (m_backEnd != nullptr)
        m_backEnd->MeasureTextRun(text, font, size, advances, count);
}

void IGPSurfaceImpl::MeasureChar(char character, const CGPFont* font, int* size)
{
    if (m_backEnd != nullptr)
        m_backEnd->MeasureChar(character, font, size);
}

void IGPSurfaceImpl::EndMeasure()
{
    if (m_backEnd != nullptr)
        m_backEnd->EndMeasure();
}

// Sent through Draw() and not to the target alone, because m_sitters also receives the text inside
// the bracket.
void IGPSurfaceImpl::BeginTextOut()
{
    Draw([](IGPSurface* s) { s->BeginTextOut(); });
}

void IGPSurfaceImpl::OutputText(int x, int y, const char* text, const CGPFont* font)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->OutputText(p.x, p.y, text, font); });
}

void IGPSurfaceImpl::OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                                   const CGPFont* font)
{
    CGPPoint p = m_mapping.Map(x, y);
    // Without a zoom the mapping only shifts the run and leaves the distances between characters
    // alone, so the advances can go on untouched. A null list or a count of 0 or less takes the
    // same way.
    if (advances == nullptr || count <= 0 || m_mapping.IsUnscaled()) {
        Draw([&](IGPSurface* s) { s->OutputTextRun(p.x, p.y, text, advances, count, font); });
        return;
    }
    // A zoom moves every pen position: each advance is the distance between two of them
    // mapped, so that rounding never adds up along the run.
    std::vector<int> mapped(static_cast<size_t>(count));
    // pen counts in the caller's units, from in mapped ones. The sum is 64 bits wide so that
    // adding up the advances does not overflow an int.
    int64_t pen = x;
    int from = p.x;
    for (int i = 0; i < count; ++i) {
        pen += advances[i];
        // If the pen positions 0, 5 and 10 map to 0, 7 and 15, the advances become 7 and 8 and add
        // up to 15; rounding each advance of 5 down by itself would give 7 twice and end at 14.
        const int to = m_mapping.Map(static_cast<int>(pen), y).x;
        mapped[static_cast<size_t>(i)] = to - from;
        from = to;
    }
    Draw([&](IGPSurface* s) { s->OutputTextRun(p.x, p.y, text, mapped.data(), count, font); });
}

void IGPSurfaceImpl::OutputHiChar(int x, int y, char character, const CGPFont* font)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->OutputHiChar(p.x, p.y, character, font); });
}

void IGPSurfaceImpl::EndTextOut()
{
    Draw([](IGPSurface* s) { s->EndTextOut(); });
}

void IGPSurfaceImpl::DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format)
{
    MappedRect r(m_mapping, rect);
    Draw([&](IGPSurface* s) { s->DrawText(r.Get(), text, format); });
}

// Clipping: to the target only.

bool IGPSurfaceImpl::HasClip()
{
    // Asks the back end even while recording, so a clip begun on the recorder is not asked about
    // here.
    return m_backEnd != nullptr && m_backEnd->HasClip();
}

// Clips are not sent to m_sitters, so those surfaces receive the later drawing without this clip.
// The token comes from the target and has to go back to that same target through EndClip().
GPClipToken* IGPSurfaceImpl::BeginClipShape(const CGPShape* shape, bool intersect)
{
    IGPSurface* target = Target();
    return target != nullptr ? target->BeginClipShape(shape, intersect) : nullptr;
}

GPClipToken* IGPSurfaceImpl::BeginClipPath(const CGPPath* path, bool intersect)
{
    IGPSurface* target = Target();
    return target != nullptr ? target->BeginClipPath(path, intersect) : nullptr;
}

// A zoomed region goes as a scaled copy, without the origin: clip regions are given in
// the surface's own coordinates. Without memory for the copy no clip is pushed.
GPClipToken* IGPSurfaceImpl::BeginClipRegion(const CGPRectList* region, bool intersect)
{
    IGPSurface* target = Target();
    if (target == nullptr)
        return nullptr;
    // A null region is left for the target to interpret, and without a zoom the region can go as
    // it is.
    if (region == nullptr || m_mapping.IsUnscaled())
        return target->BeginClipRegion(region, intersect);
    CGPRectList scaled;
    if (!m_mapping.ScaleRegion(*region, scaled))
        return nullptr;
    // The scaled copy ends with this method, so the target has to take what it needs during the
    // call.
    return target->BeginClipRegion(&scaled, intersect);
}

void IGPSurfaceImpl::EndClip(GPClipToken* token)
{
    // A null token, as from a clip that was not pushed, is ignored, so callers can pair Begin and
    // End without checking the result.
    IGPSurface* target = Target();
    if (token != nullptr && target != nullptr)
        target->EndClip(token);
}

// Gives its result at once and so is not recorded. Without a back end the list is left as it was,
// not emptied.
void IGPSurfaceImpl::PathToRegion(const CGPPath* path, CGPRectList* out)
{
    if (m_backEnd != nullptr)
        m_backEnd->PathToRegion(path, out);
}

void IGPSurfaceImpl::ShapeToRegion(const CGPShape* shape, CGPRectList* out)
{
    if (m_backEnd != nullptr)
        m_backEnd->ShapeToRegion(shape, out);
}

// Pictures: the destination rectangle of DrawBitmap3 is mapped, its source is not; the
// size given to DrawBitmap2 is not scaled; vector pictures pass unmapped.

void IGPSurfaceImpl::DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement,
                                 const CGPRect* source, bool noLayer)
{
    // The source rectangle lies in the bitmap and not on the surface, so origin and zoom do not
    // apply to it.
    MappedRect d(m_mapping, destination);
    Draw([&](IGPSurface* s) { s->DrawBitmap3(bitmap, d.Get(), placement, source, noLayer); });
}

void IGPSurfaceImpl::DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->DrawBitmap2(bitmap, p.x, p.y, width, height, noLayer); });
}

void IGPSurfaceImpl::DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer)
{
    CGPPoint p = m_mapping.Map(x, y);
    Draw([&](IGPSurface* s) { s->DrawBitmap1(bitmap, p.x, p.y, noLayer); });
}

void IGPSurfaceImpl::DrawVector3(IGPVector* vector, const CGPRect* rect, int mode)
{
    // Unlike with the bitmaps, not even the origin is applied here, so the rectangle must already
    // be in the receivers' coordinates.
    Draw([&](IGPSurface* s) { s->DrawVector3(vector, rect, mode); });
}

void IGPSurfaceImpl::DrawVector2(IGPVector* vector, int x, int y, int width, int height)
{
    Draw([&](IGPSurface* s) { s->DrawVector2(vector, x, y, width, height); });
}

void IGPSurfaceImpl::DrawVector1(IGPVector* vector, int x, int y)
{
    Draw([&](IGPSurface* s) { s->DrawVector1(vector, x, y); });
}

// Alpha layers and colour effects: to the target only, arguments unchanged.

bool IGPSurfaceImpl::BeginAlpha4(const CGPRect* rect, const uint8_t* alpha)
{
    // The drawing between Begin and End still reaches m_sitters, so those surfaces get the
    // contents without the layer. False is also the answer when there is no target.
    IGPSurface* target = Target();
    return target != nullptr && target->BeginAlpha4(rect, alpha);
}

bool IGPSurfaceImpl::BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly)
{
    IGPSurface* target = Target();
    return target != nullptr && target->BeginAlpha3(rect, mask, placement, maskOnly);
}

bool IGPSurfaceImpl::BeginAlpha2(const CGPRect* rect, uint32_t keyPixel)
{
    IGPSurface* target = Target();
    return target != nullptr && target->BeginAlpha2(rect, keyPixel);
}

bool IGPSurfaceImpl::BeginAlpha1(const CGPRect* rect, uint8_t alpha)
{
    IGPSurface* target = Target();
    return target != nullptr && target->BeginAlpha1(rect, alpha);
}

// Carries no token, unlike EndClip(), and goes to whatever target is current, so the caller has to
// keep Begin and End in balance.
void IGPSurfaceImpl::EndAlpha()
{
    if (IGPSurface* target = Target())
        target->EndAlpha();
}

void IGPSurfaceImpl::SetAlphaFull()
{
    if (IGPSurface* target = Target())
        target->SetAlphaFull();
}

void IGPSurfaceImpl::SetAlphaRegion(const CGPRectList* region)
{
    if (IGPSurface* target = Target())
        target->SetAlphaRegion(region);
}

void IGPSurfaceImpl::SetForbidAlpha(const CGPRectList* region)
{
    if (IGPSurface* target = Target())
        target->SetForbidAlpha(region);
}

void IGPSurfaceImpl::BeginForbidColorAlpha(int forbid)
{
    if (IGPSurface* target = Target())
        target->BeginForbidColorAlpha(forbid);
}

void IGPSurfaceImpl::EndForbidColorAlpha()
{
    if (IGPSurface* target = Target())
        target->EndForbidColorAlpha();
}

void IGPSurfaceImpl::BeginInvertColor(int mask)
{
    if (IGPSurface* target = Target())
        target->BeginInvertColor(mask);
}

void IGPSurfaceImpl::EndInvertColor()
{
    if (IGPSurface* target = Target())
        target->EndInvertColor();
}

void IGPSurfaceImpl::BeginGray(uint8_t percent, uint8_t effect)
{
    // A value with its top bit set, such as 200, is treated like a negative number and becomes 0,
    // while 101 to 127 become 100 and 60 stays 60. The top bit has to be tested first, or 200
    // would become 100.
    uint8_t clamped = (percent & 0x80) != 0 ? 0 : (percent > 100 ? 100 : percent);
    if (IGPSurface* target = Target())
        target->BeginGray(clamped, effect);
}

void IGPSurfaceImpl::EndGray()
{
    if (IGPSurface* target = Target())
        target->EndGray();
}

void IGPSurfaceImpl::BeginHole(int hole)
{
    if (IGPSurface* target = Target())
        target->BeginHole(hole);
}

void IGPSurfaceImpl::EndHole()
{
    if (IGPSurface* target = Target())
        target->EndHole();
}

void IGPSurfaceImpl::BeginEnvelopHole(int hole)
{
    if (IGPSurface* target = Target())
        target->BeginEnvelopHole(hole);
}

void IGPSurfaceImpl::EndEnvelopHole()
{
    if (IGPSurface* target = Target())
        target->EndEnvelopHole();
}

// Environment: the back end's.

IGPWindow* IGPSurfaceImpl::GetWindow()
{
    return m_backEnd != nullptr ? m_backEnd->GetWindow() : nullptr;
}

// Gives 0 without a back end, so a caller that divides by the result has to check it.
int IGPSurfaceImpl::GetDpi(bool horizontal)
{
    return m_backEnd != nullptr ? m_backEnd->GetDpi(horizontal) : 0;
}

int IGPSurfaceImpl::SetDrawMode(int mode)
{
    return m_backEnd != nullptr ? m_backEnd->SetDrawMode(mode) : 0;
}

// Replays nothing: drawing held by the recorder stays there until ReplayRecording().
void IGPSurfaceImpl::Flush(const CGPRect* rect, bool force)
{
    if (m_backEnd != nullptr)
        m_backEnd->Flush(rect, force);
}

int IGPSurfaceImpl::Reserved1(int first, int second)
{
    return m_backEnd != nullptr ? m_backEnd->Reserved1(first, second) : 0;
}

int IGPSurfaceImpl::Reserved2(int value)
{
    return m_backEnd != nullptr ? m_backEnd->Reserved2(value) : 0;
}

int IGPSurfaceImpl::Reserved3(int value)
{
    return m_backEnd != nullptr ? m_backEnd->Reserved3(value) : 0;
}

// Pieces: the target's, arguments unchanged.

IGPPieceData* IGPSurfaceImpl::GetFullPiece()
{
    IGPSurfacePieces* pieces = TargetPieces();
    return pieces != nullptr ? pieces->GetFullPiece() : nullptr;
}

// Without a piece interface *out is set to null, so the caller does not read a stale pointer; with
// one, filling it is left to the target.
void IGPSurfaceImpl::GetPiece(const CGPRect* rect, IGPPieceData** out)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->GetPiece(rect, out);
    else if (out != nullptr)
        *out = nullptr;
}

void IGPSurfaceImpl::SetPiece(const CGPRect* rect, IGPPieceData* piece)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->SetPiece(rect, piece);
}

// Unlike SetPixel(), this does not map the position, so x and y must already be in the target's
// coordinates.
void IGPSurfaceImpl::SetPiecePixel(int x, int y, uint32_t pixel)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->SetPiecePixel(x, y, pixel);
}

void IGPSurfaceImpl::UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->UpdatePiece(target, source, piece);
}

void IGPSurfaceImpl::OverwritePiece(const CGPRect* rect, uint32_t pixel)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->OverwritePiece(rect, pixel);
}

void IGPSurfaceImpl::ZeroPiece(const CGPRect* rect)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->ZeroPiece(rect);
}

void IGPSurfaceImpl::GetPieces(const CGPRectList* rects, IGPPieceDatas** out)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->GetPieces(rects, out);
    else if (out != nullptr)
        *out = nullptr;
}

void IGPSurfaceImpl::SetPieces(IGPPieceDatas* list)
{
    if (IGPSurfacePieces* pieces = TargetPieces())
        pieces->SetPieces(list);
}

IGPBitmap* IGPSurfaceImpl::CopyToBitmap(const CGPRect* rect)
{
    IGPSurfacePieces* pieces = TargetPieces();
    return pieces != nullptr ? pieces->CopyToBitmap(rect) : nullptr;
}

// Transformer parts: made over a copy of the rectangle, worked on the back end.

CGPSurfaceTransformer* IGPSurfaceImpl::GetPartStacks()
{
    // Made on first use, so a surface without transforms does not pay for them. When the
    // allocation fails the caller gets null, and the next call tries again.
    if (m_parts == nullptr)
        m_parts.reset(new (std::nothrow) CGPSurfaceTransformer);
    return m_parts.get();
}

// Takes ownership of the part. While recording, the recorder itself serves as the stacks, so the
// part stays with the recorded calls; m_backEnd is passed along in both cases. A part that could
// not be allocated, or that finds no stacks, is dropped.
void IGPSurfaceImpl::PushPart(int list, std::unique_ptr<CGPSurfaceTransformer::CGPSurfacePart> part)
{
    if (part == nullptr)
        return;
    CGPSurfaceTransformer* stacks = m_recording ? m_recorder.get() : GetPartStacks();
    if (stacks != nullptr)
        stacks->PushSurfacePart(m_backEnd, list, std::move(part));
}

// Needs the same list as the PushPart() it ends, and the same m_recording value, because the
// recorder and m_parts keep separate stacks.
void IGPSurfaceImpl::PopPart(int list)
{
    CGPSurfaceTransformer* stacks = m_recording ? m_recorder.get() : GetPartStacks();
    if (stacks != nullptr)
        stacks->PopSurfacePart(m_backEnd, list);
}

// Each kind of transform has its own list constant, which its Begin and End must share. The
// rectangle reaches the part without going through m_mapping.
void IGPSurfaceImpl::BeginRotate(const CGPRect* rect, float degrees)
{
    PushPart(Parts::kRotate, MakePart<Parts::CGPSurfacePartRotate>(rect, degrees));
}

void IGPSurfaceImpl::EndRotate()
{
    PopPart(Parts::kRotate);
}

void IGPSurfaceImpl::BeginZoom(const CGPRect* rect, float xFactor, float yFactor)
{
    PushPart(Parts::kZoom, MakePart<Parts::CGPSurfacePartZoom>(rect, xFactor, yFactor));
}

void IGPSurfaceImpl::EndZoom()
{
    PopPart(Parts::kZoom);
}

void IGPSurfaceImpl::BeginFlip(const CGPRect* rect, uint8_t mode)
{
    PushPart(Parts::kFlip, MakePart<Parts::CGPSurfacePartFlip>(rect, mode));
}

void IGPSurfaceImpl::EndFlip()
{
    PopPart(Parts::kFlip);
}

void IGPSurfaceImpl::BeginShear(const CGPRect* rect, float xAngle, float yAngle)
{
    PushPart(Parts::kShear, MakePart<Parts::CGPSurfacePartShear>(rect, xAngle, yAngle));
}

void IGPSurfaceImpl::EndShear()
{
    PopPart(Parts::kShear);
}

// The two diagonal entries come first, then m12 and m21, and the part takes them in the same
// order; all four are floats, so the compiler does not catch a mix-up.
void IGPSurfaceImpl::BeginAffine(const CGPRect* rect, float m11, float m22, float m12, float m21, int cropX,
                                 int cropY)
{
    PushPart(Parts::kAffine, MakePart<Parts::CGPSurfacePartAffine>(rect, m11, m22, m12, m21, cropX, cropY));
}

void IGPSurfaceImpl::EndAffine()
{
    PopPart(Parts::kAffine);
}

// A null matrix draws nothing: the part keeps the zero matrix, which maps every point
// to the centre.
void IGPSurfaceImpl::BeginMatrix(const CGPRect* rect, const CGPMatrix* matrix)
{
    // The part is built from this copy, so the caller's matrix may change afterwards. For a null
    // one only the diagonal is set to 0, which relies on a new CGPMatrix having 0 in its other
    // entries.
    CGPMatrix copy;
    if (matrix != nullptr)
        copy = *matrix;
    else
        copy.m11 = copy.m22 = 0.0f;
    PushPart(Parts::kMatrix, MakePart<Parts::CGPSurfacePartMatrix>(rect, copy));
}

void IGPSurfaceImpl::EndMatrix()
{
    PopPart(Parts::kMatrix);
}

void IGPSurfaceImpl::BeginHistogram(const CGPRect* rect, uint8_t layerFlag, uint8_t greyFlag)
{
    PushPart(Parts::kHistogram, MakePart<Parts::CGPSurfacePartHistogram>(rect, layerFlag, greyFlag));
}

void IGPSurfaceImpl::EndHistogram()
{
    PopPart(Parts::kHistogram);
}

// Recording.

void IGPSurfaceImpl::ReplayRecording()
{
    // Goes straight to the back end and not through Draw(): m_sitters had these calls when they
    // were recorded, and their coordinates were dealt with then. Replayed parts use the stacks of
    // direct drawing, made here if needed and null when memory runs out.
    m_recorder->Replay(m_backEnd, GetPartStacks());
    // Cleared only after the replay, so that a second ReplayRecording() does not draw the same
    // calls again.
    m_recorder->Clear();
}
