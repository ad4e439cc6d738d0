/*
 * Finds, reads and caches resources for one manager object. A name goes through ResolvePath to a
 * path, the file system opens it, and the stream goes to the reader of its kind; package items go
 * from a cell's bytes to the same kind's memory reader. Root, sub-folder, theme, language and
 * platform name are shared state read by the path building, so they must be set before loading.
 * Cached fonts, string files and decoded package objects are only lent out, while a bitmap loaded
 * by file name brings a reference for the caller.
 */
#include "resource/manager/IGPResourceImpl.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "AV/IAVTrackAudio.h"
#include "BD/IBDResourceRead.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "CO/ICOFile.h"
#include "CO/ICOFileSystem.h"
#include "CO/ICOPlatform.h"
#include "GP/IGPBitmap.h"
#include "GP/IGPDocument.h"
#include "GP/IGPVector.h"
#include "GP/IGPWindow.h"
#include "PA/IPAParser.h"
#include "QUI/IQuiControlBag.h"
#include "QUI/IQuiWindow.h"
#include "common/graphics/CGPFont.h"
#include "common/object/IQXVObjectT.h"
#include "common/object/MakeRef.h"
#include "common/runtime/CLQDebugChannel.h"
#include "common/runtime/LQPlatformHolder.h"
#include "common/text/LQText.h"
#include "common/values/CLQBDPropBag.h"
#include "parsing/xml/CBDXmlParser.h"
#include "parsing/xml/CBDXmlRobot.h"
#include "resource/audio/tracks/TrackFactory.h"
#include "resource/forms/golang/CGolangParser.h"
#include "resource/forms/javascript/CJavascriptParser.h"
#include "resource/forms/postscript/CPostscriptRobot.h"
#include "resource/forms/python/CPythonParser.h"
#include "resource/images/CLQImageData.h"
#include "resource/images/LQLittleEndian.h"
#include "resource/images/registry/CLQImageInstance.h"
#include "resource/packages/CLQResourceRead.h"
#include "resource/packages/CResourcePackageList.h"
#include "resource/registries/CLQDocumentInstance.h"
#include "resource/registries/CLQQuiFormFactory.h"
#include "resource/serial/CLQSerializeStringArray.h"
#include "resource/strings/LQIniStrings.h"
#include "resource/vector/CLQVectorGraph.h"

QXV_DEBUG_CHANNEL("resource")

// note [resolution chain]
// With P the effective platform name and L the language ("" when none), the candidates of
// a name, each tested with the file system's Exists:
//   1. the name as given (relative to the current folder, or absolute);
//   2. qualifier plat/P/lang/L;  3. plat/P;  4. lang/L;  5. no qualifier;
//   6. with a theme: the name theme/name in the kind folder, without sub-folder;
//   7. the kind folder without sub-folder, answered untested.
// A name holding ':' is answered as it stands after step 1. A candidate longer than the
// caller's buffer takes, or whose qualifier passes the qualifier limit, counts as missing;
// when even the last one does not fit, the name is answered unchanged. No path is ever
// written cut.

namespace {

using CachedFont = IQXVObjectT<CGPFont>;

// A copy of a non-empty text in *slot (the old one freed); null or "" clears it.
void ReplaceOwnedText(char*& slot, const char* text)
{
    // Copying comes before freeing, so text may point into the old value of the slot. The copy
    // starts as null, which is what the slot keeps when StrDup makes none.
    char* copy = nullptr;
    StrDup(text, &copy);
    std::free(slot);
    slot = copy;
}

// No file system or a null path counts as a missing file; ResolvePath then runs through its
// candidates to the untested last one.
bool ResourceExists(const char* path)
{
    ICOFileSystem* files = GetPlatformFileSystem();
    return files != nullptr && path != nullptr && files->Exists(path);
}

constexpr uint32_t kOpaqueBlack = 0xff000000;

// The bag's window: the object it answers for "phony_window", when that is a window.
IQuiWindow* BagWindow(IQuiControlBag* bag)
{
    if (bag == nullptr)
        return nullptr;
    IQXVObject* attachment = bag->GetAttachment("phony_window");
    return attachment != nullptr ? dynamic_cast<IQuiWindow*>(attachment) : nullptr;
}

// note [pixels in]
// 24-bit input rows are 3 x width bytes rounded up to a multiple of 4, red, green, blue,
// the first row the bottom one (SetPixel counts rows from the bottom). Only rows lying
// wholly inside the byte count are read; the rest stay black. A negative count means the
// caller vouches for the whole picture.
void SetRowsFrom24Bits(CLQImageData* bitmap, const uint8_t* pixels, int32_t byteCount)
{
    const int width = bitmap->GetWidth();
    const int height = bitmap->GetHeight();
    // Counted in 64 bits, so a large width cannot overflow. Width 5 gives 15 bytes and a stride of
    // 16; width 4 gives 12 bytes, which is a multiple of 4 already.
    const int64_t stride = (int64_t{width} * 3 + 3) / 4 * 4;
    for (int row = 0; row < height; ++row) {
        const int64_t start = stride * row;
        // The last row need not bring its padding: at width 5, row 2 starts at 32 and needs 47
        // bytes, so a count of 47 still reads it and 46 stops before it. Row starts only rise, so
        // the first row that does not fit ends the loop.
        if (byteCount >= 0 && start + int64_t{width} * 3 > byteCount)
            break;
        const uint8_t* pixel = pixels + start;
        for (int column = 0; column < width; ++column, pixel += 3)
            bitmap->SetPixel(row, column, pixel[0], pixel[1], pixel[2], 255);
    }
}

// Opens the path "rb" through the platform file system; null without one.
RefPtr<ICOFile> OpenResourceFile(const char* path, const char* mode)
{
    ICOFileSystem* files = GetPlatformFileSystem();
    if (files == nullptr || path == nullptr)
        return RefPtr<ICOFile>();
    return RefPtr<ICOFile>::Adopt(files->OpenFile(path, mode, COFileLife::Kept));
}

} // namespace

