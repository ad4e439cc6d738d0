/*
 * Parses the header segments of a JPEG, one state class per marker kind, and describes their
 * fields as text on demand. Each Parse takes a whole length-prefixed segment from the stream
 * through ReadJpegSegment and checks its size before it stores a field. Except for the APPn class,
 * which collects several segments, Parse then calls Reset, so a new segment replaces the old one
 * and its cached text. The sampling factors kept from the frame header also yield the MCU's size
 * factors.
 */
#include "resource/images/jpeg/CJpegState.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <new>

#include "CO/ICOByteStream.h"
#include "resource/images/registry/CLQImageFile.h"

CJpegState::~CJpegState() = default;

// The text is built on the first call and kept until Reset, which also ends the life of the
// returned pointer. The buffer starts zeroed, so a BuildText that writes nothing gives an empty
// string. After a failed allocation the next call tries again.
const char* CJpegState::GetText()
{
    size_t size = GetTextSize();
    if (size == 0)
        return "";
    if (m_text == nullptr) {
        m_text.reset(new (std::nothrow) char[size]());
        if (m_text == nullptr)
            return "";
        BuildText(m_text.get(), size);
        m_text[size - 1] = '\0';
    }
    return m_text.get();
}

void CJpegState::Reset()
{
    m_text.reset();
}

uint16_t ReadJpegBe16(const uint8_t* bytes)
{
    return static_cast<uint16_t>(bytes[0] << 8 | bytes[1]);
}

// The length field counts its own two bytes: 16 means 14 bytes of body, and 2 an empty body.
// Anything smaller must be rejected before the unsigned subtraction, which would wrap round.
bool ReadJpegSegment(ICOByteStream* stream, std::vector<uint8_t>* body)
{
    uint8_t lengthBytes[2];
    if (!ReadImageBytes(stream, lengthBytes, 2))
        return false;
    uint16_t length = ReadJpegBe16(lengthBytes);
    if (length < 2)
        return false;
    body->resize(length - 2u);
    return ReadImageBytes(stream, body->data(), length - 2u);
}

// Appends at m_used and always leaves room for the terminator; once the buffer is full, further
// calls do nothing.
void CJpegTextWriter::Write(const char* format, ...)
{
    if (m_used + 1 >= m_size)
        return;
    va_list arguments;
    va_start(arguments, format);
    int written = std::vsnprintf(m_text + m_used, m_size - m_used, format, arguments);
    va_end(arguments);
    // vsnprintf returns the length the whole text needed, not what fitted, hence the clamp. With
    // size 10, 6 used and 8 wanted, m_used becomes 9 rather than 14.
    if (written > 0)
        m_used = std::min(m_used + static_cast<size_t>(written), m_size - 1);
}

bool CJpegStateApp0::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body))
        return false;
    // The header marks the colour space whatever its thumbnail's size, as the reference
    // decoder takes it.
    const bool jfif = m_jfif || (body.size() >= 14 && std::memcmp(body.data(), "JFIF\0", 5) == 0);
    size_t length = body.size() + 2;
    // 16 is the length field plus 14 fixed bytes; the rest is thumbnail at three bytes a pixel. A
    // 3 x 2 thumbnail makes 34, and 34 - 16 = 18 passes. On a mismatch the earlier fields stay and
    // only the JFIF flag is updated.
    if (length < 16 || (length - 16) % 3 != 0) {
        m_jfif = jfif;
        return false;
    }
    Reset();
    // Reset has just cleared the flag, so it is restored from the local; once set, it survives
    // later APP0 segments without the JFIF name.
    m_jfif = jfif;
    const uint8_t* p = body.data();
    m_length = static_cast<uint16_t>(length);
    std::memcpy(m_identifier, p, 5);
    // Low byte first, unlike the densities: bytes 1, 2 give 0x0201, which the text prints as 513.
    m_version = static_cast<uint16_t>(p[5] | p[6] << 8);
    m_unit = p[7];
    m_xDensity = ReadJpegBe16(p + 8);
    m_yDensity = ReadJpegBe16(p + 10);
    m_thumbWidth = p[12];
    m_thumbHeight = p[13];
    m_thumbnail.assign(body.begin() + 14, body.end());
    return true;
}

