#pragma once

#include <cstdint>
#include <memory>

#include "BD/ForwardBD.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "resource/forms/factory/CQFPTextPosition.h"

class CPostscriptRobot;
class IPAPostscriptNotifier;

// The PostScript front end of one file: splits the text into tokens through the shared
// robot's scanner, collects operands, arrays and procedures on a stack of frames, and
// reports every name to the notifier as an operator call with the operands collected so
// far (see note [postscript frames]). It interprets nothing else. Read once with
// StartStream; the notifier's calls all happen during it. The thread that reads the file.
class CPostscriptParser final : public CLQInterpretBase
{
public:
    // Arrays and procedures nest at most this deep; an opener beyond ends the scan.
    static constexpr int32_t kMaxNesting = 256;

    // robot: the shared "ps" robot, borrowed, outlives the parser (null: nothing is read).
    // notifier: borrowed for the parser's lifetime; null reads the text and reports nothing.
    CPostscriptParser(CPostscriptRobot* robot, IPAPostscriptNotifier* notifier);
    ~CPostscriptParser() override;

    // The operands collected by the bottom frame, newest first; borrowed from the parser.
    IBDValueList* GetOperands() const;

    bool PutToken(int32_t token, const char* text, int32_t length) override;
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;

    // The frames, defined with the parser.
    class CPsInterpreter;
    class CPsInterpreterOp;
    class CPsInterpreterArray;
    class CPsInterpreterProc;

private:
    // False (the scan ends) past the nesting bound or when the frame could not be made.
    [[nodiscard]] bool OpenFrame(std::unique_ptr<CPsInterpreter> frame);
    void CloseFrame();
    void Report(const char* fault, int32_t line, int32_t column);

    // The operator call of a name token reaching the bottom frame.
    void CallOperator(const char* name, IBDValueList* operands);

    IPAPostscriptNotifier* m_notifier; // borrowed
    std::unique_ptr<CPsInterpreter> m_top;
    CPsInterpreterOp* m_bottom = nullptr; // the last frame of the chain below m_top
    int32_t m_depth = 0;                  // frames above the bottom one
    CQFPTextPosition m_position;
};