IGPResourceImpl::IGPResourceImpl()
    : m_strings(MakeRef<CLQBDPropBag>(CaseFold::Off)), m_fonts(MakeRef<CLQBDPropBag>(CaseFold::Off))
{
    // The manager is published before the registries exist, so code run by their constructors can
    // already reach it, but must expect the members below to be still empty.
    SetGPResource(this);
    m_images = MakeRef<CLQImageInstance>();
    m_vectors = MakeRef<CLQVectorGraph>();
    m_documents = MakeRef<CLQDocumentInstance>();
    // GetRobot makes the XML robot here and the manager keeps owning it. The factory is given a
    // plain pointer, so the destructor resets m_forms before m_xmlRobot.
    m_forms = MakeRef<CLQQuiFormFactory>(GetRobot("xml"));
    m_packages.reset(new (std::nothrow) CResourcePackageList());
}

// The library's pointer must not outlive the manager: GetResourceRobot would read freed
// memory.
IGPResourceImpl::~IGPResourceImpl()
{
    // Package items hold objects of the registries: they go first.
    m_packages.reset();
    m_forms.Reset();
    m_documents.Reset();
    m_vectors.Reset();
    m_images.Reset();
    m_xmlRobot.reset();
    m_psRobot.reset();
    std::free(m_platformName);
    std::free(m_language);
    std::free(m_theme);
    ReleaseFormReaderStatics();
    // Another manager may have been published since; its pointer must stay.
    if (GetGPResource() == this)
        SetGPResource(nullptr);
}

// Answers to one name, LoadBitmap in any case of letters, with a string as the first argument. The
// return value is 0 on every path, so success shows only in result, which is left untouched when
// nothing was loaded.
int IGPResourceImpl::Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject*, uintptr_t)
{
    if (!StrEqualNoCase(name, "LoadBitmap") || arguments == nullptr)
        return 0;
    // RemoveHead takes the argument off the caller's list, and it does not go back when it turns
    // out not to be a string.
    RefPtr<IBDValue> first = RefPtr<IBDValue>::Adopt(arguments->RemoveHead());
    if (!first || first->GetType() != kValueString)
        return 0;
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(LoadBitmap(first->GetString(), false, nullptr));
    if (result != nullptr && bitmap) {
        result->SetType(kValueObject);
        result->SetObject(bitmap.Get());
    }
    return 0;
}

// A registry whose allocation failed in the constructor is null, and the reader is then not added.
// The next three methods work the same way.
void IGPResourceImpl::AddBitmapParser(IPAParser* reader)
{
    if (m_images)
        m_images->AddParser(reader, nullptr);
}

void IGPResourceImpl::AddVectorParser(IPAParser* reader)
{
    if (m_vectors)
        m_vectors->AddParser(reader, nullptr);
}

void IGPResourceImpl::AddDocumentParser(IPAParser* reader)
{
    if (m_documents)
        m_documents->AddParser(reader, nullptr);
}

void IGPResourceImpl::AddFormParser(IPAParser* reader)
{
    if (m_forms)
        m_forms->AddParser(reader, nullptr);
}

