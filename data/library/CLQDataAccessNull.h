#pragma once

#include <cstdint>

#include "data/database/IBDDataAccessImpl.h"

// The data access of a type name nobody registered: it opens nothing and holds no table,
// so every operation answers false, 0 or null and changes nothing. The writes that would
// change records answer kBDWriteFailed, never kBDWriteDone (which is 0): nothing was
// written, and the callers count a 0 from Delete or Insert as done. Save has nothing to
// write and answers kBDWriteDone. The record editors, record sets, InsertByName and the
// index look-up of the base stay: they find no table here. Count 1, owned by the creator.
class CLQDataAccessNull final : public IBDDataAccessImpl
{
public:
    CLQDataAccessNull() = default;

    bool Open(const char*) override { return false; }
    bool Reload() override { return false; }
    IBDTableData* CreateTable(const char*) override { return nullptr; }
    IBDTableData* FindTable(const char*) override { return nullptr; }
    int LoadTableByName(const char*) override { return 0; }
    int CountMatches(const char*, IBDPropBag*) override { return 0; }
    IBDRecordSet* Query(const char*, IBDPropBag*) override { return nullptr; }
    void Reserved1(uintptr_t) override {}
    int Reserved2() override { return 0; }
    int Save() override { return kBDWriteDone; }
    int Insert(IBDTableData*, IBDRecordData*, BDOnDuplicate, BDOnNewKey) override { return kBDWriteFailed; }
    int UpdateFromSetByName(const char*, IBDRecordSet*, const char*) override { return kBDWriteFailed; }
    int UpdateFromSet(IBDTableData*, IBDRecordSet*, const char*) override { return kBDWriteFailed; }
    int UpdateByName(const char*, IBDTableData*, const char*) override { return kBDWriteFailed; }
    int Update(IBDTableData*, IBDTableData*, const char*) override { return kBDWriteFailed; }
    int Delete(const char*, IBDPropBag*) override { return kBDWriteFailed; }
    // Nothing is open, so there is nothing to save or release.
    void Close() override {}
    void LoadTable(IBDTableData*) override {}

private:
    ~CLQDataAccessNull() override = default;
};
