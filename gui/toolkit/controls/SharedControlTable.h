#pragma once

class IQuiConfiger;

// Fill the shared control table ("qcontrol@"), in their order, on its first use.
void RegisterSharedControlMethods(IQuiConfiger* table);
void RegisterSharedControlProperties(IQuiConfiger* table);
