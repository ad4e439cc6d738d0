/*
 * Implements the in-memory resource manager and its bitmaps, which log what the code under test
 * asks of them. LoadBitmap notes each request and keeps the bitmaps it makes, so BitmapsOf and
 * LoadsStartingWith can answer from those lists afterwards. Zooms and key colours are logged as
 * text in the same way.
 */
#include "common_dialog/support/QcdTestResource.h"

#include <cstdio>

QcdTestBitmap::QcdTestBitmap(std::string bitmapName, int bitmapWidth, int bitmapHeight)
    : FakeBitmap("IGPBitmap"), m_name(std::move(bitmapName))
{
    // Inherited members cannot stand in the initialiser list, so they are set here.
    width = bitmapWidth;
    height = bitmapHeight;
}

void QcdTestBitmap::SetTransparentColor(int mode, uint32_t color)
{
    char text[32];
    std::snprintf(text, sizeof text, "%d %08x", mode, color);
    keys.push_back(text);
}

int QcdTestBitmap::Count()
{
    // The extra reference keeps the count above zero while Release reports what remains.
    AddRef();
    return Release();
}

bool QcdTestBitmapHandle::Zoom(IGPBitmap* source, int32_t width, int32_t height, IGPBitmap** result)
{
    zooms.push_back(std::string(source != nullptr ? source->GetName() : "") + " " + std::to_string(width) +
                    "x" + std::to_string(height));
    *result = new QcdTestBitmap("zoomed", width, height);
    return true;
}

const char* QcdTestResource::LoadString(const char* fileName, const char* key, bool keyAsDefault)
{
    // An unknown file answers the key even when keyAsDefault is false; the flag counts only once
    // the file is found.
    auto file = files.find(fileName != nullptr ? fileName : "");
    if (file == files.end())
        return key;
    auto entry = file->second.find(key != nullptr ? key : "");
    if (entry != file->second.end())
        return entry->second.c_str();
    return keyAsDefault ? key : "";
}

IGPBitmap* QcdTestResource::LoadBitmap(const char* name, bool mustBeValid, IGPBitmapHook*)
{
    const std::string text = name != nullptr ? name : "";
    // Logged before the lookup, so failed loads appear too.
    loads.push_back(mustBeValid ? text + " valid" : text);
    if (pictures.count(text) == 0)
        return nullptr;
    auto* bitmap = new QcdTestBitmap(text, 8, 8);
    made.push_back(RefPtr<QcdTestBitmap>(bitmap));
    return bitmap;
}

std::vector<QcdTestBitmap*> QcdTestResource::BitmapsOf(const std::string& name) const
{
    std::vector<QcdTestBitmap*> found;
    for (const RefPtr<QcdTestBitmap>& bitmap : made) {
        // The pointers handed out are borrowed from made.
        if (name == bitmap->GetName())
            found.push_back(bitmap.Get());
    }
    return found;
}

std::vector<std::string> QcdTestResource::LoadsStartingWith(const std::string& prefix) const
{
    std::vector<std::string> found;
    for (const std::string& load : loads) {
        // Searching backwards from position 0 tests the start alone; an empty prefix matches every
        // load.
        if (load.rfind(prefix, 0) == 0)
            found.push_back(load);
    }
    return found;
}
