#pragma once

#include <string_view>

// The string-file fixture in code page 936 and its UTF-8 twin (strings/data/), compiled
// into the test programs.
extern const std::string_view k_strings_gbk;
extern const std::string_view k_strings_utf8;
// The RTF fixtures that pandoc wrote (documents/rtf/fixtures/).
extern const std::string_view k_pandoc_report;
extern const std::string_view k_pandoc_plain;
