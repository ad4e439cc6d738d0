/*
 * Wraps values and texts as document elements. Texts are passed on as malloc'd buffers, either
 * copied or converted to UTF-8, through one helper that settles their ownership.
 */
#include "resource/documents/rtf/model/RtfElements.h"

#include <cstdlib>
#include <cstring>
#include <string>

#include "GP/IGPDocument.h"
#include "resource/documents/rtf/reader/RtfControlWords.h"
#include "resource/module/LQLocaleText.h"

namespace {

// Takes over the malloc'd text: it goes to the document, or is freed here when there is none, so
// callers must not touch it afterwards.
void AppendOwnedRtfText(IGPDocument* document, int32_t type, char* text)
{
    if (text == nullptr)
        return;
    if (document == nullptr) {
        std::free(text);
        return;
    }
    const tagGPDocElement element{type, reinterpret_cast<uintptr_t>(text)};
    document->Append(&element);
}

} // namespace

void AppendRtfElement(IGPDocument* document, int32_t type, uintptr_t value)
{
    if (document == nullptr)
        return;
    const tagGPDocElement element{type, value};
    document->Append(&element);
}

void AppendRtfTextCopy(IGPDocument* document, int32_t type, const char* text)
{
    if (text == nullptr)
        return;
    const size_t length = std::strlen(text);
    // The extra byte holds the terminator, which the memcpy below copies too.
    char* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy == nullptr)
        return;
    std::memcpy(copy, text, length + 1);
    AppendOwnedRtfText(document, type, copy);
}

void AppendRtfConvertedText(IGPDocument* document, const char* text, int32_t codePage)
{
    if (text == nullptr)
        return;
    // Built in steps: GCC 12 at -O3 takes "." + std::to_string(...) for an overlapping copy.
    std::string locale = codePage > 0 ? "." : "chs";
    // Code page 1252 gives the locale ".1252"; zero or a negative number keeps "chs".
    if (codePage > 0)
        locale += std::to_string(codePage);
    // A null conversion result appends nothing.
    AppendOwnedRtfText(document, kGPDocText, LocaleTextToUtf8(text, locale.c_str()));
}

const char* RtfBreakText(int32_t number)
{
    switch (number) {
    case kRtfWordLine:
        return "\n";
    case kRtfWordTab:
        return "\t";
    default:
        return "\r\n";
    }
}
