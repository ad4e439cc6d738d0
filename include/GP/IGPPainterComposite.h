#pragma once

#include "GP/IGPPainter.h"

// A painter that draws a list of painters in order. The list does not count or own them:
// their owner keeps them alive while they are listed. Used on the user-interface thread
// only.
class IGPPainterComposite : public IGPPainter
{
public:
    // Appends the painter; null is ignored.
    virtual void AddPainter(IGPPainter* painter) = 0;
    // Unlinks the first entry holding the painter.
    virtual void RemovePainter(IGPPainter* painter) = 0;

protected:
    ~IGPPainterComposite() = default;
};
