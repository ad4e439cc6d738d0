/*
 * Makes a variable; mark and flag belong to the base, so the body sets them.
 */
#include "resource/forms/program/CCPIdVariable.h"

CCPIdVariable::CCPIdVariable(uint8_t mark, uint8_t flag, IBDValue* value) : m_value(value)
{
    m_mark = mark;
    m_flag = flag;
}