// Each robot is made on the first request for its kind and kept until the manager goes, so callers
// share one object and must not delete it. A failed allocation is not remembered: the next request
// tries again. An unknown kind answers null.
CLQInterpretRobot* IGPResourceImpl::GetRobot(const char* kind)
{
    if (StrEqualNoCase(kind, "xml")) {
        if (m_xmlRobot == nullptr)
            m_xmlRobot.reset(new (std::nothrow) CBDXmlRobot());
        return m_xmlRobot.get();
    }
    if (StrEqualNoCase(kind, "ps")) {
        if (m_psRobot == nullptr)
            m_psRobot.reset(new (std::nothrow) CPostscriptRobot());
        return m_psRobot.get();
    }
    return nullptr;
}

CLQInterpretBase* IGPResourceImpl::CreateParser(const char* kind)
{
    if (StrEqualNoCase(kind, "xml")) {
        // The cast holds because GetRobot stores nothing but a CBDXmlRobot in m_xmlRobot. The new
        // parser shares that robot, which stays owned by the manager; the parser itself is not
        // kept here.
        auto* robot = static_cast<CBDXmlRobot*>(GetRobot("xml"));
        return robot != nullptr ? new (std::nothrow) CBDXmlParser(nullptr, robot, nullptr) : nullptr;
    }
    if (StrEqualNoCase(kind, "js"))
        return new (std::nothrow) CJavascriptParser(nullptr, nullptr);
    if (StrEqualNoCase(kind, "go"))
        return new (std::nothrow) CGolangParser(nullptr, nullptr);
    if (StrEqualNoCase(kind, "py"))
        return new (std::nothrow) CPythonParser(nullptr, nullptr);
    return nullptr;
}

// A null or empty name leaves the earlier one in force, so a name once set here can be replaced
// but not cleared. It goes before the platform object's own name in GetPlatformName.
void IGPResourceImpl::SetPlatform(ICOPlatform* platform, const char* platformName)
{
    QXV_TRACE("%p %s", static_cast<void*>(platform), platformName != nullptr ? platformName : "(null)");
    ::SetPlatform(platform);
    if (platformName != nullptr && *platformName != '\0')
        ReplaceOwnedText(m_platformName, platformName);
}

// A root or sub-folder that does not fit its field is refused, and the call with it: a cut
// one names another folder.
void IGPResourceImpl::SetRootFolder(const char* root, const char* subFolder)
{
    // The longest root taken is one character below the limit, which leaves a place for the slash
    // added below; a sub-folder gets no slash and may use its full limit. Both are checked before
    // anything is written, so a refused call leaves the old folders as they were.
    if (root == nullptr || std::strlen(root) >= kResourcePathLimit ||
        (subFolder != nullptr && std::strlen(subFolder) > kSubFolderLimit)) {
        QXV_WARN("root refused: %s", root == nullptr ? "null" : "too long");
        return;
    }
    const size_t length = std::strlen(root);
    std::memset(m_root, 0, sizeof m_root);
    std::memcpy(m_root, root, length);
    // C:/app becomes C:/app/, while C:/app/ stays as it is. An empty root gets no slash, since
    // that would turn relative paths into paths from the top of the drive.
    if (length > 0 && root[length - 1] != '\\' && root[length - 1] != '/')
        m_root[length] = '/';
    // Null keeps the present sub-folder; an empty text clears it.
    if (subFolder != nullptr) {
        std::memset(m_subFolder, 0, sizeof m_subFolder);
        std::memcpy(m_subFolder, subFolder, std::strlen(subFolder));
    }
}

void IGPResourceImpl::SetTheme(const char* theme)
{
    ReplaceOwnedText(m_theme, theme);
}

void IGPResourceImpl::SetLanguage(const char* language)
{
    ReplaceOwnedText(m_language, language);
    // The package list has to be told of the change as well. It gets an empty text, not null, when
    // there is no language.
    if (m_packages)
        m_packages->SetLanguage(m_language != nullptr ? m_language : "");
}

// The path is used as given, without the candidate search of ResolvePath. Without a file object or
// a package list the answer is -1; otherwise it is the list's own.
int IGPResourceImpl::OpenPackage(const char* path, const char* packageName)
{
    QXV_TRACE("%s %s", path != nullptr ? path : "(null)", packageName != nullptr ? packageName : "(null)");
    RefPtr<ICOFile> file = OpenResourceFile(path, "rb");
    if (!file || !m_packages)
        return -1;
    return m_packages->Open(file.Get(), packageName, GetPlatformName(),
                            m_language != nullptr ? m_language : "");
}

int IGPResourceImpl::FindPackage(const char* packageName)
{
    return m_packages ? m_packages->FindPackage(packageName) : -1;
}

