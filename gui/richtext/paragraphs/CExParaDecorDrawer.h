#pragma once

#include <cstdint>

class CEtDrawInfo;
class CGPBorderPens;
class CGPBrush;
class CGPPen;
class CGPRect;
class IGPSurface;
class IGPSurfaceHandier;

// Draws the borders, shadings and covers of rich paragraphs while the rows are drawn. How
// far a paragraph reaches down is known only once its last row is drawn, so the drawer
// follows the rows and draws each decoration when it closes: the side lines row by row,
// the top line with the first drawn row, a closing or separating line where a paragraph
// or row ends, and a fill when the paragraph's fill changes. It lives for one draw; every
// border and fill it holds is borrowed from the row headers.
class CExParaDecorDrawer
{
public:
    // Display bits of a reported row.
    enum : uint32_t
    {
        kRowDrawn = 1,
        kRowStopsDrawing = 2,
        kRowIsMarker = 4, // a "..." marker row
    };

    // Every field cleared; markerRows: horizontal lines are drawn under marker rows too.
    void Init(bool markerRows);
    void SetRange(int32_t left, int32_t right);
    // A row was drawn (or not): only a drawn row moves the current y.
    void ReportRow(int32_t y, bool drawn, uint32_t displayBits);
    // A paragraph with these decorations begins; closing only for the final call at the end
    // of the text, made with no decorations.
    void BeginParagraph(IGPSurface* surface, CEtDrawInfo* record, CGPBrush* shading, CGPBorderPens* border,
                        CGPBrush* cover, bool closing);
    // A row of the current paragraph ended at an automatic line feed.
    void BreakRow(IGPSurface* surface, CEtDrawInfo* record);
    // Drops the border, shading and cover without drawing (the draw ended, maybe early); a
    // recording still open under a shading is ended and replayed, so nothing drawn is lost.
    void Forget();

    void DrawBorderLine(IGPSurface* surface, CEtDrawInfo* record, int32_t x1, int32_t y1, int32_t x2,
                        int32_t y2, const CGPPen* pen);
    void DrawSides(IGPSurface* surface, CEtDrawInfo* record, int32_t x1, int32_t x2, int32_t bottom);
    void DrawFill(IGPSurface* surface, CEtDrawInfo* record, int32_t extension, CGPBrush* fill,
                  const char* piece, int32_t top);
    // The rectangle a fill covers from top down to the current y + extension, moved in by the
    // fill's insets; its right and bottom are one past the area, as fills take them.
    CGPRect FillRectOf(int32_t extension, int32_t top, const CGPBrush* fill) const;

    int32_t GetCurrentY() const { return m_currentY; }
    int32_t GetPreviousY() const { return m_previousY; }
    int32_t GetShadingTop() const { return m_shadingTop; }
    int32_t GetCoverTop() const { return m_coverTop; }
    bool IsTopPending() const { return m_pending != 0; }
    CGPBorderPens* GetBorder() const { return m_border; }
    CGPBrush* GetShading() const { return m_shading; }
    CGPBrush* GetCover() const { return m_cover; }

private:
    bool LinesAllowed() const;
    bool SidesAllowed() const;
    void SwitchShading(IGPSurface* surface, CEtDrawInfo* record, CGPBrush* shading, int32_t extension);
    void PaintPiece(IGPSurface* surface, CEtDrawInfo* record, const CGPRect& rect, const char* piece,
                    void* item);
    void DrawPlacer(IGPSurface* surface, CEtDrawInfo* record, CGPBrush* fill, int32_t top);

    int32_t m_left = 0;
    int32_t m_right = 0;
    int32_t m_currentY = 0;
    uint32_t m_displayBits = 0;
    int32_t m_shadingTop = 0;
    CGPBrush* m_shading = nullptr; // borrowed
    int32_t m_previousY = 0;
    int32_t m_pendingTop = 0;
    uint8_t m_pending = 0;
    uint8_t m_markerRows = 0;
    CGPBorderPens* m_border = nullptr; // borrowed
    int32_t m_coverTop = 0;
    CGPBrush* m_cover = nullptr; // borrowed
    // The handier recording what is drawn over the open shading; borrowed, null when none.
    IGPSurfaceHandier* m_recording = nullptr;
};
