/*
 * Checks the frame and queue sizes the audio device works out from a PCM format, then the values
 * it holds before a format or name is set.
 */
#include "platform_win32/audio/CQXVAVDeviceAudio.h"

#include <gtest/gtest.h>

namespace {

// A frame is a fiftieth of a second over all channels: 44100 * 2 / 50 = 1764 samples, 3528 bytes
// at 16 bits. The queue is 80 ms of the byte rate: 22050 * 80 / 1000 = 1764 bytes at 11025 Hz, not
// four of the rounded-down 440-byte frames.
TEST(CQXVAVDeviceAudioTest, FramesHoldTwentyMilliseconds)
{
    struct Case
    {
        const char* name;
        uint32_t rate, channels, bits;
        uint32_t samples, bytes, queue;
    };
    const Case cases[] = {
        {"8 kHz mono 16 bits", 8000, 1, 16, 160, 320, 1280},
        {"44.1 kHz stereo 16 bits", 44100, 2, 16, 1764, 3528, 14112},
        {"48 kHz stereo 8 bits", 48000, 2, 8, 1920, 1920, 7680},
        {"11025 Hz mono: whole samples", 11025, 1, 16, 220, 440, 1764},
        {"nothing", 0, 0, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CQXVAVDeviceAudio device;
        device.SetFormat(c.rate, c.channels, c.bits);
        EXPECT_EQ(device.GetFrameSamples(), c.samples);
        EXPECT_EQ(device.GetFrameBytes(), c.bytes);
        EXPECT_EQ(device.GetQueueBytes(), c.queue);
        EXPECT_EQ(device.GetRate(), c.rate);
        EXPECT_EQ(device.GetChannels(), c.channels);
        EXPECT_EQ(device.GetBits(), c.bits);
    }
}

TEST(CQXVAVDeviceAudioTest, StartsAtEightKilohertzMonoAndKeepsItsTexts)
{
    CQXVAVDeviceAudio device;
    EXPECT_EQ(device.GetFrameSamples(), 160u);
    EXPECT_EQ(device.GetFrameBytes(), 320u);
    // The starting queue is larger than the 1280 bytes SetFormat gives for frames of this size.
    EXPECT_EQ(device.GetQueueBytes(), 8192u);
    device.SetFrameSamples(100); // alone: the bytes stay
    EXPECT_EQ(device.GetFrameSamples(), 100u);
    EXPECT_EQ(device.GetFrameBytes(), 320u);

    EXPECT_STREQ(device.GetProductName(), "unknown");
    device.SetProductName("Speakers");
    EXPECT_STREQ(device.GetProductName(), "Speakers");
    device.SetProductName(nullptr);
    EXPECT_STREQ(device.GetProductName(), "unknown");
    EXPECT_STREQ(device.GetDescription(), "");
    EXPECT_STREQ(device.GetLabel(), "");
    device.SetId(7);
    // Bit 40 is lost if the tag is ever cut to 32 bits.
    device.SetTag(uint64_t{1} << 40);
    EXPECT_EQ(device.GetId(), 7u);
    EXPECT_EQ(device.GetTag(), uint64_t{1} << 40);
}

} // namespace
