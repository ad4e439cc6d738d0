/*
 * Counts lines and columns token by token: from 1:1, the text "a\nb" leaves the position at 2:2.
 */
#include "resource/forms/factory/CQFPTextPosition.h"

void CQFPTextPosition::PassToken(const char* text, int32_t length)
{
    m_tokenLine = m_line;
    m_tokenColumn = m_column;
    for (int32_t k = 0; text != nullptr && k < length; ++k) {
        if (text[k] == '\n') {
            ++m_line;
            m_column = 1;
        } else {
            ++m_column;
        }
    }
}
