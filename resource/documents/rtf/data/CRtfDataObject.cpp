#include "resource/documents/rtf/data/CRtfDataObject.h"

#include <cstring>
#include <new>

#include "resource/documents/rtf/data/RtfDataFiles.h"
#include "resource/documents/rtf/reader/CRtfRobot.h"
#include "resource/module/LQNumberText.h"

// note [object data]
//
// The object's file is not made at the data size the document claims: that size is eight
// hexadecimal digits from outside, and a file of up to 4 GiB made the moment a document is
// opened, for every object it declares, is no price for reading a document. The file grows
// with the data written; the size only tells when the data is complete. For the same
// reason a name longer than kLongestName ends the object's reading. A nested object (the
// presentation data after the native data) takes no nested object of its own, so a chain of
// objects cannot grow the paths or the depth without bound.

namespace {

uint32_t RtfObjectField(const char* text, int32_t length)
{
    const std::string field(text != nullptr ? text : "", static_cast<size_t>(length > 0 ? length : 0));
    return static_cast<uint32_t>(HexTextToInt(field.c_str(), true));
}

} // namespace

CRtfDataObject::CRtfDataObject(const char* basePath, int32_t number)
    : CRtfData(basePath, number), m_isNested(number == -1)
{
}

CRtfDataObject::~CRtfDataObject()
{
    if (m_file)
        m_file->Close(nullptr, COCloseAction::Keep);
}

void CRtfDataObject::Finish() {}

void CRtfDataObject::Feed(int32_t kind, const char* text, int32_t length)
{
    if (kind == CRtfRobot::kLineBreak || text == nullptr)
        return;
    length = TrimmedLength(text, length);
    if (m_state != State::After) {
        ReadField(text, length);
        return;
    }
    if (m_isNested)
        return;
    if (!m_nested)
        m_nested.reset(new (std::nothrow)
                           CRtfDataObject(GetPath().empty() ? nullptr : GetPath().c_str(), -1));
    if (m_nested)
        m_nested->Feed(kind, text, length);
}

void CRtfDataObject::StartName(std::string& name, uint32_t length, State next, State skip)
{
    if (length == 0) {
        m_state = skip;
        return;
    }
    if (length > kLongestName) {
        m_state = State::Dropped;
        return;
    }
    m_nameLength = length;
    name.clear();
    m_state = next;
}

void CRtfDataObject::ReadField(const char* text, int32_t length)
{
    switch (m_state) {
    case State::Version:
        m_version = RtfObjectField(text, length);
        m_state = State::Format;
        break;
    case State::Format:
        m_format = RtfObjectField(text, length);
        m_state = State::ClassLength;
        break;
    case State::ClassLength:
        StartName(m_className, RtfObjectField(text, length), State::ClassName, AfterClassName());
        break;
    case State::ClassName:
    case State::TopicName:
    case State::ItemName: {
        std::string& name = m_state == State::ClassName
                                ? m_className
                                : (m_state == State::TopicName ? m_topicName : m_itemName);
        name = RtfHexBytes(text, length);
        // The name is a zero-terminated text cut to its given length.
        name.resize(std::min<size_t>(std::strlen(name.c_str()), m_nameLength - 1));
        m_state = m_state == State::ClassName
                      ? AfterClassName()
                      : (m_state == State::TopicName ? State::ItemLength : State::DataSize);
        break;
    }
    case State::TopicLength:
        StartName(m_topicName, RtfObjectField(text, length), State::TopicName, State::ItemLength);
        break;
    case State::ItemLength:
        StartName(m_itemName, RtfObjectField(text, length), State::ItemName, State::DataSize);
        break;
    case State::Width:
        m_width = TwipsToPixels(static_cast<int32_t>(RtfObjectField(text, length)));
        m_state = State::Height;
        break;
    case State::Height:
        m_height = TwipsToPixels(static_cast<int32_t>(RtfObjectField(text, length)));
        m_state = State::DataSize;
        break;
    case State::DataSize:
        m_dataSize = RtfObjectField(text, length);
        m_file = OpenRtfDataFile(GetPath());
        m_state = State::Data;
        break;
    case State::Data:
        m_written += WriteRtfHexBytes(m_file.Get(), text, length);
        if (m_written == int64_t{m_dataSize}) {
            if (m_file)
                m_file->Close(nullptr, COCloseAction::Keep);
            m_file = nullptr;
            m_state = State::After;
        }
        break;
    case State::After:
    case State::Dropped:
        break;
    }
}
