/*
 * Checks the virtual table order of fourteen data interfaces, from the common data object to the
 * drag payload. Each test is a table of expected rows for ExpectSlotOrder, and a row's position in
 * the list, added to the start slot, gives the slot it stands for. The start is 22 for an
 * interface whose operations follow those of IQXVObject directly, and 31 for one that also has the
 * nine operations of IBDDataObject ahead of its own. The first test therefore supports the ones
 * that start at 31: a tenth operation in IBDDataObject would move all of their slots by one.
 * Tables laid out in two columns are read left to right, then down.
 */
#include <gtest/gtest.h>

#include "BD/IBDData.h"
#include "BD/IBDDataObject.h"
#include "BD/IBDDragData.h"
#include "BD/IBDFieldList.h"
#include "BD/IBDPropBag.h"
#include "BD/IBDRecordData.h"
#include "BD/IBDSerialCluster.h"
#include "BD/IBDSerializer.h"
#include "BD/IBDStringArray.h"
#include "BD/IBDTableData.h"
#include "BD/IBDTableIndex.h"
#include "BD/IBDValue.h"
#include "BD/IBDValueList.h"
#include "BD/IBDXml.h"
#include "include/support/VirtualSlot.h"

// The slot order of the data objects: values, bags, byte blocks, tables, serializers and drag payloads; see
// note [virtual slots] in include/support/VirtualSlot.h.

