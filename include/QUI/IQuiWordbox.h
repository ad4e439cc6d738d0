#pragma once

#include "GP/ForwardGP.h"
#include "QUI/IQuiControlX.h"

// The "wordbox" control: one short text, with a font of its own in the with-font variant,
// measured and drawn without a text engine. The order of the operations is part of the
// contract between separately built libraries.
class IQuiWordbox : public IQuiControlX
{
public:
    // Borrowed until the text changes; "" when none was set.
    virtual const char* GetText() = 0;
    // Keeps a copy (null keeps none). Asks for no arrangement or redraw: the caller
    // refreshes the control.
    virtual void SetText(const char* text) = 0;
    // The with-font variant's own font, made on the first call and kept for the widget's
    // life (borrowed); null for the plain variant.
    virtual CGPFont* GetFont() = 0;

protected:
    ~IQuiWordbox() = default;
};
