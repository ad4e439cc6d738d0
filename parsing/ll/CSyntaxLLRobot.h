#pragma once

#include <cstdint>
#include <vector>

#include "parsing/robots/ISyntaxRobotImpl.h"

class CSymbolLLData;
class CSyntaxFormular;
class CSyntaxLLAnalysis;

// The robot of the LL tables: a stack of tree nodes still to be matched, under a root over
// the start symbol. See note [LL robot] in the .cpp. The nested table a decision waits in
// and the tokens read while waiting belong to the robot, so robots of one analysis parse
// side by side.
class CSyntaxLLRobot final : public ISyntaxRobotImpl
{
public:
    // The analysis is borrowed, the notifier too (may be null). Throws std::bad_alloc.
    CSyntaxLLRobot(CSyntaxLLAnalysis& analysis, ISyntaxAnalysisNotifier* notifier, uintptr_t value1,
                   uintptr_t value2);

    bool Begin() override;
    void PutToken(int32_t column, int64_t value) override;
    void PutText(const char* text) override;
    void End(SyntaxEnd again) override;

private:
    struct Token
    {
        int32_t m_column;
        int64_t m_value;
    };
    enum class Outcome : uint8_t
    {
        Consumed, // the token is used up, or queued again behind the tokens fed again
        Failed,
    };

    ~CSyntaxLLRobot() override = default;

    // The tokens still to step through, the next one last.
    using Input = std::vector<Token>;

    void Feed(Input& input);
    Outcome Step(const Token& token, Input& input);
    Outcome Decide(CSyntaxTreeNode* node, const Token& token, Input& input);
    void Expand(CSyntaxTreeNode* node, const CSyntaxFormular& production);
    // The node is complete: its parent's pending count drops, and parents that reach 0 are
    // reported, lose their children and complete in turn.
    void Complete(CSyntaxTreeNode* node);
    void Restart();

    CSyntaxLLAnalysis& m_analysis;         // borrowed
    std::vector<CSyntaxTreeNode*> m_stack; // not owned: nodes of the tree; top last
    CSymbolLLData* m_pending = nullptr;    // the nested table the top node's decision waits in
    std::vector<Token> m_recorded;         // tokens read while waiting, to be fed again
    // Kept between tokens so that a token costs no allocation; a PutToken made while one
    // is being fed (from a notifier) takes an input of its own.
    Input m_input;
    bool m_feeding = false;
};
