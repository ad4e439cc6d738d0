/*
 * Creates the library's one factory on demand and tears it down together with the robots.
 */
#include "data/library/DataLibraryExports.h"

#include <new>

#include "data/library/CQXVDataImpl.h"
#include "data/library/DataLibraryRobots.h"

namespace {

IQXVData* g_dataFactory = nullptr; // owned, made on first use

} // namespace

IQXVData* GetDataFactory()
{
    if (g_dataFactory == nullptr)
        g_dataFactory = new (std::nothrow) CQXVDataImpl();
    return g_dataFactory;
}

void DetachDataLibrary()
{
    FreeDataRobots();
    delete g_dataFactory;
    // Cleared so that a second detach deletes null, which does nothing.
    g_dataFactory = nullptr;
}
