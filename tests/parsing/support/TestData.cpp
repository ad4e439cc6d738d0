/*
 * Finds embedded test files by exact path in a compiled-in table, and turns bytes into hex text
 * and back so that binary data can be written and compared as text.
 */
#include "parsing/support/TestData.h"

#include <cctype>

#include <gtest/gtest.h>

#include "parsing/support/ParsingTestData.h"

std::string TestData(const std::string& path)
{
    for (size_t k = 0; k < kParsingTestDataCount; ++k) {
        if (path == kParsingTestData[k].m_path)
            return std::string(kParsingTestData[k].m_bytes, kParsingTestData[k].m_length);
    }
    ADD_FAILURE() << "no test data " << path;
    return "";
}

std::string HexLines(const std::string& bytes)
{
    static const char kDigits[] = "0123456789abcdef";
    std::string text;
    for (size_t k = 0; k < bytes.size(); ++k) {
        const auto byte = static_cast<unsigned char>(bytes[k]);
        text += kDigits[byte >> 4];
        text += kDigits[byte & 15];
        // Byte 31 ends the first line; the last byte also ends its line, whatever its position.
        text += (k % 32 == 31 || k + 1 == bytes.size()) ? '\n' : ' ';
    }
    return text;
}

std::string FromHex(const std::string& text)
{
    std::string bytes;
    int high = -1;
    for (char c : text) {
        if (std::isspace(static_cast<unsigned char>(c)))
            continue;
        const int digit = std::isdigit(static_cast<unsigned char>(c)) ? c - '0' : std::tolower(c) - 'a' + 10;
        // A negative high means no digit is pending: "4a" gives 4 * 16 + 10 = 74.
        if (high < 0) {
            high = digit;
        } else {
            bytes += static_cast<char>(high * 16 + digit);
            high = -1;
        }
    }
    return bytes;
}
