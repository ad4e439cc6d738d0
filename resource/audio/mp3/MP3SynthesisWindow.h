#pragma once

// The 512-tap window of the polyphase synthesis filterbank, in the scale where a full-scale
// output sample is 1.0.
extern const float kMP3SynthesisWindow[512];
