#pragma once

// Multibyte text of the named locale's code page as UTF-8, in a new zero-terminated block
// the caller frees (free). The resource library names "chs", the simplified Chinese code
// page 936, and ".<code page>" for any other code page (".1252"). On Windows the C
// runtime converts with a locale object of its own, else the C library's converter
// ("CP936", "CP1252"). A byte sequence the code page does not hold becomes U+FFFD and the
// conversion goes on after its first byte; an unknown locale keeps only ASCII. The
// process-wide C locale is never touched, so the host's stays in force and threads may
// convert at once. Null for a null text or when memory runs out.
char* LocaleTextToUtf8(const char* text, const char* locale);
// As LocaleTextToUtf8 over length bytes, which may hold no terminator.
char* LocaleBytesToUtf8(const char* bytes, int length, const char* locale);
