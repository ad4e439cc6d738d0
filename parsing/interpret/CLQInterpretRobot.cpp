/*
 * Builds a language's scanner and analysis on demand and hands out robots over them. The first
 * request calls the derived class's hook to make the object and then tries to build it; later
 * requests go straight to making a robot. CreateScanner does not itself start the analysis, so a
 * driver that has delivered no token has not caused the tables to be built.
 */
#include "parsing/interpret/CLQInterpretRobot.h"

#include "CP/ICPIdentityNames.h"
#include "LEX/ILexScanNotifier.h"
#include "LEX/ILexScanner.h"
#include "LEX/ISyntaxAnalysis.h"
#include "LEX/LexScannerFactory.h"
#include "common/runtime/CLQDebugChannel.h"
#include "parsing/grammar/SyntaxFactories.h"

QXV_DEBUG_CHANNEL("parsing")

CLQInterpretRobot::~CLQInterpretRobot()
{
    if (m_analysis != nullptr) {
        // The symbol data is freed through the analysis, so this must come before the release.
        m_analysis->FreeSymbolData();
        ReleaseSyntaxAnalysis(m_analysis);
    }
    ReleaseLexScanner(m_scanner);
    if (m_identityNames != nullptr)
        m_identityNames->Destroy();
}

int32_t CLQInterpretRobot::ResolveLLConflict(int32_t, int32_t)
{
    return 0;
}

SyntaxResolution CLQInterpretRobot::ResolveLRConflict(const SyntaxConflictEntry* existing,
                                                      const SyntaxConflictEntry* candidate)
{
    return ResolveTableConflict(existing, candidate);
}

SyntaxResolution CLQInterpretRobot::ResolveTableConflict(const SyntaxConflictEntry* existing,
                                                         const SyntaxConflictEntry* candidate)
{
    if (existing == nullptr || candidate == nullptr)
        return SyntaxResolution::Refuse;
    // Testing the double reduce first lets each test below look at one entry: an existing reduce
    // with a candidate shift passes this and the next test and ends in Take.
    if (existing->m_isReduce != 0 && candidate->m_isReduce != 0)
        return SyntaxResolution::Refuse;
    if (candidate->m_isReduce != 0)
        return SyntaxResolution::Keep;
    if (existing->m_isReduce != 0)
        return SyntaxResolution::Take;
    return SyntaxResolution::Keep;
}

ILexRobot* CLQInterpretRobot::CreateScanner(ILexScanNotifier* driver, uintptr_t value1, uintptr_t value2)
{
    if (m_scanner == nullptr)
        BuildScanner();
    if (m_scanner == nullptr)
        return nullptr;
    // Set before the build, so a failed build is not repeated: only the first driver hears of the
    // error, while later calls go on to CreateScanRobot.
    if (!m_scannerBuilt) {
        m_scannerBuilt = true;
        if (!m_scanner->Build(0, LexBuildCheck::None)) {
            QXV_WARN("the scanner does not build: error %d", m_scanner->GetError());
            if (driver != nullptr)
                driver->OnError(nullptr, m_scanner->GetError(), 0, 0, 0); // the code where a count would go
        }
    }
    return m_scanner->CreateScanRobot(driver, value1, value2);
}

ISyntaxRobot* CLQInterpretRobot::CreateAnalyser(ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                                                uintptr_t value2)
{
    if (m_analysis == nullptr)
        BuildAnalysis(this);
    if (m_analysis == nullptr)
        return nullptr;
    if (!m_analysisBuilt) {
        m_analysisBuilt = true;
        if (!m_analysis->Build())
            QXV_WARN("the analysis does not build: error %d", static_cast<int>(m_analysis->GetError()));
    }
    return m_analysis->CreateRobot(notifier, value1, value2);
}

void CLQInterpretRobot::SetIdentityNames(ICPIdentityNames* names)
{
    // Setting the same table again must not destroy it; null drops the earlier one.
    if (m_identityNames != nullptr && m_identityNames != names)
        m_identityNames->Destroy();
    m_identityNames = names;
}

void CLQInterpretRobot::BuildScanner() {}

void CLQInterpretRobot::BuildAnalysis(ISyntaxAnalysisConflicter*) {}
