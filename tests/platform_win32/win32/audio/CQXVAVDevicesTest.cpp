#include "platform_win32/win32/audio/CQXVAVDevices.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AV/AudioSource.h"
#include "AV/IAVDeviceAIterator.h"
#include "AV/IAVDevicePlayback.h"
#include "platform_win32/win32/audio/CQXVAVDevicePlaybackWave.h"

// These tests play through the test command's audio device: ALSA's file plugin over its
// null device (tools/wine.sh), which writes every sample played to the file named by
// QXV_AUDIO_CAPTURE.

namespace {

// A source of 16-bit samples: the ramp 1, 2, 3 ... up to its length, then nothing (Fill
// answers false); an endless ramp with length 0. It counts what the feeder asks.
class RampSource final : public AudioSource
{
public:
    explicit RampSource(int length) : m_length(length) {}

    std::atomic<int> fills{0};
    std::atomic<int> finished{0};
    std::atomic<bool> exhausted{false};
    // Called inside Fill, on the feeder thread, after each filled frame.
    std::function<void(IAVDevicePlayback*)> afterFill;

    bool Fill(void* buffer, uint32_t length, IAVDevicePlayback* device, uintptr_t, uintptr_t) override
    {
        ++fills;
        int count = static_cast<int>(length / 2);
        if (m_length > 0 && m_next + count > m_length + 1) {
            exhausted = true;
            return false;
        }
        auto* samples = static_cast<int16_t*>(buffer);
        for (int i = 0; i < count; ++i)
            samples[i] = static_cast<int16_t>(m_next++ & 0x7FFF);
        if (afterFill)
            afterFill(device);
        return true;
    }
    void OnFinished(IAVDevicePlayback*) override { ++finished; }

private:
    int m_length;
    int m_next = 1;
};

// A source that never has anything.
class SilentSource final : public AudioSource
{
public:
    std::atomic<int> fills{0};
    std::atomic<int> finished{0};

    bool Fill(void*, uint32_t, IAVDevicePlayback*, uintptr_t, uintptr_t) override
    {
        ++fills;
        return false;
    }
    void OnFinished(IAVDevicePlayback*) override { ++finished; }
};

// Waits for the condition, polling; false when the limit passed first. The limit only stops
// a hang: a case here waits for at most about a second of sound, and 60 s is more than 20
// times its time on a loaded two-core machine under Wine.
bool WaitFor(const std::function<bool()>& condition, DWORD milliseconds = 60000)
{
    DWORD start = ::GetTickCount();
    while (!condition()) {
        if (::GetTickCount() - start > milliseconds)
            return false;
        ::Sleep(5);
    }
    return true;
}

std::wstring CapturePath()
{
    wchar_t path[1024] = {};
    DWORD length = ::GetEnvironmentVariableW(L"QXV_AUDIO_CAPTURE", path, 1024);
    return length > 0 && length < 1024 ? std::wstring(path) : std::wstring();
}

// The samples the test device captured since it was last opened.
std::vector<int16_t> CapturedSamples()
{
    std::vector<int16_t> samples;
    std::wstring path = CapturePath();
    FILE* file = path.empty() ? nullptr : ::_wfopen(path.c_str(), L"rb");
    if (file == nullptr)
        return samples;
    int16_t sample = 0;
    while (std::fread(&sample, sizeof sample, 1, file) == 1)
        samples.push_back(sample);
    std::fclose(file);
    return samples;
}

struct DeviceRelease
{
    void operator()(IAVDevicePlayback* device) const { device->Release(); }
};
using Device = std::unique_ptr<IAVDevicePlayback, DeviceRelease>;

class CQXVAVDevicesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(CapturePath().empty()) << "run through tools/wine-run, which sets the test audio device";
    }

    // The default device, 8000 Hz mono 16 bits, with the only reference: the registry
    // lets go of it when it lists "was".
    Device DefaultDevice()
    {
        IAVDevicePlayback* device = devices.GetDefaultDevice("auto");
        if (device == nullptr)
            return Device();
        device->AddRef();
        devices.Enumerate("was")->Release();
        device->SetFormat(8000, 1, 16);
        return Device(device);
    }
    static int InFlight(IAVDevicePlayback* device)
    {
        return static_cast<CQXVAVDevicePlaybackWave*>(device)->GetBuffersInFlight();
    }

    CQXVAVDevices devices;
};

TEST_F(CQXVAVDevicesTest, ListsWaveDevicesAndTheDefault)
{
    IAVDeviceAIterator* was = devices.Enumerate("WAS");
    ASSERT_NE(was, nullptr);
    was->First();
    EXPECT_TRUE(was->IsDone());
    EXPECT_EQ(was->Current(), nullptr);
    was->Release();
    EXPECT_EQ(devices.GetDefaultDevice("was"), nullptr);

    IAVDeviceAIterator* wave = devices.Enumerate("auto");
    ASSERT_NE(wave, nullptr);
    int listed = 0;
    for (wave->First(); !wave->IsDone(); wave->Next()) {
        IAVDevicePlayback* device = wave->Current();
        ASSERT_NE(device, nullptr);
        EXPECT_STRNE(device->GetProductName(), "");
        ++listed;
    }
    EXPECT_EQ(listed, static_cast<int>(::waveOutGetNumDevs()));
    wave->Release();

    IAVDevicePlayback* fallback = devices.GetDefaultDevice("anything");
    ASSERT_NE(fallback, nullptr);
    EXPECT_STREQ(fallback->GetProductName(), "unknown");
    EXPECT_STREQ(fallback->GetDescription(), "");
    EXPECT_STREQ(fallback->GetLabel(), "");
    EXPECT_EQ(fallback->GetStatus(), 0);
    fallback->FreeBuffer(nullptr);
    EXPECT_EQ(devices.GetCount(0), 0);
    EXPECT_EQ(devices.Reserved1(), 0);
    EXPECT_EQ(devices.Reserved2(5), 0);
    EXPECT_EQ(devices.Reserved3(), 0);
}

