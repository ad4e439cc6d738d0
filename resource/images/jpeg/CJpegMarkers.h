#pragma once

#include <memory>

#include "resource/images/jpeg/CJpegScanDecoder.h"
#include "resource/images/jpeg/CJpegState.h"
#include "resource/images/jpeg/CJpegStateDht.h"
#include "resource/images/jpeg/CJpegStateDqt.h"

// The segment readers and the scan decoder of one decode, each made on first use.
class CJpegMarkers
{
public:
    CJpegMarkers() = default;
    ~CJpegMarkers();
    CJpegMarkers(const CJpegMarkers&) = delete;
    CJpegMarkers& operator=(const CJpegMarkers&) = delete;

    // The reader of a marker code (0xC0, 0xC4, 0xDA, 0xDB, 0xDD, 0xE0 to 0xEF, 0xFE), made
    // on demand; null for any other code or when memory ran out.
    CJpegState* GetState(int code);
    CJpegScanDecoder* GetScanDecoder();

    // The readers as the scan decoder needs them; null until made.
    CJpegStateSof0* GetSof0() const { return m_sof0.get(); }
    CJpegStateSos* GetSos() const { return m_sos.get(); }
    CJpegStateDqt* GetDqt() const { return m_dqt.get(); }
    CJpegStateDht* GetDht() const { return m_dht.get(); }
    CJpegStateDri* GetDri() const { return m_dri.get(); }

    // Whether a frame of three components holds R, G and B rather than Y, Cb and Cr, from
    // the segments read so far: see note [JPEG colour space] in the .cpp.
    bool HoldsRgb() const;

private:
    std::unique_ptr<CJpegStateApp0> m_app0;
    std::unique_ptr<CJpegStateAppn> m_appn;
    std::unique_ptr<CJpegStateDqt> m_dqt;
    std::unique_ptr<CJpegStateDht> m_dht;
    std::unique_ptr<CJpegStateSof0> m_sof0;
    std::unique_ptr<CJpegStateSos> m_sos;
    std::unique_ptr<CJpegStateComment> m_comment;
    std::unique_ptr<CJpegStateDri> m_dri;
    std::unique_ptr<CJpegScanDecoder> m_scan;
};
