#pragma once

#include <cstdint>

#include "LEX/ISyntaxAnalysisConflicter.h"

class ICPIdentityNames;
class ILexRobot;
class ILexScanNotifier;
class ILexScanner;
class ISyntaxAnalysis;
class ISyntaxAnalysisNotifier;
class ISyntaxRobot;

// Knows one language: builds its scanner and its syntax analysis once, on first use, and
// makes scan and parsing robots over them for every driver (CLQInterpretBase) that reads
// that language. Derived robots fill the scanner and the grammar in BuildScanner and
// BuildAnalysis. Not counted: owned by whoever made it (the parser factory's registry
// wraps it in a counted CLQInterpretRobotRef); it outlives its drivers. One thread at a
// time.
class CLQInterpretRobot : public ISyntaxAnalysisConflicter
{
public:
    CLQInterpretRobot() = default;
    virtual ~CLQInterpretRobot();
    CLQInterpretRobot(const CLQInterpretRobot&) = delete;
    CLQInterpretRobot& operator=(const CLQInterpretRobot&) = delete;

    // Answers 0: no robot of the system settles LL conflicts.
    int32_t ResolveLLConflict(int32_t first, int32_t second) override;
    // The answer of every robot of the system (ResolveTableConflict).
    SyntaxResolution ResolveLRConflict(const SyntaxConflictEntry* existing,
                                       const SyntaxConflictEntry* candidate) override;
    // The system's rule for an LR table cell that two actions want, also for whoever
    // settles a robot's grammar with a conflicter of its own:
    //
    //   | existing        | candidate       | answer |
    //   | reduce          | reduce          | Refuse |
    //   | shift or accept | reduce          | Keep   |
    //   | reduce          | shift or accept | Take   |
    //   | shift or accept | shift or accept | Keep   |
    //
    // so a shift wins over a reduce and two reductions on one token fail the analysis
    // (SyntaxError::Conflict). A null entry is refused.
    static SyntaxResolution ResolveTableConflict(const SyntaxConflictEntry* existing,
                                                 const SyntaxConflictEntry* candidate);

    // Builds the scanner when it is not built yet (a failed build goes to the driver's
    // OnError as (null, the scanner's error code, 0, 0, 0), when a driver is given) and answers the
    // scanner's new robot for the driver (borrowed), owned by the caller; null when there
    // is no scanner or the scanner makes no robot.
    ILexRobot* CreateScanner(ILexScanNotifier* driver, uintptr_t value1, uintptr_t value2);
    // Builds the analysis and its tables when they are not built yet and answers a new
    // parsing robot for the notifier (borrowed), owned by the caller; null when there is no
    // analysis.
    ISyntaxRobot* CreateAnalyser(ISyntaxAnalysisNotifier* notifier, uintptr_t value1, uintptr_t value2);

    // Both borrowed from the robot; null until made.
    ILexScanner* GetScanner() const { return m_scanner; }
    ISyntaxAnalysis* GetAnalysis() const { return m_analysis; }
    // Takes the table, destroyed with the robot (an earlier one is destroyed now).
    void SetIdentityNames(ICPIdentityNames* names);

protected:
    // Makes m_scanner with its token rules; nothing in the base.
    virtual void BuildScanner();
    // Makes m_analysis with its grammar, the conflicter handed to it; nothing in the base.
    virtual void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter);

    ILexScanner* m_scanner = nullptr;      // owned (ReleaseLexScanner)
    ISyntaxAnalysis* m_analysis = nullptr; // owned (FreeSymbolData, then ReleaseSyntaxAnalysis)
    bool m_scannerBuilt = false;
    bool m_analysisBuilt = false;

private:
    ICPIdentityNames* m_identityNames = nullptr; // owned (Destroy)
};
