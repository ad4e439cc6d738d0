#pragma once

class CJavascriptSemantic;
class ICodePrograms;

// What the JavaScript rule objects need of the parser whose reductions they build: the
// semantic state of the parse and the programs factory. The Go parser reduces with the same
// rule objects, so both parsers are hosts.
class CJavascriptRuleHost
{
public:
    // The semantic state; the parser makes it before the first token reaches the analyser.
    virtual CJavascriptSemantic* GetSemantic() const = 0;
    // Null: programs are built and freed, never run.
    virtual ICodePrograms* GetPrograms() const = 0;

protected:
    ~CJavascriptRuleHost() = default;
};
