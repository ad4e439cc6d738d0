#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <utility>

#include "parsing/recognizers/CGenFAStateMachine.h"
#include "parsing/recognizers/CLexStateMachines.h"
#include "parsing/scan/CLexScandBase.h"

// A scan engine that reads texts of a rule notation through one of the shared recognisers
// and acts on each action code it reports (see note [recognisers] in
// CGenFAStateMachine.cpp). Made by MakeReader, destroyed by Destroy. Keeps the first error
// it meets. One thread at a time.
class CLexRecognizerReader : public CLexScandBase
{
public:
    // Binds the reader to its recogniser; false when there is none (memory ran out).
    [[nodiscard]] virtual bool Bind() = 0;
    // Releases the driver and the reader.
    void Destroy() { DestroyEngine(); }

    int32_t GetError() const { return m_error; }

    // Which of the shared recognisers a reader runs.
    using Recognizer = CGenFAStateMachine* (CLexStateMachines::*)();

protected:
    CLexRecognizerReader() = default;

    // Binds the reader to the shared recogniser; false when memory runs out.
    [[nodiscard]] bool Attach(Recognizer recognizer);
    // Runs the text (borrowed; null reads nothing) through the recogniser. False when an
    // action stopped the run. What the end of the text leaves unfinished is dropped.
    [[nodiscard]] bool Run(const char* text);
    // The action with the lexeme (borrowed for the call); false stops the run. May throw
    // std::bad_alloc, which stops the run with kLexErrorNoMemory.
    virtual bool OnAction(int16_t action, const char* lexeme, int32_t length) = 0;
    void SetError(int32_t error);

private:
    bool OnToken(int32_t token, const char* text, int32_t length, uintptr_t a, uintptr_t b) final;
    bool OnVeto(int32_t input) final;

    bool m_ending = false;
    int32_t m_error = 0;
};

struct CLexReaderDeleter
{
    void operator()(CLexRecognizerReader* reader) const { reader->Destroy(); }
};

template <typename Reader> using ReaderPtr = std::unique_ptr<Reader, CLexReaderDeleter>;

// A new reader bound to its recogniser; null when memory runs out.
template <typename Reader, typename... Args> ReaderPtr<Reader> MakeReader(Args&&... args)
{
    ReaderPtr<Reader> reader(new (std::nothrow) Reader(std::forward<Args>(args)...));
    if (reader && !reader->Bind())
        reader.reset();
    return reader;
}
