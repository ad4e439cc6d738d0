#include "resource/audio/mp3/MP3SynthesisWindow.h"

// Placeholder until the window is typed in.
const float kMP3SynthesisWindow[512] = {};
