#pragma once

// Debug tracing goes to the debugger output (standard error outside Windows), and only
// when the caller's flag asks for it.
void DebugOutput(const char* text, bool enable);
// Formats into an 8192-byte buffer; longer output is cut at 8191 characters.
void DebugPrint(bool enable, const char* format, ...) __attribute__((format(printf, 2, 3)));
