// Printing a text: the job from File > Print and the report viewers.
#pragma once

#include <QString>
#include <QStringList>

namespace vormgui {

class Services;

// Offers the printer choice and prints a job's text in a fixed-pitch face
// within margins of 15 mm, with "page n of m" at the foot of every page, and
// says "Print Job Done!".  The face is as large as lets the text's widest
// line stand whole on one line, from 12 points down to 8 in half points, on
// a portrait page and else on a landscape one.  A line wider than a
// landscape page holds at 8 points goes on in pieces cut at the page's edge.
// A cancelled choice or a failed print ends it without any message.  The
// printer's page settings are as they were afterwards.
void printText(Services& services, const QString& text);

// The same for a report viewer's text, whose fixed columns hold numbers and
// words: a line wider than a landscape page holds at 8 points is broken as
// reportLinePieces says, so that no field is split.
void printReport(Services& services, const QString& text);

// The printed lines of one report line, at most `width` characters each:
// the line without its trailing blanks while it fits; otherwise broken at
// the last blank that fits, the blanks there dropped, and the rest indented
// by kReportIndent characters (at most half the width) on the next lines,
// broken the same way.  A piece with no blank to break at, past its leading
// blanks, is cut at the edge.
QStringList reportLinePieces(const QString& line, qsizetype width);
constexpr qsizetype kReportIndent = 4;

}  // namespace vormgui
