#pragma once

#include <atomic>
#include <cstdint>

#include "AV/IAVDevicePlayback.h"
#include "EV/IEVThreadLocker.h"
#include "common/object/CLQAtomicCount.h"
#include "common/object/RefPtr.h"
#include "platform_win32/audio/CQXVAVDeviceAudio.h"
#include "platform_win32/win32/Win32Handles.h"

// A playback device driven by a feeder thread; see note [feeder] in the .cpp. The device
// kind supplies the output: opening it, one feeding step, and closing it.
class CQXVAVDevicePlayback : public CQXVAVDeviceAudio, public IAVDevicePlayback
{
public:
    uint32_t GetId() override { return CQXVAVDeviceInfo::GetId(); }
    void SetId(uint32_t id) override { CQXVAVDeviceInfo::SetId(id); }
    void SetSource(AudioSource* source) override;
    const char* GetProductName() override { return CQXVAVDeviceInfo::GetProductName(); }
    const char* GetDescription() override { return CQXVAVDeviceInfo::GetDescription(); }
    uint64_t GetTag() override { return CQXVAVDeviceInfo::GetTag(); }
    void SetTag(uint64_t tag) override { CQXVAVDeviceInfo::SetTag(tag); }
    bool Open() override;
    bool Stop() override { return Close(); }
    bool Close() override;
    void AddRef() override { m_count.Increment(); }
    int Release() override;
    const char* GetLabel() override { return CQXVAVDeviceInfo::GetLabel(); }
    int GetStatus() override { return 0; }
    void FreeBuffer(void* block) override;
    void SetFrameSamples(uint32_t samples) override { CQXVAVDeviceAudio::SetFrameSamples(samples); }
    void SetFormat(uint32_t rate, uint32_t channels, uint32_t bits) override
    {
        CQXVAVDeviceAudio::SetFormat(rate, channels, bits);
    }

protected:
    // What one feeding step did, and so how long the feeder waits before the next.
    enum class Fed : uint8_t
    {
        Queued,   // a frame went out: step again at once
        Full,     // every buffer is queued: wait to be woken
        NoSource, // wait to be woken
        Empty,    // the source had nothing: wait to be woken, or one frame
    };

    // Count 1, owned by the creator.
    CQXVAVDevicePlayback();
    // Derived classes call Close in their own destructor, while their output still exists.
    ~CQXVAVDevicePlayback() override;

    // Opens the output in the current format; false when it cannot be.
    virtual bool OpenOutput() = 0;
    // One feeding step with the source (not null), on the feeder thread.
    virtual Fed Feed(AudioSource* source) = 0;
    // Drops what is queued and closes the output; called with the locker held, after the
    // feeder ended.
    virtual void CloseOutput() = 0;

    // Wakes the feeder; any thread may call it (the output's callback included).
    void Wake();
    bool IsStopped() const { return m_stop; }
    IEVThreadLocker& GetLocker() { return *m_locker; }

private:
    static unsigned __stdcall FeederMain(void* argument);
    void RunFeeder();
    // Waits until the feeder thread ended; the feeder itself does not wait for itself.
    void JoinFeeder();

    CLQAtomicCount m_count{1};
    RefPtr<IEVThreadLocker> m_locker; // guards the source and the output
    AudioSource* m_source = nullptr;  // borrowed; guarded by m_locker
    std::atomic<bool> m_stop{true};   // set while not playing
    KernelHandle m_wake;              // auto-reset event that wakes the feeder
    KernelHandle m_feeder;            // the feeder thread; empty when none runs
    std::atomic<unsigned> m_feederId{0};
};
