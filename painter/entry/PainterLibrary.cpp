/*
 * Keeps the single factory in a function-local slot that both public functions reach through one
 * accessor, so a release leaves the slot empty and ready to be filled again.
 */
#include "painter/entry/PainterLibrary.h"

#include <memory>
#include <new>

#include "gui/painting/lookup/CLQDefaultPainterProvider.h"
#include "painter/entry/CQXVPainterImpl.h"

namespace {

std::unique_ptr<CQXVPainterImpl>& PainterLibraryFactorySlot()
{
    static std::unique_ptr<CQXVPainterImpl> factory;
    return factory;
}

} // namespace

IQXVPainter* GetPainterLibraryFactory()
{
    std::unique_ptr<CQXVPainterImpl>& slot = PainterLibraryFactorySlot();
    if (!slot)
        slot.reset(new (std::nothrow) CQXVPainterImpl);
    return slot.get();
}

void ReleasePainterLibrary()
{
    // Interface pointers handed out earlier dangle from here on.
    PainterLibraryFactorySlot().reset();
    GetDefaultPainterProvider()->ReleaseChained();
}
