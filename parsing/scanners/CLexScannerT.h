#pragma once

#include <cstdint>
#include <cstdlib>

#include "LEX/ILexScanner.h"
#include "parsing/scan/CLexScanRobot.h"
#include "parsing/scanners/CLexScanner.h"
#include "parsing/scanners/LexTableStream.h"

// The operations of ILexScanner that every buildable kind shares; the kind gives Build
// and, through Interface, its own operations.
template <typename Interface> class CLexScannerT : public CLexScanner, public Interface
{
public:
    CLQState* GetStartState() override
    {
        return m_machine && ExposesMachine() ? m_machine->GetStartState() : nullptr;
    }
    ILexRobot* CreateScanRobot(ILexScanNotifier* notifier, uintptr_t value1, uintptr_t value2) override
    {
        if (!m_built || !m_machine)
            return nullptr;
        return CLexScanRobot::Create(m_machine.Get(), notifier, value1, value2);
    }
    bool WriteTable(ICOByteStream* stream, int32_t defaultToken) override
    {
        return stream != nullptr && this->Build(defaultToken, LexBuildCheck::None) && m_machine &&
               WriteLexTable(*m_machine, stream);
    }
    void Clear() override
    {
        if (m_machine)
            m_machine->Clear();
    }
    ILexScannerInformation* GetInformation() override { return ExposesMachine() ? this : nullptr; }
    int32_t GetError() override { return m_error; }
    void FreeText(char* text) override { std::free(text); }

protected:
    explicit CLexScannerT(LexOptimize option) : CLexScanner(option) {}

    // Whether callers reach the machine's states and tables (not for regular expressions).
    virtual bool ExposesMachine() const { return true; }
};
