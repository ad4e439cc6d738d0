/*
 * The stream reference is taken on construction and dropped on destruction.
 */
#include "data/documents/IGPDocumentSaverImpl.h"

IGPDocumentSaverImpl::IGPDocumentSaverImpl(ICOByteStream* output) : m_output(output) {}

IGPDocumentSaverImpl::~IGPDocumentSaverImpl() = default;
