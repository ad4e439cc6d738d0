#pragma once

class IGPResource;

// The resource manager the string lookups read: the one handed to this library's platform
// holder, else the one the resource source gives (the DLL's entry points it at the resource
// library's instance); null when neither gives one.
IGPResource* QcdStringResource();
// The resource library's instance getter; null for none.
void SetQcdResourceSource(IGPResource* (*source)());
