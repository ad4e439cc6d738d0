/*
 * Converts between the program's drag data and OLE data objects, in both directions.
 * MakeDataObject goes outwards: the Add helpers turn texts, bitmaps, files and custom objects into
 * global-memory items, each with its clipboard format and index. DataObjectToDragData goes
 * inwards: it enumerates the formats offered, fetches a medium for each, and the Read helpers pick
 * the conversion by medium kind first and clipboard format second. A DropReader carries the state
 * of one such call. An item that cannot be converted is left out and the rest goes on, so the
 * results can be incomplete.
 */
#include "platform_win32/win32/transfer/DragDataTransfer.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "BD/IBDDragData.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPVector.h"
#include "common/graphics/CGPRect.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/text/LQUnicode.h"
#include "gui/painting/drag/CLQBDDragData.h"
#include "platform_win32/transfer/QXVTransferBlocks.h"
#include "platform_win32/win32/QXVLocaleText.h"
#include "platform_win32/win32/gdi/GdiBitmaps.h"
#include "platform_win32/win32/transfer/CQXVDataObject.h"
#include "platform_win32/win32/transfer/DragFormatRegistry.h"
#include "platform_win32/win32/transfer/GlobalMemory.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/DibToImage.h"

QXV_DEBUG_CHANNEL("platform")

namespace {

// The multibyte texts of drags use this locale's code page.
constexpr char kTextLocale[] = "chs";

// Takes over a malloc block of the converters.
struct FreeBlock
{
    void operator()(void* block) const { std::free(block); }
};
template <typename T> using MallocBlock = std::unique_ptr<T, FreeBlock>;

void AddBytes(CQXVDataObject& object, CLIPFORMAT format, LONG index, const void* bytes, size_t size)
{
    // Release hands the memory to the object, and AddGlobal frees it when it refuses the item, so
    // nothing is left to free here on either answer.
    OwnedGlobal memory(bytes, size);
    if (memory.Get() != nullptr)
        (void)object.AddGlobal(format, index, memory.Release());
}

void AddTexts(CQXVDataObject& object, IBDDragData& data, BDTextKind kind)
{
    // GetText moves this cursor on, starting from null, so the texts must be fetched in order and
    // one per turn. A text that fails to convert still uses up its index: with the second of three
    // left out, the items have 0 and 2.
    BDPosition position = nullptr;
    int count = data.GetTextCount(kind);
    for (LONG index = 0; index < count; ++index) {
        const char* text = data.GetText(kind, &position);
        if (kind == BDTextKind::Unicode) {
            int units = 0;
            // One unit more is stored for the terminator: "ab" has 2 units and takes (2 + 1) * 2 =
            // 6 bytes.
            MallocBlock<char16_t> wide(Utf8ToUtf16Counted(text, static_cast<int>(std::strlen(text)), &units));
            if (wide)
                AddBytes(object, CF_UNICODETEXT, index, wide.get(), (static_cast<size_t>(units) + 1) * 2);
        } else {
            MallocBlock<char> local(Utf8ToLocaleText(text, kTextLocale));
            if (local && local.get()[0] != '\0')
                AddBytes(object, CF_TEXT, index, local.get(), std::strlen(local.get()) + 1);
        }
    }
}

// The image as a packed 32-bit top-down bitmap; empty when it has no pixels or its size
// does not fit the header.
std::vector<uint8_t> PackedDibOf(IGPBitmap* image)
{
    int width = image->GetWidth();
    int height = image->GetHeight();
    // Multiplied in 64 bits, so the product cannot wrap before the test. The limit keeps the byte
    // count within a DWORD: 32768 x 32768 is 1073741824 pixels, one more than UINT32_MAX / 4, and
    // is refused.
    if (width <= 0 || height <= 0 ||
        static_cast<uint64_t>(width) * static_cast<uint64_t>(height) > UINT32_MAX / 4)
        return {};
    BITMAPINFOHEADER header{};
    header.biSize = sizeof header;
    header.biWidth = width;
    header.biHeight = -height;
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    // Rows of 32-bit pixels need no padding: 3 x 2 pixels take 24 bytes, 64 with the 40-byte
    // header.
    header.biSizeImage = static_cast<DWORD>(width) * static_cast<DWORD>(height) * 4;
    // With no palette the field has no colours to count; it carries the image's alpha flag
    // instead.
    header.biClrImportant = image->HasAlpha() ? 1 : 0;
    std::vector<uint8_t> packed(sizeof header + header.biSizeImage);
    std::memcpy(packed.data(), &header, sizeof header);
    CGPRect all(0, 0, width, height);
    image->CopyPixels(reinterpret_cast<uint32_t*>(packed.data() + sizeof header), &all);
    return packed;
}

void AddBitmaps(CQXVDataObject& object, IBDDragData& data)
{
    BDPosition position = nullptr;
    int count = data.GetBitmapCount();
    for (LONG index = 0; index < count; ++index) {
        auto* image = static_cast<IGPBitmap*>(data.GetBitmap(&position));
        std::vector<uint8_t> packed = image != nullptr ? PackedDibOf(image) : std::vector<uint8_t>();
        if (!packed.empty())
            AddBytes(object, CF_DIB, index, packed.data(), packed.size());
    }
}

void AddFiles(CQXVDataObject& object, IBDDragData& data)
{
    // CF_HDROP holds a whole list of names, so the files share one item at index 0.
    std::vector<std::string> paths;
    BDPosition position = nullptr;
    int count = data.GetFileCount();
    for (int i = 0; i < count; ++i)
        paths.emplace_back(data.GetFile(&position));
    if (paths.empty())
        return;
    std::vector<uint8_t> block = WriteFileDrop(paths);
    if (!block.empty())
        AddBytes(object, CF_HDROP, 0, block.data(), block.size());
}

void AddCustomObjects(CQXVDataObject& object, IBDDragData& data, IBDSerialCluster* cluster)
{
    auto format = static_cast<CLIPFORMAT>(RegisterDragClipboardFormat());
    if (cluster == nullptr || format == 0)
        return;
    BDPosition namePosition = nullptr;
    int nameCount = data.GetCustomFormatCount();
    for (LONG index = 0; index < nameCount; ++index) {
        std::string name = data.GetCustomFormat(&namePosition);
        // Restarted for each name, since it walks only the objects stored under that name.
        BDPosition position = nullptr;
        int count = data.GetCustomCount(name.c_str());
        for (int i = 0; i < count; ++i) {
            std::vector<uint8_t> block =
                WriteCustomBlock(name.c_str(), data.GetCustom(name.c_str(), &position), cluster);
            if (!block.empty())
                AddBytes(object, format, index, block.data(), block.size());
        }
    }
}

} // namespace

