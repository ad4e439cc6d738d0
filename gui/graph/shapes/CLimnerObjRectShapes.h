#pragma once

#include <cstdint>

#include "common/graphics/CGPPen.h"
#include "gui/graph/editor/CGraphObjRect.h"
#include "gui/graph/shapes/CLimnerShapeStyle.h"

// The shapes dragged out as a rectangle. Each fills its normalized bounds, moved by the
// origin, with its brush and outlines them with its pen.

// A rectangle: it keeps the rectangle object's feedback and is its bounds for hit tests.
class CLimnerObjRect final : public CGraphObjRect, public CLimnerShapeStyle
{
public:
    CLimnerObjRect() = default;
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;

private:
    ~CLimnerObjRect() override = default;
};

// The rounded rectangle, ellipse and cloud: the create and move feedback draw the figure
// itself in the tracker's pens, and the region is the figure's.
class CLimnerObjRectFigure : public CGraphObjRect, public CLimnerShapeStyle
{
public:
    void Draw(IGPSurface* surface, const CGPPoint* origin) override;
    void DrawCreateFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    void DrawMoveFeedback(IGPGraphTracker* tracker, IGPSurface* surface, CMouserTrackInfo* record) override;
    bool GetRegion(IGPSurface* context, CGPPoint* point, CGPRectList* region) override;

protected:
    CLimnerObjRectFigure() = default;
    ~CLimnerObjRectFigure() override = default;

    // The figure filled with fill first, when there is one; the feedback has none.
    virtual void DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                            const CGPBrush* fill) = 0;
    // False when the figure has no region (a cloud too small for its arcs).
    virtual bool FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region) = 0;
};

class CLimnerObjRoundRect final : public CLimnerObjRectFigure
{
public:
    static constexpr int32_t kCornerSize = 12;

    CLimnerObjRoundRect() = default;

    int32_t GetCornerWidth() const { return m_cornerWidth; }
    int32_t GetCornerHeight() const { return m_cornerHeight; }

protected:
    void DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                    const CGPBrush* fill) override;
    bool FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region) override;

private:
    ~CLimnerObjRoundRect() override = default;

    int32_t m_cornerWidth = kCornerSize;
    int32_t m_cornerHeight = kCornerSize;
};

class CLimnerObjEllipse final : public CLimnerObjRectFigure
{
public:
    CLimnerObjEllipse() = default;

protected:
    void DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                    const CGPBrush* fill) override;
    bool FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region) override;

private:
    ~CLimnerObjEllipse() override = default;
};

class CLimnerObjCloud final : public CLimnerObjRectFigure
{
public:
    CLimnerObjCloud() = default;

protected:
    void DrawFigure(IGPSurface* surface, const CGPRect& rect, const CGPPen& pen,
                    const CGPBrush* fill) override;
    bool FigureRegion(IGPSurface* context, const CGPRect& rect, CGPRectList* region) override;

private:
    ~CLimnerObjCloud() override = default;
};