void CJpegStateApp0::Reset()
{
    CJpegState::Reset();
    m_length = 0;
    std::memset(m_identifier, 0, sizeof m_identifier);
    m_version = 0;
    m_unit = 0;
    m_xDensity = m_yDensity = 0;
    m_thumbWidth = m_thumbHeight = 0;
    m_thumbnail.clear();
    m_jfif = false;
}

void CJpegStateApp0::BuildText(char* text, size_t size)
{
    if (m_length == 0)
        return;
    CJpegTextWriter writer(text, size);
    // The identifier need not end in a zero byte.
    writer.Write("id = %.5s\r\n", reinterpret_cast<const char*>(m_identifier));
    writer.Write("version = %d\r\n", m_version);
    const char* unit = m_unit == 1 ? "point num/inch" : m_unit == 2 ? "point num/cm" : "none";
    writer.Write("density unit = %s\r\n", unit);
    writer.Write("X's density = %d\r\n", m_xDensity);
    writer.Write("Y's density = %d\r\n", m_yDensity);
    writer.Write("%s", m_thumbnail.empty() ? "\r\n not thumbnail" : "\r\n has thumbnail");
}

// Keeps one entry per index, a later segment replacing an earlier one of the same index. There is
// no Reset here because it would drop the other indexes' entries. A bad index returns before the
// stream is touched.
bool CJpegStateAppn::Parse(ICOByteStream* stream, int index)
{
    if (index < 1 || index > 15)
        return false;
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body))
        return false;
    if (index == 14 && body.size() >= 12 && std::memcmp(body.data(), "Adobe", 5) == 0)
        m_adobeTransform = body[11];
    // Take the size before the move below empties the body.
    m_entries[index].length = static_cast<uint16_t>(body.size() + 2);
    m_entries[index].payload = std::move(body);
    return true;
}

void CJpegStateAppn::Reset()
{
    CJpegState::Reset();
    for (Entry& entry : m_entries)
        entry = Entry();
    m_adobeTransform = -1;
}

bool CJpegStateSof0::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body) || body.size() < 6)
        return false;
    int count = body[5];
    // Eight bytes are fixed, the length field among them, and each component adds three: three
    // components need a length of 17.
    if (count <= 0 || body.size() + 2 != 8 + 3 * static_cast<size_t>(count))
        return false;
    Reset();
    m_precision = body[0];
    m_height = ReadJpegBe16(&body[1]);
    m_width = ReadJpegBe16(&body[3]);
    m_components.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = &body[6 + 3 * static_cast<size_t>(i)];
        m_components[static_cast<size_t>(i)] = {p[0], p[1], p[2]};
    }
    return true;
}

void CJpegStateSof0::Reset()
{
    CJpegState::Reset();
    m_precision = 0;
    m_height = m_width = 0;
    m_components.clear();
}

namespace {

// Adds the larger value to itself until the smaller divides it.
int JpegLeastCommonMultiple(int a, int b)
{
    int larger = a > b ? a : b;
    int smaller = a > b ? b : a;
    // A zero sampling factor ends here, and the -1 passes up to the callers as failure. It also
    // keeps the modulo below from dividing by zero.
    if (smaller <= 0)
        return -1;
    int multiple = larger;
    for (int tries = 0; tries < 9999; ++tries) {
        if (multiple % smaller == 0)
            return multiple;
        multiple += larger;
    }
    return -1;
}

// Shift 4 selects the horizontal factors in the high nibble, shift 0 the vertical ones in the low.
// Factors 2, 1, 1 give 2, while 2 and 3 give 6, so each component's factor divides the result.
// With no components the result is 1.
int JpegFactorsMultiple(const std::vector<CJpegStateSof0::Component>& components, int shift)
{
    int multiple = 1;
    for (const CJpegStateSof0::Component& component : components) {
        multiple = JpegLeastCommonMultiple(multiple, component.factors >> shift & 15);
        if (multiple < 0)
            return -1;
    }
    return multiple;
}

} // namespace

