#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "resource/documents/CLQDocScanned.h"
#include "resource/documents/rtf/reader/CRtfObjGroup.h"

class CRtfData;
class CRtfFile;
class CRtfRobot;

// The RTF reader: recognises "{\rtf" (any case, after white space) in the head, scans the
// stream with the RTF robot, keeps the stack of open groups and hands each group's control
// words, text runs and semicolons to the handler of the object model its first control word
// chose. Hexadecimal text of pictures and embedded objects goes to data objects, which write
// it to files. An error of the scanner or the grammar stops the reading; what was appended
// stays. The prototype holds no document.
class CLQDocRTF final : public CLQDocScanned
{
public:
    // robot: a holder of a CRtfRobot (a reference is taken; null reads nothing).
    explicit CLQDocRTF(CLQInterpretRobotRef* robot);

    CLQDocBase* CreateFromBuffer(const uint8_t* head, int32_t headLength, const uint8_t* tail,
                                 int32_t tailLength) override;
    // The object model of the document read (borrowed); null in the prototype.
    CRtfFile* GetRoot() const { return m_root.get(); }

    using CLQInterpretBase::PutToken;
    // The scanner's tokens: see note [RTF tokens] in the .cpp.
    bool PutToken(int32_t token, const char* text, int32_t length) override;
    bool OnReduce(ISyntaxTree* tree, int32_t productionId, CSyntaxTreeNode* node, uintptr_t value1,
                  uintptr_t value2, int32_t flag) override;

protected:
    ~CLQDocRTF() override;

    void DropToken(int32_t kind, int64_t value) override;

private:
    void HandleToken(int32_t token, const char* text, int32_t length);
    // Starts a data object numbered with the count of data objects, which goes up by one.
    void StartData(bool picture);
    void OnControlWordNode(ISyntaxTree* tree, CSyntaxTreeNode* word, CSyntaxTreeNode* number,
                           bool destination);
    void JoinText(ISyntaxTree* tree, CSyntaxTreeNode* node);
    // See note [RTF Unicode] in the .cpp. raw: the word's number token as scanned (null
    // for none).
    void OnUnicodeWord(const char* raw);
    void AppendUnicode(uint32_t code);
    // Ends the fallback of a "u" word: a control word, a control symbol or a brace came.
    void EndFallback();
    // A high surrogate that no low one followed gives the replacement character.
    void FlushHighSurrogate();
    // Passes over the fallback characters at the start of the text of the length; answers
    // the length left, moved to the start.
    size_t SkipFallback(char* text, size_t length);
    CRtfObject* GetTopHandler() const;
    CRtfRobot* GetRtfRobot() const;

    std::string m_streamPath; // where the data files go; empty for the temporary folder
    std::unique_ptr<CRtfFile> m_root;
    std::vector<CRtfObjGroup> m_groups; // the open groups, the top last
    std::unique_ptr<CRtfData> m_data;   // the data object being filled, or null
    int32_t m_dataCount = 0;
    bool m_picture = false;       // "pict" was seen and its data has not started
    bool m_delimiter = false;     // the last token in picture mode ended with a delimiter
    int32_t m_fallbackLeft = 0;   // fallback characters of the last "u" word still to pass over
    uint32_t m_highSurrogate = 0; // of a "u" word waiting for its low surrogate; 0 for none
};
