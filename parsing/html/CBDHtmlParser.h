#pragma once

#include <cstdint>
#include <memory>

#include "parsing/interpret/CLQInterpretBase.h"

class CBDHtmlRobot;
class IBDHtmlNotifier;
class IBDXml;

// Reads HTML tag soup and reports each group it completes to its notifier: start, end and
// empty-element tags, declarations and runs of text; see note [HTML table]. It never fails
// and never examines nesting; tokens that fit nowhere are dropped. Entities of the
// process-wide bag (lt, gt, amp, nbsp, #12288) are replaced in text, every other one stays.
// Line and block comments are text tokens only inside script and style elements; HTML
// comments are dropped. Each parser makes its own robot of its mode (1 loose; 0 reads
// tokens and reports nothing). Start it with StartText or StartStream, then Stop.
class CBDHtmlParser final : public CLQInterpretBase
{
public:
    // The document receiver is accepted for the callers of the reader's interface; no caller
    // supplies one and nothing is reported to it. notifier: borrowed, may be null.
    CBDHtmlParser(IBDXml* document, uint8_t mode, IBDHtmlNotifier* notifier);
    ~CBDHtmlParser() override;

    using CLQInterpretBase::PutToken;
    // Maps the scanner's tokens to the table's columns. Always true.
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    // Vetoes line and block comments outside script and style elements.
    bool Veto(int32_t input) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;
    // A dropped token: its text is freed.
    void OnUnexpected(int32_t column, int64_t value) override;

    // Set after any start tag other than script and style, after an empty-element tag and
    // after an end tag.
    void SetOutsideRawElement(bool outside) { m_outsideRawElement = outside; }

protected:
    void DropToken(int32_t kind, int64_t value) override;

private:
    // The token's text with a listed entity replaced; 0 when memory runs out.
    static int64_t EntityValue(const char* text, int32_t length);

    std::unique_ptr<CBDHtmlRobot> m_ownRobot;
    uint8_t m_mode;
    bool m_outsideRawElement = false; // false at first: comments are read before the first tag
    IBDHtmlNotifier* m_notifier;      // borrowed, may be null
};
