/*
 * Carries out the text operations of a toolkit control on its text widget, rich-text engine or
 * style sheet. Each is asked for anew per call and tested for null, so no such pointer is kept
 * between calls. Text files go from a path id to a resolved path and then to the platform's file
 * system, and loaded text enters through SetText as directly set text does. Changes to password
 * marks, font or bullet type are followed by a request for a new arrangement. Properties and
 * methods called by name are looked up in this class's own table before CQuiTextX gets them.
 */
#include "gui/toolkit/bases/CQuiTextBase.h"

#include <cstring>
#include <memory>
#include <string>

#include "BD/IBDValue.h"
#include "CO/ICOPlatform.h"
#include "QUI/IQXVGui.h"
#include "QUI/IQuiConfiger.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/values/CLQValue.h"
#include "gui/richtext/document/CExTexter.h"
#include "gui/richtext/elements/FontElements.h"
#include "gui/richtext/elements/RowHeaders.h"
#include "gui/toolkit/bases/BaseTables.h"
#include "gui/toolkit/bases/TextEncodings.h"
#include "gui/toolkit/bases/TextFiles.h"
#include "gui/toolkit/controls/KindTables.h"
#include "gui/toolkit/object/ToolkitObject.h"
#include "gui/toolkit/registry/CControlKindRegistry.h"
#include "gui/widgets/core/IGPWidgetImpl.h"
#include "gui/widgets/styles/CGPStyleSheet.h"

QXV_DEBUG_CHANNEL("toolkit")

namespace {

// The toolkit's default text font, which ResetFont gives the engine back.
const CExFontPacket::Values kTextBaseDefaultFont = {
    "SimSu", "Tahoma", 9, 0xffffffffU, true, 4278190080U, false, false, 0, 0, 0,
};

// The buffer at path must have kTextFilePathRoom bytes, since the resolver clears that whole room
// before it fills it.
bool ResolveTextBasePath(const char* pathId, char* path)
{
    IQXVGui* gui = GetToolkitObject();
    return gui != nullptr && ResolveTextFilePath(gui->GetResource(), pathId, path);
}

// The cast gives null for a first header of another kind, so callers have one null test for no
// engine, no header and an unsuitable header.
CExTextRowHeader* TextBaseFirstRowHeader(CExTexter* texter)
{
    return texter != nullptr ? dynamic_cast<CExTextRowHeader*>(texter->GetFirstRowHeader()) : nullptr;
}

// A null answer needs no test by the callers: the read and write steps refuse a null file system
// with false.
ICOFileSystem* TextBasePlatformFileSystem()
{
    IQXVGui* gui = GetToolkitObject();
    ICOPlatform* platform = gui != nullptr ? gui->GetPlatform() : nullptr;
    return platform != nullptr ? platform->GetFileSystem() : nullptr;
}

} // namespace

// The table is taken once and held for the object's lifetime; both ByName methods look in it.
CQuiTextBase::CQuiTextBase() : m_table(HoldBaseTable(kQuiTextBaseTable)) {}

CQuiTextBase::~CQuiTextBase() = default;

const char* CQuiTextBase::EncodeText(char* buffer, uint32_t size, int32_t encoding, const char* text)
{
    std::string bytes;
    // An unknown encoding is refused here too, so the unit size below is 1, 2 or 4.
    if (buffer == nullptr || !EncodeTextAs(encoding, text, &bytes))
        return nullptr;
    const size_t unit = static_cast<size_t>(EncodedUnitSize(encoding));
    // The size comparison comes first because the unsigned subtraction would wrap if the bytes
    // alone were too many. "ab" in UTF-16 takes 4 bytes and a 2-byte terminator: size 6 is enough,
    // while size 5 leaves 1 and answers null with the buffer untouched.
    if (bytes.size() > size || size - bytes.size() < unit)
        return nullptr;
    std::memcpy(buffer, bytes.data(), bytes.size());
    // The terminator is as wide as one unit; a single zero byte would not end UTF-16 or UTF-32
    // text.
    std::memset(buffer + bytes.size(), 0, unit);
    return buffer;
}