const QXVMetafileReaders& DefaultMetafileReaders()
{
    static const QXVMetafileReaders readers{WmfBitsToVector, EmfBitsToVector};
    return readers;
}

RefPtr<CQXVDataObject> MakeDataObject(IBDDragData* data, IBDSerialCluster* cluster)
{
    // Adopt takes over the count of 1 the object starts with; adding a reference instead would
    // leak it.
    RefPtr<CQXVDataObject> object = RefPtr<CQXVDataObject>::Adopt(new (std::nothrow) CQXVDataObject);
    if (!object || data == nullptr)
        return object;
    // Items stored before memory ran out stay in the object, and the exception does not leave the
    // function.
    try {
        AddTexts(*object, *data, BDTextKind::Multibyte);
        AddTexts(*object, *data, BDTextKind::Unicode);
        AddBitmaps(*object, *data);
        AddFiles(*object, *data);
        AddCustomObjects(*object, *data, cluster);
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory: the data object misses items");
    }
    return object;
}

namespace {

// One DataObjectToDragData call: the data made, the cluster, and the metafile-picture
// blocks already read (their locked addresses, sorted).
struct DropReader
{
    IBDDragData& data;
    IBDSerialCluster* cluster;
    const QXVMetafileReaders& readers;
    CLIPFORMAT customFormat;
    std::vector<const void*> picturesSeen;
};

void AddVector(IBDDragData& data, const RefPtr<IGPVector>& vector)
{
    if (vector)
        data.AddVector(vector.Get());
}

void ReadText(DropReader& reader, const LockedGlobal& memory)
{
    std::string local = ReadNarrowText(memory.GetBytes(), memory.GetSize());
    // The same locale as in AddTexts, so texts written there are read back by the same code page.
    MallocBlock<char> text(LocaleTextToUtf8(local.c_str(), kTextLocale));
    if (text)
        reader.data.AddText(text.get(), BDTextKind::Multibyte);
}

void ReadUnicodeText(DropReader& reader, const LockedGlobal& memory)
{
    reader.data.AddText(ReadWideText(memory.GetBytes(), memory.GetSize()).c_str(), BDTextKind::Unicode);
}

void ReadDib(DropReader& reader, const LockedGlobal& memory)
{
    RefPtr<CLQImageData> image = PackedDibToImage(memory.GetBytes(), memory.GetSize());
    if (image)
        reader.data.AddBitmap(image.Get());
}

// Narrow names are in the system's code page.
std::string AnsiToUtf8(const std::string& name)
{
    // The first call only asks for the length. An empty name gives 0 and ends here, as does a
    // failed conversion.
    int units = ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()), nullptr, 0);
    if (units <= 0)
        return {};
    // The given length has no terminator, so the conversion writes none; the extra zero unit ends
    // the text: "abc" fills 3 of 4 units.
    std::vector<char16_t> wide(static_cast<size_t>(units) + 1);
    ::MultiByteToWideChar(CP_ACP, 0, name.data(), static_cast<int>(name.size()),
                          reinterpret_cast<wchar_t*>(wide.data()), units);
    MallocBlock<char> text(Utf16TextToUtf8(wide.data()));
    return text ? text.get() : "";
}

