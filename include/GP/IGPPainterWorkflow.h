#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "GP/IGPPainter.h"

// The workflow diagram painter kind (8004): draws the IBDWorkflow given as the paint
// context's item, laid out by the painter's layout mode, with the layout and drawing
// state kept in the workflow's property bags. Colour indexes run 0-4. Used on the
// user-interface thread only.
class IGPPainterWorkflow : public IGPPainter
{
public:
    // 8004.
    virtual int32_t GetKind() = 0;
    virtual void SetMargins(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual void SetInset(int32_t left, int32_t top, int32_t right, int32_t bottom) = 0;
    virtual uint32_t GetMarginColor() = 0;
    virtual void SetMarginColor(uint32_t color) = 0;
    // 1 simple tree, 2 columns by depth, anything else positions stored by the caller.
    virtual uint8_t GetLayoutMode() = 0;
    virtual void SetLayoutMode(uint8_t mode) = 0;
    // 2 centre, 3 right (bottom), 7 centre only when narrower, anything else left (top).
    virtual uint8_t GetHorzAlign() = 0;
    virtual void SetHorzAlign(uint8_t align) = 0;
    virtual uint8_t GetVertAlign() = 0;
    virtual void SetVertAlign(uint8_t align) = 0;
    // -1 in either dimension sizes the node by its content.
    virtual void GetNodeSize(int32_t* width, int32_t* height) = 0;
    virtual void SetNodeSize(int32_t width, int32_t height) = 0;
    virtual void GetNodeGap(int32_t* x, int32_t* y) = 0;
    virtual void SetNodeGap(int32_t x, int32_t y) = 0;
    virtual uint32_t GetPortColor(bool output) = 0;
    virtual void SetPortColor(bool output, uint32_t color) = 0;
    virtual void GetPortSize(bool output, int32_t* width, int32_t* height) = 0;
    virtual void SetPortSize(bool output, int32_t width, int32_t height) = 0;
    // 0x01010001 for an index above 4; the setters ignore such an index.
    virtual uint32_t GetNodeColor(uint8_t index) = 0;
    virtual void SetNodeColor(uint8_t index, uint32_t color) = 0;
    virtual uint32_t GetLineColor(uint8_t index) = 0;
    virtual void SetLineColor(uint8_t index, uint32_t color) = 0;
    // Kept for the order of the operations: answers 0.
    virtual uintptr_t Reserved8004() = 0;
    virtual ~IGPPainterWorkflow() = default;
    virtual void SetScrollOffset(uintptr_t ignored, int32_t x, int32_t y) = 0;
};