namespace {

// Fixes the base that the tests with start slot 31 rely on. An operation added here lengthens the
// prefix of every interface built on this one, so their start slots would have to change together
// with this table.
TEST(DataSlotOrderTest, IBDDataObject)
{
    // Nine rows from 22: GetUserValue is 22 and CreateIterator is 30, which makes 31 the first
    // slot free for a derived interface.
    ExpectSlotOrder<IBDDataObject>("IBDDataObject", 22,
                                   {
                                       QXV_SLOT(IBDDataObject, GetUserValue),
                                       QXV_SLOT(IBDDataObject, SetUserValue),
                                       QXV_SLOT(IBDDataObject, GetChangeCount),
                                       QXV_SLOT(IBDDataObject, Touch),
                                       QXV_SLOT(IBDDataObject, GetVersion),
                                       QXV_SLOT(IBDDataObject, GetTypeName),
                                       QXV_SLOT(IBDDataObject, GetSubName),
                                       QXV_SLOT(IBDDataObject, GetAttributes),
                                       QXV_SLOT(IBDDataObject, CreateIterator),
                                   });
}

// Covers a variant-like value with one setter and one getter for each kind of content. The Text
// variants of bool, color, rect, point, size and edge have slots of their own, directly behind the
// form they belong to.
TEST(DataSlotOrderTest, IBDValue)
{
    // Four rows for type and tag take 22 to 25, then 25 setters take 26 to 50 and 25 getters take
    // 51 to 75 in the same order of kinds. A getter is thus 25 slots behind its setter: SetInt is
    // 32 and GetInt 57, SetObject is 50 and GetObject 75. A new kind placed in the middle would
    // break this distance and move the later rows, CopyFrom at 76 to Equals at 79 included.
    // CopyFrom is written with its signature because the address of a member function can only be
    // picked from several overloads when its type is known.
    ExpectSlotOrder<IBDValue>("IBDValue", 22,
                              {
                                  QXV_SLOT(IBDValue, GetType),
                                  QXV_SLOT(IBDValue, SetType),
                                  QXV_SLOT(IBDValue, GetTag),
                                  QXV_SLOT(IBDValue, SetTag),
                                  QXV_SLOT(IBDValue, SetChar),
                                  QXV_SLOT(IBDValue, SetByte),
                                  QXV_SLOT(IBDValue, SetBool),
                                  QXV_SLOT(IBDValue, SetBoolText),
                                  QXV_SLOT(IBDValue, SetShort),
                                  QXV_SLOT(IBDValue, SetWord),
                                  QXV_SLOT(IBDValue, SetInt),
                                  QXV_SLOT(IBDValue, SetUInt),
                                  QXV_SLOT(IBDValue, SetInt64),
                                  QXV_SLOT(IBDValue, SetUInt64),
                                  QXV_SLOT(IBDValue, SetFloat),
                                  QXV_SLOT(IBDValue, SetDouble),
                                  QXV_SLOT(IBDValue, SetColor),
                                  QXV_SLOT(IBDValue, SetColorText),
                                  QXV_SLOT(IBDValue, SetString),
                                  QXV_SLOT(IBDValue, SetRect),
                                  QXV_SLOT(IBDValue, SetRectText),
                                  QXV_SLOT(IBDValue, SetPoint),
                                  QXV_SLOT(IBDValue, SetPointText),
                                  QXV_SLOT(IBDValue, SetSize),
                                  QXV_SLOT(IBDValue, SetSizeText),
                                  QXV_SLOT(IBDValue, SetEdge),
                                  QXV_SLOT(IBDValue, SetEdgeText),
                                  QXV_SLOT(IBDValue, SetBinary),
                                  QXV_SLOT(IBDValue, SetObject),
                                  QXV_SLOT(IBDValue, GetChar),
                                  QXV_SLOT(IBDValue, GetByte),
                                  QXV_SLOT(IBDValue, GetBool),
                                  QXV_SLOT(IBDValue, GetBoolText),
                                  QXV_SLOT(IBDValue, GetShort),
                                  QXV_SLOT(IBDValue, GetWord),
                                  QXV_SLOT(IBDValue, GetInt),
                                  QXV_SLOT(IBDValue, GetUInt),
                                  QXV_SLOT(IBDValue, GetInt64),
                                  QXV_SLOT(IBDValue, GetUInt64),
                                  QXV_SLOT(IBDValue, GetFloat),
                                  QXV_SLOT(IBDValue, GetDouble),
                                  QXV_SLOT(IBDValue, GetColor),
                                  QXV_SLOT(IBDValue, GetColorText),
                                  QXV_SLOT(IBDValue, GetString),
                                  QXV_SLOT(IBDValue, GetRect),
                                  QXV_SLOT(IBDValue, GetRectText),
                                  QXV_SLOT(IBDValue, GetPoint),
                                  QXV_SLOT(IBDValue, GetPointText),
                                  QXV_SLOT(IBDValue, GetSize),
                                  QXV_SLOT(IBDValue, GetSizeText),
                                  QXV_SLOT(IBDValue, GetEdge),
                                  QXV_SLOT(IBDValue, GetEdgeText),
                                  QXV_SLOT(IBDValue, GetBinary),
                                  QXV_SLOT(IBDValue, GetObject),
                                  QXV_SLOT_OF(IBDValue, CopyFrom, void(IBDValue*)),
                                  QXV_SLOT(IBDValue, GetFlag),
                                  QXV_SLOT(IBDValue, IsTrue),
                                  QXV_SLOT(IBDValue, Equals),
                              });
}

// Covers a list with operations at both ends. The order is not symmetrical: the tail comes first
// for adding, the head first for removing.
TEST(DataSlotOrderTest, IBDValueList)
{
    // Starts behind the data object's nine operations, so AddTail is 31 and AddHead 32. RemoveHead
    // at 37 and PopHead at 38 are two separate operations on the same end, and both need their
    // row; leaving one out would shift RemoveTail and RemoveAll from 39 and 40 to 38 and 39.
    ExpectSlotOrder<IBDValueList>("IBDValueList", 31,
                                  {
                                      QXV_SLOT(IBDValueList, AddTail),
                                      QXV_SLOT(IBDValueList, AddHead),
                                      QXV_SLOT(IBDValueList, Remove),
                                      QXV_SLOT(IBDValueList, GetCount),
                                      QXV_SLOT(IBDValueList, GetFirst),
                                      QXV_SLOT(IBDValueList, GetNext),
                                      QXV_SLOT(IBDValueList, RemoveHead),
                                      QXV_SLOT(IBDValueList, PopHead),
                                      QXV_SLOT(IBDValueList, RemoveTail),
                                      QXV_SLOT(IBDValueList, RemoveAll),
                                  });
}

// Covers a bag with a setter and a getter for each kind of value. Its kinds follow the order used
// by IBDValue, with one more, Time, between Double and Color, so the row offsets of the two
// interfaces agree only up to Double.
TEST(DataSlotOrderTest, IBDPropBag)
{
    // Read across and then down: SetChar is 31, SetByte 32, SetBool 33. The 26 setters take 31 to
    // 56 and the 26 getters 57 to 82, so a getter is 26 slots behind its setter; SetTime is 43 and
    // GetTime 69. The operations on the whole bag follow, from GetCount at 83 to RemoveAll at 88.
    // Reformatting the table into one column is harmless as long as this reading order is kept.
    ExpectSlotOrder<IBDPropBag>(
        "IBDPropBag", 31,
        {
            QXV_SLOT(IBDPropBag, SetChar),      QXV_SLOT(IBDPropBag, SetByte),
            QXV_SLOT(IBDPropBag, SetBool),      QXV_SLOT(IBDPropBag, SetBoolText),
            QXV_SLOT(IBDPropBag, SetShort),     QXV_SLOT(IBDPropBag, SetWord),
            QXV_SLOT(IBDPropBag, SetInt),       QXV_SLOT(IBDPropBag, SetUInt),
            QXV_SLOT(IBDPropBag, SetInt64),     QXV_SLOT(IBDPropBag, SetUInt64),
            QXV_SLOT(IBDPropBag, SetFloat),     QXV_SLOT(IBDPropBag, SetDouble),
            QXV_SLOT(IBDPropBag, SetTime),      QXV_SLOT(IBDPropBag, SetColor),
            QXV_SLOT(IBDPropBag, SetColorText), QXV_SLOT(IBDPropBag, SetString),
            QXV_SLOT(IBDPropBag, SetRect),      QXV_SLOT(IBDPropBag, SetRectText),
            QXV_SLOT(IBDPropBag, SetPoint),     QXV_SLOT(IBDPropBag, SetPointText),
            QXV_SLOT(IBDPropBag, SetSize),      QXV_SLOT(IBDPropBag, SetSizeText),
            QXV_SLOT(IBDPropBag, SetEdge),      QXV_SLOT(IBDPropBag, SetEdgeText),
            QXV_SLOT(IBDPropBag, SetBinary),    QXV_SLOT(IBDPropBag, SetObject),
            QXV_SLOT(IBDPropBag, GetChar),      QXV_SLOT(IBDPropBag, GetByte),
            QXV_SLOT(IBDPropBag, GetBool),      QXV_SLOT(IBDPropBag, GetBoolText),
            QXV_SLOT(IBDPropBag, GetShort),     QXV_SLOT(IBDPropBag, GetWord),
            QXV_SLOT(IBDPropBag, GetInt),       QXV_SLOT(IBDPropBag, GetUInt),
            QXV_SLOT(IBDPropBag, GetInt64),     QXV_SLOT(IBDPropBag, GetUInt64),
            QXV_SLOT(IBDPropBag, GetFloat),     QXV_SLOT(IBDPropBag, GetDouble),
            QXV_SLOT(IBDPropBag, GetTime),      QXV_SLOT(IBDPropBag, GetColor),
            QXV_SLOT(IBDPropBag, GetColorText), QXV_SLOT(IBDPropBag, GetString),
            QXV_SLOT(IBDPropBag, GetRect),      QXV_SLOT(IBDPropBag, GetRectText),
            QXV_SLOT(IBDPropBag, GetPoint),     QXV_SLOT(IBDPropBag, GetPointText),
            QXV_SLOT(IBDPropBag, GetSize),      QXV_SLOT(IBDPropBag, GetSizeText),
            QXV_SLOT(IBDPropBag, GetEdge),      QXV_SLOT(IBDPropBag, GetEdgeText),
            QXV_SLOT(IBDPropBag, GetBinary),    QXV_SLOT(IBDPropBag, GetObject),
            QXV_SLOT(IBDPropBag, GetCount),     QXV_SLOT(IBDPropBag, Remove),
            QXV_SLOT(IBDPropBag, FreeBuffer),   QXV_SLOT(IBDPropBag, CreateOrderedIterator),
            QXV_SLOT(IBDPropBag, Merge),        QXV_SLOT(IBDPropBag, RemoveAll),
        });
}

// Covers a block of bytes that can be read, overwritten, extended and cut. It starts at 22, so the
// operations of IBDDataObject are not in front of its own.
TEST(DataSlotOrderTest, IBDData)
{
    // The two reading operations take 22 and 23, and the six that change the block take 24 to 29.
    // RemoveRange at 27 and RemoveTail at 28 are neighbours with similar names, which makes their
    // order easy to swap by accident.
    ExpectSlotOrder<IBDData>("IBDData", 22,
                             {
                                 QXV_SLOT(IBDData, GetData),
                                 QXV_SLOT(IBDData, GetSize),
                                 QXV_SLOT(IBDData, WriteAt),
                                 QXV_SLOT(IBDData, Assign),
                                 QXV_SLOT(IBDData, Append),
                                 QXV_SLOT(IBDData, RemoveRange),
                                 QXV_SLOT(IBDData, RemoveTail),
                                 QXV_SLOT(IBDData, Clear),
                             });
}

// Covers a single serializer. Its GetSubName is an operation of its own at the head of the list
// and not the one of IBDDataObject, which has slot 28.
TEST(DataSlotOrderTest, IBDSerializer)
{
    // GetSubName is 22, the untyped Read, ReadInto and Write take 23 to 25, and ReadTyped and
    // WriteTyped take 26 and 27. The typed pair stands together at the end instead of beside the
    // untyped forms.
    ExpectSlotOrder<IBDSerializer>("IBDSerializer", 22,
                                   {
                                       QXV_SLOT(IBDSerializer, GetSubName),
                                       QXV_SLOT(IBDSerializer, Read),
                                       QXV_SLOT(IBDSerializer, ReadInto),
                                       QXV_SLOT(IBDSerializer, Write),
                                       QXV_SLOT(IBDSerializer, ReadTyped),
                                       QXV_SLOT(IBDSerializer, WriteTyped),
                                   });
}

// Covers a group of serializers, which offers the same three names Read, ReadInto and Write as a
// single one but at other slots, so a pointer to one interface cannot stand in for the other.
TEST(DataSlotOrderTest, IBDSerialCluster)
{
    // With no GetSubName in front, Read is 22 here and 23 in IBDSerializer, and Write is 24
    // instead of 25. Add, FindFor and Find follow at 25 to 27, FindFor before Find.
    ExpectSlotOrder<IBDSerialCluster>("IBDSerialCluster", 22,
                                      {
                                          QXV_SLOT(IBDSerialCluster, Read),
                                          QXV_SLOT(IBDSerialCluster, ReadInto),
                                          QXV_SLOT(IBDSerialCluster, Write),
                                          QXV_SLOT(IBDSerialCluster, Add),
                                          QXV_SLOT(IBDSerialCluster, FindFor),
                                          QXV_SLOT(IBDSerialCluster, Find),
                                      });
}

// Covers an array of strings. For both renaming and removing, the form with Text in its name comes
// before its partner.
TEST(DataSlotOrderTest, IBDStringArray)
{
    // Nineteen rows in two columns, so the last line holds a single row. Add is 22, Insert 23 and
    // AddFromData 24; RenameText and Rename are 26 and 27, RemoveText and RemoveAt 28 and 29, and
    // Equals closes the table at 40. The odd count is no gap: a row put beside Equals would claim
    // slot 41.
    ExpectSlotOrder<IBDStringArray>(
        "IBDStringArray", 22,
        {
            QXV_SLOT(IBDStringArray, Add),          QXV_SLOT(IBDStringArray, Insert),
            QXV_SLOT(IBDStringArray, AddFromData),  QXV_SLOT(IBDStringArray, AddSplit),
            QXV_SLOT(IBDStringArray, RenameText),   QXV_SLOT(IBDStringArray, Rename),
            QXV_SLOT(IBDStringArray, RemoveText),   QXV_SLOT(IBDStringArray, RemoveAt),
            QXV_SLOT(IBDStringArray, RemoveAll),    QXV_SLOT(IBDStringArray, Find),
            QXV_SLOT(IBDStringArray, GetCount),     QXV_SLOT(IBDStringArray, GetAt),
            QXV_SLOT(IBDStringArray, IsKindUnique), QXV_SLOT(IBDStringArray, SetKind),
            QXV_SLOT(IBDStringArray, IsModified),   QXV_SLOT(IBDStringArray, SetModified),
            QXV_SLOT(IBDStringArray, GetSuffix),    QXV_SLOT(IBDStringArray, SetSuffix),
            QXV_SLOT(IBDStringArray, Equals),
        });
}

// Covers the list of fields with their names and kinds. Fields are only added or removed all
// together in this table; there is no row for removing a single one.
TEST(DataSlotOrderTest, IBDFieldList)
{
    // GetCount is 22 and AddField 23, the lookups GetName, GetKind and Find take 24 to 26, the
    // modified flag 27 and 28, and RemoveAll 29.
    ExpectSlotOrder<IBDFieldList>("IBDFieldList", 22,
                                  {
                                      QXV_SLOT(IBDFieldList, GetCount),
                                      QXV_SLOT(IBDFieldList, AddField),
                                      QXV_SLOT(IBDFieldList, GetName),
                                      QXV_SLOT(IBDFieldList, GetKind),
                                      QXV_SLOT(IBDFieldList, Find),
                                      QXV_SLOT(IBDFieldList, IsModified),
                                      QXV_SLOT(IBDFieldList, SetModified),
                                      QXV_SLOT(IBDFieldList, RemoveAll),
                                  });
}

// Covers one record. Unlike IBDValue and IBDPropBag, which list all setters before the getters,
// this table alternates getter and setter kind by kind, so the fixed distance found there does not
// apply.
TEST(DataSlotOrderTest, IBDRecordData)
{
    // GetText is 22 and SetText 23, and the pairs go on to SetBinary at 32. FormatDouble stands
    // inside the double pair, which puts GetDouble at 28 and SetDouble at 30. The first sixteen
    // rows end with GetIndex at 37, and the four later ones take 38 to 41. SetIndex sits behind
    // GetIndex only because it opens that later group; the earlier slots keep their numbers
    // precisely because additions go to the end.
    ExpectSlotOrder<IBDRecordData>("IBDRecordData", 22,
                                   {
                                       QXV_SLOT(IBDRecordData, GetText),
                                       QXV_SLOT(IBDRecordData, SetText),
                                       QXV_SLOT(IBDRecordData, GetInt),
                                       QXV_SLOT(IBDRecordData, SetInt),
                                       QXV_SLOT(IBDRecordData, GetInt64),
                                       QXV_SLOT(IBDRecordData, SetInt64),
                                       QXV_SLOT(IBDRecordData, GetDouble),
                                       QXV_SLOT(IBDRecordData, FormatDouble),
                                       QXV_SLOT(IBDRecordData, SetDouble),
                                       QXV_SLOT(IBDRecordData, GetBinary),
                                       QXV_SLOT(IBDRecordData, SetBinary),
                                       QXV_SLOT(IBDRecordData, CopyFrom),
                                       QXV_SLOT(IBDRecordData, Clear),
                                       QXV_SLOT(IBDRecordData, GetChangeCount),
                                       QXV_SLOT(IBDRecordData, OnChanged),
                                       QXV_SLOT(IBDRecordData, GetIndex),
                                       // Added after the published slots.
                                       QXV_SLOT(IBDRecordData, SetIndex),
                                       QXV_SLOT(IBDRecordData, GetColumnCount),
                                       QXV_SLOT(IBDRecordData, Widen),
                                       QXV_SLOT(IBDRecordData, HasValue),
                                   });
}

// Covers a table with its fields, records and indexes. The rows go from the names through fields,
// records and indexes to the state flags, and the operations that empty the table come near the
// end.
TEST(DataSlotOrderTest, IBDTableData)
{
    // Starts at 31 because the data object's operations come first. GetName is 31, AddRecord 37,
    // AddIndex 42, IsModified 47 and OnFieldsAdded 53. RemoveIndex at 45 comes before
    // RemoveIndexByName at 46, and Clear at 51 before RemoveAllRecords at 52; each of these is a
    // separate operation with a slot of its own.
    ExpectSlotOrder<IBDTableData>(
        "IBDTableData", 31,
        {
            QXV_SLOT(IBDTableData, GetName),        QXV_SLOT(IBDTableData, SetName),
            QXV_SLOT(IBDTableData, GetTitle),       QXV_SLOT(IBDTableData, SetTitle),
            QXV_SLOT(IBDTableData, GetColumnCount), QXV_SLOT(IBDTableData, GetFieldList),
            QXV_SLOT(IBDTableData, AddRecord),      QXV_SLOT(IBDTableData, FindDuplicate),
            QXV_SLOT(IBDTableData, GetRecordCount), QXV_SLOT(IBDTableData, GetRecord),
            QXV_SLOT(IBDTableData, RemoveRecord),   QXV_SLOT(IBDTableData, AddIndex),
            QXV_SLOT(IBDTableData, GetIndexCount),  QXV_SLOT(IBDTableData, GetIndex),
            QXV_SLOT(IBDTableData, RemoveIndex),    QXV_SLOT(IBDTableData, RemoveIndexByName),
            QXV_SLOT(IBDTableData, IsModified),     QXV_SLOT(IBDTableData, SetModified),
            QXV_SLOT(IBDTableData, IsLoaded),       QXV_SLOT(IBDTableData, SetLoaded),
            QXV_SLOT(IBDTableData, Clear),          QXV_SLOT(IBDTableData, RemoveAllRecords),
            QXV_SLOT(IBDTableData, OnFieldsAdded),
        });
}

// Covers an index over a table's records. It begins at 22 although IBDTableData begins at 31, so
// the two interfaces that work together do not share the same prefix.
TEST(DataSlotOrderTest, IBDTableIndex)
{
    // The key field operations take 26 to 31, with HasSameKeyFields at 28 between adding and
    // removing. The record operations and searches follow from AddRecord at 34 to FindAll at 38.
    // The last three, Reset at 39, RemoveAllKeyFields at 40 and RemoveAllEntries at 41, are
    // distinct operations whose order has to be kept.
    ExpectSlotOrder<IBDTableIndex>("IBDTableIndex", 22,
                                   {
                                       QXV_SLOT(IBDTableIndex, GetName),
                                       QXV_SLOT(IBDTableIndex, SetName),
                                       QXV_SLOT(IBDTableIndex, IsUnique),
                                       QXV_SLOT(IBDTableIndex, SetKind),
                                       QXV_SLOT(IBDTableIndex, GetKeyFieldCount),
                                       QXV_SLOT(IBDTableIndex, AddKeyField),
                                       QXV_SLOT(IBDTableIndex, HasSameKeyFields),
                                       QXV_SLOT(IBDTableIndex, RemoveKeyField),
                                       QXV_SLOT(IBDTableIndex, RemoveKeyFieldAt),
                                       QXV_SLOT(IBDTableIndex, GetKeyField),
                                       QXV_SLOT(IBDTableIndex, IsModified),
                                       QXV_SLOT(IBDTableIndex, SetModified),
                                       QXV_SLOT(IBDTableIndex, AddRecord),
                                       QXV_SLOT(IBDTableIndex, RemoveRecord),
                                       QXV_SLOT(IBDTableIndex, FindFirst),
                                       QXV_SLOT(IBDTableIndex, CountMatches),
                                       QXV_SLOT(IBDTableIndex, FindAll),
                                       QXV_SLOT(IBDTableIndex, Reset),
                                       QXV_SLOT(IBDTableIndex, RemoveAllKeyFields),
                                       QXV_SLOT(IBDTableIndex, RemoveAllEntries),
                                   });
}

// Covers an XML document that can be edited node by node or built through a current node. Both
// groups of operations share one table, with Clear between them.
TEST(DataSlotOrderTest, IBDXml)
{
    // Operations on given nodes run from GetFirstNode at 36 to RemoveNodeAttribute at 47, Clear is
    // 48, and the building group runs from SetCurrentNode at 49 to EndNode at 54.
    // SetDocumentObject at 53 lies inside that group, far from GetDocumentObject at 35.
    // CreateChildIterator at 55 is named with its full type, which selects the form that takes a
    // CLQBDXmlNode pointer and returns an IQXVObjectIterator pointer. The two Targets queries
    // close the table at 56 and 57.
    ExpectSlotOrder<IBDXml>(
        "IBDXml", 31,
        {
            QXV_SLOT(IBDXml, GetDeclaration),
            QXV_SLOT(IBDXml, SetDeclaration),
            QXV_SLOT(IBDXml, GetInstructions),
            QXV_SLOT(IBDXml, GetRootInstructions),
            QXV_SLOT(IBDXml, GetDocumentObject),
            QXV_SLOT(IBDXml, GetFirstNode),
            QXV_SLOT(IBDXml, AddNode),
            QXV_SLOT(IBDXml, NewNode),
            QXV_SLOT(IBDXml, GetNodeName),
            QXV_SLOT(IBDXml, SetNodeName),
            QXV_SLOT(IBDXml, GetNodeText),
            QXV_SLOT(IBDXml, SetNodeText),
            QXV_SLOT(IBDXml, FreeNode),
            QXV_SLOT(IBDXml, IsNodeEmpty),
            QXV_SLOT(IBDXml, GetNodeAttributes),
            QXV_SLOT(IBDXml, SetNodeAttribute),
            QXV_SLOT(IBDXml, RemoveNodeAttribute),
            QXV_SLOT(IBDXml, Clear),
            QXV_SLOT(IBDXml, SetCurrentNode),
            QXV_SLOT(IBDXml, BeginNode),
            QXV_SLOT(IBDXml, AddText),
            QXV_SLOT(IBDXml, AddInstruction),
            QXV_SLOT(IBDXml, SetDocumentObject),
            QXV_SLOT(IBDXml, EndNode),
            QXV_SLOT_OF(IBDXml, CreateChildIterator, IQXVObjectIterator * (CLQBDXmlNode*)),
            QXV_SLOT(IBDXml, GetInstructionTargets),
            QXV_SLOT(IBDXml, GetRootInstructionTargets),
        });
}

// Covers a drag payload that can carry text, bitmaps, vectors, files and custom formats. The
// adders stand together, and after them each kind has its count directly before its accessor.
TEST(DataSlotOrderTest, IBDDragData)
{
    // The adders take 35 to 39, then the count and accessor pairs run from GetTextCount at 40 to
    // GetCustom at 51. Custom data needs two pairs, one for the formats at 48 and 49 and one for
    // the data at 50 and 51. SetHeldObject is 53, and the destructor row after it holds the place
    // of the virtual destructor, which is part of the interface here and so has to be listed.
    ExpectSlotOrder<IBDDragData>(
        "IBDDragData", 31,
        {
            QXV_SLOT(IBDDragData, GetCreationValue), QXV_SLOT(IBDDragData, IsEmpty),
            QXV_SLOT(IBDDragData, GetKind),          QXV_SLOT(IBDDragData, SetKind),
            QXV_SLOT(IBDDragData, AddText),          QXV_SLOT(IBDDragData, AddBitmap),
            QXV_SLOT(IBDDragData, AddVector),        QXV_SLOT(IBDDragData, AddFile),
            QXV_SLOT(IBDDragData, AddCustom),        QXV_SLOT(IBDDragData, GetTextCount),
            QXV_SLOT(IBDDragData, GetText),          QXV_SLOT(IBDDragData, GetBitmapCount),
            QXV_SLOT(IBDDragData, GetBitmap),        QXV_SLOT(IBDDragData, GetVectorCount),
            QXV_SLOT(IBDDragData, GetVector),        QXV_SLOT(IBDDragData, GetFileCount),
            QXV_SLOT(IBDDragData, GetFile),          QXV_SLOT(IBDDragData, GetCustomFormatCount),
            QXV_SLOT(IBDDragData, GetCustomFormat),  QXV_SLOT(IBDDragData, GetCustomCount),
            QXV_SLOT(IBDDragData, GetCustom),        QXV_SLOT(IBDDragData, GetHeldObject),
            QXV_SLOT(IBDDragData, SetHeldObject),    kDestructorRow,
        });
}

} // namespace
