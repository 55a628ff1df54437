/*
 * Turns a work's marks into the direction-list rows and exports them as tab text or CSV. `of`
 * reads the sectors once, classifies each mark and formats its labels, angle and distance as
 * strings, then sorts the rows. `headers` and `cells` give the column order that both exporters
 * share.
 */
#include "reading/MarkTable.h"

#include "reading/DirectionReading.h"
#include "work/WorkModel.h"

#include <algorithm>
#include <cmath>

namespace {

QString csvField(const QString& text) {
    // Only fields with a comma, quote or line end are quoted; inner quotes are doubled, so `a"b`
    // becomes `"a""b"`.
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n') &&
        !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

// A tab or a line end inside a cell would split the row.
QString tabField(QString text) {
    // Each of these characters becomes a space, so the field keeps its length.
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r')
            c = u' ';
    return text;
}

} // namespace

QVector<MarkRow> MarkTable::of(const WorkModel& work) {
    // The sectors are read once for all marks.
    return of(work.marks(), work.centre(), DirectionReading::read(work), work.scale());
}

QVector<MarkRow> MarkTable::of(const MarkList& marks, QPointF centre, const SectorTable& lines,
                               const PlanScale& scale) {
    QVector<MarkRow> rows;
    rows.reserve(marks.size());
    for (int i = 0; i < marks.size(); ++i) {
        MarkRow row;
        row.mark = i;
        row.name = marks[i].name;
        row.direction = MarkDirections::of(marks[i].point, centre, lines);
        const MarkDirection& d = row.direction;
        switch (d.kind) {
        case MarkDirection::Kind::Sector:
            row.label1 = d.label1;
            row.label2 = d.label2;
            break;
        case MarkDirection::Kind::Centre:
            row.label1 = MarkDirections::centreText();
            break;
        case MarkDirection::Kind::Unknown:
            // A failed table reading shows `?` in place of labels.
            row.label1 = QStringLiteral("?");
            break;
        case MarkDirection::Kind::Outside:
            break;
        }
        // A centre mark keeps an empty angle.
        if (d.kind != MarkDirection::Kind::Centre)
            row.angle = MarkDirections::angleText(d.angle);
        // With a scale the distance is in metres to 0.01; without one it is rounded to whole
        // pixels, so 12.5 becomes 13.
        row.distance = scale.usable() ? QString::number(double(scale.metresOf(d.distance)), 'f', 2)
                                      : QString::number(qint64(std::llround(double(d.distance))));
        rows << row;
    }
    // Centre rows sort first. Two centre rows compare false both ways, and `stable_sort` keeps
    // rows with equal angles, or both on the centre, in the order the marks were placed.
    std::stable_sort(rows.begin(), rows.end(), [](const MarkRow& a, const MarkRow& b) {
        const bool ca = a.direction.kind == MarkDirection::Kind::Centre;
        const bool cb = b.direction.kind == MarkDirection::Kind::Centre;
        if (ca != cb)
            return ca;
        return !ca && a.direction.angle < b.direction.angle;
    });
    return rows;
}

QStringList MarkTable::headers(bool metres) {
    return {QStringLiteral("名前"), QStringLiteral("文字１"), QStringLiteral("文字２"),
            QStringLiteral("角度"),
            metres ? QStringLiteral("距離(m)") : QStringLiteral("距離(画素)")};
}

QStringList MarkTable::cells(const MarkRow& row) {
    return {row.name, row.label1, row.label2, row.angle, row.distance};
}

QString MarkTable::toTabText(const QVector<MarkRow>& rows, bool metres) {
    // The tab text has no quoting, so `tabField` is the only protection for the row layout.
    QString text = headers(metres).join(u'\t') + QStringLiteral("\r\n");
    for (const MarkRow& row : rows) {
        QStringList fields = cells(row);
        std::transform(fields.begin(), fields.end(), fields.begin(), tabField);
        text += fields.join(u'\t') + QStringLiteral("\r\n");
    }
    return text;
}

QByteArray MarkTable::toCsv(const QVector<MarkRow>& rows, bool metres) {
    const auto line = [](QStringList fields) {
        std::transform(fields.begin(), fields.end(), fields.begin(), csvField);
        return fields.join(u',') + QStringLiteral("\r\n");
    };
    QString text = line(headers(metres));
    for (const MarkRow& row : rows)
        text += line(cells(row));
    // Prepends the UTF-8 byte-order mark, EF BB BF, before the encoded text.
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}
