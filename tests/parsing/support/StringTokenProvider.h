#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "LEX/ILexRunProvider.h"
#include "common/containers/CSGPEntity.h"
#include "common/text/CLQString.h"

// One character of a text as an element: its UTF-8 bytes and its code point; '|' in the
// text stands for a mark element (character code 0) that the scan skips.
class CharEntity final : public CSGPEntity
{
public:
    explicit CharEntity(char character)
        : m_bytes(character == '|' ? "" : std::string(1, character)),
          m_code(character == '|' ? 0 : static_cast<uint8_t>(character))
    {
    }
    CharEntity(std::string bytes, int32_t code) : m_bytes(std::move(bytes)), m_code(code) {}

    int32_t GetCharCode() override { return m_code; }
    void AppendText(CLQString& text) override
    {
        text.AppendText(m_bytes.c_str(), static_cast<int>(m_bytes.size()));
    }
    const std::string& GetBytes() const { return m_bytes; }

private:
    std::string m_bytes;
    int32_t m_code;
};

// What a robot asked of a provider, call by call.
struct ProviderCalls
{
    int64_t getChar = 0;
    int64_t readChar = 0;
    int64_t back = 0;
    int64_t skipToChar = 0;
    int64_t readRun = 0;

    int64_t Reads() const { return getChar + readChar + back + skipToChar + readRun; }
};

// A token provider over a plain text that records what the robot does with it. It hands
// out runs of up to runLength characters; with 0, one character at a time.
class StringTokenProvider final : public ILexRunProvider
{
public:
    // A lead byte followed by its continuation bytes is one character of the text.
    explicit StringTokenProvider(const std::string& text, int32_t runLength = 0) : m_runLength(runLength)
    {
        for (size_t at = 0; at < text.size();) {
            const size_t length = Utf8Length(text, at);
            if (length == 1)
                m_elements.push_back(std::make_unique<CharEntity>(text[at]));
            else
                m_elements.push_back(
                    std::make_unique<CharEntity>(text.substr(at, length), Utf8Code(text, at, length)));
            at += length;
        }
    }
    ~StringTokenProvider() override = default;

    int32_t GetChar() override
    {
        ++m_calls.getChar;
        return m_current < m_elements.size() ? m_elements[m_current]->GetCharCode() : 0;
    }
    void ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element) override
    {
        ++m_calls.readChar;
        CharEntity* current = m_elements[m_current].get();
        if (*first == nullptr) {
            *first = current;
            m_started = true;
        }
        *element = current;
        current->AppendText(*text);
    }
    void Back(int32_t count) override
    {
        ++m_calls.back;
        ++m_current;
        while (count > 0 && m_current > 0) {
            --m_current;
            if (m_elements[m_current]->GetCharCode() != 0)
                --count;
        }
    }
    bool SkipToChar() override
    {
        ++m_calls.skipToChar;
        while (m_current < m_elements.size() && m_elements[m_current]->GetCharCode() == 0)
            ++m_current;
        return m_current < m_elements.size();
    }
    void StepBack(int32_t count, CSGPEntity** element) override
    {
        size_t index = IndexOf(*element);
        while (count > 0 && index > 0) {
            --index;
            if (m_elements[index]->GetCharCode() != 0)
                --count;
        }
        *element = m_elements[index].get();
    }
    void OnToken(int32_t token, const char* name, CSGPEntity* first, CSGPEntity* last) override
    {
        m_tokens.push_back(std::to_string(token) + " " + name + " " + Character(first) + Character(last) +
                           (m_started || m_runLength > 0 ? "" : " not started"));
    }
    void ClearTokenStarted() override { m_started = false; }
    int32_t ReadRun(CLQString* text, int32_t* codes, CSGPEntity** elements, int32_t* ends, int32_t capacity,
                    bool tokenStarted) override
    {
        ++m_calls.readRun;
        m_started = tokenStarted;
        int32_t count = 0;
        size_t at = m_current;
        for (; count < std::min(capacity, m_runLength) && at < m_elements.size(); ++at) {
            CharEntity* element = m_elements[at].get();
            if (element->GetCharCode() == 0)
                continue;
            element->AppendText(*text);
            codes[count] = element->GetCharCode();
            elements[count] = element;
            ends[count] = text->GetLength() + m_endsOver;
            ++count;
            m_current = at;
        }
        if (count > 0)
            m_started = true;
        return count;
    }

    // "<token> <name> <first><last>" of every token delivered; a source without runs notes
    // a token that no ReadChar started (one with runs learns of starts by the next ReadRun).
    std::vector<std::string> m_tokens;
    ProviderCalls m_calls;
    // Added to every end a run reports, as a source whose text fell short would.
    int32_t m_endsOver = 0;

private:
    size_t IndexOf(const CSGPEntity* element) const
    {
        for (size_t i = 0; i < m_elements.size(); ++i) {
            if (m_elements[i].get() == element)
                return i;
        }
        return 0;
    }
    static std::string Character(CSGPEntity* element)
    {
        return element != nullptr ? static_cast<CharEntity*>(element)->GetBytes() : "?";
    }
    // The bytes of a well-formed UTF-8 sequence from at, else 1.
    static size_t Utf8Length(const std::string& text, size_t at)
    {
        const auto lead = static_cast<uint8_t>(text[at]);
        const size_t length = lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF8 ? 4 : 1;
        if (at + length > text.size())
            return 1;
        for (size_t i = 1; i < length; ++i) {
            if ((static_cast<uint8_t>(text[at + i]) & 0xC0) != 0x80)
                return 1;
        }
        return length;
    }
    static int32_t Utf8Code(const std::string& text, size_t at, size_t length)
    {
        int32_t code = static_cast<uint8_t>(text[at]) & (0x7F >> length);
        for (size_t i = 1; i < length; ++i)
            code = code << 6 | (static_cast<uint8_t>(text[at + i]) & 0x3F);
        return code;
    }

    std::vector<std::unique_ptr<CharEntity>> m_elements;
    int32_t m_runLength;
    size_t m_current = 0;
    bool m_started = false;
};
