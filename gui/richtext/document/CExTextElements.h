#pragma once

#include <cstdint>

#include "common/containers/CSGPEntityList.h"

class CExTexterParsing;

// A texter's element list: the font packet, the head, the first row header and the body,
// with the prefix character, the indent step, the bullet gap and the flag byte.
class CExTextElements : public CSGPEntityList
{
public:
    static constexpr uint8_t kDefaultIndentStep = 6;
    static constexpr uint8_t kDefaultBulletGap = 12;

    CExTextElements() = default;
    CExTextElements(const CExTextElements&) = delete;
    CExTextElements& operator=(const CExTextElements&) = delete;

    // The lexer colouring object; none here.
    virtual CExTexterParsing* GetTextParsing() { return nullptr; }
    // Deletes the body: every element after the first row header.
    virtual void ResetElements();
    virtual bool IsRich() { return false; }
    virtual bool IsSingleLine() { return true; }
    // Asked before text is added; true refuses it.
    virtual bool IsInputRefused() { return false; }
    // Called after the content changed.
    virtual void OnContentChanged() {}

    // The first element of the kind before the first row header, or that header itself
    // for kind 25; null when the walk meets the header or the end first.
    CSGPEntity* FindElementOfKind(int32_t kind);
    CSGPEntity* GetFirstRowHeader();

    // Only 1-8, 11, 12 and 14-126 are kept; anything else stores 0.
    void SetPrefix(int prefix);
    char GetPrefix() const { return static_cast<char>(m_prefix); }
    int GetIndentStep() const { return m_indentStep; }
    void SetIndentStep(int step) { m_indentStep = static_cast<uint8_t>(step); }
    int GetBulletGap() const { return m_bulletGap; }

    // Category 1, 2 or 3 selects flag bits 1, 2 and 3; any other bit 4.
    bool IsModified(int category) const { return (m_flags & ModifiedBit(category)) != 0; }
    void SetModified(int category, bool modified);
    // Sets the category's flag and reports the change, unless reports are held.
    void MarkModified(int category);
    // While held, MarkModified reports nothing: a caller that runs several changes as one
    // step reports the step itself once it is done. Holds nest.
    void HoldChangeReports(bool hold);

protected:
    static constexpr uint8_t kAppendedAtEnd = 0x01;
    static constexpr uint8_t kModifiedBits = 0x1e;
    static uint8_t ModifiedBit(int category);
    // Copies the prefix character, indent step, bullet gap and the modified flags.
    void CopySettings(const CExTextElements& other);

    int8_t m_prefix = 0;
    uint8_t m_indentStep = kDefaultIndentStep;
    uint8_t m_bulletGap = kDefaultBulletGap;
    uint8_t m_flags = 0;
    uint8_t m_reportHolds = 0;
};
