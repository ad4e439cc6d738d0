#pragma once

class IGPPainter;
class IGPResource;
class IQXVGui;
class IQXVPainter;

// The resource manager the string lookups read: the one handed to this library's platform
// holder, else the one the resource source gives (the DLL's entry points it at the resource
// library's instance); null when neither gives one.
IGPResource* QcdStringResource();
// The resource library's instance getter; null for none.
void SetQcdResourceSource(IGPResource* (*source)());

// The painter library's factory, from the source the DLL's entry points at that library's
// getter; null for no source.
IQXVPainter* QcdPainterFactory();
void SetQcdPainterSource(IQXVPainter* (*source)());
// The tab-page painter the tab items made without one share: painters are not counted and
// widgets keep them until the process ends, so this one is made once, over the first
// toolkit's style factory, and never freed. Null while the painter library is not reachable.
IGPPainter* QcdSharedTabPainter(IQXVGui* gui);

class IQXVData;
class IQXVSerializer;

// The data and serializer libraries' factories and the toolkit object, from the sources
// the DLL's entry points at those libraries' getters (the tests at their static ones);
// null for no source. The colour and running panels reach storage and controls through
// them.
IQXVData* QcdDataFactory();
void SetQcdDataSource(IQXVData* (*source)());
IQXVSerializer* QcdSerializerFactory();
void SetQcdSerializerSource(IQXVSerializer* (*source)());
IQXVGui* QcdToolkit();
void SetQcdToolkitSource(IQXVGui* (*source)());
