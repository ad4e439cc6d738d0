#pragma once

#include "GP/IGPPainterText.h"

// The text painter of static texts (type name "static"): draws shortcut underlines besides the
// text marks and passes its stretch flags to the engine through the parameter bag of every
// draw. User-interface thread only.
class IGPPainterStatic : public IGPPainterText
{
public:
    // Set by the widget: whether the engine stretches the text across and down.
    virtual void SetStretch(bool stretchX, bool stretchY) = 0;

protected:
    virtual ~IGPPainterStatic() = default;
};
