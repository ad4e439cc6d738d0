#pragma once

#include <cstddef>
#include <cstdint>

// The bodies of the audio fuzz targets, shared with the native tests' bad-input sweeps:
// a track from memory, read until it finishes, once plainly and once looping. Each aborts
// when a track reads more than its input can hold or does not finish.
int FuzzAudioWave(const uint8_t* data, size_t size);
// The bytes with an ID3v1 tag appended, so that the MP3 decoder is reached.
int FuzzAudioMp3(const uint8_t* data, size_t size);
