#pragma once

#include <cstdint>

#include "common/object/RefPtr.h"
#include "parsing/interpret/CLQInterpretBase.h"
#include "parsing/interpret/CLQInterpretRobotRef.h"
#include "resource/documents/CLQDocBase.h"

class CLQDocument;

// The frame of the document readers that scan their stream with a robot's scanner and
// grammar: the tag check of the head, the scan of each pulled piece, and the end of the
// reading, which an error of the scanner or the grammar, or a NUL byte, brings early; what
// was appended stays. The prototype holds no document.
class CLQDocScanned : public CLQDocBase, public CLQInterpretBase
{
public:
    IGPDocument* GetDocument() override;
    // A character no rule takes: the reading stops.
    void OnError(const char* text, int32_t count, int32_t zero, int32_t count2, int32_t count3) override;

protected:
    // robot: a holder of the reader's robot (a reference is taken; null reads nothing).
    explicit CLQDocScanned(CLQInterpretRobotRef* robot);
    ~CLQDocScanned() override;

    // Where tag (tagLength bytes, lower case) starts in head after the bytes that skip
    // accepts, compared without case; -1 when it is not there or nothing follows it.
    static int32_t FindTag(const uint8_t* head, int32_t headLength, const char* tag, int32_t tagLength,
                           bool (*skip)(uint8_t byte));

    void OnData(const uint8_t* bytes, int32_t length) override;
    // Scans length bytes (a NUL among them ends the reading as a character no rule takes).
    void Scan(const uint8_t* bytes, int32_t length);
    // Ends the scan and the grammar (the last token is reported) and pulls no more.
    void EndReading();

    RefPtr<CLQInterpretRobotRef> m_robotRef;
    RefPtr<CLQDocument> m_document; // null in the prototype

private:
    bool m_failed = false; // the scanner met a character no rule takes
};
