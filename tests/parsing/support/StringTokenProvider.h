#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "LEX/ILexTokenProvider.h"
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

// A token provider over a plain text that records what the robot does with it.
class StringTokenProvider final : public ILexTokenProvider
{
public:
    explicit StringTokenProvider(const std::string& text)
    {
        for (char c : text)
            m_elements.push_back(std::make_unique<CharEntity>(c));
    }
    ~StringTokenProvider() override = default;

    int32_t GetChar() override
    {
        return m_current < m_elements.size() ? m_elements[m_current]->GetCharCode() : 0;
    }
    void ReadChar(CLQString* text, CSGPEntity** first, CSGPEntity** element) override
    {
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
        ++m_current;
        while (count > 0 && m_current > 0) {
            --m_current;
            if (m_elements[m_current]->GetCharCode() != 0)
                --count;
        }
    }
    bool SkipToChar() override
    {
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
                           (m_started ? "" : " not started"));
    }
    void ClearTokenStarted() override { m_started = false; }

    // "<token> <name> <first><last>" of every token delivered.
    std::vector<std::string> m_tokens;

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
    size_t m_current = 0;
    bool m_started = false;
};
