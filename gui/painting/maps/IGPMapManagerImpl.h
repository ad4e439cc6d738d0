#pragma once

#include "GP/IGPMapManager.h"
#include "common/values/CLQBDPropBag.h"

// The map manager: maps held as counted objects in a bag by name, without regard to case.
class IGPMapManagerImpl : public IGPMapManager
{
public:
    IGPMapManagerImpl() = default;
    IGPMapManagerImpl(const IGPMapManagerImpl&) = delete;
    IGPMapManagerImpl& operator=(const IGPMapManagerImpl&) = delete;
    // Releases every map.
    ~IGPMapManagerImpl() override = default;

    void SetMap(const char* name, IGPMap* map) override;
    void RemoveMap(const char* name) override;
    // A new map is a CGPMap without areas.
    IGPMap* GetMap(const char* name, bool create) override;
    void Destroy() override { delete this; }

private:
    CLQBDPropBag m_maps{CaseFold::On}; // lives inside the manager: its own count stays 1
};
