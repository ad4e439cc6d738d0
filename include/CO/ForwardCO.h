/*
 * Lets headers pass pointers to these types without including their full definitions.
 */
#pragma once

class ICOByteStream;
class ICOFile;
class ICOFileEnumerator;
class ICOFileSystem;
class ICOFolder;
struct CODateTime;
struct COFileInfo;
struct COFolderEntry;
struct COShellItem;
struct COShellItemRecord;
struct COShellListRequest;
