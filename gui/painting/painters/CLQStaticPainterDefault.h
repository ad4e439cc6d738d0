#pragma once

#include "GP/IGPPainterStatic.h"
#include "gui/painting/painters/CLQTextPainterImpl.h"

// The default "static" painter: the underline of a shortcut letter ("shortcut"), drawn two
// pixels above the rectangle handed in; for every other mark the stretch flags go into the
// bag for the engine ("stretch_x", "stretch_y") before the mark is drawn as the text
// painters draw it.
class CLQStaticPainterDefault final : public CLQTextPainterImpl<IGPPainterStatic>
{
public:
    CLQStaticPainterDefault();

    void SetStretch(bool stretchX, bool stretchY) override;

    void Draw(IGPSurface* surface, const CGPRect* rect, PainterContext* context) override;

private:
    bool m_stretchX = false;
    bool m_stretchY = false;
};
