#include "resource/audio/mp3/MP3HuffmanTables.h"

// Placeholder until the code tables are typed in: every table decodes (0, 0).
const MP3HuffmanTable kMP3HuffmanTables[34] = {};
