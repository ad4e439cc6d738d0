#pragma once

#include <cstdint>
#include <string>

#include "resource/documents/rtf/model/CRtfObject.h"
#include "resource/documents/rtf/model/CRtfWordRecord.h"

// The character-text handler of "rtlch" groups. The document's appends its text runs
// ("hich" as marked high characters, "dbch" converted from the code page in force, others
// converted only when the document or its font names a code page, else unchanged), its
// line breaks, tabs and paragraph ends, and its formatting words; one in recording mode
// only keeps the character words and the last text run.
class CRtfObjDCharText final : public CRtfObject
{
public:
    enum class Mode : uint8_t
    {
        Plain,
        High,
        DoubleByte,
    };
    enum class Recording : uint8_t
    {
        Off,
        On,
    };

    explicit CRtfObjDCharText(Recording recording = Recording::Off);

    void OnControlWord(IGPDocument* document, CRtfFile* root, int32_t number, const char* parameter,
                       bool destination) override;
    void OnText(IGPDocument* document, CRtfFile* root, const char* text) override;
    // A Unicode character is a text run of its own in every mode.
    bool TakesUnicodeText() const override { return true; }
    void OnUnicodeText(IGPDocument* document, CRtfFile* root, const char* text) override;
    // A semicolon is text of the run (the recording handler ignores it).
    void OnSemicolon(IGPDocument* document, CRtfFile* root) override;
    // A formatting group nested in a character-text group keeps its handler.
    CRtfObject* GetChildHandler(int32_t number) override;

    Mode GetMode() const { return m_mode; }
    const CRtfWordRecord& GetWords() const { return m_words; }
    const std::string& GetLastText() const { return m_lastText; }

private:
    Recording m_recording;
    Mode m_mode = Mode::Plain;
    CRtfWordRecord m_words;
    std::string m_lastText;
};
