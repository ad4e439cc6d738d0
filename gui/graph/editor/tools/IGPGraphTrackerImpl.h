/*
 * Declares a reference-counted tracker that keeps one set of feedback colours and draws with them.
 * The colours start from the class constants and can be replaced one by one. Each drawing call
 * reads the current values, so a new colour shows from the next drawing on. Hit codes are turned
 * into cursors without using any of this state, which is why that mapping can be static.
 */
#pragma once

#include <cstdint>

#include "GP/IGPGraphTracker.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The graph tools' tracker: the colours of every selection feedback, the drawing of that
// feedback, and the cursor shown over a hit code. Starts with one reference, its creator's.
class IGPGraphTrackerImpl final : public CLQRefCountImpl<IGPGraphTrackerImpl, CLQObjectImpl<IGPGraphTracker>>
{
public:
    // Starting values only: the setters change a single tracker and leave these as they are.
    static constexpr uint32_t kFrameColor = 0xff000080;
    static constexpr uint32_t kBandLineColor = 0xff808080;
    static constexpr uint32_t kBandFillColor = 0xffc0c0c0;
    static constexpr uint32_t kMarkLineColor = 0xff004400;
    static constexpr uint32_t kMarkFillColor = 0xff00c000;
    static constexpr uint32_t kHandleLineColor = 0xff780000;
    static constexpr uint32_t kHandleFillSelected = 0xffc8c8c8;
    static constexpr uint32_t kHandleFillCurrent = 0xff007800;

    IGPGraphTrackerImpl() = default;

    bool IsKindOf(const char* kind) override;

    uint32_t GetFrameColor() override { return m_frame; }
    // Like the other colour setters, this stores the value unchecked and asks for no redraw, so
    // what is already on the surface keeps its old colour until it is drawn again.
    void SetFrameColor(uint32_t color) override { m_frame = color; }
    uint32_t GetBandLineColor() override { return m_bandLine; }
    void SetBandLineColor(uint32_t color) override { m_bandLine = color; }
    uint32_t GetBandFillColor() override { return m_bandFill; }
    void SetBandFillColor(uint32_t color) override { m_bandFill = color; }
    uint32_t GetMarkLineColor() override { return m_markLine; }
    void SetMarkLineColor(uint32_t color) override { m_markLine = color; }
    uint32_t GetMarkFillColor() override { return m_markFill; }
    void SetMarkFillColor(uint32_t color) override { m_markFill = color; }
    uint32_t GetHandleLineColor() override { return m_handleLine; }
    void SetHandleLineColor(uint32_t color) override { m_handleLine = color; }
    // An index other than 0 or 1 answers 0 and stores nothing.
    uint32_t GetHandleFill(int32_t index) override;
    void SetHandleFill(int32_t index, uint32_t color) override;
    bool SetCursorForHit(int32_t hit, CGPCursor* cursor) override;
    // The two pen getters serve callers that draw their own feedback shapes. They overwrite the
    // given pen's settings and do nothing for a null pen.
    void GetCreatePen(CGPPen* pen) override;
    void GetMovePen(CGPPen* pen) override;
    // The drawing calls draw nothing when the surface or a shape they need is null.
    void DrawRubberBand(IGPSurface* surface, const CGPRect* rect) override;
    void DrawSizeFrame(IGPSurface* surface, const CGPRect* rect) override;
    void DrawConnector(IGPSurface* surface, const CGPPoint* from, const CGPPoint* to) override;
    void DrawMoveFrame(IGPSurface* surface, const CGPRect* rect) override;
    void DrawCenterMark(IGPSurface* surface, int32_t x, int32_t y, const CGPRect* box) override;
    void DrawConnector2(IGPSurface* surface, const CGPPoint* from, const CGPPoint* to) override;
    void DrawCreateFrame(IGPSurface* surface, const CGPRect* rect) override;
    // The line count is the number of nested frames drawn over the filled region, from the outside
    // inwards.
    void DrawHandleBand(IGPSurface* surface, const CGPRectList* region, int32_t lineCount) override;
    // A fill index other than 0 or 1 still draws the handle, filled with colour 0.
    void DrawHandle(IGPSurface* surface, const CGPRect* rect, int32_t fillIndex) override;
    void DrawPointHandle(IGPSurface* surface, const CGPRect* rect, int32_t fillIndex) override;

    // The standard cursor number a hit code asks for; -1 leaves the cursor as it is.
    static int32_t CursorNumberForHit(int32_t hit);

private:
    // The private destructor keeps trackers off the stack and stops outside code from deleting one
    // that is still referenced. The friendship gives the counting base access to the private
    // members.
    friend CLQRefCountImpl;
    ~IGPGraphTrackerImpl() override = default;

    // Only the outline's width can be chosen; lines are one wide.
    void Outline(IGPSurface* surface, const CGPRect* rect, uint8_t style, uint16_t width, uint32_t color);
    void Line(IGPSurface* surface, int32_t x1, int32_t y1, int32_t x2, int32_t y2, uint8_t style,
              uint32_t color);

    // This first reference belongs to the creator, who must take it over without adding another,
    // or the count will not return to zero.
    CLQRefCount m_count{1};
    uint32_t m_frame = kFrameColor;
    uint32_t m_bandLine = kBandLineColor;
    uint32_t m_bandFill = kBandFillColor;
    uint32_t m_markLine = kMarkLineColor;
    uint32_t m_markFill = kMarkFillColor;
    uint32_t m_handleLine = kHandleLineColor;
    // The order is fixed by the index callers pass: 0 first, then 1.
    uint32_t m_handleFill[2] = {kHandleFillSelected, kHandleFillCurrent};
};
