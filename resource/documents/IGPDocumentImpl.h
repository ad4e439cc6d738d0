#pragma once

#include "GP/IGPDocument.h"
#include "common/object/CLQDataObjectImpl.h"

// The data-object part of every document: type name "IGPDocument", sub-name "", no
// element iterator; one reference at creation.
class IGPDocumentImpl : public CLQDataObjectImpl<IGPDocument>
{
public:
    IGPDocumentImpl() : CLQDataObjectImpl<IGPDocument>(1) {}

    const char* GetTypeName() override { return "IGPDocument"; }
    IQXVObjectIterator* CreateIterator() override { return nullptr; }
};
