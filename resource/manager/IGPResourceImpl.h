#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "GP/IGPResource.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "common/object/RefPtr.h"
#include "resource/manager/LQResourcePath.h"

class CBDXmlRobot;
class CResourcePackageList;
struct BDResourceCell;
class CLQBDPropBag;
class CLQDocumentInstance;
class CLQImageInstance;
class CLQQuiFormFactory;
class CLQVectorGraph;
class CPostscriptRobot;

// The resource manager. Every manager made becomes the library's current one (the last
// made wins; no reference is taken), and stops being it when destroyed. See note
// [resolution chain] in the .cpp. The user-interface thread only.
class IGPResourceImpl final : public CLQRefCountImpl<IGPResourceImpl, CLQObjectImpl<IGPResource>>
{
    friend CLQRefCountImpl<IGPResourceImpl, CLQObjectImpl<IGPResource>>;

public:
    // Count 1 for the creator; the registries are made last, in the order image, vector,
    // document, form.
    IGPResourceImpl();
    ~IGPResourceImpl() override;
    IGPResourceImpl(const IGPResourceImpl&) = delete;
    IGPResourceImpl& operator=(const IGPResourceImpl&) = delete;

    // "LoadBitmap" (any case) with a string as its first argument: the bitmap of that name
    // as an object value in result. Always 0.
    int Call(const char* name, IBDValueList* arguments, IBDValue* result, IQXVObject* extra,
             uintptr_t word) override;

    void AddBitmapParser(IPAParser* reader) override;
    void AddVectorParser(IPAParser* reader) override;
    void AddDocumentParser(IPAParser* reader) override;
    void AddFormParser(IPAParser* reader) override;
    CLQInterpretRobot* GetRobot(const char* kind) override;
    CLQInterpretBase* CreateParser(const char* kind) override;

    void SetPlatform(ICOPlatform* platform, const char* platformName) override;
    void SetRootFolder(const char* root, const char* subFolder) override;
    void SetTheme(const char* theme) override;
    void SetLanguage(const char* language) override;

    int OpenPackage(const char* path, const char* packageName) override;
    int FindPackage(const char* packageName) override;

    CGPFont* GetFont(const char* name, bool create) override;
    const char* GetTempPath(const char* name, char* buffer) override;
    const char* GetDataPath(const char* name, char* buffer) override;

    const char* ResolveStringPath(const char* name, char* buffer) override;
    const char* ResolveBitmapPath(const char* name, char* buffer) override;
    const char* ResolveVectorPath(const char* name, char* buffer) override;
    const char* ResolveVoicePath(const char* name, char* buffer) override;
    const char* ResolveDocumentPath(const char* name, char* buffer) override;
    const char* ResolveFormPath(const char* name, char* buffer) override;

