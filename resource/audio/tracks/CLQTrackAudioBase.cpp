/*
 * Deletes the track with its last reference; the count is copied out first because no member may
 * be read after that.
 */
#include "resource/audio/tracks/CLQTrackAudioBase.h"

int CLQTrackAudioBase::Release()
{
    int remaining = m_count.Release();
    if (remaining == 0)
        delete this;
    return remaining;
}
