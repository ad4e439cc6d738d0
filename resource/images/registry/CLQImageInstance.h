#pragma once

#include <cstdint>

#include "GP/IGPBitmapHandle.h"
#include "PA/IPABitmapFactory.h"
#include "common/object/CLQObjectImpl.h"
#include "common/object/CLQRefCount.h"
#include "common/object/CLQRefCountImpl.h"
#include "resource/registries/CLQParserFactoryBase.h"

class IQXVObject;

// The image registry the resource manager owns: the built-in readers in their probing
// order (readers added later are probed after them), the loads, and bitmap views over a
// caller's pixels. A load of an existing input answers an empty 0 x 0 bitmap when nothing
// was decoded, never null. Counted, one reference for the creator.
class CLQImageInstance final : public CLQRefCountImpl<CLQImageInstance, CLQObjectImpl<IPABitmapFactory>>,
                               public CLQParserFactoryBase,
                               public IGPBitmapHandle
{
    friend CLQRefCountImpl<CLQImageInstance, CLQObjectImpl<IPABitmapFactory>>;

public:
    // Registers the built-in readers: PNG, BMP, icons, TIFF, PCX and raw (the JPEG and GIF
    // readers go first when they exist).
    CLQImageInstance();
    // With no readers: what tests and fuzz targets use to load through one reader alone.
    struct NoReaders
    {
    };
    explicit CLQImageInstance(NoReaders) {}

    // A new empty picture (0 x 0, no pixels, no hook).
    IQXVObject* NoResult() override;
    static IGPBitmap* CreateEmptyBitmap();

    void AddParser(IPAParser* reader, const char* name) override
    {
        CLQParserFactoryBase::AddParser(reader, name);
    }
    IPAParser* FindParser(ICOByteStream* stream, int* fresh) override
    {
        return CLQParserFactoryBase::FindParser(stream, fresh);
    }
    IGPBitmap* LoadStream(ICOByteStream* stream, IGPBitmapHook* hook) override;
    IGPBitmap* LoadBase64(const char* text, IGPBitmapHook* hook) override;
    IGPBitmap* LoadMemory(const void* bytes, int64_t length, IGPBitmapHook* hook) override;
    IGPBitmap* CreateBitmapView(uint32_t* pixels, int width, int height, const CGPRect* clip) override;
    IGPBitmap* CreateBitmapView(uint32_t* pixels, int width, int height) override;
    // The image operations: this registry's own part.
    IGPBitmapHandle* GetBitmapHandle() override { return this; }

    bool Rotate(IGPBitmap* bitmap, const CGPRect& rect, float angle, uint32_t fill,
                IGPBitmap** result) override;
    bool Rotate(IGPBitmap* bitmap, float angle, uint32_t fill, IGPBitmap** result) override;
    bool RotateDegrees(IGPBitmap* bitmap, const CGPRect& rect, int16_t degrees, uint8_t reverse,
                       uint32_t fill, IGPBitmap** result) override;
    bool RotateDegrees(IGPBitmap* bitmap, int16_t degrees, uint8_t reverse, uint32_t fill,
                       IGPBitmap** result) override;
    bool Zoom(IGPBitmap* bitmap, const CGPRect& rect, const CGPPoint& size, IGPBitmap** result) override;
    bool Zoom(IGPBitmap* bitmap, const CGPPoint& size, IGPBitmap** result) override;
    bool Zoom(IGPBitmap* bitmap, const CGPRect& rect, int32_t width, int32_t height,
              IGPBitmap** result) override;
    bool Zoom(IGPBitmap* bitmap, int32_t width, int32_t height, IGPBitmap** result) override;
    bool Gray(IGPBitmap* bitmap, int8_t factor, uint32_t effect, IGPBitmap** result) override;
    void Enhance(IGPBitmap* bitmap, uint8_t gray) override;

private:
    ~CLQImageInstance() override = default;

    CLQRefCount m_count{1};
};
