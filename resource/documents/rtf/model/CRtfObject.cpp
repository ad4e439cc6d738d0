/*
 * Supplies the neutral defaults that let a handler override just the events it needs, plus the
 * shared parsing of number parameters. A handler that overrides nothing swallows its group's
 * content.
 */
#include "resource/documents/rtf/model/CRtfObject.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

CRtfObject::~CRtfObject() = default;

void CRtfObject::Begin(int32_t, const char*, bool) {}

void CRtfObject::OnControlWord(IGPDocument*, CRtfFile*, int32_t, const char*, bool) {}

void CRtfObject::Reserved() {}

void CRtfObject::OnSemicolon(IGPDocument*, CRtfFile*) {}

void CRtfObject::OnLineBreak(IGPDocument*, CRtfFile*, const char*) {}

void CRtfObject::OnText(IGPDocument*, CRtfFile*, const char*) {}

bool CRtfObject::TakesUnicodeText() const
{
    return false;
}

void CRtfObject::OnUnicodeText(IGPDocument*, CRtfFile*, const char*) {}

void CRtfObject::OnObject(IGPDocument*, CRtfFile*, CRtfData*) {}

CRtfObject* CRtfObject::GetChildHandler(int32_t)
{
    return nullptr;
}

int32_t CRtfObject::ParameterOr(const char* parameter, int32_t fallback)
{
    if (parameter == nullptr || *parameter == '\0')
        return fallback;
    errno = 0;
    // Parsing in 64 bits leaves room to detect overflow: "3000000000" becomes INT_MAX. Text
    // without leading digits gives 0, not the fallback.
    const long long value = std::strtoll(parameter, nullptr, 10);
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int32_t>(value);
}
