// Listing a folder's files by name.  Names are matched exactly as written:
// a listing of the engine's outputs must not take a user's "plot1.dat" for
// its "PLOT1.DAT".
#pragma once

#include <QString>
#include <QStringList>

namespace vormgui {

// Wildcard match in the name's own letter case: '*' any run of characters,
// '?' one character.  A pattern ending in ".*" also matches names without an
// extension, so "FT*.*" takes "FT06F001" and "FT99" as well as "FT.x".
bool wildcardMatch(const QString& pattern, const QString& name);

// The names of the plain files of `folder` (no folders, no hidden files)
// that match `pattern`, sorted by name without regard to case and not
// numerically ("PLOT10" before "PLOT2").  Empty when the folder cannot be read.
QStringList listFiles(const QString& folder, const QString& pattern);

// The names of every entry of `folder` but its folders that match
// `pattern`: plain and hidden files, named pipes, sockets, devices and links
// of any kind (to a folder, or to nothing any more), sorted as listFiles
// sorts.  Empty when the folder cannot be read.
QStringList listAllButFolders(const QString& folder, const QString& pattern);

}  // namespace vormgui
