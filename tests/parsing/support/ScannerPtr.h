/*
 * Ties scanners and the texts they return to the library's own release calls, so leaving a scope
 * frees them. A ScannerText calls back into its scanner on destruction, so it must go before the
 * ScannerPtr that owns that scanner.
 */
#pragma once

#include <memory>

#include "LEX/ILexScannerCondition.h"
#include "LEX/ILexScannerGrammar.h"
#include "LEX/ILexScannerManual.h"
#include "LEX/ILexScannerRegular.h"
#include "LEX/LexScannerFactory.h"

// Scanners released by ReleaseLexScanner when the test leaves them.
struct ScannerRelease
{
    // The pointer type held by the ScannerPtr selects the overload, and with it the matching
    // release function.
    void operator()(ILexScanner* scanner) const { ReleaseLexScanner(scanner); }
    void operator()(ILexScannerCondition* scanner) const { ReleaseLexScannerCondition(scanner); }
};

template <typename Scanner> using ScannerPtr = std::unique_ptr<Scanner, ScannerRelease>;

inline ScannerPtr<ILexScannerManual> MakeManualScanner()
{
    return ScannerPtr<ILexScannerManual>(CreateLexScanner(nullptr));
}
inline ScannerPtr<ILexScannerRegular> MakeRegularScanner(LexOptimize option = LexOptimize::Off)
{
    return ScannerPtr<ILexScannerRegular>(CreateLexScannerRegular(option));
}
inline ScannerPtr<ILexScannerGrammar> MakeGrammarScanner(LexOptimize option = LexOptimize::Off)
{
    return ScannerPtr<ILexScannerGrammar>(CreateLexScannerGrammar(option));
}

// A text the scanner returned, freed by it.
class ScannerText
{
public:
    ScannerText(ILexScanner* scanner, char* text) : m_scanner(scanner), m_text(text) {}
    ~ScannerText() { m_scanner->FreeText(m_text); }
    // A copy would hand the same text to FreeText twice.
    ScannerText(const ScannerText&) = delete;
    ScannerText& operator=(const ScannerText&) = delete;

    bool IsNull() const { return m_text == nullptr; }
    // Returns a copy that outlives the holder; null also reads as "", so IsNull tells them apart.
    std::string Get() const { return m_text != nullptr ? m_text : ""; }

private:
    ILexScanner* m_scanner;
    char* m_text;
};
