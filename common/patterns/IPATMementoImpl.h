#pragma once

#include <cstdint>

#include "PAT/IPATMemento.h"

// The base of the mementos: records nothing and restores nothing; graph objects derive
// their geometry records from it.
class IPATMementoImpl : public IPATMemento
{
public:
    IPATMementoImpl() = default;
    IPATMementoImpl(const IPATMementoImpl&) = delete;
    IPATMementoImpl& operator=(const IPATMementoImpl&) = delete;

    void Record(uintptr_t) override {}
    void Restore() override {}
    void Destroy() override { delete this; }

protected:
    ~IPATMementoImpl() override = default;
};
