#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "GP/IGPSurface.h"
#include "gui/painting/pieces/IGPSurfacePiecesImpl.h"
#include "gui/painting/surface/CGPSurfaceTransformer.h"
#include "gui/painting/surface/IGPSurfaceShading.h"

// A surface that draws nothing: every drawing call, pieces call and transformer-part push
// or pop made on it becomes an instruction holding private copies of the arguments (pens,
// brushes, points, regions, shapes, paths, fonts and texts copied; bitmaps, vectors and
// pieces held by reference). Replay performs the same calls, in recording order, on
// another surface. Queries are not recorded: they answer 0, false or null and leave their
// out-parameters alone. Not counted: its owner deletes it with Destroy.
//
// Clip tokens it answers are its own; at replay each recorded EndClip hands the target
// the token the target answered for the matching begin. A begin is ended once: a second
// EndClip of the same token records nothing. Pieces it answers are stand-ins that the
// replay fills with the target's real pieces.
//
// Shade runs (IGPSurfaceShading) are one instruction that shades the target's pixels at
// replay (ShadeSurfacePixels): read back pixel by pixel, the recording would only see 0.
class IGPSurfaceBuffer final : public IGPSurface,
                               public IGPSurfacePiecesImpl,
                               public CGPSurfaceTransformer,
                               public IGPSurfaceShading
{
public:
    IGPSurfaceBuffer();
    ~IGPSurfaceBuffer() override;

    // Performs every instruction, in recording order, on the target (borrowed); the
    // recorded part pushes and pops go to parts (borrowed), which then owns the parts
    // pushed. Nothing happens for a null target. The instructions stay; those recorded
    // during the replay (onto this buffer itself) are not replayed by it.
    void Replay(IGPSurface* target, CGPSurfaceTransformer* parts);
    // Deletes every instruction, with the parts never handed over.
    void Clear();
    bool IsEmpty() const { return m_first == nullptr; }

    void SelectPen(const CGPPen* pen) override;
    void RevertPen() override;
    void SelectBrush(const CGPBrush* brush) override;
    void RevertBrush() override;
    uint32_t GetPixel(int, int) override { return 0; }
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
    // Nothing to measure without a device.
    void GetFontMetrics(CGPFont*, int*, int*, int*) override {}
    void BeginMeasure() override {}
    void MeasureText(const char*, const CGPFont*, int*) override {}
    void MeasureChar(char, const CGPFont*, int*) override {}
    void MeasureTextRun(const char*, const CGPFont*, int*, int*, int) override {}
    void EndMeasure() override {}
    void BeginTextOut() override;
    void OutputText(int x, int y, const char* text, const CGPFont* font) override;
    void OutputHiChar(int x, int y, char character, const CGPFont* font) override;
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont* font) override;
    void EndTextOut() override;
    void DrawText(const CGPRect* rect, const char* text, const CGPTextFormat* format) override;
    bool HasClip() override { return false; }
    GPClipToken* BeginClipShape(const CGPShape* shape, bool intersect) override;
    GPClipToken* BeginClipPath(const CGPPath* path, bool intersect) override;
    GPClipToken* BeginClipRegion(const CGPRectList* region, bool intersect) override;
    void EndClip(GPClipToken* token) override;
    void PathToRegion(const CGPPath*, CGPRectList*) override {}
    void ShapeToRegion(const CGPShape*, CGPRectList*) override {}
    void DrawBitmap3(IGPBitmap* bitmap, const CGPRect* destination, uint8_t placement, const CGPRect* source,
                     bool noLayer) override;
    void DrawBitmap2(IGPBitmap* bitmap, int x, int y, int width, int height, bool noLayer) override;
    void DrawBitmap1(IGPBitmap* bitmap, int x, int y, bool noLayer) override;
    void DrawVector3(IGPVector* vector, const CGPRect* rect, int mode) override;
    void DrawVector2(IGPVector* vector, int x, int y, int width, int height) override;
    void DrawVector1(IGPVector* vector, int x, int y) override;
    // Recorded layers answer true.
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
    IGPWindow* GetWindow() override { return nullptr; }
    IGPSurfaceHandier* GetHandier() override { return nullptr; }
    IGPSurfacePieces* GetPieces() override { return this; }
    IGPSurfaceTransformer* GetTransformer() override { return nullptr; }
    IGPSurfaceSitterIns* GetSitterIns() override { return nullptr; }
    int GetDpi(bool) override { return 0; }
    int SetDrawMode(int) override { return 0; }
    void Flush(const CGPRect* rect, bool force) override;
    int Reserved1(int, int) override { return 0; }
    int Reserved2(int) override { return 0; }
    int Reserved3(int) override { return 0; }
    void Destroy() override { delete this; }

    // Answers a stand-in filled at replay.
    IGPPieceData* GetFullPiece() override;
    void GetPiece(const CGPRect* rect, IGPPieceData** out) override;
    void SetPiece(const CGPRect* rect, IGPPieceData* piece) override;
    void SetPiecePixel(int x, int y, uint32_t pixel) override;
    void UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece) override;
    void OverwritePiece(const CGPRect* rect, uint32_t pixel) override;
    void ZeroPiece(const CGPRect* rect) override;

    // Copies the runs into the recording; false when there is no room for them.
    bool ShadePixels(const GPShadeRun* runs, int32_t count) override;

    // Recorded: the part stays with its instruction until a replay hands it over.
    void PushSurfacePart(IGPSurface* surface, int list, std::unique_ptr<CGPSurfacePart> part) override;
    void PopSurfacePart(IGPSurface* surface, int list) override;

private:
    class CSFBInstruction;
    class CSFBOwningInstruction;
    template <typename Call, typename Base> class Recorded;
    struct ClipRecord;
    class ClipHold;

    // Instructions are placed in blocks of this size, or of their own size when larger.
    static constexpr size_t kBlockSize = 16384;
    static constexpr size_t kBlockAlign = alignof(std::max_align_t);
    struct Block
    {
        void* memory;
        size_t size;
    };

    void* Allocate(size_t size);
    void* AllocateInNextBlock(size_t size);
    void* StartBlock(const Block& block, size_t size);
    template <typename Call> bool Record(Call&& call);
    template <typename Value, typename Draw> void RecordWith(const Value* value, Draw&& draw);
    template <typename Clip> GPClipToken* RecordBeginClip(Clip&& clip);
    ClipRecord* FindClip(GPClipToken* token) const;
    void ReleaseClip(ClipRecord* record);

    CSFBInstruction* m_first = nullptr; // owned chain, in recording order
    CSFBInstruction* m_last = nullptr;
    CSFBOwningInstruction* m_firstOwning = nullptr; // the instructions of the chain to destroy
    CSFBOwningInstruction* m_lastOwning = nullptr;
    std::vector<Block> m_blocks;   // owned, kept by Clear
    size_t m_nextBlock = 0;        // the first block not yet filled in this recording
    std::byte* m_cursor = nullptr; // the free part of the block being filled
    std::byte* m_end = nullptr;
    // Clip records alive while an instruction holds them, so that EndClip can tell its
    // own tokens from foreign ones.
    ClipRecord* m_clips = nullptr;
};
