/*
 * Gives callers a scan robot whose work is done by the base engine. Create builds the robot and
 * attaches a machine or table, and the scan methods pass their input to the engine with zeros for
 * its two user values. ScanText may be called repeatedly, a token spanning the calls, until End
 * closes the scan; ScanStream and ScanSource close it themselves once their input is scanned.
 */
#include "parsing/scan/CLexScanRobot.h"

#include <new>

#include "common/runtime/CLQDebugChannel.h"
#include "parsing/lexer/CLexStateMachine.h"
#include "parsing/states/CLQStateTable.h"

QXV_DEBUG_CHANNEL("parsing")

CLexScanRobot::CLexScanRobot(CLexStateMachine* machine, ILexScanNotifier* notifier, uintptr_t value1,
                             uintptr_t value2)
    : m_names(machine), m_notifier(notifier), m_value1(value1), m_value2(value2)
{
    ForwardTokensTo(notifier);
}

CLexScanRobot* CLexScanRobot::Create(CLexStateMachine* machine, ILexScanNotifier* notifier, uintptr_t value1,
                                     uintptr_t value2)
{
    if (machine == nullptr)
        return nullptr;
    auto* robot = new (std::nothrow) CLexScanRobot(machine, notifier, value1, value2);
    // The null test comes first, so a failed allocation skips the attach and comes back as null.
    return KeepIfAttached(robot, robot != nullptr && robot->AttachMachine(machine));
}

CLexScanRobot* CLexScanRobot::Create(CLQStateTable* table, ILexScanNotifier* notifier, uintptr_t value1,
                                     uintptr_t value2)
{
    if (table == nullptr)
        return nullptr;
    // A table brings no machine, so GetTokenName answers with an empty name for this robot.
    auto* robot = new (std::nothrow) CLexScanRobot(nullptr, notifier, value1, value2);
    return KeepIfAttached(robot, robot != nullptr && robot->AttachTable(table));
}

CLexScanRobot* CLexScanRobot::KeepIfAttached(CLexScanRobot* robot, bool attached)
{
    if (robot != nullptr && !attached) {
        // After a failed attach the engine holds no driver, so Destroy only drops the robot's own
        // reference.
        robot->Destroy();
        return nullptr;
    }
    return robot;
}

bool CLexScanRobot::ScanSource(ILexTokenProvider* source)
{
    QXV_TRACE("source %p", static_cast<void*>(source));
    return CLexScandBase::ScanSource(source, 0, 0);
}

bool CLexScanRobot::ScanStream(ICOByteStream* stream, const char* closingText)
{
    QXV_TRACE("stream %p, closing text %s", static_cast<void*>(stream),
              closingText != nullptr ? closingText : "(null)");
    return CLexScandBase::ScanStream(stream, closingText, 0, 0);
}

bool CLexScanRobot::ScanText(const char* text, int32_t budget)
{
    QXV_TRACE("text %.32s, budget %d", text != nullptr ? text : "(null)", budget);
    // A positive budget caps the bytes read, though a NUL ends the text sooner: budget 5 on "ab"
    // scans 2 bytes. Zero or less reads up to the NUL.
    return CLexScandBase::ScanText(text, 0, 0, budget);
}

bool CLexScanRobot::End()
{
    QXV_TRACE("robot %p", static_cast<void*>(this));
    return Finish(0, 0);
}

void CLexScanRobot::Destroy()
{
    QXV_TRACE("robot %p", static_cast<void*>(this));
    // Releases the driver first, as it holds a reference to this robot.
    DestroyEngine();
}

bool CLexScanRobot::OnToken(int32_t, const char*, int32_t, uintptr_t, uintptr_t)
{
    // A robot with a notifier forwards its tokens (ForwardTokensTo); without one it keeps
    // the token id and accepts every token.
    return true;
}

void CLexScanRobot::OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3)
{
    if (m_notifier != nullptr)
        m_notifier->OnError(text, count, zero, count2, count3);
}

void CLexScanRobot::OnRejected(const char* text, int32_t value)
{
    if (m_notifier != nullptr)
        m_notifier->OnRejected(text, value);
}

bool CLexScanRobot::OnVeto(int32_t input)
{
    // With no notifier nothing is vetoed.
    return m_notifier != nullptr && m_notifier->Veto(input);
}

const char* CLexScanRobot::GetTokenName(int32_t token)
{
    return m_names != nullptr ? m_names->GetTokenName(token) : "";
}
