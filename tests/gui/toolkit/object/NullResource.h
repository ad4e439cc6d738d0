/*
 * Gives tests a resource manager that can be passed wherever the interface is wanted, with nothing
 * behind it: setters drop what they get, lookups and loads answer null, 0 or false, and no
 * argument is kept or written to. The counting base works on the public count at the end of the
 * class, and that count is how a test sees who holds the manager. A derived class overrides just
 * the calls whose answers it needs.
 */
#pragma once

#include "GP/IGPResource.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCountImpl.h"

// A resource manager that answers nothing; its count shows who holds it. Tests that need
// answers override the loading operations they use.
class NullResource : public CLQRefCountImpl<NullResource, CLQObjectImpl<IGPResource>>
{
public:
    // The parser is neither stored nor counted, so it stays entirely the caller's.
    void AddBitmapParser(IPAParser*) override {}
    void AddVectorParser(IPAParser*) override {}
    void AddDocumentParser(IPAParser*) override {}
    void AddFormParser(IPAParser*) override {}
    // Empty braces give the zero value of the return type: null for a pointer, 0 for an int. The
    // same body therefore fits both sorts of operation.
    CLQInterpretRobot* GetRobot(const char*) override { return {}; }
    CLQInterpretBase* CreateParser(const char*) override { return {}; }
    // The platform and the settings after it are forgotten at once, so setting a root folder does
    // not make any path resolve later.
    void SetPlatform(ICOPlatform*, const char*) override {}
    void SetRootFolder(const char*, const char*) override {}
    void SetTheme(const char*) override {}
    void SetLanguage(const char*) override {}
    int OpenPackage(const char*, const char*) override { return {}; }
    int FindPackage(const char*) override { return {}; }
    CGPFont* GetFont(const char*, bool) override { return {}; }
    // In this and the path operations below, the caller's buffer is left as it was. Only the null
    // answer may be relied on, since an uninitialised buffer still holds no path.
    const char* GetTempPath(const char*, char*) override { return {}; }
    const char* GetDataPath(const char*, char*) override { return {}; }
    const char* ResolveStringPath(const char*, char*) override { return {}; }
    const char* ResolveBitmapPath(const char*, char*) override { return {}; }
    const char* ResolveVectorPath(const char*, char*) override { return {}; }
    const char* ResolveVoicePath(const char*, char*) override { return {}; }
    const char* ResolveDocumentPath(const char*, char*) override { return {}; }
    const char* ResolveFormPath(const char*, char*) override { return {}; }
    ICOByteStream* OpenDocumentFile(const char*, const char*) override { return {}; }
    const char* LoadMainString(const char*) override { return {}; }
    const char* LoadString(const char*, const char*, bool) override { return {}; }
    const char* LoadPackageString(int, const char*) override { return {}; }
    const char* LoadPackageStringByIndex(int, int) override { return {}; }
    IBDStringArray* LoadStringArray(const char*) override { return {}; }
    // The hook is not called here or in the other bitmap operations, so a test waiting for it
    // would see nothing.
    IGPBitmap* LoadBitmapFromMemory(const void*, int32_t, IGPBitmapHook*) override { return {}; }
    IGPBitmap* LoadBitmap(const char*, bool, IGPBitmapHook*) override { return {}; }
    IGPBitmap* LoadPackageBitmap(int, const char*, IGPBitmapHook*) override { return {}; }
    IGPBitmap* LoadPackageBitmapByIndex(int, int, IGPBitmapHook*) override { return {}; }
    IGPBitmap* LoadBitmapFromBase64(const char*, IGPBitmapHook*) override { return {}; }
    IGPBitmap* CreateBitmapFromPixels(int32_t, int32_t, const void*, int32_t, int32_t) override { return {}; }
    IGPBitmapHandle* GetBitmapHandle() override { return {}; }
    IGPVector* LoadVectorFromMemory(const void*, int32_t) override { return {}; }
    IGPVector* LoadVector(const char*) override { return {}; }
    IGPVector* LoadPackageVector(int, const char*) override { return {}; }
    IGPVector* LoadPackageVectorByIndex(int, int) override { return {}; }
    IGPVector* LoadVectorFromBase64(const char*) override { return {}; }
    IAVTrackAudio* LoadVoiceFromMemory(const void*, int32_t, uint32_t) override { return {}; }
    IAVTrackAudio* LoadVoice(const char*, uint32_t) override { return {}; }
    IAVTrackAudio* LoadPackageVoice(int, const char*, uint32_t) override { return {}; }
    IAVTrackAudio* LoadPackageVoiceByIndex(int, int, uint32_t) override { return {}; }
    IAVTrackAudio* LoadVoiceFromBase64(const char*, uint32_t) override { return {}; }
    IAVTrackAudio* VoiceReserved(uintptr_t, uintptr_t, uintptr_t) override { return {}; }
    IGPDocument* LoadDocumentFromMemory(const void*, int32_t) override { return {}; }
    IGPDocument* LoadDocument(const char*) override { return {}; }
    IGPDocument* LoadPackageDocument(int, const char*) override { return {}; }
    IGPDocument* LoadPackageDocumentByIndex(int, int) override { return {}; }
    IGPDocument* LoadDocumentFromBase64(const char*) override { return {}; }
    // The form operations answer false and leave the bag or window they were given untouched.
    bool LoadFormFromMemoryToBag(const void*, int32_t, IQuiControlBag*, int) override { return false; }
    bool LoadFormToBag(const char*, IQuiControlBag*, int) override { return false; }
    bool LoadPackageFormToBag(int, const char*, IQuiControlBag*) override { return false; }
    bool LoadPackageFormByIndexToBag(int, int, IQuiControlBag*) override { return false; }
    bool LoadFormFromMemory(const void*, int32_t, IQuiWindow*, int) override { return false; }
    bool LoadForm(const char*, IQuiWindow*, int) override { return false; }
    bool LoadPackageForm(int, const char*, IQuiWindow*) override { return false; }
    bool LoadPackageFormByIndex(int, int, IQuiWindow*) override { return false; }

protected:
    // Gives the counting base access to the protected destructor below, which it needs to delete
    // the object when the last reference goes.
    friend class CLQRefCountImpl<NullResource, CLQObjectImpl<IGPResource>>;
    // Protected, so a NullResource can't be a local variable or be deleted directly: it is made on
    // the heap, as with MakeRef, and ends through Release. It is virtual, so a derived class's own
    // members, such as a string, are destroyed too when the base deletes it.
    ~NullResource() override = default;

public:
    // Starts at 1 for whoever makes the object, to be taken over without another AddRef. With one
    // more holder it reads 2, and back at 1 only the maker is left.
    int m_count = 1;
};
