#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "AV/IAVDeviceAIterator.h"
#include "AV/IAVDevicePlayback.h"
#include "common/object/RefPtr.h"

// The devices of one listing, in listing order, each held with one reference, and the
// listing's default device beside them (not walked).
class CQXVAVDeviceAIterator final : public IAVDeviceAIterator
{
public:
    void Append(RefPtr<IAVDevicePlayback> device) { m_devices.push_back(std::move(device)); }
    void SetDefault(RefPtr<IAVDevicePlayback> device) { m_default = std::move(device); }
    // Borrowed; null when the listing has none.
    IAVDevicePlayback* GetDefault() const { return m_default.Get(); }

    void First() override { m_position = 0; }
    void Next() override;
    bool IsDone() override { return m_position >= m_devices.size(); }
    IAVDevicePlayback* Current() override { return IsDone() ? nullptr : m_devices[m_position].Get(); }
    void Release() override { delete this; }

private:
    std::vector<RefPtr<IAVDevicePlayback>> m_devices;
    RefPtr<IAVDevicePlayback> m_default;
    size_t m_position = 0;
};