// Fonts are shared: callers asking for the same name get the same CGPFont, so a change made
// through the pointer is seen by the others. The cache owns it, so callers must not delete it.
CGPFont* IGPResourceImpl::GetFont(const char* name, bool create)
{
    if (!m_fonts || name == nullptr)
        return nullptr;
    if (IQXVObject* cached = m_fonts->GetObject(name))
        return &static_cast<CachedFont*>(cached)->Value();
    if (!create)
        return nullptr;
    RefPtr<CachedFont> font = MakeRef<CachedFont>();
    if (!font)
        return nullptr;
    m_fonts->SetObject(name, font.Get());
    // The answer is read back from the bag: the local reference ends at return, so only an object
    // the bag really holds may be handed out.
    IQXVObject* stored = m_fonts->GetObject(name);
    return stored != nullptr ? &static_cast<CachedFont*>(stored)->Value() : nullptr;
}

// The answer may be the buffer or the name itself, so callers must use the returned pointer and
// not the buffer. A name with ':' passes through unchanged, and so does one whose joined path does
// not fit.
const char* IGPResourceImpl::BuildFolderPath(const char* folder, const char* name, char* buffer)
{
    if (name == nullptr || std::strchr(name, ':') != nullptr)
        return name;
    const bool withSub = m_subFolder[0] != '\0';
    // With root C:/app/, folder Temp/, sub-folder blue and name a.txt, the parts give
    // C:/app/Temp/blue/a.txt. Without a sub-folder the two null parts add nothing, which gives
    // C:/app/Temp/a.txt.
    const char* const parts[] = {m_root, folder, withSub ? m_subFolder : nullptr, withSub ? "/" : nullptr,
                                 name};
    return JoinResourcePath(buffer, parts, sizeof parts / sizeof parts[0]) ? buffer : name;
}

const char* IGPResourceImpl::GetTempPath(const char* name, char* buffer)
{
    return BuildFolderPath("Temp/", name, buffer);
}

const char* IGPResourceImpl::GetDataPath(const char* name, char* buffer)
{
    return BuildFolderPath("Data/", name, buffer);
}

// Never null, so it can go straight into the qualifier patterns: first the name from SetPlatform,
// then the platform object's own, then an empty text.
const char* IGPResourceImpl::GetPlatformName() const
{
    if (m_platformName != nullptr)
        return m_platformName;
    ICOPlatform* platform = GetPlatform();
    const char* name = platform != nullptr ? platform->GetName() : nullptr;
    return name != nullptr ? name : "";
}

const char* IGPResourceImpl::TryCandidate(ResourceKind kind, const char* name, char* buffer,
                                          const char* qualifier)
{
    // Null stands for a qualifier that did not fit, so the candidate is skipped; an empty one is
    // valid and means no qualifier.
    if (qualifier == nullptr)
        return nullptr;
    const char* path = BuildResourcePath(kind, name, buffer, qualifier, m_root, m_subFolder);
    return path != nullptr && ResourceExists(path) ? path : nullptr;
}

// The answer points into name, into buffer or to a literal, so it is good only while the caller
// keeps both. It does not promise that the file exists, because the last candidate is not tested;
// callers learn that from the open.
const char* IGPResourceImpl::ResolvePath(ResourceKind kind, const char* name, char* buffer)
{
    if (name == nullptr)
        return "";
    if (ResourceExists(name) || std::strchr(name, ':') != nullptr)
        return name;
    const char* platform = GetPlatformName();
    const char* language = m_language != nullptr ? m_language : "";
    char qualifier[kResourceQualifierLimit + 1];
    const auto format = [&qualifier](const char* pattern, const char* first,
                                     const char* second) -> const char* {
        // snprintf answers the length the full text would need, so a number above the limit shows
        // a text that is too long, and a negative one an error. Both give null instead of a
        // shortened qualifier.
        const int length = std::snprintf(qualifier, sizeof qualifier, pattern, first, second);
        return length >= 0 && static_cast<size_t>(length) <= kResourceQualifierLimit ? qualifier : nullptr;
    };
    // The order runs from the most special to the most general: platform win and language en try
    // plat/win/lang/en, plat/win, lang/en and then no qualifier, and the first hit wins. Each call
    // of format overwrites qualifier, which is fine because the candidate before it is finished
    // with.
    const char* found = TryCandidate(kind, name, buffer, format("plat/%s/lang/%s", platform, language));
    if (found == nullptr)
        found = TryCandidate(kind, name, buffer, format("plat/%s", platform, nullptr));
    if (found == nullptr)
        found = TryCandidate(kind, name, buffer, format("lang/%s", language, nullptr));
    if (found == nullptr)
        found = TryCandidate(kind, name, buffer, "");
    if (found == nullptr && m_theme != nullptr) {
        // Here the qualifier buffer holds the themed name, such as dark/ok.png, so that name falls
        // under the qualifier limit too. It must stay untouched until TryCandidate returns, so the
        // qualifier passed along is a literal and not another result of format.
        if (const char* themed = format("%s/%s", m_theme, name))
            found = TryCandidate(kind, themed, buffer, ".");
    }
    if (found != nullptr)
        return found;
    const char* last = BuildResourcePath(kind, name, buffer, ".", m_root, m_subFolder);
    return last != nullptr ? last : name;
}

