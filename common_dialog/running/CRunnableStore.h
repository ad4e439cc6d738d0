#pragma once

#include "BD/IBDDataAccess.h"
#include "BD/IBDRecordSet.h"
#include "common/object/RefPtr.h"

// Where the running panels keep their unfinished tasks: table TRunnable of "runnable.qxvdb"
// in the data folder (text fields FID, FClass, FType, FScript; unique index "index1" on
// FID). One per process, made on first use. While the database cannot be opened, rows are
// neither written nor read, and the next use tries again.
class CRunnableStore
{
public:
    static CRunnableStore& Instance();
    // Closes the database; the next use opens it again (the library's detach).
    static void Free();

    // True once the database is open; makes the table, its fields and its index when
    // missing and writes the definitions.
    bool Open();
    void Insert(const char* id, const char* className, const char* type, const char* script);
    void Delete(const char* id);
    // Every record of the table in order; null when the store is not open.
    RefPtr<IBDRecordSet> QueryAll();

private:
    bool m_opened = false;
    RefPtr<IBDDataAccess> m_access;
};
