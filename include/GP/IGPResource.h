#pragma once

#include <cstdint>

// <windows.h> defines these names as macros for its own functions; the operations below
// keep them. A file that includes <windows.h> after this header undefines them again.
#undef GetTempPath
#undef LoadBitmap
#undef LoadString

#include "QXV/IQXVObject.h"

class CGPFont;
class CLQInterpretBase;
class CLQInterpretRobot;
class IAVTrackAudio;
class IBDStringArray;
class ICOByteStream;
class ICOPlatform;
class IGPBitmap;
class IGPBitmapHook;
class IGPBitmapHandle;
class IGPDocument;
class IGPVector;
class IGPWindow;
class IQuiWindow;
class IPAParser;
class IQuiControlBag;

// Buffers of the path operations hold this many bytes; a path longer than one less never
// reaches a buffer.
inline constexpr int kGPResourcePathBuffer = 2049;

// The resource manager: knows the root folder, sub-folder, platform, language and theme of
// an application, turns short resource names into paths under the root, reads string
// files, and owns the reader registries. Counted; made by the resource library's exports.
// Texts are UTF-8, borrowed for the call. Path operations write into the caller's buffer
// of kGPResourcePathBuffer bytes and answer either that buffer or the caller's name
// unchanged (a name holding ':', or one that exists as given). Failures answer null, false,
// -1 or "". The user-interface thread only. The order of the operations is part of the
// contract between separately built libraries.
class IGPResource : public IQXVObject
{
public:
    // The reader (borrowed; the registry takes a reference) joins the image, vector,
    // document or form registry after the readers already there.
    virtual void AddBitmapParser(IPAParser* reader) = 0;
    virtual void AddVectorParser(IPAParser* reader) = 0;
    virtual void AddDocumentParser(IPAParser* reader) = 0;
    virtual void AddFormParser(IPAParser* reader) = 0;
    // The manager's shared robot of the kind ("xml", "ps"; any case), made on first
    // request; borrowed while the manager lives, never released by the caller. Null for
    // other kinds.
    virtual CLQInterpretRobot* GetRobot(const char* kind) = 0;
    // A new parser of the kind ("xml"; any case), owned by the caller (delete); null for
    // kinds that have none.
    virtual CLQInterpretBase* CreateParser(const char* kind) = 0;

    // The platform (borrowed; the library keeps the first one it is given) and a platform
    // name that replaces the platform's own in resource paths (null or "": none).
    virtual void SetPlatform(ICOPlatform* platform, const char* platformName) = 0;
    // The root folder, followed by '/' unless it ends in a separator, and, when not null,
    // the sub-folder. A null root, or one of kGPResourcePathBuffer - 1 characters or more,
    // is refused and the previous root stays.
    virtual void SetRootFolder(const char* root, const char* subFolder) = 0;
    // null or "": none.
    virtual void SetTheme(const char* theme) = 0;
    virtual void SetLanguage(const char* language) = 0;

    // Opens a package file (the path used as given); its index, -1 when the file system
    // makes no stream.
    virtual int OpenPackage(const char* path, const char* packageName) = 0;
    // The index of the package opened under the name, -1 when none.
    virtual int FindPackage(const char* packageName) = 0;

    // The font cached under the name; with create, one with the default settings is made
    // when missing. Owned by the manager, valid while it lives; null when missing.
    virtual CGPFont* GetFont(const char* name, bool create) = 0;
    // root + "Temp/" or "Data/" + sub-folder + "/" (when set) + name.
    virtual const char* GetTempPath(const char* name, char* buffer) = 0;
    virtual const char* GetDataPath(const char* name, char* buffer) = 0;

    // The first existing candidate of the name in the platform, language, sub-folder and
    // theme folders of the kind, else the kind folder's own path.
    virtual const char* ResolveStringPath(const char* name, char* buffer) = 0;
    virtual const char* ResolveBitmapPath(const char* name, char* buffer) = 0;
    virtual const char* ResolveVectorPath(const char* name, char* buffer) = 0;
    virtual const char* ResolveVoicePath(const char* name, char* buffer) = 0;
    virtual const char* ResolveDocumentPath(const char* name, char* buffer) = 0;
    virtual const char* ResolveFormPath(const char* name, char* buffer) = 0;

