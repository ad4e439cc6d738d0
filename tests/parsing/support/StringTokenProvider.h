#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LEX/ILexRunProvider.h"
#include "common/containers/CSGPEntity.h"
#include "common/text/CLQString.h"

// One character of a plain text as an element; '|' in the text stands for a mark element
// (character code 0) that the scan skips.
class CharEntity final : public CSGPEntity
{
public:
    explicit CharEntity(char character) : m_character(character == '|' ? '\0' : character) {}

    int32_t GetCharCode() override { return static_cast<uint8_t>(m_character); }
    void AppendText(CLQString& text) override { text.AppendChar(m_character); }
    char GetCharacter() const { return m_character; }

private:
    char m_character;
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
    explicit StringTokenProvider(const std::string& text, int32_t runLength = 0) : m_runLength(runLength)
    {
        for (char c : text)
            m_elements.push_back(std::make_unique<CharEntity>(c));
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
        return element != nullptr ? std::string(1, static_cast<CharEntity*>(element)->GetCharacter()) : "?";
    }

    std::vector<std::unique_ptr<CharEntity>> m_elements;
    int32_t m_runLength;
    size_t m_current = 0;
    bool m_started = false;
};
