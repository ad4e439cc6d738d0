#include "resource/images/jpeg/CJpegMarkers.h"

#include <new>

// note [JPEG colour space]
// Three components hold Y, Cb and Cr unless the file says otherwise, and the reader takes
// what it says as the reference decoder does, in this order:
// - a JFIF header (APP0) means YCbCr, whatever else the file holds;
// - without one, an Adobe segment (APP14) decides by its transform: 0 means R, G and B,
//   any other value YCbCr;
// - without either, frame components named 'R', 'G' and 'B' in that order hold R, G and B;
//   any other names, YCbCr.
// R, G and B samples become the pixel's channels as they stand.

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

bool CJpegMarkers::HoldsRgb() const
{
    if (m_app0 != nullptr && m_app0->HasJfif())
        return false;
    if (m_appn != nullptr && m_appn->GetAdobeTransform() >= 0)
        return m_appn->GetAdobeTransform() == 0;
    if (m_sof0 == nullptr)
        return false;
    const std::vector<CJpegStateSof0::Component>& components = m_sof0->GetComponents();
    return components.size() == 3 && components[0].identifier == 'R' && components[1].identifier == 'G' &&
           components[2].identifier == 'B';
}
