#include <windows.h>

#include <atomic>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "AV/AudioSource.h"
#include "AV/IAVDevicePlayback.h"
#include "AV/IAVDevices.h"
#include "AV/IAVTrackAudio.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPResource.h"
#include "QXV/QXVResourceExports.h"
#include "resource/support/ResourceTestData.h"
#include "resource/support/WaveFileBytes.h"

// Voices played through the platform's waveOut device as an application plays them: a
// source that reads the track, and the test audio device's capture (tools/wine.sh) compared
// with the track's bytes.

namespace {

template <typename Function> Function FindVoiceTestExport(HMODULE library, const char* name)
{
    return reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(library, name)));
}

std::wstring VoiceCapturePath()
{
    wchar_t path[1024] = {};
    DWORD length = ::GetEnvironmentVariableW(L"QXV_AUDIO_CAPTURE", path, 1024);
    return length > 0 && length < 1024 ? std::wstring(path) : std::wstring();
}

std::string CapturedBytes()
{
    std::string bytes;
    FILE* file = ::_wfopen(VoiceCapturePath().c_str(), L"rb");
    if (file == nullptr)
        return bytes;
    char buffer[4096];
    size_t read = 0;
    while ((read = std::fread(buffer, 1, sizeof buffer, file)) > 0)
        bytes.append(buffer, read);
    std::fclose(file);
    return bytes;
}

// Hands the device what the track reads; a short read is padded with silence, and a track
// that has finished gives nothing more.
class TrackSource final : public AudioSource
{
public:
    explicit TrackSource(IAVTrackAudio* track) : m_track(track) {}

    bool Fill(void* buffer, uint32_t length, IAVDevicePlayback*, uintptr_t, uintptr_t) override
    {
        if (m_track->IsFinished()) {
            finished = true;
            return false;
        }
        uint32_t read = m_track->Read(buffer, length);
        if (read == 0) {
            finished = m_track->IsFinished();
            return false;
        }
        std::memset(static_cast<char*>(buffer) + read, 0, length - read);
        return true;
    }
    void OnFinished(IAVDevicePlayback*) override {}

    std::atomic<bool> finished{false};

private:
    IAVTrackAudio* m_track; // borrowed
};

struct TrackRelease
{
    void operator()(IAVTrackAudio* track) const { track->Release(); }
};
using Track = std::unique_ptr<IAVTrackAudio, TrackRelease>;

class VoicePlaybackTest : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(VoiceCapturePath().empty())
            << "run through tools/wine-run, which sets the test audio device";
        platformLibrary = ::LoadLibraryW(L"QXVPlatformWin32.dll");
        ASSERT_NE(platformLibrary, nullptr);
        library = ::LoadLibraryW(L"QXVResource.dll");
        ASSERT_NE(library, nullptr);
        auto getPlatform =
            FindVoiceTestExport<GetQXVPlatformWin32Function>(platformLibrary, kGetQXVPlatformWin32);
        auto create = FindVoiceTestExport<CreateGPResourceFunction>(library, kCreateGPResource);
        ASSERT_TRUE(getPlatform != nullptr && create != nullptr);
        platform = getPlatform();
        manager = create();
        ASSERT_TRUE(platform != nullptr && manager != nullptr);
        manager->SetPlatform(platform, nullptr);
    }
    void TearDown() override
    {
        if (manager != nullptr)
            manager->Release();
        if (library != nullptr)
            ::FreeLibrary(library);
        if (platformLibrary != nullptr)
            ::FreeLibrary(platformLibrary);
    }

    // Plays the track to its end through the default device and answers the capture, once it
    // holds the track's bytes (the device plays in real time behind the feeder).
    std::string Play(IAVTrackAudio* track, size_t expectedBytes)
    {
        IAVDevicePlayback* device = platform->GetAVDevices()->GetDefaultDevice("auto");
        if (device == nullptr)
            return "no device";
        device->SetFormat(track->GetSampleRate(), track->GetChannels(), track->GetBitsPerSample());
        TrackSource source(track);
        device->SetSource(&source);
        if (!device->Open())
            return "not opened";
        // The limit only stops a hang (the capture is then short, and the comparison says
        // so): a case here, its track played in real time, takes under a second on a loaded
        // two-core machine under Wine, and 60 s is more than 20 times that.
        constexpr DWORD kLimitMs = 60000;
        DWORD start = ::GetTickCount();
        while (!source.finished && ::GetTickCount() - start < kLimitMs)
            ::Sleep(20);
        while (CapturedBytes().size() < expectedBytes && ::GetTickCount() - start < kLimitMs)
            ::Sleep(50);
        ::Sleep(100);
        device->Close();
        device->SetSource(nullptr);

        return CapturedBytes();
    }

    HMODULE platformLibrary = nullptr;
    HMODULE library = nullptr;
    ICOPlatform* platform = nullptr;
    IGPResource* manager = nullptr;
};

// The 16-bit samples that are not 0: the device may put silence around and between its
// buffers.
std::string SoundingSamples(const std::string& bytes)
{
    std::string sounding;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
        if (bytes[i] != 0 || bytes[i + 1] != 0)
            sounding.append(bytes, i, 2);
    }
    return sounding;
}

// The captured samples equal the track's bytes, silence aside (a tone of odd samples has
// none; a decoded one has a little around its start).
void ExpectCaptureIsTrack(const std::string& captured, const std::string& track)
{
    const std::string played = SoundingSamples(captured);
    const std::string expected = SoundingSamples(track);
    ASSERT_EQ(played.size(), expected.size()) << "captured " << captured.size() << " bytes";
    size_t differ = 0;
    while (differ < expected.size() && played[differ] == expected[differ])
        ++differ;
    EXPECT_EQ(differ, expected.size()) << "the capture differs from the track at byte " << differ;
}

