#pragma once

#include <cstdint>
#include <memory>

#include "GP/ForwardGP.h"

class CQXVSurfaceImpl;

// A new back end of the surface kind for the window (borrowed): 1 GDI, 2 the software
// buffer, 3 OpenGL; kind 0 ("auto") makes the GDI back end. Null for other kinds or when
// memory runs out.
std::unique_ptr<CQXVSurfaceImpl> CreateSurfaceBackend(uint32_t kind, IGPWindow* window);
