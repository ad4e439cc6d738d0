#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "GP/IGPTextObjectPlacer.h"
#include "gui/painting/lookup/CLQPainterImpl.h"
#include "gui/painting/support/SpySurface.h"

class CEtCalcInfo;
class CEtDrawInfo;
class CExTextElement;
class CSGPEntity;
class CSGPEntityList;

// A spy that keeps the metrics it answers in a stale editing font, as real surfaces do,
// answers chosen widths for chosen texts or font sizes, and notes each measured or output text with the
// font size it saw ("A@8"). A character listed in ink puts that many pixels of ink past its
// advance: a text that ends with it measures so much wider, as a real surface's measure
// takes in its last glyph's overhang, while its advance in a run (MeasureTextRun) stays.
class PassSurface : public SpySurface
{
public:
    void GetFontMetrics(CGPFont* font, int* averageWidth, int* cellHeight, int* descent) override;
    void MeasureText(const char* text, const CGPFont* font, int* size) override;
    void MeasureTextRun(const char* text, const CGPFont* font, int* size, int* advances, int count) override;
    void OutputText(int x, int y, const char* text, const CGPFont* font) override;
    // Noted in output as OutputText is, its advances in steps.
    void OutputTextRun(int x, int y, const char* text, const int* advances, int count,
                       const CGPFont* font) override;

    int descentAnswer = 0;
    int heightAnswer = 13;
    std::map<std::string, int> widths;   // texts measured other than charWidth per character
    std::map<std::string, int> ink;      // characters whose glyphs reach past their advances
    std::map<int, int> charWidthsBySize; // in a font of a listed size, each character's width
    std::vector<std::string> measured;   // "text@size"
    std::vector<std::string> output;     // "x,y text"
    std::vector<std::string> steps;      // per output, the advances given ("3 4 5"), or ""
};

// A painter that logs each piece it is asked to draw: "name (l,t,r,b)" and, when given,
// " baseline=B", " style=S", " last=L", " size=Z", " index=I".
class PiecePainter final : public CLQPainterImpl<IGPPainter>
{
public:
    PiecePainter() : CLQPainterImpl("pieces", "pieces") {}
    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

    std::vector<std::string> pieces;
};

// A placer that logs each call and accepts objects as told.
class RecordingPlacer final : public IGPTextObjectPlacer
{
public:
    void Notify(uintptr_t identifier) override;
    void OnLayoutStart() override { calls.emplace_back("start"); }
    uintptr_t NextPlaced(uintptr_t* cursor) override;
    uintptr_t Resolve(uintptr_t identifier) override { return identifier; }
    bool AcceptsNow(IQXVObject* seat) override;
    void GetRect(uintptr_t identifier, CGPRect* rect) override;
    void SetRect(uintptr_t identifier, const CGPRect* rect) override;
    void MoveAll(int32_t horizontal, int32_t vertical) override;
    void Measure(IQXVObject*, IQXVObject*, const CGPPoint*, int32_t*, int32_t*, uint8_t*) override {}
    void Place(IQXVObject* seat, int32_t x, int32_t y, int32_t totalHeight) override;

    bool accepts = false;
    std::vector<std::string> calls;
    std::vector<IQXVObject*> placed;
    std::vector<CGPRect> rects; // the placed objects' rectangles, identifiers 1..n
};

// Registers the font attribute elements with the element registry once per program, as
// the toolkit library does when it loads.
void RegisterFontElementsForTests();

// The elements after the first of a list, up to the terminator.
std::vector<CExTextElement*> ElementsAfter(CSGPEntityList& list, CSGPEntity* first);
// Measures each element in turn as the engines do: the element-measured flag is cleared
// before each one. Answers the reported widths.
std::vector<int32_t> MeasureEach(const std::vector<CExTextElement*>& elements, IGPSurface* surface,
                                 CEtCalcInfo* pass);
// Draws each element at (x, y), the pen advancing by each element's width.
void DrawEach(const std::vector<CExTextElement*>& elements, IGPSurface* surface, CEtDrawInfo* pass, int32_t x,
              int32_t y);
