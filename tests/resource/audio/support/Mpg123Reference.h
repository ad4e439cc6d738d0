#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <mpg123.h>

#include <gtest/gtest.h>

// The comparison of the decoder's 16-bit output with libmpg123's float output.

// libmpg123's decoding to float, every sample of every frame: gapless trimming
// off, so that both decodings begin at the first frame's first sample.
struct ReferenceAudio
{
    std::vector<float> samples; // interleaved
    long rate = 0;
    int channels = 0;
};

// Reads the handle's float samples until it answers neither a piece nor a new format,
// taking the rate and channels of each new format.
inline void ReadToEndWithMpg123(mpg123_handle* handle, ReferenceAudio& audio)
{
    std::vector<float> piece(4608);
    for (;;) {
        size_t done = 0;
        int result = mpg123_read(handle, piece.data(), piece.size() * sizeof(float), &done);
        audio.samples.insert(audio.samples.end(), piece.begin(),
                             piece.begin() + static_cast<std::ptrdiff_t>(done / sizeof(float)));
        if (result == MPG123_NEW_FORMAT) {
            int encoding = 0;
            mpg123_getformat(handle, &audio.rate, &audio.channels, &encoding);
            continue;
        }
        if (result != MPG123_OK)
            break;
    }
}

// libmpg123's decoding of the file at the path, gapless trimming off.
inline ReferenceAudio DecodeWithMpg123(const std::string& path)
{
    ReferenceAudio audio;
    int error = 0;
    mpg123_handle* handle = mpg123_new(nullptr, &error);
    if (handle == nullptr)
        return audio;
    mpg123_param(handle, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT, 0);
    mpg123_param(handle, MPG123_REMOVE_FLAGS, MPG123_GAPLESS, 0);
    if (mpg123_open(handle, path.c_str()) == MPG123_OK) {
        int encoding = 0;
        mpg123_getformat(handle, &audio.rate, &audio.channels, &encoding);
        ReadToEndWithMpg123(handle, audio);
    }
    mpg123_close(handle);
    mpg123_delete(handle);
    return audio;
}

inline int OurSample(const std::string& ours, size_t index)
{
    return static_cast<int16_t>(static_cast<uint8_t>(ours[2 * index]) |
                                (static_cast<uint8_t>(ours[2 * index + 1]) << 8));
}

inline int ReferenceSample(float value)
{
    return static_cast<int>(std::clamp(std::trunc(static_cast<double>(value) * 32768.0), -32768.0, 32767.0));
}

// Our 16-bit samples against the reference's float samples scaled to 16 bits, cut toward
// zero and clipped: within 2 at every sample, a difference of RMS at most 1, and as many
// samples. A failure names the first sample beyond 2 by its frame and granule, where a
// fault in the decoder's tables shows first.
inline testing::AssertionResult MatchesReference(const std::string& ours, const ReferenceAudio& reference)
{
    const size_t ourCount = ours.size() / 2;
    const size_t count = std::min(ourCount, reference.samples.size());
    size_t firstBad = count;
    size_t badCount = 0;
    double squares = 0;
    for (size_t i = 0; i < count; ++i) {
        const int difference = OurSample(ours, i) - ReferenceSample(reference.samples[i]);
        squares += static_cast<double>(difference) * difference;
        if (std::abs(difference) > 2) {
            ++badCount;
            if (firstBad == count)
                firstBad = i;
        }
    }
    const double rms = count > 0 ? std::sqrt(squares / static_cast<double>(count)) : 0;
    if (firstBad == count && rms <= 1.0 && ourCount == reference.samples.size() && count > 0)
        return testing::AssertionSuccess();
    testing::AssertionResult failure = testing::AssertionFailure();
    failure << "ours " << ourCount << " samples, mpg123's " << reference.samples.size() << "; RMS " << rms
            << "; " << badCount << " differ by more than 2";
    if (firstBad < count) {
        const size_t channels = static_cast<size_t>(std::max(reference.channels, 1));
        const size_t granulesPerFrame = reference.rate >= 32000 ? 2 : 1;
        const size_t granule = firstBad / channels / 576;
        failure << "; the first at " << firstBad << " (channel " << firstBad % channels << ", frame "
                << granule / granulesPerFrame << ", granule " << granule % granulesPerFrame << "): ours "
                << OurSample(ours, firstBad) << ", mpg123's " << ReferenceSample(reference.samples[firstBad]);
    }
    return failure;
}