int CJpegStateSof0::GetMcuWidthFactor() const
{
    return JpegFactorsMultiple(m_components, 4);
}

int CJpegStateSof0::GetMcuHeightFactor() const
{
    return JpegFactorsMultiple(m_components, 0);
}

void CJpegStateSof0::BuildText(char* text, size_t size)
{
    CJpegTextWriter writer(text, size);
    writer.Write("precision = %d\r\n", m_precision);
    writer.Write("image width = %d\r\n", m_width);
    writer.Write("image height = %d\r\n", m_height);
    writer.Write("color components = %d\r\n\r\n", static_cast<int>(m_components.size()));
    writer.Write("ID    horz factor  vert factor  quantization table no\r\n");
    // The signed casts make values above 127 print as negative, 200 as -56.
    for (const Component& c : m_components)
        writer.Write("%d\t%d\t%d\t%d\r\n", static_cast<int8_t>(c.identifier),
                     static_cast<int8_t>(c.factors >> 4), static_cast<int8_t>(c.factors & 15),
                     static_cast<int8_t>(c.table));
}

bool CJpegStateSos::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body) || body.empty())
        return false;
    int count = body[0];
    // Six bytes are fixed: the length field, the count and the three tail bytes read below. Three
    // components need a length of 12.
    if (count <= 0 || body.size() + 2 != 6 + 2 * static_cast<size_t>(count))
        return false;
    Reset();
    m_components.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        const uint8_t* p = &body[1 + 2 * static_cast<size_t>(i)];
        // The table byte holds DC in its high nibble and AC in its low one, but the AC number is
        // stored first: 0x10 gives AC 0, DC 1.
        m_components[static_cast<size_t>(i)] = {p[0], static_cast<uint8_t>(p[1] & 15),
                                                static_cast<uint8_t>(p[1] >> 4)};
    }
    const uint8_t* tail = &body[1 + 2 * static_cast<size_t>(count)];
    m_spectralStart = tail[0];
    m_spectralEnd = tail[1];
    m_approximation = tail[2];
    return true;
}

void CJpegStateSos::Reset()
{
    CJpegState::Reset();
    m_components.clear();
    m_spectralStart = m_spectralEnd = m_approximation = 0;
}

void CJpegStateSos::BuildText(char* text, size_t size)
{
    CJpegTextWriter writer(text, size);
    writer.Write("color components = %d\r\n", static_cast<int>(m_components.size()));
    writer.Write("ID       AC table no     DC table no\r\n");
    for (const Component& c : m_components)
        writer.Write("%d\t%d\t%d\r\n", c.identifier, c.acTable, c.dcTable);
}

// Returns the stored comment directly, bypassing the base class's cached text; a zero byte inside
// the comment ends the string early.
const char* CJpegStateComment::GetText()
{
    return m_comment != nullptr ? m_comment.get() : "";
}

bool CJpegStateComment::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body))
        return false;
    Reset();
    m_length = static_cast<uint16_t>(body.size() + 2);
    // An empty comment is valid: m_length is 2 and GetText answers with an empty string.
    if (body.empty())
        return true;
    m_comment.reset(new (std::nothrow) char[body.size() + 1]);
    if (m_comment == nullptr)
        return false;
    std::memcpy(m_comment.get(), body.data(), body.size());
    m_comment[body.size()] = '\0';
    return true;
}

void CJpegStateComment::Reset()
{
    CJpegState::Reset();
    m_length = 0;
    m_comment.reset();
}

bool CJpegStateDri::Parse(ICOByteStream* stream, int)
{
    std::vector<uint8_t> body;
    if (!ReadJpegSegment(stream, &body) || body.size() != 2)
        return false;
    Reset();
    m_interval = ReadJpegBe16(body.data());
    return true;
}

void CJpegStateDri::Reset()
{
    CJpegState::Reset();
    m_interval = 0;
}

void CJpegStateDri::BuildText(char* text, size_t size)
{
    // With a zero interval nothing is written, and GetText's zeroed buffer reads as empty.
    if (m_interval != 0)
        CJpegTextWriter(text, size).Write("Restart Interval = %d\r\n", m_interval);
}
