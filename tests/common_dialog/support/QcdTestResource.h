#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "GP/IGPBitmapHandle.h"
#include "common/object/RefPtr.h"
#include "gui/painting/support/FakeImages.h"
#include "gui/toolkit/object/NullResource.h"

// A picture of a size that records the key colours made transparent in it.
class QcdTestBitmap final : public FakeBitmap
{
public:
    QcdTestBitmap(std::string bitmapName, int bitmapWidth, int bitmapHeight);
    void SetTransparentColor(int mode, uint32_t color) override;
    const char* GetName() override { return m_name.c_str(); }
    // The references held, read without changing them.
    int Count();

    std::vector<std::string> keys; // "<mode> <colour in hex>"

private:
    std::string m_name;
};

// Zooms into a new picture of the asked size and records it.
class QcdTestBitmapHandle final : public IGPBitmapHandle
{
public:
    bool Rotate(IGPBitmap*, const CGPRect&, float, uint32_t, IGPBitmap**) override { return false; }
    bool Rotate(IGPBitmap*, float, uint32_t, IGPBitmap**) override { return false; }
    bool RotateDegrees(IGPBitmap*, const CGPRect&, int16_t, uint8_t, uint32_t, IGPBitmap**) override
    {
        return false;
    }
    bool RotateDegrees(IGPBitmap*, int16_t, uint8_t, uint32_t, IGPBitmap**) override { return false; }
    bool Zoom(IGPBitmap*, const CGPRect&, const CGPPoint&, IGPBitmap**) override { return false; }
    bool Zoom(IGPBitmap*, const CGPPoint&, IGPBitmap**) override { return false; }
    bool Zoom(IGPBitmap*, const CGPRect&, int32_t, int32_t, IGPBitmap**) override { return false; }
    bool Zoom(IGPBitmap* source, int32_t width, int32_t height, IGPBitmap** result) override;
    bool Gray(IGPBitmap*, int8_t, uint32_t, IGPBitmap**) override { return false; }
    void Enhance(IGPBitmap*, uint8_t) override {}

    std::vector<std::string> zooms; // "<name> <width>x<height>"
};

// A resource manager of string files and pictures held in memory. String files answer as
// the resource manager does: a file it does not hold answers the key; a missing key the key
// or "" as asked. Every picture load is recorded ("<name>" or "<name> valid" with the
// must-be-valid flag); a picture it holds answers a new 8 x 8 bitmap, kept for the test.
class QcdTestResource final : public NullResource
{
public:
    const char* LoadString(const char* fileName, const char* key, bool keyAsDefault) override;
    IGPBitmap* LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook* readerOption) override;
    IGPBitmapHandle* GetBitmapHandle() override { return &handle; }

    // The bitmaps made for the name, in the order they were made.
    std::vector<QcdTestBitmap*> BitmapsOf(const std::string& name) const;
    // The loads whose names begin with the prefix.
    std::vector<std::string> LoadsStartingWith(const std::string& prefix) const;

    std::map<std::string, std::map<std::string, std::string>> files;
    std::set<std::string> pictures;
    std::vector<std::string> loads;
    std::vector<RefPtr<QcdTestBitmap>> made;
    QcdTestBitmapHandle handle;

protected:
    ~QcdTestResource() override = default;
};