const char* IGPResourceImpl::ResolveStringPath(const char* name, char* buffer)
{
    return ResolvePath(ResourceKind::Strings, name, buffer);
}

const char* IGPResourceImpl::ResolveBitmapPath(const char* name, char* buffer)
{
    return ResolvePath(ResourceKind::Bitmaps, name, buffer);
}

const char* IGPResourceImpl::ResolveVectorPath(const char* name, char* buffer)
{
    return ResolvePath(ResourceKind::Vectors, name, buffer);
}

const char* IGPResourceImpl::ResolveVoicePath(const char* name, char* buffer)
{
    return ResolvePath(ResourceKind::Voices, name, buffer);
}

const char* IGPResourceImpl::ResolveDocumentPath(const char* name, char* buffer)
{
    return ResolvePath(ResourceKind::Documents, name, buffer);
}

const char* IGPResourceImpl::ResolveFormPath(const char* name, char* buffer)
{
    return ResolvePath(ResourceKind::Forms, name, buffer);
}

// A name without ':' that is found nowhere resolves to the untested last candidate, so a mode that
// creates files makes the new document in the kind folder without sub-folder. The caller owns the
// returned reference; a file that did not open is released here and answers null.
ICOByteStream* IGPResourceImpl::OpenDocumentFile(const char* name, const char* mode)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveDocumentPath(name, buffer), mode);
    return file && file->IsOpen() ? file.Leak() : nullptr;
}

const char* IGPResourceImpl::LoadMainString(const char* key)
{
    return LoadString("main.txt", key, true);
}

// The cache key is the name as asked, not the path it resolved to: once read, a file stays the
// same object, and a later SetLanguage or SetTheme does not read it again. A failed parse is not
// cached, so the next call tries again. The bag stays owned by m_strings.
CLQBDPropBag* IGPResourceImpl::GetStringFile(const char* fileName)
{
    if (!m_strings)
        return nullptr;
    if (IQXVObject* cached = m_strings->GetObject(fileName))
        return static_cast<CLQBDPropBag*>(cached);
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveStringPath(fileName, buffer), "rb");
    // The robot is given, so its own settings apply and the others are not used.
    RefPtr<CLQBDPropBag> bag =
        RefPtr<CLQBDPropBag>::Adopt(ParseIniToBag(file.Get(), GetIniRobot(), ";", 0, 0, 0));
    if (!bag)
        return nullptr;
    m_strings->SetObject(fileName, bag.Get());
    return static_cast<CLQBDPropBag*>(m_strings->GetObject(fileName));
}

// Never null. The text belongs to the cached bag, or is the caller's own key when the key serves
// as default, so it must not be freed.
const char* IGPResourceImpl::LoadString(const char* fileName, const char* key, bool keyAsDefault)
{
    if (key == nullptr)
        return "";
    CLQBDPropBag* bag = fileName != nullptr ? GetStringFile(fileName) : nullptr;
    const char* text = bag != nullptr ? bag->GetString(key) : nullptr;
    if (text != nullptr)
        return text;
    return keyAsDefault ? key : "";
}

// Used for the kinds whose bytes stay in the cell, strings and forms. The others go through
// LoadPackageObjectOnce, which also needs the table to free the bytes.
BDResourceCell* IGPResourceImpl::FindPackageCell(int package, PackageCategory category, int itemIndex)
{
    return m_packages ? m_packages->FindItem(package, static_cast<int>(category), itemIndex, nullptr)
                      : nullptr;
}

int IGPResourceImpl::FindPackageItem(int package, PackageCategory category, const char* itemName)
{
    return m_packages ? m_packages->FindItemIndex(package, static_cast<int>(category), itemName) : -1;
}