// A tone of odd samples, so that every 0 in the capture is the device's silence.
std::string ToneSamples(int count)
{
    std::string bytes;
    for (int i = 0; i < count; ++i) {
        int value = static_cast<int>(9000.0 * std::sin(i * 0.0712) + 3000.0 * std::sin(i * 0.513)) | 1;
        bytes.push_back(static_cast<char>(value & 0xFF));
        bytes.push_back(static_cast<char>((value >> 8) & 0xFF));
    }
    return bytes;
}

TEST_F(VoicePlaybackTest, WaveFromTheVoicesFolder)
{
    wchar_t temp[MAX_PATH] = {};
    ASSERT_GT(::GetTempPathW(MAX_PATH, temp), 0u);
    std::wstring root = std::wstring(temp) + L"qxv-voices-" + std::to_wstring(::GetCurrentProcessId());
    std::wstring voices = root + L"\\Resource\\Voices";
    ::CreateDirectoryW(root.c_str(), nullptr);
    ::CreateDirectoryW((root + L"\\Resource").c_str(), nullptr);
    ::CreateDirectoryW(voices.c_str(), nullptr);
    const std::string samples = ToneSamples(8000 * 6 / 10); // 600 ms at 8000 Hz mono
    const std::string wave = PcmWave(8000, 1, 16, samples);
    FILE* file = ::_wfopen((voices + L"\\tone.wav").c_str(), L"wb");
    ASSERT_NE(file, nullptr);
    std::fwrite(wave.data(), 1, wave.size(), file);
    std::fclose(file);

    char rootUtf8[MAX_PATH * 3] = {};
    ::WideCharToMultiByte(CP_UTF8, 0, root.c_str(), -1, rootUtf8, sizeof rootUtf8, nullptr, nullptr);
    manager->SetRootFolder(rootUtf8, nullptr);
    // Read on this thread, the file gives the samples.
    Track read(manager->LoadVoice("tone.wav", 0));
    ASSERT_TRUE(read);
    std::string bytes(samples.size() + 100, '\0');
    uint32_t at = 0;
    while (uint32_t count = read->Read(bytes.data() + at, 320))
        at += count;
    bytes.resize(at);
    EXPECT_TRUE(bytes == samples) << "read " << at << " bytes";

    Track track(manager->LoadVoice("tone.wav", 0));
    ASSERT_TRUE(track);
    EXPECT_EQ(track->GetSampleRate(), 8000u);
    EXPECT_EQ(track->GetChannels(), 1u);
    EXPECT_EQ(track->GetBitsPerSample(), 16u);
    ExpectCaptureIsTrack(Play(track.get(), samples.size()), samples);

    ::DeleteFileW((voices + L"\\tone.wav").c_str());
    ::RemoveDirectoryW(voices.c_str());
    ::RemoveDirectoryW((root + L"\\Resource").c_str());
    ::RemoveDirectoryW(root.c_str());
}

// An MP3 track decodes on the feeder's thread as it plays: the capture holds what the same
// file decodes to when read on this thread.
TEST_F(VoicePlaybackTest, Mp3FromMemory)
{
    const auto length = static_cast<int32_t>(k_tone_mono.size());
    Track read(manager->LoadVoiceFromMemory(k_tone_mono.data(), length, 0));
    ASSERT_TRUE(read);
    std::string samples;
    char piece[4608];
    while (uint32_t count = read->Read(piece, sizeof piece))
        samples.append(piece, count);
    ASSERT_FALSE(SoundingSamples(samples).empty()) << "decoded " << samples.size() << " bytes of silence";

    Track track(manager->LoadVoiceFromMemory(k_tone_mono.data(), length, 0));
    ASSERT_TRUE(track);
    EXPECT_EQ(track->GetSampleRate(), 44100u);
    EXPECT_EQ(track->GetChannels(), 1u);
    EXPECT_EQ(track->GetBitsPerSample(), 16u);
    ExpectCaptureIsTrack(Play(track.get(), samples.size()), samples);
}

// The tone's samples widened to bits (24 or 32): below each 16-bit sample, bytes that are
// never silent and carry no pattern of the sample's.
std::string WidenedSamples(const std::string& samples, int bits)
{
    std::string wide;
    for (size_t i = 0; i + 1 < samples.size(); i += 2) {
        for (int low = 16; low < bits; low += 8)
            wide.push_back(static_cast<char>(0x5A + i * 7 + low));
        wide.append(samples, i, 2);
    }
    return wide;
}

// Waveform audio takes PCM of 8 and 16 bits: a track of wider samples plays as 16-bit
// samples, each the top 16 bits of the track's.
TEST_F(VoicePlaybackTest, WideSamplesPlayAsTheirTopSixteenBits)
{
    const std::string samples = ToneSamples(8000 * 4 / 10); // 400 ms at 8000 Hz mono
    for (int bits : {24, 32}) {
        SCOPED_TRACE(bits);
        const std::string wave = PcmWave(8000, 1, static_cast<uint16_t>(bits), WidenedSamples(samples, bits));
        Track track(manager->LoadVoiceFromMemory(wave.data(), static_cast<int32_t>(wave.size()), 0));
        ASSERT_TRUE(track);
        EXPECT_EQ(track->GetBitsPerSample(), static_cast<uint32_t>(bits));
        ExpectCaptureIsTrack(Play(track.get(), samples.size()), samples);
    }
}

} // namespace
