/*
 * Lets headers name the audio types by pointer without their definitions.
 */
#pragma once

class AudioSource;
class IAVDeviceAIterator;
class IAVDevicePlayback;
class IAVDevices;
class IAVTrack;
class IAVTrackAudio;
