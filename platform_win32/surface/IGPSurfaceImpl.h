#pragma once

#include <cstdint>
#include <memory>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "GP/IGPSurfaceTransformer.h"
#include "gui/painting/surface/CGPSurfaceHandier.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"
#include "gui/painting/surface/IGPSurfaceDirectPixels.h"
#include "platform_win32/surface/CGPSurfaceMapping.h"
#include "platform_win32/surface/CGPSurfaceSitterList.h"

class IGPSurfaceBuffer;

// The surface a window hands to the rest of the system, over a back end. It adds a
// coordinate mapping (origin and zoom about a centre), a recording mode in which drawing
// goes into a recording surface instead of the back end, and sitters that receive a copy
// of every drawing call. The target of a call is the recording surface while recording,
// else the back end. The operations fall into five groups:
//
// | group                      | operations                                   | goes to              |
// |----------------------------|----------------------------------------------|----------------------|
// | mapped and mirrored        | pens, brushes, SetPixel, the current point,  | the target, then     |
// |                            | outlines, fills, text output, pictures       | each enabled sitter  |
// | target only                | clips, alpha layers and colour effects       | the target           |
// | back end only              | GetPixel (mapped), measuring, HasClip,       | the back end, never  |
// |                            | regions, window, dpi, draw mode, Flush       | recorded             |
// | the front itself           | the part getters, Destroy                    | -                    |
// | pieces                     | every IGPSurfacePieces operation             | the target's pieces  |
//
// Transformer parts work on the back end; while recording their pushes and pops are
// recorded and replayed onto the front's own part stacks. Its direct pixels are the back
// end's, moved by the origin, while a pixel call would reach the back end alone. Called on
// the window's thread.
class IGPSurfaceImpl final : public IGPSurface,
                             public IGPSurfacePieces,
                             public IGPSurfaceTransformer,
                             public IGPSurfaceDirectPixels
{
public:
    // backEnd: borrowed, may be null (then nothing is drawn). Null when memory runs out.
    [[nodiscard]] static IGPSurfaceImpl* Create(IGPSurface* backEnd);

    void SelectPen(const CGPPen* pen) override;
    void RevertPen() override;
    void SelectBrush(const CGPBrush* brush) override;
    void RevertBrush() override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, uint32_t color) override;
    // Not while recording, with a sitter enabled or under a zoom.
    bool ReachPixels(GPDirectPixels* out) override;
    void MoveTo(int x, int y) override;
    void LineTo(int x, int y) override;
    void BezierTo(const CGPPoint* points, int count) override;
    void ArcTo(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2) override;
    void PolylineTo(const CGPPoint* points, int count) override;
    void DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen) override;
    void DrawBezier(const CGPPoint* points, int count, const CGPPen* pen) override;
    void DrawArc(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 const CGPPen* pen) override;
    void DrawPolyline(const CGPPoint* points, int count, const CGPPen* pen) override;
    void DrawPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 const CGPPen* pen) override;
    void DrawChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                   const CGPPen* pen) override;
    void DrawRect(int left, int top, int right, int bottom, const CGPPen* pen) override;
    void DrawRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       const CGPPen* pen) override;
    void DrawEllipse(int left, int top, int right, int bottom, const CGPPen* pen) override;
    void DrawPolygon(const CGPPoint* points, int count, const CGPPen* pen) override;
    void DrawShape(const CGPShape* shape, const CGPPen* pen) override;
    void DrawPath(const CGPPath* path, const CGPPen* pen) override;
    void FillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                 const CGPBrush* brush) override;
    void FillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                   const CGPBrush* brush) override;
    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override;
    void FillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                       const CGPBrush* brush) override;
    void FillEllipse(int left, int top, int right, int bottom, const CGPBrush* brush) override;
    void FillPolygon(const CGPPoint* points, int count, const CGPBrush* brush) override;
    void FillRegion(const CGPRectList* region, const CGPBrush* brush) override;
    void FillShape(const CGPShape* shape, const CGPBrush* brush) override;
    void FillPath(const CGPPath* path, const CGPBrush* brush) override;
    void DrawAndFillPie(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                        const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillChord(int left, int top, int right, int bottom, int x1, int y1, int x2, int y2,
                          const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillRect(int left, int top, int right, int bottom, const CGPPen* pen,
                         const CGPBrush* brush) override;
    void DrawAndFillRoundRect(int left, int top, int right, int bottom, int cornerWidth, int cornerHeight,
                              const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillEllipse(int left, int top, int right, int bottom, const CGPPen* pen,
                            const CGPBrush* brush) override;
    void DrawAndFillPolygon(const CGPPoint* points, int count, const CGPPen* pen,
                            const CGPBrush* brush) override;
    void DrawAndFillShape(const CGPShape* shape, const CGPPen* pen, const CGPBrush* brush) override;
    void DrawAndFillPath(const CGPPath* path, const CGPPen* pen, const CGPBrush* brush) override;
    void GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent) override;
    void BeginMeasure() override;
    void MeasureText(const char* text, const CGPFont* font, int* size) override;
    void MeasureChar(char character, const CGPFont* font, int* size) override;
    void EndMeasure() override;
    void BeginTextOut() override;
    void OutputText(int x, int y, const char* text, const CGPFont* font) override;
    void OutputHiChar(int x, int y, char character, const CGPFont* font) override;
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont* font) override;
    void MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances, int count) override;
    void EndTextOut() override;
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override;
    bool HasClip() override;
    GPClipToken* BeginClipShape(const CGPShape* shape, bool intersect) override;
    GPClipToken* BeginClipPath(const CGPPath* path, bool intersect) override;
    GPClipToken* BeginClipRegion(const CGPRectList* region, bool intersect) override;
    void EndClip(GPClipToken* token) override;
    void PathToRegion(const CGPPath* path, CGPRectList* out) override;
    void ShapeToRegion(const CGPShape* shape, CGPRectList* out) override;
    void DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement, const CGPRect* source,
                     bool noLayer) override;
    void DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer) override;
    void DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer) override;
    void DrawVector3(IGPVector* vector, const CGPRect* rect, int mode) override;
    void DrawVector2(IGPVector* vector, int x, int y, int width, int height) override;
    void DrawVector1(IGPVector* vector, int x, int y) override;
    bool BeginAlpha4(const CGPRect* rect, const uint8_t* alpha) override;
    bool BeginAlpha3(const CGPRect* rect, IGPBitmap* mask, uint8_t placement, bool maskOnly) override;
    bool BeginAlpha2(const CGPRect* rect, uint32_t keyPixel) override;
    bool BeginAlpha1(const CGPRect* rect, uint8_t alpha) override;
    void EndAlpha() override;
    void SetAlphaFull() override;
    void SetAlphaRegion(const CGPRectList* region) override;
    void SetForbidAlpha(const CGPRectList* region) override;
    void BeginForbidColorAlpha(int forbid) override;
    void EndForbidColorAlpha() override;
    void BeginInvertColor(int mask) override;
    void EndInvertColor() override;
    // A percent with bit 7 set counts as 0, one above 100 as 100.
    void BeginGray(uint8_t percent, uint8_t effect) override;
    void EndGray() override;
    void BeginHole(int hole) override;
    void EndHole() override;
    void BeginEnvelopHole(int hole) override;
    void EndEnvelopHole() override;
    IGPWindow* GetWindow() override;
    IGPSurfaceHandier* GetHandier() override { return &m_handier; }
    IGPSurfacePieces* GetPieces() override { return this; }
    IGPSurfaceTransformer* GetTransformer() override { return this; }
    IGPSurfaceSitterIns* GetSitterIns() override { return &m_sitters; }
    int GetDpi(bool horizontal) override;
    int SetDrawMode(int mode) override;
    void Flush(const CGPRect* rect, bool force) override;
    int Reserved1(int first, int second) override;
    int Reserved2(int value) override;
    int Reserved3(int value) override;
    // Deletes the front; the back end stays with its owner.
    void Destroy() override { delete this; }

    IGPPieceData* GetFullPiece() override;
    void GetPiece(const CGPRect* rect, IGPPieceData** out) override;
    void SetPiece(const CGPRect* rect, IGPPieceData* piece) override;
    void SetPiecePixel(int x, int y, uint32_t pixel) override;
    void UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece) override;
    void OverwritePiece(const CGPRect* rect, uint32_t pixel) override;
    void ZeroPiece(const CGPRect* rect) override;
    void GetPieces(const CGPRectList* rects, IGPPieceDatas** out) override;
    void SetPieces(IGPPieceDatas* pieces) override;
    IGPBitmap* CopyToBitmap(const CGPRect* rect) override;

    void PushOrigin(int dx, int dy) override { m_mapping.PushOrigin(dx, dy); }
    void PopOrigin() override { m_mapping.PopOrigin(); }
    void GetScaleCentre(int* x, int* y) override { m_mapping.GetScaleCentre(x, y); }
    void SetScaleCentre(int x, int y) override { m_mapping.SetScaleCentre(x, y); }
    void PushZoom(int xPercent, int yPercent) override { m_mapping.PushZoom(xPercent, yPercent); }
    void PopZoom() override { m_mapping.PopZoom(); }
    void BeginRotate(const CGPRect* rect, float degrees) override;
    void EndRotate() override;
    void BeginZoom(const CGPRect* rect, float xFactor, float yFactor) override;
    void EndZoom() override;
    void BeginFlip(const CGPRect* rect, uint8_t mode) override;
    void EndFlip() override;
    void BeginShear(const CGPRect* rect, float xAngle, float yAngle) override;
    void EndShear() override;
    void BeginAffine(const CGPRect* rect, float m11, float m22, float m12, float m21, int cropX,
                     int cropY) override;
    void EndAffine() override;
    void BeginMatrix(const CGPRect* rect, const CGPMatrix* matrix) override;
    void EndMatrix() override;
    void BeginHistogram(const CGPRect* rect, uint8_t layerFlag, uint8_t greyFlag) override;
    void EndHistogram() override;

    // The recording operations of the handier.
    void BeginRecording() { m_recording = true; }
    void EndRecording() { m_recording = false; }
    // Replays the recording onto the back end, in order, and empties it.
    void ReplayRecording();