// Answers -1 without a text or a widget, and 0 once the value has been handed to the widget.
int32_t CQuiTextBase::SetText(const char* text)
{
    IGPWidgetImpl* widget = GetTextWidget();
    if (text == nullptr || widget == nullptr)
        return -1;
    CLQValue value(text, CLQValue::Flag::Clear);
    widget->AcceptState(0, &value);
    return 0;
}

void CQuiTextBase::SaveTextFile(const char* pathId, int32_t encoding, const char* text)
{
    char path[kTextFilePathRoom];
    // The outcome of the file step is dropped, so callers who need to know whether the save worked
    // must use SaveTextFileAt.
    if (ResolveTextBasePath(pathId, path))
        (void)SaveTextFileAt(TextBasePlatformFileSystem(), path, encoding, text);
}

void CQuiTextBase::LoadTextFile(const char* pathId)
{
    char path[kTextFilePathRoom];
    if (ResolveTextBasePath(pathId, path))
        (void)LoadTextFileAt(TextBasePlatformFileSystem(), path);
}

// Converted before the file opens: a text the encoding cannot take leaves the file as it was.
bool CQuiTextBase::SaveTextFileAt(ICOFileSystem* files, const char* path, int32_t encoding, const char* text)
{
    std::string bytes;
    if (!EncodeTextAs(encoding, text, &bytes))
        return false;
    // The size leaves out the string's terminator, so no closing zero is written, and an empty
    // text gives an empty file.
    return WriteWholeTextFile(files, path, bytes.data(), bytes.size());
}

bool CQuiTextBase::LoadTextFileAt(ICOFileSystem* files, const char* path)
{
    std::unique_ptr<char[]> text;
    size_t length = 0;
    // The widget is tested first, so that no file is read when there is nothing to show its text.
    if (GetTextWidget() == nullptr || !ReadWholeTextFile(files, path, &text, &length))
        return false;
    // Only the pointer is passed on, not the length, so a file holding "ab", a NUL and "cd" sets
    // just "ab". Loading takes no encoding: the bytes are handed over as read.
    return SetText(text.get()) == 0;
}

bool CQuiTextBase::IsMultiLine()
{
    CExTexter* texter = GetTexter();
    // The engine keeps the opposite flag, hence the negation here and in SetMultiLine. A missing
    // engine answers false, just as a single-line one does.
    return texter != nullptr && !texter->IsSingleLine();
}

void CQuiTextBase::SetMultiLine(bool multiLine)
{
    if (CExTexter* texter = GetTexter())
        texter->SetSingleLine(!multiLine);
}

bool CQuiTextBase::GetTexterFlag()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr && texter->GetShowReturnMarks();
}

void CQuiTextBase::SetTexterFlag(bool set)
{
    if (CExTexter* texter = GetTexter())
        texter->SetShowReturnMarks(set);
}

// The value query of the first paragraph header, as of any element: a first header (a
// spliter) keeps no value of its own and answers 0.
int32_t CQuiTextBase::GetParagraphInfo()
{
    CExTexter* texter = GetTexter();
    // The header is used as a plain entity, without the cast of TextBaseFirstRowHeader, so its
    // kind does not matter here.
    CSGPEntity* header = texter != nullptr ? texter->GetFirstRowHeader() : nullptr;
    return header != nullptr ? static_cast<int32_t>(header->GetValue()) : 0;
}

// The paragraph value is the first header's bullet type, the one field of a plain header
// that a single value sets and reads back (its scan mode is the alignment nibble of
// IQuiTextX); the old type is answered, -1 without a header to hold it.
int32_t CQuiTextBase::SetParagraphValue(int32_t value)
{
    CExTextRowHeader* header = TextBaseFirstRowHeader(GetTexter());
    if (header == nullptr)
        return -1;
    const int32_t old = header->GetBulletType();
    header->SetBulletType(value);
    // Compares what the header now holds, not the argument, so a value that leaves the type as it
    // was costs no arrangement. Setting 2 over 2 answers 2 and arranges nothing.
    if (header->GetBulletType() != old)
        ArrangeTextWidget();
    return old;
}

