#pragma once

class ICodeProgram;
class ICPStatement;

// Makes the programs of the script front ends. Not counted: one process-wide object, freed
// with the form readers' statics. One thread at a time.
class ICodePrograms
{
public:
    // A new program with one reference owned by the caller, taking over the caller's
    // reference on the body; null (the body released) when memory runs out.
    virtual ICodeProgram* NewProgram(ICPStatement* body) = 0;
    // Names a program; programs are not kept by name, so it does nothing.
    virtual void NameProgram(const char* name, ICodeProgram* program) = 0;

protected:
    virtual ~ICodePrograms() = default;
};
