#pragma once

#include <cstdint>

// A source of audio bytes that its user asks again and again for the next piece, as a
// playback device's feeder does. Counted on its own (no object base): whoever made the track
// owns one reference. Locks nothing: one thread at a time.
class IAVTrack
{
public:
    // Marks the track active; a new track is active.
    virtual void Start() = 0;
    // Marks it inactive: Read answers 0 until Start.
    virtual void Stop() = 0;
    // Moves the decoder to the block index times the block size in bytes; false when the
    // data cannot seek. What is queued stays.
    virtual bool Seek(int32_t blockIndex) = 0;
    // Copies up to length bytes into buffer (borrowed for the call); answers how many it
    // wrote, 0 when the track has ended, is stopped or holds nothing.
    virtual uint32_t Read(void* buffer, uint32_t length) = 0;
    // True when nothing more will come: nothing is queued and the data has ended (looping, when
    // it holds nothing to play).
    virtual bool IsFinished() = 0;
    // How many read requests' worth of bytes are decoded ahead (initially 1; 0 or less
    // counts as 1).
    virtual void SetReadAhead(int32_t factor) = 0;
    // With the flag set, data that ends starts again from its beginning (initially clear).
    virtual void SetLoop(bool loop) = 0;
    virtual void AddRef() = 0;
    // Answers the remaining count; at 0 the track destroys itself.
    virtual int Release() = 0;

protected:
    // Not virtual: the audio track's destructor takes the slot after its own operations.
    ~IAVTrack() = default;
};
