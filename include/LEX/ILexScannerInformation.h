#pragma once

#include <cstdint>

#include "EV/ForwardEV.h"
#include "LEX/ForwardLex.h"
#include "QXV/IQXVObject.h"

class ICOByteStream;

// The tables of a scanner's machine: its class map, state numbers and the compiled entries
// of its class tables, which ILexScanner::Build with the determinism check makes. States
// are borrowed from the machine; texts answered are borrowed from the scanner until it
// changes. Entries are numbered from 1 (class tables hold k for plain entry k and -k for
// counted entry k); numbers outside the tables answer -1, 0 or "". The scanner's reference
// count is this object's. One thread at a time.
class ILexScannerInformation : public IQXVObject
{
public:
    // The scanner's condition scanner, made on first request with one class of all bytes;
    // borrowed from the scanner.
    virtual ILexScannerCondition* GetConditionScanner() = 0;
    // Fills the machine's class map from the condition scanner's partition. False when the
    // condition scanner cannot be made.
    virtual bool BuildClassMap() = 0;
    // Classes + 1: column 0 stands for no class.
    virtual int16_t GetClassColumns() = 0;
    virtual int16_t GetStateNumber(CLQState* state) = 0;
    virtual const char* GetStateName(CLQState* state) = 0;
    // The state after it in the machine's list; the end state after the last; null after
    // the end state.
    virtual CLQState* NextState(CLQState* state) = 0;
    virtual int16_t GetEntryCount() = 0;
    virtual int16_t GetClassEntry(CLQState* state, int32_t classNumber) = 0;
    virtual int16_t GetEntryTarget(int32_t entry) = 0;
    virtual const char* GetEntryTargetName(int32_t entry) = 0;
    virtual const char* GetEntryTokenName(int32_t entry) = 0;
    // "ignore" for action kind 3, else "".
    virtual const char* GetEntryKindText(int32_t entry) = 0;
    virtual int8_t GetEntryAdjust(int32_t entry) = 0;
    virtual uint8_t GetEntryPushBack(int32_t entry) = 0;
    virtual int16_t GetCountedCount() = 0;
    // The count the state's total must equal.
    virtual uint8_t GetCountedValue(int32_t entry) = 0;
    // The plain entry used otherwise; 0 none.
    virtual int16_t GetCountedFallback(int32_t entry) = 0;
    virtual int16_t GetCountedTarget(int32_t entry) = 0;
    virtual const char* GetCountedTargetName(int32_t entry) = 0;
    virtual const char* GetCountedTokenName(int32_t entry) = 0;
    virtual const char* GetCountedKindText(int32_t entry) = 0;
    virtual int8_t GetCountedAdjust(int32_t entry) = 0;
    virtual uint8_t GetCountedPushBack(int32_t entry) = 0;
    virtual int32_t GetTokenNameCount() = 0;
    // The name of token id index + 1.
    virtual const char* GetTokenName(int32_t index) = 0;
    // The name of the state where the determinism check found its conflict, and in
    // *outChar (may be null) the character; "" and -1 when there was none.
    virtual const char* GetConflict(int32_t* outChar) = 0;
    // The compiled-table stream form of the tables (the stream is borrowed). False when the
    // stream took less.
    virtual bool WriteCompiled(ICOByteStream* stream) = 0;

    virtual ~ILexScannerInformation() = default;
};
