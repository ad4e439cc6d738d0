#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "CO/ICOFile.h"
#include "common/object/RefPtr.h"
#include "resource/documents/rtf/data/CRtfData.h"

// The data of an embedded object ("objdata"), read one token per field: version, format,
// class name, topic and item names (or width and height for a presentation object of format
// 5), the data size and the data, which goes to the object's file. Tokens after the data go
// to a nested object whose file is this one's path + ".1". See note [object data].
class CRtfDataObject final : public CRtfData
{
public:
    // The longest class, topic or item name read; a longer one ends the reading.
    static constexpr uint32_t kLongestName = 4095;

    CRtfDataObject(const char* basePath, int32_t number);
    ~CRtfDataObject() override;

    void Feed(int32_t kind, const char* text, int32_t length) override;
    void Finish() override;

    uint32_t GetFormat() const { return m_format; }
    const std::string& GetClassName() const { return m_className; }
    uint32_t GetDataSize() const { return m_dataSize; }
    int64_t GetWritten() const { return m_written; }
    int32_t GetWidth() const { return m_width; }
    int32_t GetHeight() const { return m_height; }
    // The object that took the tokens after the data (borrowed), or null.
    const CRtfDataObject* GetNested() const { return m_nested.get(); }

private:
    enum class State : uint8_t
    {
        Version,
        Format,
        ClassLength,
        ClassName,
        TopicLength,
        TopicName,
        ItemLength,
        ItemName,
        DataSize,
        Data,
        Width,
        Height,
        After,
        Dropped, // a name too long: the rest is ignored
    };

    // Reads one field; the nested object is fed by the caller.
    void ReadField(const char* text, int32_t length);
    // The name's buffer of the length, or Dropped when it is too long.
    void StartName(std::string& name, uint32_t length, State next, State skip);
    State AfterClassName() const { return m_format == 5 ? State::Width : State::TopicLength; }

    State m_state = State::Version;
    bool m_isNested;
    uint32_t m_version = 0;
    uint32_t m_format = 0;
    uint32_t m_nameLength = 0; // of the name being read
    std::string m_className;
    std::string m_topicName;
    std::string m_itemName;
    uint32_t m_dataSize = 0;
    int64_t m_written = 0;
    int32_t m_width = 0;
    int32_t m_height = 0;
    RefPtr<ICOFile> m_file;
    std::unique_ptr<CRtfDataObject> m_nested; // made once
};
