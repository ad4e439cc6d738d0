#pragma once

#include <cstdint>

#include "resource/forms/factory/CLQQuiFormParser.h"

class CLQInterpretBase;
class ICPIdentityManager;

// The common part of the script form readers (JavaScript, Python, Go): a fresh reader makes
// its language parser on its first parse, binds the toolkit as "gui", the target window as
// "qui_window" and the resource manager as "resource" in the parser's identity manager and
// scans the whole stream. The program runs when the language parser is destroyed, that is
// when the registry releases the fresh reader after Parse, still within the load; the
// bound objects and the script's variables die with it. A prototype only probes and hands out
// fresh readers. Counted; the user-interface thread only.
class CLQQuiFormParserScript : public CLQQuiFormParser
{
public:
    // Yes whenever a fresh reader can be handed out; the stream is not looked at.
    bool AcceptName(ICOByteStream* stream, IPAParser** fresh) override;
    // value1: the IQuiWindow to fill (borrowed). Answers null: what the script built is in
    // the window.
    IQXVObject* Parse(ICOByteStream* stream, uintptr_t value1, uintptr_t value2, uintptr_t value3) override;

    // The names under which the framework objects are bound.
    static constexpr char kGuiName[] = "gui";
    static constexpr char kWindowName[] = "qui_window";
    static constexpr char kResourceName[] = "resource";

protected:
    CLQQuiFormParserScript() = default;
    ~CLQQuiFormParserScript() override = default;

    // Where the stream stands after a signature was recognised.
    enum class AfterSignature : uint8_t
    {
        ReadOn, // the reader reads from the byte after it
        Rewind, // the reader reads from the first byte
    };
    // The probe of a script reader: the long signature first, then the short one. A reader
    // reads from the first byte after a signature its language takes as a comment, and from
    // the byte after one it cannot read. On success a fresh reader is handed out when asked
    // for; a reader that cannot be made declines the form (its prototype would keep the
    // program unrun until the registry goes).
    bool ProbeScriptForm(ICOByteStream* stream, const char* longSignature, AfterSignature afterLong,
                         const char* shortSignature, AfterSignature afterShort, IPAParser** fresh);
    // A new reader of the same language, one reference for the caller; null when memory runs
    // out.
    virtual IPAParser* MakeFresh() const = 0;
    // The language parser, made on the first call and owned by the reader, which destroys it
    // (running the program) in its own destructor; null when memory runs out.
    virtual CLQInterpretBase* PrepareParser() = 0;
    // Where the parser binds framework objects; null when memory ran out.
    virtual ICPIdentityManager* GetBindings() = 0;

private:
    void BindFrameworkObjects(ICPIdentityManager* bindings, IQuiWindow* window);
};
