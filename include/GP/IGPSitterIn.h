#pragma once

#include <cstdint>

#include "GP/ForwardGP.h"
#include "QXV/IQXVObject.h"

// A set of recorded drawings, each under a key and with the rectangle it covers. A
// recording is opened for a key, drawing on the current surface goes into that key's
// recording, and the set is later replayed onto a real surface. Recordings nest: ending
// one returns to the recording that was open around it.
//
// Keys are pointer-sized: the sitter widget records under its own address. Counted like
// every framework object; used on the user-interface thread only.
class IGPSitterIn : public IQXVObject
{
public:
    // Opens the recording of the key and makes it current, inside whatever recording is
    // open. A key recorded before loses its old drawing and keeps its place among the
    // others; a new key is put in front of them. The rectangle (copied; null gives the
    // null rectangle) is the area the drawing covers, in its own coordinates. The surface
    // (borrowed) is not used by the set itself.
    virtual void BeginRecord(IGPSurface* surface, intptr_t key, const CGPRect* rect) = 0;
    // Ends the innermost open recording; the one open around it, if any, becomes current
    // again. Nothing happens when none is open. The arguments (borrowed) are not used by
    // the set itself; the sitter-in widget reads the draw context.
    virtual void EndRecord(IGPSurface* surface, intptr_t key, WidgetDrawContext* context) = 0;
    // Forgets the key's recording, closing it first when it is open; an unknown key does
    // nothing.
    virtual void Remove(intptr_t key) = 0;
    // The current recording's surface: borrowed, valid while its key stays in the set and
    // is not recorded again; never destroyed by the caller. Null outside any recording,
    // when drawing has nowhere to go.
    virtual IGPSurface* GetCurrentSurface() = 0;

protected:
    ~IGPSitterIn() = default;
};
