#pragma once

#include <memory>

#include "GP/IGPPainter.h"
#include "gui/painting/lookup/CLQMadePainter.h"

// A painter the factory handed out, deleted with the holder as its caller deletes it.
// Null stays null; a painter that is not one of the library's made classes fails the test
// that holds it (the holder stays empty).
inline std::unique_ptr<CLQMadePainter> OwnPainter(IGPPainter* painter)
{
    return std::unique_ptr<CLQMadePainter>(dynamic_cast<CLQMadePainter*>(painter));
}

template <typename Painter> bool PainterIs(IGPPainter* painter)
{
    return dynamic_cast<Painter*>(painter) != nullptr;
}