    // The loading operations. New objects carry one reference for the caller unless said
    // otherwise; texts answered belong to the manager and stay valid while it lives.
    // The document file of the name, opened with the mode; null unless it is open.
    virtual ICOByteStream* OpenDocumentFile(const char* name, const char* mode) = 0;
    // LoadString("main.txt", key, true).
    virtual const char* LoadMainString(const char* key) = 0;
    // The text of the key in the string file; when missing, the key (keyAsDefault) or "".
    virtual const char* LoadString(const char* fileName, const char* key, bool keyAsDefault) = 0;
    virtual const char* LoadPackageString(int package, const char* itemName) = 0;
    virtual const char* LoadPackageStringByIndex(int package, int itemIndex) = 0;
    virtual IBDStringArray* LoadStringArray(const char* fileName) = 0;
    // The bitmap loads hand their reader option, the load context (borrowed; each picture
    // made takes its own reference; null for none), unchanged to the image readers. A
    // package item is decoded with the option of its first load.
    virtual IGPBitmap* LoadBitmapFromMemory(const void* bytes, int32_t length,
                                            IGPBitmapHook* readerOption) = 0;
    virtual IGPBitmap* LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook* readerOption) = 0;
    virtual IGPBitmap* LoadPackageBitmap(int package, const char* itemName, IGPBitmapHook* readerOption) = 0;
    virtual IGPBitmap* LoadPackageBitmapByIndex(int package, int itemIndex, IGPBitmapHook* readerOption) = 0;
    virtual IGPBitmap* LoadBitmapFromBase64(const char* text, IGPBitmapHook* readerOption) = 0;
    virtual IGPBitmap* CreateBitmapFromPixels(int32_t width, int32_t height, const void* pixels,
                                              int32_t byteCount, int32_t bitsPerPixel) = 0;
    virtual IGPBitmapHandle* GetBitmapHandle() = 0;
    virtual IGPVector* LoadVectorFromMemory(const void* bytes, int32_t length) = 0;
    virtual IGPVector* LoadVector(const char* name) = 0;
    virtual IGPVector* LoadPackageVector(int package, const char* itemName) = 0;
    virtual IGPVector* LoadPackageVectorByIndex(int package, int itemIndex) = 0;
    virtual IGPVector* LoadVectorFromBase64(const char* text) = 0;
    virtual IAVTrackAudio* LoadVoiceFromMemory(const void* bytes, int32_t length, uint32_t trackOption) = 0;
    virtual IAVTrackAudio* LoadVoice(const char* name, uint32_t trackOption) = 0;
    virtual IAVTrackAudio* LoadPackageVoice(int package, const char* itemName, uint32_t trackOption) = 0;
    virtual IAVTrackAudio* LoadPackageVoiceByIndex(int package, int itemIndex, uint32_t trackOption) = 0;
    virtual IAVTrackAudio* LoadVoiceFromBase64(const char* text, uint32_t trackOption) = 0;
    // Answers null.
    virtual IAVTrackAudio* VoiceReserved(uintptr_t first, uintptr_t second, uintptr_t third) = 0;
    virtual IGPDocument* LoadDocumentFromMemory(const void* bytes, int32_t length) = 0;
    virtual IGPDocument* LoadDocument(const char* name) = 0;
    virtual IGPDocument* LoadPackageDocument(int package, const char* itemName) = 0;
    virtual IGPDocument* LoadPackageDocumentByIndex(int package, int itemIndex) = 0;
    virtual IGPDocument* LoadDocumentFromBase64(const char* text) = 0;
    virtual bool LoadFormFromMemoryToBag(const void* bytes, int32_t length, IQuiControlBag* bag,
                                         int flag) = 0;
    virtual bool LoadFormToBag(const char* name, IQuiControlBag* bag, int flag) = 0;
    virtual bool LoadPackageFormToBag(int package, const char* itemName, IQuiControlBag* bag) = 0;
    virtual bool LoadPackageFormByIndexToBag(int package, int itemIndex, IQuiControlBag* bag) = 0;
    virtual bool LoadFormFromMemory(const void* bytes, int32_t length, IQuiWindow* window, int flag) = 0;
    virtual bool LoadForm(const char* name, IQuiWindow* window, int flag) = 0;
    virtual bool LoadPackageForm(int package, const char* itemName, IQuiWindow* window) = 0;
    virtual bool LoadPackageFormByIndex(int package, int itemIndex, IQuiWindow* window) = 0;

    virtual ~IGPResource() = default;
};