// note [decode once]
// An item of a package is decoded from its cell's bytes (a 32-bit count, then the bytes)
// on the first load; the result, whatever the registry answered, is kept in the cell and
// the bytes are freed, so later loads answer the same object without decoding. The cell
// owns the object: callers get no reference of their own.
IQXVObject* IGPResourceImpl::LoadPackageObjectOnce(int package, PackageCategory category, int itemIndex,
                                                   const PackageDecoder& decode)
{
    CLQResourceRead* table = nullptr;
    BDResourceCell* cell =
        m_packages ? m_packages->FindItem(package, static_cast<int>(category), itemIndex, &table) : nullptr;
    if (cell == nullptr)
        return nullptr;
    // Bytes still present mean that the item is not decoded yet. A decode that fails is final too:
    // null is stored, the bytes go, and later loads answer null.
    if (cell->data != nullptr) {
        const auto* data = static_cast<const uint8_t*>(cell->data);
        // The count is little-endian: the bytes 05 00 00 00 mean that 5 bytes of content follow
        // from offset 4.
        IQXVObject* decoded = decode(data + 4, static_cast<int32_t>(ReadLe32(data)));
        // The decoder has already converted its result to IQXVObject*, so the same pointer type
        // goes into the number and comes out of it below. Storing a pointer of a derived class
        // directly could give another address.
        cell->object = reinterpret_cast<uintptr_t>(decoded);
        if (table != nullptr)
            table->FreeItemData(cell);
    }
    return reinterpret_cast<IQXVObject*>(static_cast<uintptr_t>(cell->object));
}

const char* IGPResourceImpl::LoadPackageString(int package, const char* itemName)
{
    return LoadPackageStringByIndex(package, FindPackageItem(package, PackageCategory::Strings, itemName));
}

// The text starts at the cell's first byte, with no count skipped, and is lent out: it lives as
// long as the cell's bytes. A missing item answers an empty text, not null.
const char* IGPResourceImpl::LoadPackageStringByIndex(int package, int itemIndex)
{
    BDResourceCell* cell = FindPackageCell(package, PackageCategory::Strings, itemIndex);
    return cell != nullptr && cell->data != nullptr ? static_cast<const char*>(cell->data) : "";
}

IBDStringArray* IGPResourceImpl::LoadStringArray(const char* fileName)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveStringPath(fileName, buffer), "rb");
    RefPtr<CLQSerializeStringArray> serializer = MakeRef<CLQSerializeStringArray>();
    if (!file || !serializer)
        return nullptr;
    return static_cast<IBDStringArray*>(serializer->Read(file.Get(), nullptr));
}

IGPBitmap* IGPResourceImpl::LoadBitmapFromMemory(const void* bytes, int32_t length,
                                                 IGPBitmapHook* readerOption)
{
    return m_images ? m_images->LoadMemory(bytes, length, readerOption) : nullptr;
}

// The must-be-valid flag keeps a missing file from reaching the registry and refuses an
// empty picture.
IGPBitmap* IGPResourceImpl::LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook* readerOption)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveBitmapPath(name, buffer), "rb");
    if (mustBeValid && (!file || !file->IsOpen()))
        return nullptr;
    if (!file || !m_images)
        return nullptr;
    RefPtr<IGPBitmap> bitmap = RefPtr<IGPBitmap>::Adopt(m_images->LoadStream(file.Get(), readerOption));
    // Null from the registry passes through; a picture with a zero side is dropped, and the RefPtr
    // releases it.
    if (mustBeValid && bitmap && (bitmap->GetWidth() == 0 || bitmap->GetHeight() == 0))
        return nullptr;
    return bitmap.Leak();
}

IGPBitmap* IGPResourceImpl::LoadPackageBitmap(int package, const char* itemName, IGPBitmapHook* readerOption)
{
    return LoadPackageBitmapByIndex(package, FindPackageItem(package, PackageCategory::Images, itemName),
                                    readerOption);
}

// readerOption counts only on the first load of an item; later loads answer the kept picture,
// whatever option they bring.
IGPBitmap* IGPResourceImpl::LoadPackageBitmapByIndex(int package, int itemIndex, IGPBitmapHook* readerOption)
{
    return static_cast<IGPBitmap*>(LoadPackageObjectOnce(
        package, PackageCategory::Images, itemIndex, [&](const void* bytes, int32_t length) -> IQXVObject* {
            return LoadBitmapFromMemory(bytes, length, readerOption);
        }));
}

IGPBitmap* IGPResourceImpl::LoadBitmapFromBase64(const char* text, IGPBitmapHook* readerOption)
{
    return m_images ? m_images->LoadBase64(text, readerOption) : nullptr;
}

