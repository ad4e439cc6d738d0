#pragma once

#include <cstdint>

#include "LEX/ILexScanNotifier.h"
#include "LEX/ISyntaxAnalysisNotifier.h"
#include "LEX/SyntaxTypes.h"

class CLQInterpretRobot;
class ICOByteStream;
class ILexRobot;
class ILexTokenProvider;
class ISyntaxRobot;

// The driver of one input over an interpret robot: runs the robot's scanner over the input
// and feeds the tokens to a parsing robot over the robot's analysis; readers derive from it,
// deliver tokens with PutToken (kind, value) and receive the reductions. Token values are
// heap texts (malloc) unless the reader says otherwise: whatever value a node still holds
// when the parsing robot frees it goes to the reader's value freer (by default free() of a
// text), so that texts no rule takes do not leak. Not counted; one thread at a time.
class CLQInterpretBase : public ILexScanNotifier, public ISyntaxAnalysisNotifier
{
public:
    // Releases a value (neither 0 nor -1) that a node still holds when it is freed.
    using ValueFreer = void (*)(ISyntaxTree* tree, CSyntaxTreeNode* node);

    // robot: borrowed, must outlive the driver; may be null (nothing is read then).
    explicit CLQInterpretBase(CLQInterpretRobot* robot);
    virtual ~CLQInterpretBase();
    CLQInterpretBase(const CLQInterpretBase&) = delete;
    CLQInterpretBase& operator=(const CLQInterpretBase&) = delete;

    // The scan notifier's neutral answers: the token unchanged, true, nothing, nothing, false.
    int32_t FilterToken(int32_t token, const char* text, int32_t length) override;
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    void OnRejected(const char* text, int32_t value) override;
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;
    bool Veto(int32_t input) override;
    // Readers that skip runs of tokens:
    //
    //   | skip flag | kind       | answer | skip flag after |
    //   | set       | 1 or 2     | true   | set             |
    //   | set       | other      | false  | clear           |
    //   | clear     | 2          | false  | set             |
    //   | clear     | other      | false  | clear           |
    virtual bool FilterNotification(int32_t kind);

    // The syntax notifier's neutral answers: true, true, nothing, nothing; OnFreeNode hands a
    // value left in the node to the value freer.
    bool OnSymbol(ISyntaxTree* tree, int32_t occurrenceValue, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;
    void OnUnexpected(int32_t column, int64_t value) override;
    void OnEnd() override;
    void OnFreeNode(ISyntaxTree* tree, CSyntaxTreeNode* node, uintptr_t value1, uintptr_t value2) override;

    // Each start makes the scan robot on first use, clears the stopped flag and scans; false
    // without a robot or scanner, or when the scan fails. The stream and the provider are
    // borrowed for the call. A text that begins the input (the first start since the
    // driver was made or stopped) is read past a UTF-8 byte-order mark, as a stream is.
    bool StartStream(ICOByteStream* stream, const char* closingText);
    bool StartText(const char* text, int32_t budget);
    bool Start(ILexTokenProvider* provider);
    // Feeds a token to the parsing robot, made on the first token (user values 0), whose
    // Begin runs once per start. The token is dropped when no parsing robot can be made.
    void PutToken(int32_t kind, int64_t value);
    // Once until the next start: sets the stopped flag, ends the scan (its pending token is
    // delivered; input that ends inside a token reaches OnError), calls OnInputEnd, ends
    // the parse (Again: ready for another) and sets the skip flag. Answers the parsing
    // robot's error (None when there was no token).
    SyntaxError Stop(SyntaxEnd again);
    // The parsing robot's error: Syntax for input the grammar refuses, Refused for a rule
    // that refused a reduction; None before the first token.
    SyntaxError GetSyntaxError() const;
    bool IsStopped() const { return m_stopped; }

protected:
    // The scan has ended (Stop), the parse not yet: readers that hold tokens back deliver
    // them now and make ready for another input. The default does nothing.
    virtual void OnInputEnd();
    // A token whose value the parsing robot did not take (there is none, or its error is
    // set): frees the value as a text. Readers whose token values are not all texts
    // override it.
    virtual void DropToken(int32_t kind, int64_t value);
    // Destroys the scan and parsing robots (the destructor does it too): for readers that
    // own their interpret robot and release it before the driver goes.
    void ReleaseRobots();
    // Derived readers whose values are not all texts set their freer in their constructor.
    void SetValueFreer(ValueFreer freer) { m_freeValue = freer; }

    CLQInterpretRobot* m_robot; // borrowed

private:
    [[nodiscard]] bool PrepareScan();

    ILexRobot* m_scanRobot = nullptr;      // owned (Destroy)
    ISyntaxRobot* m_syntaxRobot = nullptr; // owned (Release)
    ValueFreer m_freeValue;
    bool m_stopped = false;
    bool m_skip = true;
    bool m_begun = false;   // Begin ran since the last start
    bool m_failed = false;  // the parsing robot's error is set (since Begin ran)
    bool m_started = false; // something was scanned since the driver was made or stopped
};
