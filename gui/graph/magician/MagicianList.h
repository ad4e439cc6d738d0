#pragma once

#include <cstdint>
#include <vector>

#include "GP/ForwardGP.h"
#include "common/graphics/CGPPoint.h"
#include "common/graphics/CGPRect.h"
#include "gui/painting/shapes/CGPMatrix.h"

class CCallbackStack;

// The magician decoration's effects, in the order they were added: margins, rotation,
// zoom, flip, shear, affine and projective maps, grey, transparency and the histogram
// effect. It measures the size the effects need and opens and closes them on a surface
// around the child's drawing; see note [magician effects] in the .cpp. Angles are degrees.
// Owned by its decoration; user-interface thread only.
class MagicianList
{
public:
    MagicianList() = default;
    ~MagicianList();
    MagicianList(const MagicianList&) = delete;
    MagicianList& operator=(const MagicianList&) = delete;

    void AddOffset(int32_t a, int32_t b);
    void AddMargins(int32_t left, int32_t top, int32_t right, int32_t bottom);
    void AddRotate(float angle);
    void AddZoom(float x, float y);
    void AddFlip(uint8_t mode);
    void AddShear(float x, float y);
    void AddAffine(float m0, float m1, float m2, float m3, int32_t tx, int32_t ty);
    void AddMatrix(const CGPMatrix& matrix);
    void AddGray(uint8_t level);
    void AddAlpha(uint8_t alpha);
    void AddHistogram(uint8_t first, uint8_t second);

    // The content size in, the size after the effects out; each resizing effect keeps the
    // growth it causes for the next BeginDraw.
    void Measure(int32_t* width, int32_t* height);
    // The margins along one axis.
    void InsetForArrange(bool horizontal, CGPRect* rect) const;
    void InsetAll(CGPRect* rect) const;
    // Moves a point by the left and top margins.
    void OffsetPoint(CGPPoint* point) const;
    // Opens the effects in order; rect is left where the child draws. Each opened effect is
    // pushed on the caller's stack for EndDraw. Surfaces and rectangles are borrowed.
    void BeginDraw(IGPSurface* surface, CGPRect* rect, CGPRect* second, CCallbackStack* stack);
    // Closes what BeginDraw opened, last first, until the stack is empty.
    void EndDraw(IGPSurface* surface, CCallbackStack* stack);

    int GetCount() const { return static_cast<int>(m_commands.size()); }

private:
    struct Command
    {
        uint16_t kind = 0;
        int32_t dw = 0; // growth in size of the last measure (resizing kinds)
        int32_t dh = 0;
        int32_t ints[4] = {0, 0, 0, 0};
        float floats[4] = {0, 0, 0, 0};
        uint8_t bytes[2] = {0, 0};
        CGPMatrix matrix;
    };

    Command& Append(uint16_t kind);
    void BeginCommand(IGPSurface* surface, const Command& command, CGPRect& rect, CGPRect& second,
                      CCallbackStack* stack);

    std::vector<Command> m_commands;
    // Some margins command grows the rectangle (see IGPWidgetImpl::CountInsetsReachingOut).
    bool m_insetsReachOut = false;
};