void ReadFiles(DropReader& reader, const LockedGlobal& memory)
{
    QXVFileDropNames names;
    if (!ReadFileDrop(memory.GetBytes(), memory.GetSize(), names))
        return;
    for (const std::string& name : names.names) {
        std::string path = names.wide ? name : AnsiToUtf8(name);
        if (!path.empty())
            reader.data.AddFile(path.c_str());
    }
}

void ReadCustom(DropReader& reader, const LockedGlobal& memory)
{
    QXVCustomBlock block;
    if (!ReadCustomBlock(memory.GetBytes(), memory.GetSize(), block))
        return;
    RefPtr<IQXVObject> object = ReadCustomObject(block, reader.cluster);
    if (object)
        reader.data.AddCustom(block.name.c_str(), object.Get());
}

void ReadMetafilePicture(DropReader& reader, HGLOBAL handle)
{
    // The handle leads to a METAFILEPICT, and the metafile itself hangs on its hMF; a shorter
    // block cannot be read as one.
    LockedGlobal memory(handle);
    if (memory.GetBytes() == nullptr || memory.GetSize() < sizeof(METAFILEPICT))
        return;
    // A data object may offer the same picture block more than once; a known address is skipped so
    // that the picture is added once.
    auto seen = std::lower_bound(reader.picturesSeen.begin(), reader.picturesSeen.end(), memory.GetBytes());
    if (seen != reader.picturesSeen.end() && *seen == memory.GetBytes())
        return;
    reader.picturesSeen.insert(seen, memory.GetBytes());
    METAFILEPICT picture;
    std::memcpy(&picture, memory.GetBytes(), sizeof picture);
    // Asked twice: first with no buffer for the size, then for the bits. A null hMF counts as size
    // 0 and ends below.
    UINT size = picture.hMF != nullptr ? ::GetMetaFileBitsEx(picture.hMF, 0, nullptr) : 0;
    std::vector<uint8_t> bits(size);
    if (size == 0 || ::GetMetaFileBitsEx(picture.hMF, size, bits.data()) != size)
        return;
    AddVector(reader.data, reader.readers.windowsMetafile(bits.data(), bits.size()));
}

void ReadEnhancedMetafile(DropReader& reader, HENHMETAFILE metafile)
{
    // The bits are copied out; the handle stays with the medium, whose release deletes it.
    UINT size = ::GetEnhMetaFileBits(metafile, 0, nullptr);
    std::vector<uint8_t> bits(size);
    if (size == 0 || ::GetEnhMetaFileBits(metafile, size, bits.data()) != size)
        return;
    AddVector(reader.data, reader.readers.enhancedMetafile(bits.data(), bits.size()));
}