// see note [pixels in]
IGPBitmap* IGPResourceImpl::CreateBitmapFromPixels(int32_t width, int32_t height, const void* pixels,
                                                   int32_t byteCount, int32_t bitsPerPixel)
{
    RefPtr<CLQImageData> bitmap =
        RefPtr<CLQImageData>::Adopt(new (std::nothrow) CLQImageData(width, height, kOpaqueBlack));
    if (!bitmap)
        return nullptr;
    // Without input pixels, or without a pixel buffer to write to, the picture is answered as it
    // was made.
    if (pixels == nullptr || bitmap->GetPixels() == nullptr)
        return bitmap.Leak();
    // A depth other than 24 or 32 copies nothing, which leaves the picture opaque black.
    if (bitsPerPixel == 24)
        SetRowsFrom24Bits(bitmap.Get(), static_cast<const uint8_t*>(pixels), byteCount);
    else if (bitsPerPixel == 32)
        bitmap->SetPixelBytes(pixels, byteCount);
    return bitmap.Leak();
}

IGPBitmapHandle* IGPResourceImpl::GetBitmapHandle()
{
    return m_images ? m_images->GetBitmapHandle() : nullptr;
}

IGPVector* IGPResourceImpl::LoadVectorFromMemory(const void* bytes, int32_t length)
{
    return m_vectors ? m_vectors->LoadMemory(bytes, length) : nullptr;
}

IGPVector* IGPResourceImpl::LoadVector(const char* name)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveVectorPath(name, buffer), "rb");
    return file && m_vectors ? m_vectors->LoadStream(file.Get()) : nullptr;
}

IGPVector* IGPResourceImpl::LoadPackageVector(int package, const char* itemName)
{
    return LoadPackageVectorByIndex(package, FindPackageItem(package, PackageCategory::Vectors, itemName));
}

IGPVector* IGPResourceImpl::LoadPackageVectorByIndex(int package, int itemIndex)
{
    return static_cast<IGPVector*>(LoadPackageObjectOnce(
        package, PackageCategory::Vectors, itemIndex, [&](const void* bytes, int32_t length) -> IQXVObject* {
            return LoadVectorFromMemory(bytes, length);
        }));
}

IGPVector* IGPResourceImpl::LoadVectorFromBase64(const char* text)
{
    return m_vectors ? m_vectors->LoadBase64(text) : nullptr;
}

namespace {

// A package cell keeps IQXVObject pointers, which its table releases; a track is counted on
// its own, so the cell keeps this holder, which owns the track's reference.
struct KeptVoice
{
    // Takes over the caller's reference without adding one. Copying is barred because two holders
    // would release the same track twice.
    explicit KeptVoice(IAVTrackAudio* kept) : track(kept) {}
    KeptVoice(const KeptVoice&) = delete;
    KeptVoice& operator=(const KeptVoice&) = delete;
    ~KeptVoice()
    {
        if (track != nullptr)
            track->Release();
    }

    IAVTrackAudio* track;
};

} // namespace

IAVTrackAudio* IGPResourceImpl::LoadVoiceFromMemory(const void* bytes, int32_t length, uint32_t trackOption)
{
    return CreateTrackFromMemory(bytes, length, trackOption);
}

IAVTrackAudio* IGPResourceImpl::LoadVoice(const char* name, uint32_t trackOption)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveVoicePath(name, buffer), "rb");
    return CreateTrackFromStream(file.Get(), trackOption);
}

IAVTrackAudio* IGPResourceImpl::LoadPackageVoice(int package, const char* itemName, uint32_t trackOption)
{
    return LoadPackageVoiceByIndex(package, FindPackageItem(package, PackageCategory::Voices, itemName),
                                   trackOption);
}

// Decoded once, as the other kinds: the cell keeps the track (through its holder) and
// callers get it without a reference of their own.
IAVTrackAudio* IGPResourceImpl::LoadPackageVoiceByIndex(int package, int itemIndex, uint32_t trackOption)
{
    IQXVObject* kept = LoadPackageObjectOnce(
        package, PackageCategory::Voices, itemIndex, [&](const void* bytes, int32_t length) -> IQXVObject* {
            // As with pictures, the option matters only on the first load.
            IAVTrackAudio* track = LoadVoiceFromMemory(bytes, length, trackOption);
            if (track == nullptr)
                return nullptr;
            RefPtr<IQXVObjectT<KeptVoice>> holder = MakeRef<IQXVObjectT<KeptVoice>>(track);
            if (!holder) {
                // No holder took over the reference, so it must be given back here or the track
                // would leak.
                track->Release();
                return nullptr;
            }
            return holder.Leak();
        });
    // The cell keeps the holder, not the track, so the track is taken out of it again. A null
    // object passes through the cast as null.
    auto* holder = dynamic_cast<IQXVObjectT<KeptVoice>*>(kept);
    return holder != nullptr ? holder->Value().track : nullptr;
}

