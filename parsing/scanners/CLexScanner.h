#pragma once

#include <cstdint>
#include <string>

#include "LEX/ILexScannerInformation.h"
#include "LEX/LexScannerFactory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/recognizers/CLexRecognizerReader.h"

class CLexDFABuilder;
class CLexScannerCondition;
class CLQString;

// The part every buildable scanner shares: the machine, the error code, the built flag and
// option, the condition scanner, and the table-access interface. Count 1 at creation, owned
// by the creator. See CLexScannerT for the operations of ILexScanner.
class CLexScanner : public CLQRefCountImpl<CLexScanner, CLQObjectImpl<ILexScannerInformation>>
{
public:
    ILexScannerCondition* GetConditionScanner() override;
    bool BuildClassMap() override;
    int16_t GetClassColumns() override;
    int16_t GetStateNumber(CLQState* state) override;
    const char* GetStateName(CLQState* state) override;
    CLQState* NextState(CLQState* state) override;
    int16_t GetEntryCount() override;
    int16_t GetClassEntry(CLQState* state, int32_t classNumber) override;
    int16_t GetEntryTarget(int32_t entry) override;
    const char* GetEntryTargetName(int32_t entry) override;
    const char* GetEntryTokenName(int32_t entry) override;
    const char* GetEntryKindText(int32_t entry) override;
    int8_t GetEntryAdjust(int32_t entry) override;
    uint8_t GetEntryPushBack(int32_t entry) override;
    int16_t GetCountedCount() override;
    uint8_t GetCountedValue(int32_t entry) override;
    int16_t GetCountedFallback(int32_t entry) override;
    int16_t GetCountedTarget(int32_t entry) override;
    const char* GetCountedTargetName(int32_t entry) override;
    const char* GetCountedTokenName(int32_t entry) override;
    const char* GetCountedKindText(int32_t entry) override;
    int8_t GetCountedAdjust(int32_t entry) override;
    uint8_t GetCountedPushBack(int32_t entry) override;
    int32_t GetTokenNameCount() override;
    const char* GetTokenName(int32_t index) override;
    const char* GetConflict(int32_t* outChar) override;
    bool WriteCompiled(ICOByteStream* stream) override;

    CLexStateMachine* GetMachine() const { return m_machine.Get(); }

protected:
    explicit CLexScanner(LexOptimize option);
    ~CLexScanner() override;

    // Keeps the first error; answers false, for use as a refusal.
    bool SetError(int32_t error);
    // The condition scanner, made on first request; null (error 1) when it cannot be.
    CLexScannerCondition* FindConditionScanner();
    // Writes the machine of the rules added to the builder, folds its final states and,
    // with the option, merges its transitions. False with the error set.
    [[nodiscard]] bool FinishBuild(CLexDFABuilder& builder);
    // The determinism check: every condition of the machine refines the partition, then
    // the class map, the numbering and the class tables. False with the error set.
    [[nodiscard]] bool CheckMachine();
    // from's unconditional transition; false (error 1) when it could not be made.
    bool SetOtherTransition(CLQState* from, CLQState* to, uint32_t valueLow);
    // The text as a block for FreeText; null (error 1) when memory runs out.
    char* CopyText(const std::string& text);
    char* CopyText(const CLQString& text);

    RefPtr<CLexStateMachine> m_machine;
    int32_t m_error = 0;
    bool m_built = false;
    LexOptimize m_option;

private:
    friend CLQRefCountImpl;

    const CLexPlainEntry* FindPlain(int32_t entry) const;
    const CLexCountedEntry* FindCounted(int32_t entry) const;
    const char* NameOfNumber(int16_t number) const;

    CLQRefCount m_count{1};
    ReaderPtr<CLexScannerCondition> m_conditionScanner; // made on first request
};
