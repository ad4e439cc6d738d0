#pragma once

#include <cstdint>

class IAVTrackAudio;
class ICOByteStream;

// The audio track factory the resource manager's voice loads call. Each answers a track
// with one reference for the caller; data no decoder recognises gives the empty track (its
// Read answers 0). Null only where stated and when memory runs out. The track option sets
// the block size until the file's format replaces it.

// A track over the stream (borrowed; the track keeps its own reference). A null or closed
// stream gives the empty track.
IAVTrackAudio* CreateTrackFromStream(ICOByteStream* stream, uint32_t trackOption);
// A track over a copy of the bytes (borrowed for the call); null for null bytes or a length
// of 0 or less.
IAVTrackAudio* CreateTrackFromMemory(const void* bytes, int32_t length, uint32_t trackOption);
// A track over the decoded Base64 text (borrowed for the call, '/' as the 64th character);
// null for a null text or one that decodes to nothing.
IAVTrackAudio* CreateTrackFromBase64(const char* text, uint32_t trackOption);