IAVTrackAudio* IGPResourceImpl::LoadVoiceFromBase64(const char* text, uint32_t trackOption)
{
    return CreateTrackFromBase64(text, trackOption);
}

// Reserved: nothing answers here.
IAVTrackAudio* IGPResourceImpl::VoiceReserved(uintptr_t, uintptr_t, uintptr_t)
{
    return nullptr;
}

IGPDocument* IGPResourceImpl::LoadDocumentFromMemory(const void* bytes, int32_t length)
{
    return m_documents ? m_documents->LoadMemory(bytes, length) : nullptr;
}

IGPDocument* IGPResourceImpl::LoadDocument(const char* name)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveDocumentPath(name, buffer), "rb");
    return file && m_documents ? m_documents->LoadStream(file.Get()) : nullptr;
}

IGPDocument* IGPResourceImpl::LoadPackageDocument(int package, const char* itemName)
{
    return LoadPackageDocumentByIndex(package,
                                      FindPackageItem(package, PackageCategory::Documents, itemName));
}

IGPDocument* IGPResourceImpl::LoadPackageDocumentByIndex(int package, int itemIndex)
{
    // The cell keeps what the document registry made, which is a document or nothing.
    return static_cast<IGPDocument*>(
        LoadPackageObjectOnce(package, PackageCategory::Documents, itemIndex,
                              [&](const void* bytes, int32_t length) -> IQXVObject* {
                                  return LoadDocumentFromMemory(bytes, length);
                              }));
}

IGPDocument* IGPResourceImpl::LoadDocumentFromBase64(const char* text)
{
    return m_documents ? m_documents->LoadBase64(text) : nullptr;
}

// The bag versions differ from the window ones only in where the window comes from; a bag without
// one answers false before any file or package is touched.
bool IGPResourceImpl::LoadFormFromMemoryToBag(const void* bytes, int32_t length, IQuiControlBag* bag,
                                              int flag)
{
    IQuiWindow* window = BagWindow(bag);
    return window != nullptr && LoadFormFromMemory(bytes, length, window, flag);
}

bool IGPResourceImpl::LoadFormToBag(const char* name, IQuiControlBag* bag, int flag)
{
    IQuiWindow* window = BagWindow(bag);
    return window != nullptr && LoadForm(name, window, flag);
}

bool IGPResourceImpl::LoadPackageFormToBag(int package, const char* itemName, IQuiControlBag* bag)
{
    IQuiWindow* window = BagWindow(bag);
    return window != nullptr && LoadPackageForm(package, itemName, window);
}

bool IGPResourceImpl::LoadPackageFormByIndexToBag(int package, int itemIndex, IQuiControlBag* bag)
{
    IQuiWindow* window = BagWindow(bag);
    return window != nullptr && LoadPackageFormByIndex(package, itemIndex, window);
}

bool IGPResourceImpl::LoadFormFromMemory(const void* bytes, int32_t length, IQuiWindow* window, int flag)
{
    return m_forms && m_forms->LoadMemory(bytes, length, window, flag);
}

// As from memory: false when the name finds no file or no reader takes it.
bool IGPResourceImpl::LoadForm(const char* name, IQuiWindow* window, int flag)
{
    char buffer[kResourcePathLimit + 1] = {};
    RefPtr<ICOFile> file = OpenResourceFile(ResolveFormPath(name, buffer), "rb");
    return file && m_forms && m_forms->LoadStream(file.Get(), window, flag);
}

bool IGPResourceImpl::LoadPackageForm(int package, const char* itemName, IQuiWindow* window)
{
    return LoadPackageFormByIndex(package, FindPackageItem(package, PackageCategory::Forms, itemName),
                                  window);
}

// The form's bytes stay in the cell, so the form can be built again.
bool IGPResourceImpl::LoadPackageFormByIndex(int package, int itemIndex, IQuiWindow* window)
{
    // LoadPackageObjectOnce would free the bytes after the first load, and each window needs its
    // own build from them.
    BDResourceCell* cell = FindPackageCell(package, PackageCategory::Forms, itemIndex);
    if (cell == nullptr || cell->data == nullptr)
        return false;
    const auto* data = static_cast<const uint8_t*>(cell->data);
    // Same layout as the decoded kinds: the count first, the content from offset 4. The package
    // calls take no flag, so 0 is passed.
    return LoadFormFromMemory(data + 4, static_cast<int32_t>(ReadLe32(data)), window, 0);
}
