/*
 * Packs an element's size and placement into two 32-bit words, and gathers a text being saved into
 * records. Characters collect in the pending text of the CExSerializeContext; BeginElement, called
 * before another element writes its record, sends that text out first and so keeps the records in
 * list order. The dimension setters clamp each value to its field and leave the fields they do not
 * set as they were.
 */
#include "gui/richtext/elements/CExTextElement.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "GP/IGPDocumentSaver.h"
#include "common/text/CLQString.h"
#include "gui/richtext/passes/CExFlowInfo.h"
#include "gui/richtext/states/OpenParents.h"

namespace {

uint32_t ClampField(int32_t value, int32_t low, int32_t high)
{
    return static_cast<uint32_t>(std::clamp(value, low, high));
}

// The fields of a dimension's second word: the shift stored + 2048 in bits 12-23, the
// spacing as a signed byte in bits 24-31.
uint32_t ShiftField(int32_t shift)
{
    // The bias makes -2048..2047 fit as 0..4095: a shift of -3 is stored as 2045, giving 0x7fd000,
    // and a shift of 0 gives 0x800000.
    return (ClampField(shift, CExTextDimension::kMinShift, CExTextDimension::kMaxShift) + 2048) << 12;
}

uint32_t SpacingField(int32_t spacing)
{
    return static_cast<uint32_t>(static_cast<uint8_t>(static_cast<int8_t>(std::clamp(spacing, -128, 127))))
           << 24;
}

} // namespace

void CExSerializeContext::WriteRecord(int32_t code, uintptr_t value)
{
    if (m_saver == nullptr)
        return;
    const tagGPDocAttribute record{code, value};
    m_saver->WriteAttribute(&record);
}

void CExSerializeContext::WriteTextRecord(int32_t code, const char* text)
{
    WriteRecord(code, reinterpret_cast<uintptr_t>(text != nullptr ? text : ""));
}

void CExSerializeContext::WritePending()
{
    if (m_pending == nullptr || m_pending->IsEmpty())
        return;
    // The record carries a pointer into the pending string, so the string may be emptied only
    // after the write. Without a saver the text is dropped.
    WriteTextRecord(kExRecordText, m_pending->GetText());
    m_pending->Empty();
}

void CExSerializeContext::BeginElement()
{
    ++m_count;
    WritePending();
    // The flush comes before the record of the element that reaches the limit, since the caller
    // writes that record after this returns.
    if (m_count >= kFlushEvery) {
        m_count = 0;
        if (m_saver != nullptr)
            m_saver->Flush();
    }
}

void CExSerializeContext::AddCharacter(const char* bytes, int length)
{
    if (m_pending == nullptr)
        return;
    // The chunk length is tested only after the loop, so a record never ends inside a character or
    // after a lone backslash: 1023 bytes plus an escaped quote go out as 1025.
    for (int i = 0; i < length; ++i) {
        if (bytes[i] == '"' || bytes[i] == '\\')
            m_pending->AppendChar('\\');
        m_pending->AppendChar(bytes[i]);
    }
    // Characters write their chunk without counting: only other elements bring a flush.
    if (m_pending->GetLength() >= kTextChunk)
        WritePending();
}

void CExTextElement::Serialize(CExSerializeContext* context)
{
    if (context != nullptr)
        context->BeginElement();
}

void CExTextDimension::SetExtraWidth(int32_t width)
{
    m_extra = (m_extra & ~0xfffU) | ClampField(width, 0, kMaxSize);
}

int32_t CExTextDimension::SetInterval(int32_t spacing)
{
    const int32_t old = GetSpacing();
    m_extra = (m_extra & 0xffffffU) | SpacingField(spacing);
    return old;
}

void CExTextDimension::SetSize(int32_t width, int32_t height, int32_t descent)
{
    m_size = ClampField(width, 0, kMaxSize) | (ClampField(height, 0, kMaxSize) << 12) |
             (ClampField(descent, 0, kMaxDescent) << 24);
}

void CExTextDimension::SetBoxWidth(int32_t width)
{
    m_size = (m_size & ~0xfffU) | ClampField(width, 0, kMaxSize);
}

void CExTextDimension::SetShift(int32_t shift)
{
    m_extra = (m_extra & 0xff000fffU) | ShiftField(shift);
}

void CExTextDimension::SetGlyph(int32_t width, int32_t height, int32_t descent, int32_t spacing,
                                int32_t shift)
{
    // Values are clamped before the comparison, so a width of 5000 set a second time compares
    // equal as 4095.
    const uint32_t size = ClampField(width, 0, kMaxSize) | (ClampField(height, 0, kMaxSize) << 12) |
                          (ClampField(descent, 0, kMaxDescent) << 24);
    const uint32_t extra = (m_extra & 0xfffU) | ShiftField(shift) | SpacingField(spacing);
    if (size != m_size || extra != m_extra) {
        m_size = size;
        m_extra = extra;
    }
}

// Bits 0-11 stay zero because SetPackedGlyph ORs the width into them: height 20 and descent 4 give
// 0x4014000.
uint32_t CExTextDimension::PackHeightAndDescent(int32_t height, int32_t descent)
{
    return (ClampField(height, 0, kMaxSize) << 12) | (ClampField(descent, 0, kMaxDescent) << 24);
}

uint32_t CExTextDimension::PackShiftAndSpacing(int32_t shift, int32_t spacing)
{
    return ShiftField(shift) | SpacingField(spacing);
}

void CExTextDimension::ResetDimension()
{
    m_size = 0;
    // This is a shift of zero in its biased form; a plain 0 would read back as -2048.
    m_extra = 0x800000;
}

CExTextDimension::Report CExTextDimension::MakeReport()
{
    Report report{};
    report.width = GetWidth();
    // With a height of 20 and a shift of -3 the report says height 17, raise 0 and lower 3.
    report.height = FillsRowHeight() ? 1 : GetUnshiftedHeight(GetHeight());
    report.descent = GetDescent();
    report.raise = GetRaise();
    report.lower = GetLower();
    return report;
}

// The owner must release the copy with std::free. Null also comes back when malloc fails.
char* CopyElementText(const char* text)
{
    if (text == nullptr)
        return nullptr;
    const size_t length = std::strlen(text);
    auto* copy = static_cast<char*>(std::malloc(length + 1));
    if (copy != nullptr)
        std::memcpy(copy, text, length + 1);
    return copy;
}

bool CExTextElement::OnAction(uint32_t event, const CGPPoint* point, uintptr_t value, CExFlowInfo* pass)
{
    OpenParents* parents = pass != nullptr ? pass->GetOpenParents() : nullptr;
    return parents != nullptr && parents->ForwardAction(event, point, value, pass, this);
}
