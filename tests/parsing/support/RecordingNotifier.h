#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "LEX/ILexScanNotifier.h"

// Records every report of a scan robot as text: "filter <token> <text>", "put <token>
// <text>", "rejected <text> <value>", "error <count>" and "veto <character>". Texts are
// recorded with their length, so embedded NULs show. PutToken refuses the texts listed in
// m_refused; Veto vetoes the characters in m_vetoed.
class RecordingNotifier final : public ILexScanNotifier
{
public:
    int32_t FilterToken(int32_t token, const char* text, int32_t length) override
    {
        m_log.push_back("filter " + std::to_string(token) + " " +
                        std::string(text, static_cast<size_t>(length)));
        return token;
    }
    bool PutToken(int32_t token, const char* text, int32_t length) override
    {
        const std::string word(text, static_cast<size_t>(length));
        m_log.push_back("put " + std::to_string(token) + " " + word);
        m_tokens.push_back(std::to_string(token) + " " + word);
        for (const std::string& refused : m_refused) {
            if (refused == word)
                return false;
        }
        return true;
    }
    void OnRejected(const char* text, int32_t value) override
    {
        m_log.push_back("rejected " + std::string(text) + " " + std::to_string(value));
    }
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override
    {
        m_log.push_back("error " + std::to_string(count) + (text == nullptr ? "" : " text") +
                        (zero == 0 && count2 == count && count3 == count ? "" : " odd"));
    }
    bool Veto(int32_t input) override
    {
        m_log.push_back(std::string("veto ") + static_cast<char>(input));
        return m_vetoed.find(static_cast<char>(input)) != std::string::npos;
    }

    std::vector<std::string> m_log;
    std::vector<std::string> m_tokens; // "<token> <text>" of every token put
    std::vector<std::string> m_refused;
    std::string m_vetoed;
};
