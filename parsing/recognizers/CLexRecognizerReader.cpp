/*
 * Runs a text through the attached recogniser and hands each reported code to OnAction, keeping
 * the first error. Attach has to succeed before Run.
 */
#include "parsing/recognizers/CLexRecognizerReader.h"

#include "LEX/LexErrors.h"

bool CLexRecognizerReader::Attach(Recognizer recognizer)
{
    CLexStateMachines* machines = CLexStateMachines::Get();
    CGenFAStateMachine* machine = machines != nullptr ? (machines->*recognizer)() : nullptr;
    return machine != nullptr && AttachMachine(machine);
}

bool CLexRecognizerReader::Run(const char* text)
{
    if (text == nullptr)
        return true;
    // The result is that of the scan alone: Finish runs even after a stopped scan, and OnToken
    // swallows what it reports while m_ending is set.
    const bool scanned = ScanText(text, 0, 0, 0);
    // The closing transition only reports the unfinished piece the text ended in.
    m_ending = true;
    (void)Finish(0, 0);
    m_ending = false;
    return scanned;
}

void CLexRecognizerReader::SetError(int32_t error)
{
    if (m_error == 0)
        m_error = error;
}

bool CLexRecognizerReader::OnToken(int32_t token, const char* text, int32_t length, uintptr_t, uintptr_t)
{
    if (m_ending)
        return true;
    try {
        // The exception is caught here, so it does not unwind through the scan engine; false stops
        // the run instead.
        return OnAction(static_cast<int16_t>(token), text, length);
    } catch (const std::bad_alloc&) {
        SetError(kLexErrorNoMemory);
        return false;
    }
}

bool CLexRecognizerReader::OnVeto(int32_t)
{
    return false; // the recognisers have no vetoable transitions
}
