#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPSurface.h"
#include "GP/IGPSurfacePieces.h"
#include "GP/IGPSurfaceTransformer.h"
#include "common/graphics/CGPPoint.h"
#include "gui/painting/surface/CGPSurfaceHandier.h"
#include "gui/painting/surface/IGPSurfaceShading.h"

// A back end that records every call it receives, one line per call: the operation's
// name, a space and its arguments separated by commas. Numbers print in decimal, colours
// and pixels (uint32_t) in hexadecimal, rectangles as (l,t,r,b), point lists as
// [(x,y) ...] (null for none; a count that does not match the points follows as #count),
// regions as {(l,t,r,b) ...} in list order, texts in quotes, pens as
// pen(style,width,end cap,colour), brushes as brush(kind,parameter,colour,second colour),
// shapes and paths by content as ShapeText and PathText print them, floats as %g and
// other pointers as SpySurface::Ptr prints them. Out-parameters are not printed. The part
// getters are not recorded; pieces calls are recorded with the prefix "Pieces.".
//
// Measuring is per character: a text is charWidth pixels for each character (UTF-8 code
// point) and charHeight high; GetFontMetrics answers charWidth, charHeight and descent 0.
// MeasureTextRun measures through MeasureText (MeasureRunThroughText).
//
// The handier and the transformer are answered when a test asks for them (else null):
// - offersHandier: the surface front's handier over the spy itself, so that each handier
//   call is logged as the surface calls it becomes; its recording operations are logged
//   as "Handier.BeginRecording", "Handier.EndRecording" and "Handier.ReplayRecording".
// - offersTransformer: a transformer that logs every call with the prefix "Transformer."
//   (PushOrigin, PopOrigin, SetScaleCentre, PushZoom, PopZoom, the Begin and End of each
//   part) and answers scaleCentre, which SetScaleCentre changes.
//
// Shade runs (IGPSurfaceShading) are one call, "ShadePixels" with each run as its rectangle
// and its factors (red in bits 0-7), while offersShading is set; else the spy answers false
// and records nothing, so that the caller shades through GetPixel and SetPixel.
class SpySurface : public IGPSurface, public IGPSurfaceShading
{
public:
    using Calls = std::vector<std::string>;

    SpySurface();
    ~SpySurface() override = default;

    static std::string Ptr(const void* pointer);

    Calls calls;
    // The text colour of each OutputText's font, in order (0 for a null font).
    std::vector<uint32_t> textColors;
    // What GetPixel and HasClip answer.
    uint32_t pixelAnswer = 0;
    bool hasClipAnswer = false;
    // The measure of one character.
    int charWidth = 7;
    int charHeight = 13;
    // Null: the spy has no pieces to offer.
    IGPSurfacePieces* piecesAnswer;
    bool offersHandier = false;
    bool offersTransformer = false;
    bool offersShading = true;
    CGPPoint scaleCentre;

    void SelectPen(const CGPPen* pen) override;
    void RevertPen() override;
    void SelectBrush(const CGPBrush* brush) override;
    void RevertBrush() override;
    uint32_t GetPixel(int x, int y) override;
    void SetPixel(int x, int y, uint32_t color) override;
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
    void BeginGray(uint8_t percent, uint8_t effect) override;
    void EndGray() override;
    void BeginHole(int hole) override;
    void EndHole() override;
    void BeginEnvelopHole(int hole) override;
    void EndEnvelopHole() override;
    IGPWindow* GetWindow() override;
    IGPSurfaceHandier* GetHandier() override;
    IGPSurfacePieces* GetPieces() override;
    IGPSurfaceTransformer* GetTransformer() override;
    IGPSurfaceSitterIns* GetSitterIns() override;
    int GetDpi(bool horizontal) override;
    int SetDrawMode(int mode) override;
    void Flush(const CGPRect* rect, bool force) override;
    int Reserved1(int first, int second) override;
    int Reserved2(int value) override;
    int Reserved3(int value) override;
    void Destroy() override;
    bool ShadePixels(const GPShadeRun* runs, int32_t count) override;

private:
    class Pieces final : public IGPSurfacePieces
    {
    public:
        explicit Pieces(SpySurface& owner) : m_owner(owner) {}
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

    private:
        SpySurface& m_owner;
    };

    class Handier final : public CGPSurfaceHandier
    {
    public:
        explicit Handier(SpySurface& owner) : CGPSurfaceHandier(owner), m_owner(owner) {}
        void EndRecording() override;
        void ReplayRecording() override;
        void BeginRecording() override;

    private:
        SpySurface& m_owner;
    };

    class Transformer final : public IGPSurfaceTransformer
    {
    public:
        explicit Transformer(SpySurface& owner) : m_owner(owner) {}
        void PushOrigin(int dx, int dy) override;
        void PopOrigin() override;
        void GetScaleCentre(int* x, int* y) override;
        void SetScaleCentre(int x, int y) override;
        void PushZoom(int xPercent, int yPercent) override;
        void PopZoom() override;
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

    private:
        SpySurface& m_owner;
    };

    template <typename... Args> void Record(const char* name, const Args&... args);
    GPClipToken* NextToken();
    void Measure(int characters, int* size) const;

    Pieces m_pieces{*this};
    Handier m_handier{*this};
    Transformer m_transformer{*this};
    uintptr_t m_tokens = 0x100;
};
