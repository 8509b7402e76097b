/*
 * Lists a folder's entries whose names match a case-sensitive wildcard pattern, then sorts them.
 * Both listings filter each entry through wildcardMatch and then call sortNames.
 */
#include "FileListing.h"

#include <QDir>
#include <QFileInfo>
#include <algorithm>

namespace vormgui {

namespace {

// Iterative glob with one backtrack point: linear in practice, and no
// recursion depth that a long name could exhaust.
bool globMatch(const QString& pattern, const QString& name) {
    // starP holds the last '*' seen and starN the name position where its match would end.
    qsizetype p = 0, n = 0, starP = -1, starN = 0;
    while (n < name.size()) {
        if (p < pattern.size() && (pattern[p] == QLatin1Char('?') || pattern[p] == name[n])) {
            ++p, ++n;
        } else if (p < pattern.size() && pattern[p] == QLatin1Char('*')) {
            starP = p++;
            starN = n;
        } else if (starP >= 0) {
            // Lets the last '*' take one more character. For "a*c" against "abc", the 'b' mismatch
            // moves n to 2, and 'c' then matches.
            p = starP + 1;
            n = ++starN;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == QLatin1Char('*')) ++p;
    return p == pattern.size();
}

void sortNames(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int c = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case are ordered case-sensitively, so the order does not
        // depend on the listing.
        return c != 0 ? c < 0 : a < b;
    });
}

}  // namespace

bool wildcardMatch(const QString& pattern, const QString& name) {
    if (globMatch(pattern, name)) return true;
    // "FT*.*" fails on "FT99" for want of a dot; "FT*" then matches it.
    return pattern.endsWith(QLatin1String(".*")) && !name.contains(QLatin1Char('.')) &&
           globMatch(pattern.chopped(2), name);
}

QStringList listFiles(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    QStringList names;
    // NoSort, since sortNames orders the result afterwards.
    for (const QFileInfo& entry : dir.entryInfoList(QDir::Files | QDir::NoDotAndDotDot, QDir::NoSort))
        if (wildcardMatch(pattern, entry.fileName())) names << entry.fileName();
    sortNames(names);
    return names;
}

QStringList listAllButFolders(const QString& folder, const QString& pattern) {
    const QDir dir(folder);
    QStringList names;
    // System brings the pipes, sockets, devices and links whose target is gone.
    for (const QFileInfo& entry :
         dir.entryInfoList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot, QDir::NoSort))
        if ((!entry.isDir() || entry.isSymLink()) && wildcardMatch(pattern, entry.fileName()))
            names << entry.fileName();
    // Sorted after filtering, so only matching names are compared.
    sortNames(names);
    return names;
}

}  // namespace vormgui
