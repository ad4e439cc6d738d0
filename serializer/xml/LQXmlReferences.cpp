#include "serializer/xml/LQXmlReferences.h"

#include <cstdint>
#include <cstring>

#include "common/text/LQUnicode.h"

namespace {

struct XmlEntity
{
    const char* m_name;
    char m_character;
};

const XmlEntity kXmlEntities[] = {
    {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''},
};

// The reference between "&" and ";" (body, length bytes) decoded into out; false when it
// is none this decoder knows.
bool DecodeReference(const char* body, size_t length, std::string& out)
{
    if (length >= 2 && body[0] == '#') {
        const bool hexadecimal = body[1] == 'x';
        const size_t first = hexadecimal ? 2 : 1;
        if (first >= length)
            return false;
        const uint32_t code = ReadCodePointDigits(body + first, length - first, hexadecimal);
        if (code >= kBeyondCodePoints || code == 0 || (code >= 0xD800 && code <= 0xDFFF))
            return false;
        AppendUtf8(code, out);
        return true;
    }
    for (const XmlEntity& entity : kXmlEntities) {
        if (std::strlen(entity.m_name) == length && std::memcmp(entity.m_name, body, length) == 0) {
            out.push_back(entity.m_character);
            return true;
        }
    }
    return false;
}

// The ";" that ends the reference begun at amp, looked for within a bound that leaves room
// for leading zeros, so that a text of many "&" costs linear time; null when there is none.
const char* FindReferenceEnd(const char* amp)
{
    constexpr int kLongestReference = 32;
    for (int i = 1; i <= kLongestReference && amp[i] != '\0'; ++i) {
        if (amp[i] == ';')
            return amp + i;
    }
    return nullptr;
}

} // namespace

std::string DecodeXmlReferences(const char* text)
{
    std::string out;
    if (text == nullptr)
        return out;
    const char* at = text;
    while (const char* amp = std::strchr(at, '&')) {
        out.append(at, amp);
        const char* semicolon = FindReferenceEnd(amp);
        if (semicolon != nullptr && DecodeReference(amp + 1, static_cast<size_t>(semicolon - amp - 1), out)) {
            at = semicolon + 1;
        } else {
            out.push_back('&');
            at = amp + 1;
        }
    }
    out.append(at);
    return out;
}
