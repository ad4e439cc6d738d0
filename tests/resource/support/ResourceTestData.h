#pragma once

#include <string_view>

// The string-file fixture in code page 936 and its UTF-8 twin (strings/data/), compiled
// into the test programs.
extern const std::string_view k_strings_gbk;
extern const std::string_view k_strings_utf8;
// The RTF fixtures that pandoc wrote (documents/rtf/fixtures/).
extern const std::string_view k_pandoc_report;
extern const std::string_view k_pandoc_plain;
// One second of a two-tone sum as lame writes it without bit reservoir (audio/mp3/data/):
// sox -n -r 44100 -c 1 -b 16 tone.wav synth 1 sine 440 sine 1250 gain -4, then
// lame --nores -t --id3v1-only --tt tone -b 64 -m m tone.wav tone_mono.mp3.
extern const std::string_view k_tone_mono;
// lame's frames among the MP3 fuzz seeds (fuzz/audio_mp3/seeds/lame-*): two or three
// frames of each version from around a noise burst, where lame switches to short blocks.
extern const std::string_view k_lame_mpeg1_joint_stereo;
extern const std::string_view k_lame_mpeg1_stereo_crc;
extern const std::string_view k_lame_mpeg1_mono;
extern const std::string_view k_lame_mpeg2_joint_stereo;
extern const std::string_view k_lame_mpeg25_joint_stereo;
