#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"

// The part every painter class of the toolkit has besides its painter interface. Painters
// are not counted; a painter that the default provider's registry made for a painter
// manager is deleted by that manager through this part's virtual destructor.
class CLQMadePainter
{
public:
    virtual ~CLQMadePainter() = default;
    // The painter itself, as its painter interface.
    virtual IGPPainter* GetPainterPart() = 0;
};

// A registered painter factory: a new painter for the request's index, owned by the caller;
// null when memory runs out. The index is pointer-sized: the grid painter keeps its table
// object there; the other factories ignore it.
using PainterFactory = CLQMadePainter* (*)(uintptr_t index);
