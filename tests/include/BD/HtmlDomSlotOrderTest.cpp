/*
 * Checks the slot order of the HTML document model, its elements and its listener, each as an
 * independent table of rows for ExpectSlotOrder.
 */
#include <gtest/gtest.h>

#include "BD/IBDHtmlDom.h"
#include "BD/IBDHtmlDomElement.h"
#include "BD/IBDHtmlListener.h"
#include "include/support/VirtualSlot.h"

// The slot order of an HTML form's document model, its elements and the listener of its
// references; see note [virtual slots] in include/support/VirtualSlot.h.

namespace {

TEST(HtmlDomSlotOrderTest, IBDHtmlDom)
{
    // The three reserved rows hold 31 to 33, so AddElement stays at 34 and AddText at 35.
    ExpectSlotOrder<IBDHtmlDom>("IBDHtmlDom", 31,
                                {
                                    QXV_SLOT(IBDHtmlDom, ReservedA),
                                    QXV_SLOT(IBDHtmlDom, ReservedB),
                                    QXV_SLOT(IBDHtmlDom, ReservedC),
                                    QXV_SLOT(IBDHtmlDom, AddElement),
                                    QXV_SLOT(IBDHtmlDom, AddText),
                                });
}

TEST(HtmlDomSlotOrderTest, IBDHtmlDomElement)
{
    // A start of 0 means no inherited operations come first: GetText is 0, GetAttributes is 1 and
    // the destructor follows.
    ExpectSlotOrder<IBDHtmlDomElement>("IBDHtmlDomElement", 0,
                                       {
                                           QXV_SLOT(IBDHtmlDomElement, GetText),
                                           QXV_SLOT(IBDHtmlDomElement, GetAttributes),
                                           kDestructorRow,
                                       });
}

TEST(HtmlDomSlotOrderTest, IBDHtmlListener)
{
    // The single operation takes slot 0.
    ExpectSlotOrder<IBDHtmlListener>("IBDHtmlListener", 0, {QXV_SLOT(IBDHtmlListener, OnReference)});
}

} // namespace
