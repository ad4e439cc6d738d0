#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "GP/IGPAnimator.h"
#include "GP/IGPSurfacePieces.h"
#include "common/graphics/CGPRect.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"
#include "gui/painting/support/MemorySurface.h"
#include "gui/widgets/support/TestWidgets.h"

// Drawing-piece fixtures: a memory surface that logs its layer, clip, present and pieces
// calls into a shared log, and widgets that paint their rectangle in one pixel value.
using PieceLog = std::vector<std::string>;

// "(l,t,r,b)".
std::string RectText(const CGPRect& rect);

// The memory surface's pieces, each call logged as "Pieces.Name (rect)" before it runs.
class LoggingPieces final : public IGPSurfacePieces
{
public:
    LoggingPieces(IGPSurfacePieces* inner, PieceLog& log) : m_inner(inner), m_log(log) {}

    IGPPieceData* GetFullPiece() override { return m_inner->GetFullPiece(); }
    void GetPiece(const CGPRect* rect, IGPPieceData** out) override;
    void SetPiece(const CGPRect* rect, IGPPieceData* piece) override;
    void SetPiecePixel(int x, int y, uint32_t pixel) override { m_inner->SetPiecePixel(x, y, pixel); }
    void UpdatePiece(const CGPRect* target, const CGPRect* source, IGPPieceData* piece) override;
    void OverwritePiece(const CGPRect* rect, uint32_t pixel) override
    {
        m_inner->OverwritePiece(rect, pixel);
    }
    void ZeroPiece(const CGPRect* rect) override { m_inner->ZeroPiece(rect); }
    void GetPieces(const CGPRectList* rects, IGPPieceDatas** out) override;
    void SetPieces(IGPPieceDatas* pieces) override;
    IGPBitmap* CopyToBitmap(const CGPRect* rect) override { return m_inner->CopyToBitmap(rect); }

private:
    IGPSurfacePieces* m_inner; // the memory surface's own
    PieceLog& m_log;
};

// Logs "BeginAlpha4 (rect) alpha", "EndAlpha", "Flush (rect) force", "BeginClip (bounds)"
// and "EndClip"; the pieces log through LoggingPieces.
class PieceSurface final : public MemorySurface
{
public:
    PieceSurface(int width, int height, uint32_t fill, PieceLog& log);

    bool BeginAlpha4(const CGPRect* rect, const uint8_t* alpha) override;
    void EndAlpha() override { log.push_back("EndAlpha"); }
    void Flush(const CGPRect* rect, bool force) override;
    GPClipToken* BeginClipRegion(const CGPRectList* region, bool intersect) override;
    void EndClip(GPClipToken*) override { log.push_back("EndClip"); }
    IGPSurfacePieces* GetPieces() override { return &m_logging; }

    PieceLog& log;

private:
    LoggingPieces m_logging;
};

// A widget that paints the rectangle it is given in its pixel value (through the memory
// surface's FillRect) and logs "Draw name (rect) flag".
class PaintingWidget final : public TestWidget
{
public:
    PaintingWidget(const char* name, uint32_t pixel, PieceLog& log) : m_name(name), m_pixel(pixel), m_log(log)
    {
    }

    bool DrawInRect(IGPSurface* surface, const CGPRect* rect, WidgetDrawContext* context) override;

private:
    std::string m_name;

public:
    uint32_t m_pixel;

private:
    PieceLog& m_log;
};

// A frame hook that logs "name.Reapply (rect)" and "name.Unapply".
class LoggingHook final : public CLQRefCountImpl<LoggingHook, CLQObjectImpl<IGPAnimator>>
{
public:
    LoggingHook(const char* name, PieceLog& log) : m_name(name), m_log(log) {}

    void Arrange(IGPSurface*, CGPAnimatorFrame*) override {}
    void BeginDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void EndDraw(IGPSurface*, CGPAnimatorFrame*) override {}
    void Reapply(IGPSurface*, const CGPRect* rect, GPClipToken**) override
    {
        m_log.push_back(m_name + ".Reapply " + RectText(*rect));
    }
    void Unapply(IGPSurface*, GPClipToken*) override { m_log.push_back(m_name + ".Unapply"); }
    bool IsFinished() override { return false; }

private:
    friend class CLQRefCountImpl<LoggingHook, CLQObjectImpl<IGPAnimator>>;
    ~LoggingHook() = default;

    int m_count = 1;
    std::string m_name;
    PieceLog& m_log;
};
