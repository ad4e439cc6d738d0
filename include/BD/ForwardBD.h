/*
 * Names the data interfaces without defining them, so IBDDataObject can return an IBDPropBag
 * pointer although IBDPropBag derives from it.
 */
#pragma once

class IBDDataObject;
class IBDValue;
class IBDValueList;
class IBDPropBag;
class IBDData;
class IBDStringArray;
class IBDFieldList;
class IBDRecordData;
class IBDRecordSet;
class IBDTableData;
class IBDTableIndex;
class IBDSerializer;
class IBDSerialCluster;
class IBDResource;
class IBDResourceRead;
class IBDDragData;
