#pragma once

// Multibyte text of the named locale's code page as UTF-8, in a new zero-terminated block
// the caller frees (free). The resource library names "chs", the simplified Chinese code
// page 936: the C runtime's locale of that name where the runtime has one, else the C
// library's converter for "CP936". A byte sequence the code page does not hold becomes
// U+FFFD and the conversion goes on after its first byte. The process-wide C locale is "C"
// afterwards; so the call must not run on two threads at once. Null for a null text or
// when memory runs out.
char* LocaleTextToUtf8(const char* text, const char* locale);
// As LocaleTextToUtf8 over length bytes, which may hold no terminator.
char* LocaleBytesToUtf8(const char* bytes, int length, const char* locale);
