#pragma once

#include <cstdint>
#include <memory>

#include "PA/IPAGolangNotifier.h"
#include "resource/forms/scripts/CLQQuiFormParserScript.h"

class CGolangParser;

// The reader of Go forms: recognises "//Parser=QXV.QFP.Golang" or "//Parser=QXV.QFP.Go",
// both read from the first byte (a comment to the language), and any stream named ".go".
// When it makes its parser it enters the control-kind names into the Go robot's table 1 and
// the data-type names into its table 2, so that they scan as tokens of their own; entering
// a name again keeps one entry. Its notifier part traces the faults the front end reports,
// which has already warned of them on the "forms" channel. Counted; one parse per fresh
// instance; the user-interface thread only.
class CLQQuiFormParserGo final : public CLQQuiFormParserScript, public IPAGolangNotifier
{
public:
    CLQQuiFormParserGo();

    bool Probe(ICOByteStream* stream, IPAParser** fresh) override;
    void OnScriptError(int32_t line, int32_t column, const char* message) override;

private:
    ~CLQQuiFormParserGo() override;

    IPAParser* MakeFresh() const override;
    CLQInterpretBase* PrepareParser() override;
    ICPIdentityManager* GetBindings() override;
    void EnterKindNames();

    std::unique_ptr<CGolangParser> m_parser; // made on the first parse
};
