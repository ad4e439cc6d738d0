#include "resource/images/jpeg/CJpegMarkers.h"

#include <new>

namespace {

template <typename State> CJpegState* MadeJpegState(std::unique_ptr<State>& state)
{
    if (state == nullptr)
        state.reset(new (std::nothrow) State);
    return state.get();
}

} // namespace

CJpegMarkers::~CJpegMarkers() = default;

CJpegState* CJpegMarkers::GetState(int code)
{
    if (code >= 0xE1 && code <= 0xEF)
        return MadeJpegState(m_appn);
    switch (code) {
    case 0xC0:
        return MadeJpegState(m_sof0);
    case 0xC4:
        return MadeJpegState(m_dht);
    case 0xDA:
        return MadeJpegState(m_sos);
    case 0xDB:
        return MadeJpegState(m_dqt);
    case 0xDD:
        return MadeJpegState(m_dri);
    case 0xE0:
        return MadeJpegState(m_app0);
    case 0xFE:
        return MadeJpegState(m_comment);
    default:
        return nullptr;
    }
}

CJpegScanDecoder* CJpegMarkers::GetScanDecoder()
{
    if (m_scan == nullptr)
        m_scan.reset(new (std::nothrow) CJpegScanDecoder(*this));
    return m_scan.get();
}
