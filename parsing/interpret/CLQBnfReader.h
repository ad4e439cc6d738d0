#pragma once

#include <cstdint>
#include <memory>

#include "parsing/interpret/CLQBnfRobot.h"
#include "parsing/interpret/CLQInterpretBase.h"

// A grammar reader: reads a grammar text over the robot of its notation into an output
// robot, which the caller takes once the text has been read. Token texts are delivered as
// heap copies; skipped tokens (kind 1) are dropped.
class CLQBnfBase : public CLQInterpretBase
{
public:
    // robot: the notation's, borrowed; an empty output robot is made.
    explicit CLQBnfBase(CLQBnfRobotBase* robot);

    bool PutToken(int32_t token, const char* text, int32_t length) override;
    using CLQInterpretBase::PutToken;

    // The output robot, the caller's from now on; null after the first call.
    std::unique_ptr<CLQBnfRobotOutput> TakeOutput() { return std::move(m_output); }

protected:
    std::unique_ptr<CLQBnfRobotOutput> m_output;
};

// The notations without token rules or grammar: reading builds nothing.
class CLQBnf final : public CLQBnfBase
{
public:
    using CLQBnfBase::CLQBnfBase;
};

// The ABNF reader: each reduction builds its part of the output grammar; an option, a
// case-sensitive string, a numeric value or an empty literal is refused (error 14), so that
// no output silently lacks them.
class CLQBnfAugmented final : public CLQBnfBase
{
public:
    explicit CLQBnfAugmented(CLQBnfRobotAugmented* robot);
    ~CLQBnfAugmented() override;

    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

private:
    bool Reduce(int32_t productionId, CSyntaxTreeNode* node);
};
