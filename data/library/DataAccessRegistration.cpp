/*
 * Registers the file database under "qxvdb" from the constructor of a static object.
 */
#include "data/library/DataAccessRegistration.h"

#include "BD/IBDDataAccess.h"
#include "BD/IBDTableData.h"
#include "common/object/MakeRef.h"
#include "data/database/CLQSQL.h"
#include "data/library/CDataAccessDynamicObjs.h"

DataAccessRegistration::DataAccessRegistration(const char* typeName, PATFactoryFunction factory) noexcept
{
    // Without a registry the type stays unregistered and nothing is reported.
    if (CDataAccessDynamicObjs* registry = GetDataAccessRegistry())
        registry->RegisterFactory(typeName, factory);
}

namespace {

IQXVObject* MakeFileDatabase(uintptr_t)
{
    // Leak gives up the reference without releasing it, so it passes to the caller.
    return static_cast<IBDDataAccess*>(MakeRef<CLQSQL>().Leak());
}

// The only registered type: the file database.
const DataAccessRegistration g_fileDatabaseRegistration("qxvdb", MakeFileDatabase);

} // namespace