int32_t CQuiTextBase::GetParagraphValue()
{
    CExTextRowHeader* header = TextBaseFirstRowHeader(GetTexter());
    // A missing header reads as 0 here, whereas SetParagraphValue reports it as -1.
    return header != nullptr ? header->GetBulletType() : 0;
}

// Only a plain first header answers a value asked of it; a rich one keeps no such answer.
int32_t CQuiTextBase::GetParagraphValueAt(int32_t value)
{
    auto* header = dynamic_cast<CExTextRowHeaderNormal*>(TextBaseFirstRowHeader(GetTexter()));
    return header != nullptr ? header->GetValueFor(value) : 0;
}

int32_t CQuiTextBase::SetPasswordImage(IGPImage* image)
{
    CExTexter* texter = GetTexter();
    // Tested before anything is removed, so a refused call leaves the present marks in place.
    if (image == nullptr || texter == nullptr)
        return -1;
    // The old marks go first, so that the image replaces them instead of being added to them.
    texter->RemovePasswordMarks();
    texter->AddPasswordImage(image, true);
    ArrangeTextWidget();
    return 0;
}

int32_t CQuiTextBase::SetPasswordChar(const char* text)
{
    CExTexter* texter = GetTexter();
    if (text == nullptr || texter == nullptr)
        return -1;
    // Same order as for an image: a new character also takes the place of marks set by
    // SetPasswordImage.
    texter->RemovePasswordMarks();
    texter->AddPasswordChar(text, true);
    ArrangeTextWidget();
    return 0;
}

void CQuiTextBase::ClearPassword()
{
    if (CExTexter* texter = GetTexter()) {
        texter->RemovePasswordMarks();
        ArrangeTextWidget();
    }
}

CGPFont* CQuiTextBase::GetFont()
{
    CExTexter* texter = GetTexter();
    return texter != nullptr ? texter->GetDefaultFont() : nullptr;
}

int32_t CQuiTextBase::SetFontStyle(IGPFontStyle* style)
{
    // GetTextStyleSheet answers null unless a kind overrides it, so such kinds always get -1 here.
    // A null style is not refused but passed on to the sheet.
    CGPStyleSheet* sheet = GetTextStyleSheet();
    if (sheet == nullptr)
        return -1;
    sheet->SetFontStyle(style);
    ArrangeTextWidget();
    return 0;
}

int32_t CQuiTextBase::ResetFont()
{
    CExTexter* texter = GetTexter();
    // The default font goes into the engine's font packet, not the style sheet that SetFontStyle
    // changes; without an engine or a packet nothing is reset.
    CExFontPacket* packet = texter != nullptr ? texter->GetFontPacket() : nullptr;
    if (packet == nullptr)
        return -1;
    packet->SetFont(kTextBaseDefaultFont);
    ArrangeTextWidget();
    return 0;
}

int CQuiTextBase::SetPropertyByName(const char* name, IBDValue* value, uintptr_t extra)
{
    const int status = SetKindProperty(m_table.Get(), nullptr, name, GetInner(), value, extra);
    // Only kCallNoProperty passes the name on to the base. Any other status, a failure included,
    // is final, so a name present in both tables is handled by this one.
    return status != kCallNoProperty ? status : CQuiTextX::SetPropertyByName(name, value, extra);
}

int CQuiTextBase::CallMethodByName(const char* name, IBDValueList* arguments, IBDValue* result,
                                   uintptr_t extra)
{
    const int status = CallKindMethod(m_table.Get(), nullptr, name, GetInner(), arguments, result, extra);
    // The same rule as for properties: only kCallNoMethod lets CQuiTextX try the name.
    return status != kCallNoMethod ? status : CQuiTextX::CallMethodByName(name, arguments, result, extra);
}
