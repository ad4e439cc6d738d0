/*
 * Checks the slot order of the two parser callback interfaces, both of which start at 0 because no
 * inherited operations precede their own.
 */
#include <gtest/gtest.h>

#include "BD/IBDHtmlNotifier.h"
#include "BD/IBDXmlNotifier.h"
#include "include/support/VirtualSlot.h"

// The slot order of the receivers of the XML and HTML parsers; see note [virtual slots] in
// include/support/VirtualSlot.h.

namespace {

TEST(MarkupNotifierSlotOrderTest, IBDXmlNotifier)
{
    // SetOptions is 0 and comes before the events, which run from OnInstruction at 1 to
    // OnElementEnd at 6.
    ExpectSlotOrder<IBDXmlNotifier>("IBDXmlNotifier", 0,
                                    {
                                        QXV_SLOT(IBDXmlNotifier, SetOptions),
                                        QXV_SLOT(IBDXmlNotifier, OnInstruction),
                                        QXV_SLOT(IBDXmlNotifier, OnDoctype),
                                        QXV_SLOT(IBDXmlNotifier, OnElementBegin),
                                        QXV_SLOT(IBDXmlNotifier, OnText),
                                        QXV_SLOT(IBDXmlNotifier, OnEmptyElement),
                                        QXV_SLOT(IBDXmlNotifier, OnElementEnd),
                                    });
}

TEST(MarkupNotifierSlotOrderTest, IBDHtmlNotifier)
{
    // Four event names recur from the XML receiver, but at other slots: OnElementBegin is 1 here
    // and 3 there, OnElementEnd 4 instead of 6. The two interfaces therefore cannot replace each
    // other.
    ExpectSlotOrder<IBDHtmlNotifier>("IBDHtmlNotifier", 0,
                                     {
                                         QXV_SLOT(IBDHtmlNotifier, OnDeclaration),
                                         QXV_SLOT(IBDHtmlNotifier, OnElementBegin),
                                         QXV_SLOT(IBDHtmlNotifier, OnText),
                                         QXV_SLOT(IBDHtmlNotifier, OnEmptyElement),
                                         QXV_SLOT(IBDHtmlNotifier, OnElementEnd),
                                     });
}

} // namespace
