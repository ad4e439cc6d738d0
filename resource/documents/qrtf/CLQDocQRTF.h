#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "parsing/interpret/CLQInterpretRobotRef.h"
#include "resource/documents/CLQDocBase.h"

class CLQDocument;
class CQRtfRobot;

// The QRtf reader: recognises the tag "qxv:rtf" (any case, after white space) in the head,
// then scans the rest of the stream with the QRtf robot and appends an element for every
// "name value" pair whose value has the kind its name takes. An error of the scanner or the
// grammar stops the reading; what was appended stays. The prototype holds no document.
class CLQDocQRTF final : public CLQDocBase, public CLQInterpretBase
{
public:
    // robot: a holder of a CQRtfRobot (a reference is taken; null reads nothing).
    explicit CLQDocQRTF(CLQInterpretRobotRef* robot);

    CLQDocBase* CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                 int32_t tailLength) override;
    IGPDocument* GetDocument() override;

    using CLQInterpretBase::PutToken;
    // The scanner's tokens: their values go to the grammar, blanks are dropped.
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    // A character no rule takes: the reading stops.
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

protected:
    ~CLQDocQRTF() override;

    void OnData(const uint8_t* bytes, int32_t length) override;
    void DropToken(int32_t kind, int64_t value) override;

private:
    // Scans length bytes (a NUL among them ends the reading as a character no rule takes).
    void Scan(const uint8_t* bytes, int32_t length);
    // Ends the scan and the grammar (the last element is appended) and pulls no more.
    void EndReading();
    void AppendElement(ISyntaxTree* tree, CSyntaxTreeNode* node);
    CQRtfRobot* GetQRtfRobot() const;

    RefPtr<CLQInterpretRobotRef> m_robotRef;
    RefPtr<CLQDocument> m_document; // null in the prototype
    bool m_failed = false;          // the scanner met a character no rule takes
};
