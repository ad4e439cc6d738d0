#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/interpret/CLQInterpretRobot.h"

// The QRtf language: a regular-expression scanner of five token rules and an SLR grammar
// of "name value" elements, both built on first use, and the table of the element names the
// reader knows (any case), made on first use. The document registry owns the one robot its
// QRtf readers share. One thread at a time.
class CQRtfRobot final : public CLQInterpretRobot
{
public:
    // The token numbers, which are also the grammar's terminals.
    enum Token : int32_t
    {
        kName = 1,
        kNumber = 2,
        kString = 3,
        kColour = 4,
        kBlank = 5, // never passed to the grammar
    };
    // The production numbers the reader acts on.
    enum Production : int32_t
    {
        kElement = 1,
        kStringValue = 2,
        kNumberValue = 3,
        kColourValue = 4,
    };

    CQRtfRobot() = default;

    // The element type of a name of length bytes; 0 for a name the table lacks.
    int32_t FindElementType(const char* name, int32_t length);

protected:
    void BuildScanner() override;
    void BuildAnalysis(ISyntaxAnalysisConflicter* conflicter) override;

private:
    RefPtr<CLQBDPropBag> m_names; // null until first asked for
};
