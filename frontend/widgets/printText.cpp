#include "printText.h"

#include <QFontDatabase>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Services.h"

namespace vormgui {

namespace {

using Pieces = QStringList (*)(const QString&, qsizetype);

constexpr double kMarginMillimetres = 15.0;
constexpr double kLargestPoints = 12.0;
// Below 8 points a text is hard to read on paper.
constexpr double kSmallestPoints = 8.0;
constexpr double kPointsStep = 0.5;

QString withoutTrailingBlanks(QString line) {
    while (!line.isEmpty() && (line.back() == QLatin1Char('\r') || line.back() == QLatin1Char(' '))) line.chop(1);
    return line;
}

// A job's line too wide for any page in pieces cut at the page's edge: its
// paths and formats have no fields to keep whole, and every character stays
// in its order.
QStringList cutPieces(const QString& line, qsizetype width) {
    QStringList pieces;
    qsizetype from = 0;
    do {
        pieces << line.mid(from, width);
        from += width;
    } while (from < line.size());
    return pieces;
}

// Trailing blanks (the engine pads its path lines) print nothing, but they
// would wrap into empty lines and make a line look wider than it prints.
QStringList linesOf(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    if (lines.size() > 1 && lines.back().isEmpty()) lines.removeLast();
    for (QString& line : lines) line = withoutTrailingBlanks(line);
    return lines;
}

// A fixed-pitch face keeps the columns of the reports and of the job lined up.
QFont fixedFont(double points) {
    QFont font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    font.setPointSizeF(points);
    return font;
}

qsizetype charactersPerLine(QPrinter& printer, const QFont& font) {
    const QFontMetricsF metrics(font, &printer);
    return std::max<qsizetype>(
        1, static_cast<qsizetype>(std::floor(printer.width() / metrics.horizontalAdvance(QLatin1Char('M')))));
}

// The size for a text whose widest line has `widest` characters, with the
// printer turned to the orientation it needs.  A smaller face is read less
// easily than a page turned on its side, so landscape comes in only where
// portrait would need less than the smallest size.
double fittingPoints(QPrinter& printer, qsizetype widest) {
    for (const QPageLayout::Orientation orientation : {QPageLayout::Portrait, QPageLayout::Landscape}) {
        printer.setPageOrientation(orientation);
        for (double points = kLargestPoints; points >= kSmallestPoints; points -= kPointsStep)
            if (charactersPerLine(printer, fixedFont(points)) >= widest) return points;
    }
    return kSmallestPoints;
}

// The lines in the pieces that `pieces` makes to fit the width, from the top
// left of the area within the margins, on as many pages as they need.  They
// are laid out on pages before anything is drawn, as each page's foot names
// the number of pages.
bool drawPages(QPrinter& printer, const QStringList& lines, double points, Pieces pieces) {
    const QFont font = fixedFont(points);
    const QFontMetricsF metrics(font, &printer);
    const qsizetype perLine = charactersPerLine(printer, font);
    // The foot stands on the area's last line, with a blank line above it.
    const double bodyHeight = printer.height() - 2 * metrics.lineSpacing();
    const qsizetype perPage = std::max<qsizetype>(
        1, static_cast<qsizetype>(
               std::floor((bodyHeight - metrics.ascent() - metrics.descent()) / metrics.lineSpacing()) + 1));
    std::vector<QStringList> pages(1);
    for (const QString& line : lines) {
        for (const QString& piece : pieces(line, perLine)) {
            if (pages.back().size() == perPage) pages.emplace_back();
            pages.back() << piece;
        }
    }

    QPainter painter;
    if (!painter.begin(&printer)) return false;
    painter.setFont(font);
    for (std::size_t page = 0; page < pages.size(); ++page) {
        if (page > 0 && !printer.newPage()) return false;
        double y = metrics.ascent();
        for (const QString& piece : pages[page]) {
            painter.drawText(QPointF(0, y), piece);
            y += metrics.lineSpacing();
        }
        const QString foot = QStringLiteral("page %1 of %2").arg(page + 1).arg(pages.size());
        painter.drawText(
            QPointF((printer.width() - metrics.horizontalAdvance(foot)) / 2, printer.height() - metrics.descent()),
            foot);
    }
    return painter.end();
}

void print(Services& services, const QString& text, bool report) {
    if (!services.choosePrinter()) return;
    const bool printed = services.print(text, [&text, report](QPrinter& printer) {
        // The printer keeps the user's choice for the next document: the
        // margins and the orientation are this document's only.
        const QPageLayout chosen = printer.pageLayout();
        printer.setPageMargins(
            QMarginsF(kMarginMillimetres, kMarginMillimetres, kMarginMillimetres, kMarginMillimetres),
            QPageLayout::Millimeter);
        const QStringList lines = linesOf(text);
        qsizetype widest = 0;
        for (const QString& line : lines) widest = std::max(widest, line.size());
        const bool drawn =
            drawPages(printer, lines, fittingPoints(printer, widest), report ? reportLinePieces : cutPieces);
        printer.setPageLayout(chosen);
        return drawn;
    });
    if (printed)
        services.message(QStringLiteral("Print Job Done!"), QStringLiteral("Printer"), MsgIcon::Information,
                         MsgButtons::Ok);
}

}  // namespace

QStringList reportLinePieces(const QString& line, qsizetype width) {
    const QChar blank = QLatin1Char(' ');
    const qsizetype indent = std::min(kReportIndent, width / 2);
    QStringList pieces;
    QString rest = withoutTrailingBlanks(line);
    QString lead;
    qsizetype room = std::max<qsizetype>(width, 1);
    while (rest.size() > room) {
        qsizetype start = 0;
        while (rest[start] == blank) ++start;
        // rest[room] is the first character past the edge: a blank there
        // ends a piece that fills the line.
        qsizetype cut = room;
        while (cut > start && rest[cut] != blank) --cut;
        qsizetype next = cut;
        if (cut <= start) {
            cut = next = room;
        } else {
            while (rest[cut - 1] == blank) --cut;
            while (rest[next] == blank) ++next;
        }
        pieces << lead + rest.left(cut);
        rest = rest.mid(next);
        lead = QString(indent, blank);
        room = std::max<qsizetype>(width - indent, 1);
    }
    pieces << lead + rest;
    return pieces;
}

void printText(Services& services, const QString& text) { print(services, text, false); }

void printReport(Services& services, const QString& text) { print(services, text, true); }

}  // namespace vormgui
