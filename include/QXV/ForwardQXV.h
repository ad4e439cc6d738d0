/*
 * Forward declarations, enough for headers that only pass these interfaces by pointer.
 */
#pragma once

class IQXVObjectRef;
class IQXVObjectCaller;
class IQXVObject;
class IQXVObjectIterator;
