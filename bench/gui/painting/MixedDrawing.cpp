/*
 * Makes all random choices up front and keeps them as plain records, so drawing uses no random
 * numbers and can be repeated on different surfaces. The constructor first fills small pools of
 * fonts, texts and regions, then the calls, which refer to the pools by index. Drawing walks the
 * records without changing them.
 */
#include "bench/gui/painting/MixedDrawing.h"

#include <random>

#include "GP/IGPSurface.h"
#include "common/graphics/CGPBrush.h"
#include "common/graphics/CGPPen.h"

namespace {

constexpr const char* kFaces[] = {"Tahoma", "Arial", "Courier New"};
constexpr const char* kWords[] = {"OK",   "Cancel",   "File name:", "A longer label of a dialog",
                                  "3.14", "Übersicht"};

} // namespace

MixedDrawing::MixedDrawing(int count, int width, int height, uint32_t seed)
{
    std::mt19937 random(seed);
    // Gives 0 to limit - 1, so the regions below need a width and height over 40. Each use
    // advances the one generator, so an added or moved draw shifts the values after it.
    auto below = [&random](int limit) { return static_cast<int>(random() % static_cast<uint32_t>(limit)); };
    for (const char* face : kFaces) {
        CGPFont font;
        font.SetFace(face);
        font.SetSize(static_cast<uint8_t>(8 + below(8)));
        font.SetTextColor(0xFF000000u | random());
        m_fonts.push_back(font);
    }
    for (const char* word : kWords)
        m_texts.emplace_back(word);
    for (int i = 0; i < 16; ++i) {
        CGPRectList region;
        for (int parts = 1 + below(4); parts > 0; --parts) {
            const int x = below(width - 40);
            const int y = below(height - 40);
            // Keeps regions inside the area: at width 1024, x is at most 983 and the right edge at
            // most 1023.
            region.AddRect(CGPRect(x, y, x + 1 + below(40), y + 1 + below(40)));
        }
        m_regions.push_back(region);
    }
    m_calls.reserve(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        Call call{};
        call.kind = static_cast<Kind>(below(4));
        call.style = static_cast<uint8_t>(1 + below(3));
        call.width = static_cast<uint16_t>(1 + below(3));
        const int x = below(width);
        const int y = below(height);
        call.rect = CGPRect(x, y, x + 1 + below(48), y + 1 + below(32));
        call.color = 0xFF000000u | (random() & 0xFFFFFF);
        call.color2 = 0xFF000000u | (random() & 0xFFFFFF);
        // A region index is used unreduced, so this 16 must match the number of regions made
        // above.
        call.index = static_cast<uint32_t>(below(call.kind == Kind::Region ? 16 : 1000));
        m_calls.push_back(call);
    }
}

void MixedDrawing::DrawOn(IGPSurface& surface) const
{
    for (const Call& call : m_calls) {
        const CGPRect& r = call.rect;
        switch (call.kind) {
        case Kind::Line: {
            CGPPen pen;
            pen.Set(call.style, call.width, call.color, 0);
            surface.DrawLine(r.left, r.top, r.right, r.bottom, &pen);
            break;
        }
        case Kind::Fill: {
            CGPBrush brush(call.color);
            if (call.style == 2) {
                brush.SetKind(2);
                brush.SetColor2(call.color2);
            }
            surface.FillRect(r.left, r.top, r.right, r.bottom, &brush);
            break;
        }
        case Kind::Text:
            // Index 500 gives 500 % 6 = 2 and 500 % 3 = 2: "File name:" in Courier New.
            surface.OutputText(r.left, r.top, m_texts[call.index % m_texts.size()].c_str(),
                               &m_fonts[call.index % m_fonts.size()]);
            break;
        case Kind::Region: {
            CGPBrush brush(call.color);
            surface.FillRegion(&m_regions[call.index], &brush);
            break;
        }
        }
    }
}