private:
    // The handier of the front: its recording operations drive the front's recording.
    class Handier final : public CGPSurfaceHandier
    {
    public:
        explicit Handier(IGPSurfaceImpl& front) : CGPSurfaceHandier(front), m_front(front) {}
        void EndRecording() override { m_front.EndRecording(); }
        void ReplayRecording() override { m_front.ReplayRecording(); }
        void BeginRecording() override { m_front.BeginRecording(); }

    private:
        IGPSurfaceImpl& m_front;
    };

    IGPSurfaceImpl(IGPSurface* backEnd, IGPSurfaceBuffer* recorder);
    ~IGPSurfaceImpl() override;

    IGPSurface* Target() const;
    IGPSurfacePieces* TargetPieces() const;
    // Runs a call of the mapped and mirrored group: on the target, then on each sitter.
    template <typename Call> void Draw(const Call& call);
    // Runs a call with the points mapped into a copy; nothing for no points.
    template <typename Call> void DrawPoints(const CGPPoint* points, int count, const Call& call);
    void PushPart(int list, std::unique_ptr<CGPSurfaceTransformer::CGPSurfacePart> part);
    void PopPart(int list);
    CGPSurfaceTransformer* GetPartStacks();

    IGPSurface* m_backEnd; // not owned
    bool m_recording = false;
    std::unique_ptr<IGPSurfaceBuffer, void (*)(IGPSurfaceBuffer*)> m_recorder;
    CGPSurfaceMapping m_mapping;
    CGPSurfaceSitterList m_sitters;
    Handier m_handier;
    std::unique_ptr<CGPSurfaceTransformer> m_parts; // made on first use
};
