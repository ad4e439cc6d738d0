#pragma once

class IQXVPainter;

// The painter library's factory, made on the first call and kept until the library's
// detach; never null unless memory runs out. Not counted. The first call belongs on the
// user-interface thread (no lock).
extern "C" typedef IQXVPainter* (*GetQXVPainterPtrFunction)();
inline constexpr char kGetQXVPainterPtr[] = "GetQXVPainterPtr";

// Deletes the factory (the next GetQXVPainterPtr makes a new one) and releases the
// provider chained in front of the library's painter registry. Unloading the library
// does the same. The user-interface thread only.
extern "C" typedef void (*QXVPainterProcessDetachFunction)();
inline constexpr char kQXVPainterProcessDetach[] = "QXVPainterProcessDetach";