void ReadGlobalMedium(DropReader& reader, CLIPFORMAT format, HGLOBAL handle)
{
    LockedGlobal memory(handle);
    if (memory.GetBytes() == nullptr)
        return;
    switch (format) {
    case CF_TEXT:
        return ReadText(reader, memory);
    case CF_DIB:
    case CF_DIBV5:
        return ReadDib(reader, memory);
    case CF_UNICODETEXT:
        return ReadUnicodeText(reader, memory);
    case CF_HDROP:
        return ReadFiles(reader, memory);
    default:
        // The custom format's number is given out at run time, so it cannot be a case label.
        if (format == reader.customFormat)
            ReadCustom(reader, memory);
        return;
    }
}

// Reads one medium by its format; the medium's kind must be the one the format travels in.
void ReadMedium(DropReader& reader, CLIPFORMAT format, const STGMEDIUM& medium)
{
    // The handles share a union, so this one test covers a null handle of each kind read below.
    if (medium.hGlobal == nullptr)
        return;
    switch (medium.tymed) {
    case TYMED_HGLOBAL:
        return ReadGlobalMedium(reader, format, medium.hGlobal);
    case TYMED_GDI:
        if (format == CF_BITMAP) {
            RefPtr<CLQImageData> image = BitmapToImage(medium.hBitmap);
            if (image)
                reader.data.AddBitmap(image.Get());
        }
        return;
    case TYMED_MFPICT:
        if (format == CF_METAFILEPICT)
            ReadMetafilePicture(reader, medium.hMetaFilePict);
        return;
    case TYMED_ENHMF:
        if (format == CF_ENHMETAFILE)
            ReadEnhancedMetafile(reader, medium.hEnhMetaFile);
        return;
    default:
        return;
    }
}

// A medium obtained from a data object, released once when it goes.
struct ObtainedMedium
{
    // Zeroed, the medium is TYMED_NULL, and releasing it does nothing: that covers a GetData that
    // fails and leaves it so.
    STGMEDIUM medium{};
    ObtainedMedium() = default;
    // A copy would release the same medium twice.
    ObtainedMedium(const ObtainedMedium&) = delete;
    ObtainedMedium& operator=(const ObtainedMedium&) = delete;
    ~ObtainedMedium() { ::ReleaseStgMedium(&medium); }
};

void ReadFormat(DropReader& reader, IDataObject* object, FORMATETC format)
{
    // The destructor runs after ReadMedium, so the readers must copy what they keep.
    ObtainedMedium obtained;
    if (SUCCEEDED(object->GetData(&format, &obtained.medium)))
        ReadMedium(reader, format.cfFormat, obtained.medium);
}

} // namespace

RefPtr<IBDDragData> DataObjectToDragData(IDataObject* object, IBDSerialCluster* cluster,
                                         const QXVMetafileReaders& readers)
{
    RefPtr<CLQBDDragData> data = MakeRef<CLQBDDragData>(0u);
    // A null object, or one that lists no formats, gives empty drag data, not null.
    if (!data || object == nullptr)
        return data;
    IEnumFORMATETC* formatsMade = nullptr;
    if (FAILED(object->EnumFormatEtc(DATADIR_GET, &formatsMade)) || formatsMade == nullptr)
        return data;
    RefPtr<IEnumFORMATETC> formats = RefPtr<IEnumFORMATETC>::Adopt(formatsMade);
    DropReader reader{*data, cluster, readers, static_cast<CLIPFORMAT>(RegisterDragClipboardFormat()), {}};
    try {
        FORMATETC format;
        ULONG fetched = 0;
        while (formats->Next(1, &format, &fetched) == S_OK && fetched == 1) {
            ::CoTaskMemFree(format.ptd);
            // The enumerator allocates the target device for the caller to free. It is cleared
            // afterwards, since the format goes on to GetData, which must not see the freed
            // pointer.
            format.ptd = nullptr;
            ReadFormat(reader, object, format);
        }
    } catch (const std::bad_alloc&) {
        QXV_WARN("out of memory: the dropped data misses items");
    }
    return data;
}
