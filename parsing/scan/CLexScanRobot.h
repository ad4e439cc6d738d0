#pragma once

#include <cstdint>

#include "LEX/ILexRobot.h"
#include "LEX/ILexScanNotifier.h"
#include "parsing/scan/CLexScandBase.h"

class CLexStateMachine;
class CLQStateTable;

// The scan engine bound to a scanner's lexer machine or state table and to a caller's
// notifier, to which it forwards its hooks (the token hooks through ForwardTokensTo);
// tokens of no character reach the notifier neither for filtering nor for delivery.
class CLexScanRobot final : public CLexScandBase, public ILexRobot
{
public:
    // A robot over the machine or table (borrowed; its driver holds a reference), owned by
    // the caller (Destroy); null when it cannot be made. The notifier (may be null) is not
    // owned and must outlive the robot. value1 and value2 are kept for the creator.
    static CLexScanRobot* Create(CLexStateMachine* machine, ILexScanNotifier* notifier, uintptr_t value1,
                                 uintptr_t value2);
    static CLexScanRobot* Create(CLQStateTable* table, ILexScanNotifier* notifier, uintptr_t value1,
                                 uintptr_t value2);

    bool ScanSource(ILexTokenProvider* source) override;
    bool ScanStream(ICOByteStream* stream, const char* closingText) override;
    bool ScanText(const char* text, int32_t budget) override;
    bool End() override;
    void Destroy() override;

    uintptr_t GetValue1() const { return m_value1; }
    uintptr_t GetValue2() const { return m_value2; }

private:
    CLexScanRobot(CLexStateMachine* machine, ILexScanNotifier* notifier, uintptr_t value1, uintptr_t value2);
    ~CLexScanRobot() override = default;

    // The robot, or null (and the robot destroyed) when it got no driver.
    static CLexScanRobot* KeepIfAttached(CLexScanRobot* robot, bool attached);

    bool OnToken(int32_t token, const char* text, int32_t length, uintptr_t a, uintptr_t b) override;
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;
    void OnRejected(const char* text, int32_t value) override;
    bool OnVeto(int32_t input) override;
    const char* GetTokenName(int32_t token) override;

    CLexStateMachine* m_names;    // the machine whose token names sources receive; or null
    ILexScanNotifier* m_notifier; // not owned; may be null
    uintptr_t m_value1;
    uintptr_t m_value2;
};
