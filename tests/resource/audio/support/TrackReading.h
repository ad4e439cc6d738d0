#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>

#include "AV/IAVTrackAudio.h"

// Tracks held by the tests: the factory's reference released at the end of the scope.
struct TrackRelease
{
    void operator()(IAVTrackAudio* track) const { track->Release(); }
};
using TrackHolder = std::unique_ptr<IAVTrackAudio, TrackRelease>;

// Reads the track in pieces of the request size until Read answers 0 or limit bytes came
// (the last piece cut to the limit).
inline std::string ReadTrackToEnd(IAVTrackAudio* track, uint32_t request, size_t limit = 1u << 28)
{
    std::string bytes;
    std::string piece(request, '\0');
    while (bytes.size() < limit) {
        uint32_t wanted = static_cast<uint32_t>(std::min<size_t>(request, limit - bytes.size()));
        uint32_t read = track->Read(piece.data(), wanted);
        if (read == 0)
            break;
        bytes.append(piece.data(), read);
    }
    return bytes;
}
