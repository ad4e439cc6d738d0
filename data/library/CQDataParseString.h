#pragma once

#include <cstdint>

#include "LEX/ILexScanNotifier.h"
#include "common/object/RefPtr.h"

class IBDStringArray;
class ILexRobot;
class ILexScannerRegular;

// Scans a text with a regular-expression scanner of one rule (the pattern, token 1) on
// behalf of a string array. Every token is accepted and none is kept, so the array stays as
// it was. Owned by whoever made it; one thread.
class CQDataParseString final : public ILexScanNotifier
{
public:
    // array: a reference is held. pattern: borrowed; null or a pattern the scanner refuses
    // leaves the parser without a robot, and Parse scans nothing.
    CQDataParseString(IBDStringArray* array, const char* pattern);
    // Destroys the robot, then releases the scanner and the array.
    ~CQDataParseString();
    CQDataParseString(const CQDataParseString&) = delete;
    CQDataParseString& operator=(const CQDataParseString&) = delete;

    // Scans the text (null: nothing), then one blank that ends its last token.
    void Parse(const char* text);

    int32_t FilterToken(int32_t token, const char*, int32_t) override { return token; }
    bool PutToken(int32_t, const char*, int32_t) override { return true; }
    void OnRejected(const char*, int32_t) override {}
    void OnError(const char*, int32_t, int32_t, int32_t, int32_t) override {}
    bool Veto(int32_t) override { return false; }

private:
    RefPtr<IBDStringArray> m_array;
    ILexScannerRegular* m_scanner = nullptr; // owned (ReleaseLexScanner)
    ILexRobot* m_robot = nullptr;            // owned (Destroy); null without a built scanner
};
