#pragma once

class IBDDataObject;
class IBDValue;
class IBDValueList;
class IBDPropBag;
class IBDData;
class IBDStringArray;
