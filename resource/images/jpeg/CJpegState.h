#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

class ICOByteStream;

// One marker segment's reader. Parse reads the segment after its marker code (a 16-bit
// big-endian length that counts itself, then the body) and keeps its fields; GetText
// answers a text dump of them, built once and kept until Reset.
class CJpegState
{
public:
    CJpegState() = default;
    virtual ~CJpegState();
    CJpegState(const CJpegState&) = delete;
    CJpegState& operator=(const CJpegState&) = delete;

    virtual const char* GetText();
    // index: the n of APPn, 0 for the other segments. False on a length below 2, a short
    // read or a body the segment's rules refuse.
    virtual bool Parse(ICOByteStream* stream, int index) = 0;
    // Frees the segment's data and the dump.
    virtual void Reset();

protected:
    // The size of the zeroed dump buffer; 0 for segments whose text is not a dump.
    virtual size_t GetTextSize() const { return 0; }
    // Writes the dump into text (size bytes, zeroed); the writer keeps to the size.
    virtual void BuildText(char*, size_t) {}

private:
    std::unique_ptr<char[]> m_text; // built on first request
};

// Reads a segment's length and body; false on a length below 2 or a short read.
[[nodiscard]] bool ReadJpegSegment(ICOByteStream* stream, std::vector<uint8_t>* body);
uint16_t ReadJpegBe16(const uint8_t* bytes);

// Appends formatted text to a dump, keeping to its size (what does not fit is cut).
class CJpegTextWriter
{
public:
    CJpegTextWriter(char* text, size_t size) : m_text(text), m_size(size) {}
    void Write(const char* format, ...)
#if defined(__GNUC__)
        __attribute__((format(printf, 2, 3)))
#endif
        ;

private:
    char* m_text;
    size_t m_size;
    size_t m_used = 0;
};

// APP0: the JFIF header.
class CJpegStateApp0 final : public CJpegState
{
public:
    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    uint16_t GetXDensity() const { return m_xDensity; }
    // Whether an APP0 segment of this decode began with a JFIF identifier and held the
    // header's 14 bytes, whatever the segments read after it.
    bool HasJfif() const { return m_jfif; }

protected:
    size_t GetTextSize() const override { return 1024; }
    void BuildText(char* text, size_t size) override;

private:
    uint16_t m_length = 0;
    uint8_t m_identifier[5] = {};
    uint16_t m_version = 0; // the first version byte low
    uint8_t m_unit = 0;
    uint16_t m_xDensity = 0;
    uint16_t m_yDensity = 0;
    uint8_t m_thumbWidth = 0;
    uint8_t m_thumbHeight = 0;
    std::vector<uint8_t> m_thumbnail;
    bool m_jfif = false;
};

// APP1..APP15: length and payload of each, the text always empty.
class CJpegStateAppn final : public CJpegState
{
public:
    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    // The colour transform of the last Adobe segment (an APP14 of at least 12 bytes
    // beginning "Adobe"), or -1 when none was read.
    int GetAdobeTransform() const { return m_adobeTransform; }

private:
    struct Entry
    {
        uint16_t length = 0;
        std::vector<uint8_t> payload;
    };
    Entry m_entries[16]; // [0] unused
    int m_adobeTransform = -1;
};

// SOF0: the frame header.
class CJpegStateSof0 final : public CJpegState
{
public:
    struct Component
    {
        uint8_t identifier;
        uint8_t factors; // horizontal in the high nibble
        uint8_t table;
    };

    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    bool HasFrame() const { return !m_components.empty(); }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    const std::vector<Component>& GetComponents() const { return m_components; }
    // Least common multiples of the components' horizontal and vertical factors; -1 when
    // none comes out within 9999 additions.
    int GetMcuWidthFactor() const;
    int GetMcuHeightFactor() const;

protected:
    size_t GetTextSize() const override { return 1024; }
    void BuildText(char* text, size_t size) override;

private:
    uint8_t m_precision = 0;
    uint16_t m_height = 0;
    uint16_t m_width = 0;
    std::vector<Component> m_components;
};

// SOS: the scan header.
class CJpegStateSos final : public CJpegState
{
public:
    struct Component
    {
        uint8_t identifier;
        uint8_t acTable;
        uint8_t dcTable;
    };

    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    bool HasScan() const { return !m_components.empty(); }
    const std::vector<Component>& GetComponents() const { return m_components; }

protected:
    size_t GetTextSize() const override { return 1024; }
    void BuildText(char* text, size_t size) override;

private:
    std::vector<Component> m_components;
    uint8_t m_spectralStart = 0; // kept, not used
    uint8_t m_spectralEnd = 0;
    uint8_t m_approximation = 0;
};

// COM: the comment text.
class CJpegStateComment final : public CJpegState
{
public:
    const char* GetText() override;
    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

private:
    uint16_t m_length = 0;
    std::unique_ptr<char[]> m_comment; // zero-terminated
};

// DRI: the restart interval.
class CJpegStateDri final : public CJpegState
{
public:
    bool Parse(ICOByteStream* stream, int index) override;
    void Reset() override;

    int GetInterval() const { return m_interval; }

protected:
    size_t GetTextSize() const override { return 128; }
    void BuildText(char* text, size_t size) override;

private:
    uint16_t m_interval = 0;
};
