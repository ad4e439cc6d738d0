/*
 * Maps names to graph factories and answers unknown names with one shared default factory, created
 * on the first miss. The table holds the references, so callers get borrowed pointers.
 */
#include "gui/graph/editor/GraphFactoryTable.h"

#include <map>
#include <new>
#include <string>

#include "PAT/IPATFactory.h"
#include "common/object/RefPtr.h"
#include "gui/graph/editor/CGraphDefaultFactory.h"

namespace {
struct GraphFactoryGlobals
{
    std::map<std::string, RefPtr<IPATFactory>, std::less<>> factories;
    RefPtr<IPATFactory> defaultFactory;
};

// Never destroyed: factories of other libraries may be gone by the time static
// destructors run.
GraphFactoryGlobals& TheGraphFactoryGlobals()
{
    static auto* globals = new GraphFactoryGlobals;
    return *globals;
}
} // namespace

void RegisterGraphFactory(const char* name, IPATFactory* factory)
{
    std::string key = name != nullptr ? name : "";
    auto& factories = TheGraphFactoryGlobals().factories;
    // A null factory removes the name; registering a name again replaces its factory.
    if (factory == nullptr)
        factories.erase(key);
    else
        factories[key] = RefPtr<IPATFactory>(factory);
}

IPATFactory* FindGraphFactory(const char* name)
{
    GraphFactoryGlobals& globals = TheGraphFactoryGlobals();
    auto found = globals.factories.find(name != nullptr ? name : "");
    if (found != globals.factories.end())
        return found->second.Get();
    // If this allocation fails the pointer stays null, so the caller gets null and the next miss
    // tries again.
    if (!globals.defaultFactory)
        globals.defaultFactory = RefPtr<IPATFactory>::Adopt(new (std::nothrow) CGraphDefaultFactory);
    return globals.defaultFactory.Get();
}
