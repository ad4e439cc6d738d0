#pragma once

#include "AV/IAVTrackAudio.h"
#include "common/object/CLQRefCount.h"

// What every track shares: its own count (one reference at creation, for the maker) and the
// active flag, set at creation.
class CLQTrackAudioBase : public IAVTrackAudio
{
public:
    void Start() override { m_active = true; }
    void Stop() override { m_active = false; }
    void AddRef() override { m_count.AddRef(); }
    int Release() override;

protected:
    CLQTrackAudioBase() = default;
    ~CLQTrackAudioBase() override = default;

    bool IsActive() const { return m_active; }

private:
    CLQRefCount m_count{1};
    bool m_active = true;
};
