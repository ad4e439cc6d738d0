#pragma once

#include <cstdint>

#include "GP/IGPPainter.h"

// The part every painter class of the system has besides its painter interface. Painters
// are not counted; whoever owns one deletes it through this part's virtual destructor,
// reached from the painter with dynamic_cast<CLQMadePainter*>(painter). The destructor
// runs in the library that made the painter, so that library's heap frees it: a painter
// manager deletes the painters the default provider's registry made for it, and a library
// that got a painter from the painter library's factory deletes it this way too.
// Header only: a library that deletes painters needs nothing of the painting library.
class CLQMadePainter
{
public:
    virtual ~CLQMadePainter() { --LiveCounter(); }
    // The painter itself, as its painter interface.
    virtual IGPPainter* GetPainterPart() = 0;

    // The painters alive that this library made (each library keeps its own count, as the
    // constructor and the destructor run in the painter's library), so that a test sees
    // an owner free what it made. User-interface thread only.
    static int32_t GetLiveCount() { return LiveCounter(); }

protected:
    CLQMadePainter() { ++LiveCounter(); }
    CLQMadePainter(const CLQMadePainter&) { ++LiveCounter(); }
    CLQMadePainter& operator=(const CLQMadePainter&) = default;

private:
    static int32_t& LiveCounter()
    {
        static int32_t count = 0;
        return count;
    }
};

// Deletes a painter its owner no longer lists anywhere; null does nothing.
inline void DeleteMadePainter(IGPPainter* painter)
{
    delete dynamic_cast<CLQMadePainter*>(painter);
}
