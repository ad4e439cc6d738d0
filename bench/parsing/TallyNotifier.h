/*
 * Receives a scan robot's tokens without filtering or vetoing any, and adds each token's number
 * and length to a total that grows until its owner resets it.
 */
#pragma once

#include <cstdint>

#include "LEX/ILexScanNotifier.h"
#include "bench/parsing/XmlTokens.h"

// A scan notifier that tallies every token it is given.
class TallyNotifier final : public ILexScanNotifier
{
public:
    int32_t FilterToken(int32_t token, const char*, int32_t) override { return token; }
    bool PutToken(int32_t token, const char*, int32_t length) override
    {
        m_tally.Put(token, length);
        // Reports success for each token.
        return true;
    }
    void OnRejected(const char*, int32_t) override {}
    void OnError(const char*, int32_t, int32_t, int32_t, int32_t) override {}
    bool Veto(int32_t) override { return false; }

    TokenTally m_tally;
};
