/*
 * Checks the virtual table positions of the parser interfaces by pairing a starting slot with an
 * ordered list of methods. Compiled callers reach a virtual method by slot number, not by name, so
 * a reordered declaration can still compile while callers built earlier land in the wrong method.
 * The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include "PA/IPABitmapFactory.h"
#include "PA/IPADocumentFactory.h"
#include "PA/IPAParser.h"
#include "PA/IPAParserFactory.h"
#include "PA/IPAQuiFormFactory.h"
#include "PA/IPAVectorFactory.h"
#include "include/support/VirtualSlot.h"

// The slot order of the format readers and their registries; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

// Rows count up from the starting slot: with 22 as the start, Probe belongs at 22 and Parse, the
// fourth row, at 25.
TEST(ParserSlotOrderTest, IPAParser)
{
    ExpectSlotOrder<IPAParser>("IPAParser", 22,
                               {
                                   QXV_SLOT(IPAParser, Probe),
                                   QXV_SLOT(IPAParser, AcceptName),
                                   QXV_SLOT(IPAParser, IsUsable),
                                   QXV_SLOT(IPAParser, Parse),
                               });
}

TEST(ParserSlotOrderTest, IPAParserFactory)
{
    // Two rows from 22 fill slots 22 and 23; the next slot, 24, is where the loading registries
    // below begin.
    ExpectSlotOrder<IPAParserFactory>("IPAParserFactory", 22,
                                      {
                                          QXV_SLOT(IPAParserFactory, AddParser),
                                          QXV_SLOT(IPAParserFactory, FindParser),
                                      });
}

TEST(ParserSlotOrderTest, LoadingRegistries)
{
    ExpectSlotOrder<IPAVectorFactory>("IPAVectorFactory", 24,
                                      {
                                          QXV_SLOT(IPAVectorFactory, LoadStream),
                                          QXV_SLOT(IPAVectorFactory, LoadBase64),
                                          QXV_SLOT(IPAVectorFactory, LoadMemory),
                                      });
    ExpectSlotOrder<IPADocumentFactory>("IPADocumentFactory", 24,
                                        {
                                            QXV_SLOT(IPADocumentFactory, LoadStream),
                                            QXV_SLOT(IPADocumentFactory, LoadBase64),
                                            QXV_SLOT(IPADocumentFactory, LoadMemory),
                                        });
    // The bare name CreateBitmapView is ambiguous between its two overloads, so those rows spell
    // out the signature. The four-argument form belongs at 27, the three-argument form at 28, and
    // GetBitmapHandle at 29.
    ExpectSlotOrder<IPABitmapFactory>(
        "IPABitmapFactory", 24,
        {
            QXV_SLOT(IPABitmapFactory, LoadStream),
            QXV_SLOT(IPABitmapFactory, LoadBase64),
            QXV_SLOT(IPABitmapFactory, LoadMemory),
            QXV_SLOT_OF(IPABitmapFactory, CreateBitmapView,
                        IGPBitmap * (uint32_t*, int, int, const CGPRect*)),
            QXV_SLOT_OF(IPABitmapFactory, CreateBitmapView, IGPBitmap * (uint32_t*, int, int)),
            QXV_SLOT(IPABitmapFactory, GetBitmapHandle),
        });
    // LoadMemory comes first here, at 24, whereas the three registries above have LoadStream at 24
    // and LoadMemory at 26.
    ExpectSlotOrder<IPAQuiFormFactory>("IPAQuiFormFactory", 24,
                                       {
                                           QXV_SLOT(IPAQuiFormFactory, LoadMemory),
                                           QXV_SLOT(IPAQuiFormFactory, LoadStream),
                                       });
}

} // namespace
