#pragma once

#include <cstdint>

#include "resource/documents/CLQDocScanned.h"

class CQRtfRobot;

// The QRtf reader: recognises the tag "qxv:rtf" (any case, after white space) in the head,
// then scans the rest of the stream with the QRtf robot and appends an element for every
// "name value" pair whose value has the kind its name takes. An error of the scanner or the
// grammar stops the reading; what was appended stays. The prototype holds no document.
class CLQDocQRTF final : public CLQDocScanned
{
public:
    // robot: a holder of a CQRtfRobot (a reference is taken; null reads nothing).
    explicit CLQDocQRTF(CLQInterpretRobotRef* robot);

    CLQDocBase* CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                 int32_t tailLength) override;

    using CLQInterpretBase::PutToken;
    // The scanner's tokens: their values go to the grammar, blanks are dropped.
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

protected:
    ~CLQDocQRTF() override = default;

    void DropToken(int32_t kind, int64_t value) override;

private:
    void AppendElement(ISyntaxTree* tree, CSyntaxTreeNode* node);
    CQRtfRobot* GetQRtfRobot() const;
};
