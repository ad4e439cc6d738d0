#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "GP/IGPSurfaceSitterIns.h"
#include "GP/IGPSurfaceTransformer.h"
#include "gui/painting/support/NullSurface.h"

// A surface with the two parts a sitter and a sitter-in use: sitters that receive a copy of
// every figure call as it was made (before the mapping, as the surface front passes them
// on), and a transformer whose origins, zooms and scale centre map the coordinates of the
// calls the surface itself receives, as IGPSurfaceTransformer gives the mapping. Only
// SetPixel, DrawLine, DrawRect and FillRect draw. With logging, each mapped call and each
// clip is kept as a line ("FillRect l,t,r,b", "Clip", "Unclip"); the checksum adds every
// mapped coordinate, so that a benchmark's calls cannot be left out.
class MirroringSurface : public NullSurface, public IGPSurfaceTransformer, public IGPSurfaceSitterIns
{
public:
    explicit MirroringSurface(bool logging) : m_logging(logging) {}

    void SetPixel(int x, int y, uint32_t color) override
    {
        ForEachSitter([&](IGPSurface* sitter) { sitter->SetPixel(x, y, color); });
        Put("SetPixel", MapX(x), MapY(y), -1, -1);
    }
    void DrawLine(int x1, int y1, int x2, int y2, const CGPPen* pen) override
    {
        ForEachSitter([&](IGPSurface* sitter) { sitter->DrawLine(x1, y1, x2, y2, pen); });
        Put("DrawLine", MapX(x1), MapY(y1), MapX(x2), MapY(y2));
    }
    void DrawRect(int left, int top, int right, int bottom, const CGPPen* pen) override
    {
        ForEachSitter([&](IGPSurface* sitter) { sitter->DrawRect(left, top, right, bottom, pen); });
        Put("DrawRect", MapX(left), MapY(top), MapX(right), MapY(bottom));
    }
    void FillRect(int left, int top, int right, int bottom, const CGPBrush* brush) override
    {
        ForEachSitter([&](IGPSurface* sitter) { sitter->FillRect(left, top, right, bottom, brush); });
        Put("FillRect", MapX(left), MapY(top), MapX(right), MapY(bottom));
    }
    GPClipToken* BeginClipRegion(const CGPRectList*, bool) override
    {
        ++clipDepth;
        if (m_logging)
            log.push_back("Clip");
        return reinterpret_cast<GPClipToken*>(this);
    }
    void EndClip(GPClipToken* token) override
    {
        if (token == nullptr)
            return;
        --clipDepth;
        if (m_logging)
            log.push_back("Unclip");
    }
    IGPSurfaceTransformer* GetTransformer() override { return this; }
    IGPSurfaceSitterIns* GetSitterIns() override { return this; }

    // IGPSurfaceTransformer: origins, zooms and the centre; the parts do nothing.
    void PushOrigin(int dx, int dy) override { m_origins.push_back({dx, dy}); }
    void PopOrigin() override
    {
        if (!m_origins.empty())
            m_origins.pop_back();
    }
    void GetScaleCentre(int* x, int* y) override
    {
        if (x != nullptr)
            *x = m_centre[0];
        if (y != nullptr)
            *y = m_centre[1];
    }
    void SetScaleCentre(int x, int y) override { m_centre[0] = x, m_centre[1] = y; }
    void PushZoom(int xPercent, int yPercent) override
    {
        m_zooms.push_back({std::clamp(xPercent, 1, 1048576), std::clamp(yPercent, 1, 1048576)});
    }
    void PopZoom() override
    {
        if (!m_zooms.empty())
            m_zooms.pop_back();
    }
    void BeginRotate(const CGPRect*, float) override {}
    void EndRotate() override {}
    void BeginZoom(const CGPRect*, float, float) override {}
    void EndZoom() override {}
    void BeginFlip(const CGPRect*, uint8_t) override {}
    void EndFlip() override {}
    void BeginShear(const CGPRect*, float, float) override {}
    void EndShear() override {}
    void BeginAffine(const CGPRect*, float, float, float, float, int, int) override {}
    void EndAffine() override {}
    void BeginMatrix(const CGPRect*, const CGPMatrix*) override {}
    void EndMatrix() override {}
    void BeginHistogram(const CGPRect*, uint8_t, uint8_t) override {}
    void EndHistogram() override {}

    // IGPSurfaceSitterIns
    void AddSitter(IGPSurface* sitter) override
    {
        if (sitter != nullptr && sitter != this &&
            std::find(m_sitters.begin(), m_sitters.end(), sitter) == m_sitters.end())
            m_sitters.push_back(sitter);
    }
    void RemoveSitter(IGPSurface* sitter) override { std::erase(m_sitters, sitter); }
    void DisableSitter(IGPSurface*) override {}
    void PauseSitters() override {}
    void EnableSitter(IGPSurface*) override {}
    void ResumeSitters() override {}

    size_t CountSitters() const { return m_sitters.size(); }
    size_t CountOrigins() const { return m_origins.size(); }
    size_t CountZooms() const { return m_zooms.size(); }

    std::vector<std::string> log;
    int64_t checksum = 0;
    int clipDepth = 0;

private:
    struct Pair
    {
        int x;
        int y;
    };

    // Walks the sitters as a surface front does, without copying the list for each call:
    // a sitter that leaves the list while it draws neither ends the walk nor makes it skip
    // the next one, and one added meanwhile is called too.
    template <typename Call> void ForEachSitter(const Call& call) const
    {
        for (size_t i = 0; i < m_sitters.size();) {
            IGPSurface* sitter = m_sitters[i];
            call(sitter);
            if (i < m_sitters.size() && m_sitters[i] == sitter)
                ++i;
        }
    }
    int Map(int value, int axis) const
    {
        float scale = 1.0f;
        int offset = 0;
        for (const Pair& zoom : m_zooms)
            scale *= static_cast<float>(axis == 0 ? zoom.x : zoom.y) / 100.0f;
        for (const Pair& origin : m_origins)
            offset += axis == 0 ? origin.x : origin.y;
        const int centre = m_centre[axis];
        return static_cast<int>(static_cast<float>(value - centre) * scale +
                                static_cast<float>(centre + offset));
    }
    int MapX(int x) const { return Map(x, 0); }
    int MapY(int y) const { return Map(y, 1); }
    void Put(const char* name, int a, int b, int c, int d)
    {
        checksum += a + b + c + d;
        if (!m_logging)
            return;
        char line[96];
        if (c != -1 || d != -1)
            std::snprintf(line, sizeof line, "%s %d,%d,%d,%d", name, a, b, c, d);
        else
            std::snprintf(line, sizeof line, "%s %d,%d", name, a, b);
        log.emplace_back(line);
    }

    bool m_logging;
    int m_centre[2] = {0, 0};
    std::vector<Pair> m_origins;
    std::vector<Pair> m_zooms;
    std::vector<IGPSurface*> m_sitters;
};
