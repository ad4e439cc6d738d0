#pragma once

class IPATFactory;

// The process-wide table of graph factories by name, through which graph files name the
// factory of each object. Made on first use and kept until the process ends; user-interface
// thread only, without a lock.

// Stores the factory under the name with a reference of its own, releasing one stored before
// under that name; a null factory empties the name. A null name counts as "".
void RegisterGraphFactory(const char* name, IPATFactory* factory);
// The factory stored under the name, else the default factory (CGraphDefaultFactory); never
// null unless memory ran out. Borrowed.
IPATFactory* FindGraphFactory(const char* name);