TEST_F(CQXVAVDevicesTest, FormatSetsTheFrameSize)
{
    Device device = DefaultDevice();
    ASSERT_TRUE(device);
    auto* wave = static_cast<CQXVAVDevicePlaybackWave*>(device.get());
    device->SetFormat(8000, 1, 16);
    EXPECT_EQ(wave->GetFrameSamples(), 160u);
    EXPECT_EQ(wave->GetFrameBytes(), 320u);
    device->SetFormat(44100, 2, 16);
    EXPECT_EQ(wave->GetFrameSamples(), 1764u);
    EXPECT_EQ(wave->GetFrameBytes(), 3528u);
    device->SetFormat(0, 0, 0);
    EXPECT_FALSE(device->Open()); // no frame to play
}

// A 200 ms ramp reaches the device whole and in order; the feeder then waits for the
// source without spinning, and the source hears OnFinished once.
TEST_F(CQXVAVDevicesTest, PlaysEverySampleOnce)
{
    constexpr int kRamp = 1600; // 200 ms at 8000 Hz
    Device device = DefaultDevice();
    ASSERT_TRUE(device);
    RampSource ramp(kRamp);
    device->SetSource(&ramp);
    ASSERT_TRUE(device->Open());
    ASSERT_TRUE(WaitFor([&] { return ramp.exhausted.load() && InFlight(device.get()) == 0; }));

    // The source has nothing more: the feeder asks about once a frame (20 ms), not in a
    // loop. Each turn of its loop asks the source, so the questions count its wake-ups; a
    // busier machine only makes them fewer.
    int fillsBefore = ramp.fills;
    ::Sleep(500);
    int idleFills = ramp.fills - fillsBefore;
    EXPECT_LE(idleFills, 60);

    EXPECT_TRUE(device->Close());
    EXPECT_EQ(ramp.finished, 1);
    std::vector<int16_t> captured = CapturedSamples();
    std::vector<int16_t> played;
    for (int16_t sample : captured)
        if (sample != 0) // the device may add silence around the ramp
            played.push_back(sample);
    ASSERT_EQ(played.size(), static_cast<size_t>(kRamp));
    for (int i = 0; i < kRamp; ++i)
        ASSERT_EQ(played[i], i + 1) << "sample " << i;
    EXPECT_TRUE(device->Close()); // closed already: still true
    EXPECT_EQ(ramp.finished, 1);
}

TEST_F(CQXVAVDevicesTest, SourceWithoutSamplesQueuesNothing)
{
    Device device = DefaultDevice();
    ASSERT_TRUE(device);
    SilentSource silent;
    device->SetSource(&silent);
    ASSERT_TRUE(device->Open());
    ASSERT_TRUE(WaitFor([&] { return silent.fills.load() >= 1; })) << "the feeder asks";
    int fillsBefore = silent.fills;
    ::Sleep(300);
    EXPECT_EQ(InFlight(device.get()), 0);
    EXPECT_LE(silent.fills - fillsBefore, 40); // about one question a frame, not a loop
    EXPECT_TRUE(device->Close());
    EXPECT_EQ(silent.finished, 1);
    EXPECT_TRUE(CapturedSamples().empty());
}

TEST_F(CQXVAVDevicesTest, WithoutASourceTheFeederWaits)
{
    Device device = DefaultDevice();
    ASSERT_TRUE(device);
    ASSERT_TRUE(device->Open());
    EXPECT_TRUE(device->Open()); // playing already
    RampSource ramp(320);
    ::Sleep(100);
    device->SetSource(&ramp); // wakes the feeder
    ASSERT_TRUE(WaitFor([&] { return ramp.exhausted.load(); }));
    EXPECT_TRUE(device->Stop());
    EXPECT_EQ(ramp.finished, 1);
}

// Close while the feeder is busy, and the device destroyed right after; a device released
// while it plays closes itself.
TEST_F(CQXVAVDevicesTest, ClosesWhileFeedingAndIsDestroyedRightAfter)
{
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE(round);
        Device device = DefaultDevice();
        ASSERT_TRUE(device);
        RampSource endless(0);
        device->SetSource(&endless);
        ASSERT_TRUE(device->Open());
        ASSERT_TRUE(WaitFor([&] { return endless.fills > 3; }));
        if (round < 5) { // the last round only lets go
            EXPECT_TRUE(device->Close());
        }
        device.reset();
        EXPECT_EQ(endless.finished, 1);
    }
}

// Close called by the feeder itself, from inside Fill, does not wait for itself; the
// device plays again after a new Open.
TEST_F(CQXVAVDevicesTest, CloseFromTheFeederDoesNotWaitForItself)
{
    Device device = DefaultDevice();
    ASSERT_TRUE(device);
    RampSource endless(0);
    std::atomic<int> closes{0};
    endless.afterFill = [&](IAVDevicePlayback* playing) {
        if (endless.fills == 3) {
            playing->Close();
            ++closes;
        }
    };
    device->SetSource(&endless);
    ASSERT_TRUE(device->Open());
    ASSERT_TRUE(WaitFor([&] { return endless.finished.load() == 1; }));
    EXPECT_EQ(closes, 1);
    endless.afterFill = nullptr;
    ASSERT_TRUE(device->Open());
    ASSERT_TRUE(WaitFor([&] { return endless.fills > 10; }));
    EXPECT_TRUE(device->Close());
    EXPECT_EQ(endless.finished, 2);
}

} // namespace
