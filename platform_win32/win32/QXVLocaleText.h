#pragma once

// Conversions between UTF-8 and the multibyte text of a named locale ("chs" is the
// Simplified Chinese code page 936). They convert with the locale's code page and never
// touch the process-wide C locale. Answer a new malloc block (FreeAndNull), or null for
// a null text, an unknown locale or when memory runs out.
char* Utf8ToLocaleText(const char* text, const char* locale);
char* LocaleTextToUtf8(const char* text, const char* locale);

// The code page of a locale name ("C", "chs", "cht", "jpn", "kor", "rus", "english",
// or ".<code page>"); -1 for an unknown name.
int LocaleCodePage(const char* locale);
