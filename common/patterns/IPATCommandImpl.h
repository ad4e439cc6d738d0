#pragma once

#include <cstdint>

#include "PAT/IPATCommand.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"

// The counted base of every command: no reference at first, so the first holder takes it
// (a macro starts with its creator's). Never empty; no sub-commands; Do and Undo are the
// derived command's.
class IPATCommandImpl : public CLQRefCountImpl<IPATCommandImpl, CLQObjectImpl<IPATCommand>>
{
public:
    IPATCommandImpl(const IPATCommandImpl&) = delete;
    IPATCommandImpl& operator=(const IPATCommandImpl&) = delete;

    bool IsEmpty() override { return false; }
    // Only macros hold sub-commands.
    void AddCommand(IPATCommand*) override {}
    void RemoveCommand(IPATCommand*) override {}

protected:
    explicit IPATCommandImpl(uint32_t initialCount = 0) : m_count(initialCount) {}
    virtual ~IPATCommandImpl() = default;

private:
    friend CLQRefCountImpl;

    CLQRefCount m_count;
};