    ICOByteStream* OpenDocumentFile(const char* name, const char* mode) override;
    const char* LoadMainString(const char* key) override;
    const char* LoadString(const char* fileName, const char* key, bool keyAsDefault) override;
    const char* LoadPackageString(int package, const char* itemName) override;
    const char* LoadPackageStringByIndex(int package, int itemIndex) override;
    IBDStringArray* LoadStringArray(const char* fileName) override;
    IGPBitmap* LoadBitmapFromMemory(const void* bytes, int32_t length, IGPBitmapHook* readerOption) override;
    IGPBitmap* LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook* readerOption) override;
    IGPBitmap* LoadPackageBitmap(int package, const char* itemName, IGPBitmapHook* readerOption) override;
    IGPBitmap* LoadPackageBitmapByIndex(int package, int itemIndex, IGPBitmapHook* readerOption) override;
    IGPBitmap* LoadBitmapFromBase64(const char* text, IGPBitmapHook* readerOption) override;
    IGPBitmap* CreateBitmapFromPixels(int32_t width, int32_t height, const void* pixels, int32_t byteCount,
                                      int32_t bitsPerPixel) override;
    IGPBitmapHandle* GetBitmapHandle() override;
    IGPVector* LoadVectorFromMemory(const void* bytes, int32_t length) override;
    IGPVector* LoadVector(const char* name) override;
    IGPVector* LoadPackageVector(int package, const char* itemName) override;
    IGPVector* LoadPackageVectorByIndex(int package, int itemIndex) override;
    IGPVector* LoadVectorFromBase64(const char* text) override;
    IAVTrackAudio* LoadVoiceFromMemory(const void* bytes, int32_t length, uint32_t trackOption) override;
    IAVTrackAudio* LoadVoice(const char* name, uint32_t trackOption) override;
    IAVTrackAudio* LoadPackageVoice(int package, const char* itemName, uint32_t trackOption) override;
    IAVTrackAudio* LoadPackageVoiceByIndex(int package, int itemIndex, uint32_t trackOption) override;
    IAVTrackAudio* LoadVoiceFromBase64(const char* text, uint32_t trackOption) override;
    IAVTrackAudio* VoiceReserved(uintptr_t first, uintptr_t second, uintptr_t third) override;
    IGPDocument* LoadDocumentFromMemory(const void* bytes, int32_t length) override;
    IGPDocument* LoadDocument(const char* name) override;
    IGPDocument* LoadPackageDocument(int package, const char* itemName) override;
    IGPDocument* LoadPackageDocumentByIndex(int package, int itemIndex) override;
    IGPDocument* LoadDocumentFromBase64(const char* text) override;
    bool LoadFormFromMemoryToBag(const void* bytes, int32_t length, IQuiControlBag* bag, int flag) override;
    bool LoadFormToBag(const char* name, IQuiControlBag* bag, int flag) override;
    bool LoadPackageFormToBag(int package, const char* itemName, IQuiControlBag* bag) override;
    bool LoadPackageFormByIndexToBag(int package, int itemIndex, IQuiControlBag* bag) override;
    bool LoadFormFromMemory(const void* bytes, int32_t length, IQuiWindow* window, int flag) override;
    bool LoadForm(const char* name, IQuiWindow* window, int flag) override;
    bool LoadPackageForm(int package, const char* itemName, IQuiWindow* window) override;
    bool LoadPackageFormByIndex(int package, int itemIndex, IQuiWindow* window) override;

    // The platform's name, or the override when one is set; "" without a platform.
    const char* GetPlatformName() const;
    const char* GetRootFolder() const { return m_root; }
    const char* GetSubFolder() const { return m_subFolder; }

private:
    static constexpr size_t kSubFolderLimit = 256;

    // The categories of package items.
    enum class PackageCategory : uint8_t
    {
        Strings = 0,
        Images = 1,
        Vectors = 2,
        Voices = 3,
        Documents = 4,
        Forms = 5,
    };
    // Decodes an item's bytes into a new object (one reference, kept by the cell), or null.
    using PackageDecoder = std::function<IQXVObject*(const void* bytes, int32_t length)>;

    // The item's cell for the manager's platform and language; null when there is none.
    BDResourceCell* FindPackageCell(int package, PackageCategory category, int itemIndex);
    // -1 for an unknown package, category or name.
    int FindPackageItem(int package, PackageCategory category, const char* itemName);
    // see note [decode once] in the .cpp
    IQXVObject* LoadPackageObjectOnce(int package, PackageCategory category, int itemIndex,
                                      const PackageDecoder& decode);
    const char* ResolvePath(ResourceKind kind, const char* name, char* buffer);
    // The candidate built with the qualifier when it fits and exists; else null.
    const char* TryCandidate(ResourceKind kind, const char* name, char* buffer, const char* qualifier);
    const char* BuildFolderPath(const char* folder, const char* name, char* buffer);
    // The string file of the name read into the cache once; null when no bag can be made.
    CLQBDPropBag* GetStringFile(const char* fileName);

    CLQRefCount m_count{1};
    char* m_platformName = nullptr; // owned, malloc; null when none
    char* m_language = nullptr;     // owned, malloc; null when none
    char* m_theme = nullptr;        // owned, malloc; null when none
    char m_root[kResourcePathLimit + 1] = {};
    char m_subFolder[kSubFolderLimit + 1] = {};
    RefPtr<CLQBDPropBag> m_strings; // file name (exact) -> its bag
    RefPtr<CLQBDPropBag> m_fonts;   // font name (exact) -> IQXVObjectT<CGPFont>
    RefPtr<CLQImageInstance> m_images;
    RefPtr<CLQVectorGraph> m_vectors;
    RefPtr<CLQDocumentInstance> m_documents;
    RefPtr<CLQQuiFormFactory> m_forms;
    std::unique_ptr<CResourcePackageList> m_packages;
    std::unique_ptr<CBDXmlRobot> m_xmlRobot;     // made on first request
    std::unique_ptr<CPostscriptRobot> m_psRobot; // made on first request
};
