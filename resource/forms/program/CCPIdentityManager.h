#pragma once

#include <cstdint>
#include <vector>

#include "CP/ICPIdentityManager.h"
#include "CP/ICPIdentityTable.h"
#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"

// Makes identity tables and keeps one parser's scopes: named tables, named framework objects
// and the scope stack (each pushed table held with a reference). Destroy deletes it.
class CCPIdentityManager final : public ICPIdentityManager
{
public:
    CCPIdentityManager();

    ICPIdentityTable* NewIdentityTable(uint32_t initialCount) override;
    ICPIdentityTable* NewNamedTable(const char* name) override;
    ICPIdentityTable* GetNamedTable(const char* name) override;
    ICPIdentityTable* GetScope() override;
    IQXVObject* FindIdentity(const char* name, int32_t kind) override;
    void PushScope(ICPIdentityTable* table) override;
    void PopScope() override;
    void SetObject(const char* name, IQXVObject* object) override;
    IQXVObject* GetObject(const char* name) override;
    void RemoveObject(const char* name) override;
    void RemoveAllTables() override;
    void Destroy() override;

private:
    ~CCPIdentityManager() override = default;

    RefPtr<CLQBDPropBag> m_tables;                  // name -> ICPIdentityTable
    RefPtr<CLQBDPropBag> m_objects;                 // name -> framework object
    std::vector<RefPtr<ICPIdentityTable>> m_scopes; // innermost last
};
