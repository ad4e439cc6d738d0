/*
 * Provides the base for surface doubles, so that a fixture only has to override the calls its test
 * watches. Begin and end pairs keep no state and do not check each other, and operations that
 * would fill output arguments leave them as the caller passed them. The exception is measuring a
 * text run, which goes through a free helper and back into the virtual MeasureText, so a fixture
 * that overrides MeasureText changes the run's measure as well.
 */
#pragma once

#include <cstdint>

#include "GP/IGPSurface.h"
#include "gui/painting/support/RunMeasure.h"

// A surface that draws nothing: every operation does nothing and answers 0 or null, but
// MeasureTextRun, which measures through MeasureText (MeasureRunThroughText).
// Fixtures derive from it and override what they observe. Tests own their fixtures, so
// Destroy deletes nothing.
class NullSurface : public IGPSurface
{
public:
    // The override compiles only because the interface's destructor is virtual, so deleting a
    // fixture through an interface pointer runs the derived destructor too.
    ~NullSurface() override = default;

    void SelectPen(const CGPPen*) override {}
    void RevertPen() override {}
    void SelectBrush(const CGPBrush*) override {}
    void RevertBrush() override {}
    // The answer is 0 even for a pixel just set. A fixture that reads back what was drawn has to
    // override this together with SetPixel, as MemorySurface does.
    uint32_t GetPixel(int, int) override { return 0; }
    void SetPixel(int, int, uint32_t) override {}
    void MoveTo(int, int) override {}
    void LineTo(int, int) override {}
    void BezierTo(const CGPPoint*, int) override {}
    void ArcTo(int, int, int, int, int, int, int, int) override {}
    void PolylineTo(const CGPPoint*, int) override {}
    void DrawLine(int, int, int, int, const CGPPen*) override {}
    void DrawBezier(const CGPPoint*, int, const CGPPen*) override {}
    void DrawArc(int, int, int, int, int, int, int, int, const CGPPen*) override {}
    void DrawPolyline(const CGPPoint*, int, const CGPPen*) override {}
    void DrawPie(int, int, int, int, int, int, int, int, const CGPPen*) override {}
    void DrawChord(int, int, int, int, int, int, int, int, const CGPPen*) override {}
    void DrawRect(int, int, int, int, const CGPPen*) override {}
    void DrawRoundRect(int, int, int, int, int, int, const CGPPen*) override {}
    void DrawEllipse(int, int, int, int, const CGPPen*) override {}
    void DrawPolygon(const CGPPoint*, int, const CGPPen*) override {}
    void DrawShape(const CGPShape*, const CGPPen*) override {}
    void DrawPath(const CGPPath*, const CGPPen*) override {}
    void FillPie(int, int, int, int, int, int, int, int, const CGPBrush*) override {}
    void FillChord(int, int, int, int, int, int, int, int, const CGPBrush*) override {}
    void FillRect(int, int, int, int, const CGPBrush*) override {}
    void FillRoundRect(int, int, int, int, int, int, const CGPBrush*) override {}
    void FillEllipse(int, int, int, int, const CGPBrush*) override {}
    void FillPolygon(const CGPPoint*, int, const CGPBrush*) override {}
    void FillRegion(const CGPRectList*, const CGPBrush*) override {}
    void FillShape(const CGPShape*, const CGPBrush*) override {}
    void FillPath(const CGPPath*, const CGPBrush*) override {}
    void DrawAndFillPie(int, int, int, int, int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillChord(int, int, int, int, int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillRect(int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillRoundRect(int, int, int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillEllipse(int, int, int, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillPolygon(const CGPPoint*, int, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillShape(const CGPShape*, const CGPPen*, const CGPBrush*) override {}
    void DrawAndFillPath(const CGPPath*, const CGPPen*, const CGPBrush*) override {}
    // None of the three values is written, so a caller that has not initialised them needs a
    // fixture that overrides this.
    void GetFontMetrics(CGPFont*, int*, int*, int*) override {}
    void BeginMeasure() override {}
    // Leaves the size untouched. MeasureRunThroughText starts from a zeroed pair, so a run
    // measured through this body gets size 0 by 0 and advances of 0, while a direct caller keeps
    // whatever its array held.
    void MeasureText(const char*, const CGPFont*, int*) override {}
    // Does not go through MeasureText, so a fixture with its own text widths must override this as
    // well if single characters are measured.
    void MeasureChar(char, const CGPFont*, int*) override {}
    void EndMeasure() override {}
    void BeginTextOut() override {}
    void OutputText(int, int, const char*, const CGPFont*) override {}
    void OutputHiChar(int, int, char, const CGPFont*) override {}
    void OutputTextRun(int, int, const char*, const int*, int, const CGPFont*) override {}
    // If a fixture's MeasureText answers 30 by 12 for "abc", size becomes 30, 12 and a count of 5
    // gives the advances 10, 10, 10, 0, 0. The division is whole, so a width of 32 still gives 10
    // each and their sum falls 2 short. Bytes that continue a UTF-8 character are not counted, so
    // a two-byte letter takes one advance. Both size and advances may be null.
    void MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances, int count) override
    {
        MeasureRunThroughText(*this, text, font, size, advances, count);
    }
    void EndTextOut() override {}
    void DrawText(const CGPRect*, const char*, const CGPTextFormat*) override {}
    // Stays false between the beginning and the end of a clip, since no clip is recorded.
    bool HasClip() override { return 0; }
    GPClipToken* BeginClipShape(const CGPShape*, bool) override { return nullptr; }
    GPClipToken* BeginClipPath(const CGPPath*, bool) override { return nullptr; }
    // Like the other two clip openers this answers a null token, which EndClip accepts and
    // ignores. MirroringSurface hands out a non-null token instead and counts only the ends that
    // bring one back.
    GPClipToken* BeginClipRegion(const CGPRectList*, bool) override { return nullptr; }
    void EndClip(GPClipToken*) override {}
    // The list is not even emptied: it holds after the call what it held before.
    void PathToRegion(const CGPPath*, CGPRectList*) override {}
    void ShapeToRegion(const CGPShape*, CGPRectList*) override {}
    void DrawBitmap3(IGPBitmap*, const CGPRect*, uint8_t, const CGPRect*, bool) override {}
    void DrawBitmap2(IGPBitmap*, int, int, int, int, bool) override {}
    void DrawBitmap1(IGPBitmap*, int, int, bool) override {}
    void DrawVector3(IGPVector*, const CGPRect*, int) override {}
    void DrawVector2(IGPVector*, int, int, int, int) override {}
    void DrawVector1(IGPVector*, int, int) override {}
    // The four BeginAlpha calls answer false whatever the rectangle or alpha, and EndAlpha may be
    // called with or without them.
    bool BeginAlpha4(const CGPRect*, const uint8_t*) override { return 0; }
    bool BeginAlpha3(const CGPRect*, IGPBitmap*, uint8_t, bool) override { return 0; }
    bool BeginAlpha2(const CGPRect*, uint32_t) override { return 0; }
    bool BeginAlpha1(const CGPRect*, uint8_t) override { return 0; }
    void EndAlpha() override {}
    void SetAlphaFull() override {}
    void SetAlphaRegion(const CGPRectList*) override {}
    void SetForbidAlpha(const CGPRectList*) override {}
    void BeginForbidColorAlpha(int) override {}
    void EndForbidColorAlpha() override {}
    void BeginInvertColor(int) override {}
    void EndInvertColor() override {}
    void BeginGray(uint8_t, uint8_t) override {}
    void EndGray() override {}
    void BeginHole(int) override {}
    void EndHole() override {}
    void BeginEnvelopHole(int) override {}
    void EndEnvelopHole() override {}
    IGPWindow* GetWindow() override { return nullptr; }
    IGPSurfaceHandier* GetHandier() override { return nullptr; }
    // MemorySurface replaces this with pieces over its own buffer; other fixtures have none unless
    // they do the same.
    IGPSurfacePieces* GetPieces() override { return nullptr; }
    // Null here and for the sitters below; MirroringSurface implements both interfaces and answers
    // itself.
    IGPSurfaceTransformer* GetTransformer() override { return nullptr; }
    IGPSurfaceSitterIns* GetSitterIns() override { return nullptr; }
    // A size scaled by this value comes out as 0, so code that depends on the resolution needs an
    // override.
    int GetDpi(bool) override { return 0; }
    int SetDrawMode(int) override { return 0; }
    void Flush(const CGPRect*, bool) override {}
    int Reserved1(int, int) override { return 0; }
    int Reserved2(int) override { return 0; }
    int Reserved3(int) override { return 0; }
    void Destroy() override {}
};
