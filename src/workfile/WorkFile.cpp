#include "workfile/WorkFile.h"

#include "lines/LineTableModel.h"
#include "plan/PictureFormats.h"
#include "plan/PictureReader.h"
#include "work/PlanTurn.h"
#include "work/WorkModel.h"

#include <QAtomicInt>
#include <QBuffer>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryFile>
#include <QVariant>
#include <QtEndian>

#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <unistd.h>

namespace {

const QByteArray sqliteMagic("SQLite format 3\0", 16);

// One connection of its own for each read or write, removed when it goes out of scope.
class Connection {
public:
    Connection(const QString& path, bool readOnly) {
        static QAtomicInt counter;
        name_ = QStringLiteral("zenov2-work-%1").arg(counter.fetchAndAddRelaxed(1));
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name_);
        db.setDatabaseName(path);
        if (readOnly)
            db.setConnectOptions(QStringLiteral("QSQLITE_OPEN_READONLY"));
        open_ = db.open();
    }
    ~Connection() {
        {
            QSqlDatabase db = QSqlDatabase::database(name_, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(name_);
    }
    bool isOpen() const { return open_; }
    QSqlDatabase db() const { return QSqlDatabase::database(name_, false); }

private:
    QString name_;
    bool open_ = false;
};

bool exec(QSqlQuery& query, const QString& sql) {
    return query.exec(sql);
}

// A null text would be stored as NULL.
QString notNull(const QString& text) {
    return text.isNull() ? QStringLiteral("") : text;
}

QString colorText(const QColor& color) {
    return color.name(QColor::HexArgb);
}

// Numbers kept in one value, "x1,y1,x2,y2", each read back exactly.
QString numbersText(const QList<qreal>& numbers) {
    QStringList texts;
    for (qreal n : numbers)
        texts << QString::number(n, 'g', 17);
    return texts.join(u',');
}

// count finite numbers from such a text; none when the text holds anything else.
std::optional<QList<qreal>> numbersOf(const QVariant& value, int count) {
    const QStringList texts = value.toString().split(u',');
    if (texts.size() != count)
        return std::nullopt;
    QList<qreal> numbers;
    for (const QString& t : texts) {
        bool ok = false;
        const double n = t.toDouble(&ok);
        if (!ok || !qIsFinite(n))
            return std::nullopt;
        numbers << n;
    }
    return numbers;
}

// The single values of the work, by the names they are stored under.
QList<std::pair<QString, QVariant>> scalars(const WorkModel& work) {
    QList<std::pair<QString, QVariant>> values = {
        {QStringLiteral("centre_x"), work.centre().x()},
        {QStringLiteral("centre_y"), work.centre().y()},
        {QStringLiteral("centre_locked"), int(work.centreLocked())},
        {QStringLiteral("north_offset"), work.northOffset()},
        {QStringLiteral("declination"), work.declinationText()},
        {QStringLiteral("place_entry"), work.placeEntry()},
        {QStringLiteral("line_set_name"), work.lineSetName()},
        {QStringLiteral("line_color"), colorText(work.defaultLineColor())},
        {QStringLiteral("label_font"), work.labelFont().toString()},
        {QStringLiteral("label1_color"), colorText(work.label1Color())},
        {QStringLiteral("label2_color"), colorText(work.label2Color())},
        {QStringLiteral("compass_left"), work.compassTopLeft().x()},
        {QStringLiteral("compass_top"), work.compassTopLeft().y()},
        {QStringLiteral("compass_size"), work.compassSize()},
        {QStringLiteral("compass_shown"), int(work.compassShown())},
        {QStringLiteral("drawing"), int(work.drawing())},
        {QStringLiteral("centre_method"), int(work.centreMethod())},
        {QStringLiteral("outline_shown"), int(work.outlineShown())},
        {QStringLiteral("marks_shown"), int(work.marksShown())},
        {QStringLiteral("plan_turn"), work.planTurn()},
        {QStringLiteral("print_client"), notNull(work.printSettings().client)},
        {QStringLiteral("print_consultant"), notNull(work.printSettings().consultant)},
        {QStringLiteral("print_note"), notNull(work.printSettings().note)},
        {QStringLiteral("print_paper"), work.printSettings().paperScale == PaperScale::Actual
                                            ? QStringLiteral("actual")
                                            : QStringLiteral("fit")},
    };
    // Where a computed declination holds, and by which model and date.
    if (const DeclinationOrigin& origin = work.declinationOrigin(); origin.set) {
        values.append({QStringLiteral("declination_latitude"), double(origin.point.latitude)});
        values.append({QStringLiteral("declination_longitude"), double(origin.point.longitude)});
        values.append({QStringLiteral("declination_model"), origin.model});
        values.append({QStringLiteral("declination_date"), origin.date.toString(Qt::ISODate)});
    }
    // The straightening in pixels of the picture the bytes hold; the other points are on the
    // straightened plan.
    if (const PlanStraightening& s = work.straightening(); s.set) {
        QList<qreal> corners;
        for (QPointF p : s.corners)
            corners << p.x() << p.y();
        values.append({QStringLiteral("straighten_corners"), numbersText(corners)});
        values.append({QStringLiteral("straighten_size"),
                       numbersText({s.proportions.width(), s.proportions.height()})});
    }
    if (const PlanScale& scale = work.scale(); scale.set) {
        values.append({QStringLiteral("scale_points"),
                       numbersText({scale.from.x(), scale.from.y(), scale.to.x(), scale.to.y()})});
        values.append({QStringLiteral("scale_mm"), double(scale.millimetres)});
    }
    const CentrePoints& points = work.centrePoints();
    const std::pair<const char*, const std::optional<QPointF>*> centres[] = {
        {"median", &points.median}, {"mass", &points.mass}, {"box", &points.box}};
    for (const auto& [name, point] : centres) {
        if (!point->has_value())
            continue;
        values.append({QStringLiteral("%1_x").arg(QLatin1String(name)), (*point)->x()});
        values.append({QStringLiteral("%1_y").arg(QLatin1String(name)), (*point)->y()});
    }
    return values;
}

// The plan as stored: the file's own bytes, or a PNG of a plan that came without a file.
struct StoredPlan {
    QString fileName;
    QString format;
    QByteArray bytes;
};

StoredPlan storedPlan(const WorkModel& work) {
    const PlanSource& source = work.planSource();
    if (!source.bytes.isEmpty())
        return {source.fileName, QFileInfo(source.fileName).suffix().toLower(), source.bytes};
    StoredPlan stored{source.fileName, QStringLiteral("png"), {}};
    if (!work.sourcePlan().isNull()) {
        QBuffer buffer(&stored.bytes);
        buffer.open(QIODevice::WriteOnly);
        // Stored as it came, like a file's bytes: the straightening and turn are kept beside it.
        work.sourcePlan().save(&buffer, "PNG", 100);
    }
    return stored;
}

bool writeTables(QSqlDatabase db, const WorkModel& work) {
    QSqlQuery query(db);
    const QStringList schema = {
        QStringLiteral("PRAGMA application_id = %1").arg(WorkFile::ApplicationId),
        QStringLiteral("PRAGMA user_version = %1").arg(WorkFile::versionFor(work)),
        // The temporary is renamed only once it is whole and synced; a journal of its own
        // would only slow the write.
        QStringLiteral("PRAGMA journal_mode = OFF"),
        QStringLiteral("PRAGMA synchronous = OFF"),
        QStringLiteral("PRAGMA page_size = 65536"),
        QStringLiteral("CREATE TABLE work (key TEXT PRIMARY KEY, value) WITHOUT ROWID"),
        QStringLiteral("CREATE TABLE plan (id INTEGER PRIMARY KEY CHECK (id = 1), file_name "
                       "TEXT NOT NULL, format TEXT NOT NULL, pdf_page INTEGER NOT NULL, "
                       "pdf_dpi INTEGER NOT NULL, width INTEGER NOT NULL, height INTEGER NOT "
                       "NULL, bytes BLOB NOT NULL)"),
        QStringLiteral("CREATE TABLE line_rows (row INTEGER PRIMARY KEY, no TEXT NOT NULL, "
                       "angle TEXT NOT NULL, label1 TEXT NOT NULL, label2 TEXT NOT NULL, "
                       "color TEXT NOT NULL)"),
        QStringLiteral("CREATE TABLE outline (seq INTEGER PRIMARY KEY, x REAL NOT NULL, "
                       "y REAL NOT NULL)"),
        QStringLiteral("CREATE TABLE marks (seq INTEGER PRIMARY KEY, name TEXT NOT NULL, "
                       "x REAL NOT NULL, y REAL NOT NULL)"),
    };
    for (const QString& sql : schema)
        if (!exec(query, sql))
            return false;
    if (!db.transaction())
        return false;

    query.prepare(QStringLiteral("INSERT INTO work (key, value) VALUES (?, ?)"));
    for (const auto& [key, value] : scalars(work)) {
        query.bindValue(0, key);
        query.bindValue(1,
                        value.typeId() == QMetaType::QString ? notNull(value.toString()) : value);
        if (!query.exec())
            return false;
    }

    if (!work.plan().isNull()) {
        const StoredPlan plan = storedPlan(work);
        query.prepare(QStringLiteral("INSERT INTO plan (id, file_name, format, pdf_page, pdf_dpi, "
                                     "width, height, bytes) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
        query.bindValue(0, notNull(plan.fileName));
        query.bindValue(1, plan.format);
        query.bindValue(2, work.planSource().pdfPage);
        query.bindValue(3, work.planSource().pdfDpi);
        // The size of the picture the bytes hold, before any straightening.
        query.bindValue(4, work.sourcePlan().width());
        query.bindValue(5, work.sourcePlan().height());
        query.bindValue(6, plan.bytes);
        if (!query.exec())
            return false;
    }

    const LineTableModel& table = work.lineTable();
    query.prepare(QStringLiteral(
        "INSERT INTO line_rows (row, no, angle, label1, label2, color) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int row = 0; row < LineTableModel::Rows; ++row) {
        bool any = false;
        for (int col = 0; col < LineTableModel::Columns; ++col)
            any = any || !table.cell(row, col).isEmpty();
        if (!any)
            continue;
        query.bindValue(0, row);
        for (int col = 0; col < LineTableModel::Columns; ++col)
            query.bindValue(col + 1, notNull(table.cell(row, col)));
        if (!query.exec())
            return false;
    }

    query.prepare(QStringLiteral("INSERT INTO outline (seq, x, y) VALUES (?, ?, ?)"));
    const QVector<QPointF>& outline = work.outline();
    for (int i = 0; i < outline.size(); ++i) {
        query.bindValue(0, i);
        query.bindValue(1, outline[i].x());
        query.bindValue(2, outline[i].y());
        if (!query.exec())
            return false;
    }

    query.prepare(QStringLiteral("INSERT INTO marks (seq, name, x, y) VALUES (?, ?, ?, ?)"));
    const MarkList& marks = work.marks();
    for (int i = 0; i < marks.size(); ++i) {
        query.bindValue(0, i);
        query.bindValue(1, notNull(marks[i].name));
        query.bindValue(2, marks[i].point.x());
        query.bindValue(3, marks[i].point.y());
        if (!query.exec())
            return false;
    }
    return db.commit();
}

bool syncPath(const QString& path, bool folder) {
    const int fd = ::open(QFile::encodeName(path).constData(), folder ? O_RDONLY : O_RDWR);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

// The header fields the file is judged by before the driver opens it.
enum class Header { Ok, Damaged, Foreign, Newer };

Header readHeader(const QString& fileName, int* version) {
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return Header::Damaged;
    const QByteArray head = file.read(100);
    if (head.size() < 100 || !head.startsWith(sqliteMagic))
        return Header::Damaged;
    const auto at = [&head](int offset) {
        return qFromBigEndian<qint32>(head.constData() + offset);
    };
    *version = at(60);
    if (at(68) != WorkFile::ApplicationId)
        return Header::Foreign;
    if (*version > WorkFile::FormatVersion)
        return Header::Newer;
    if (*version < 1)
        return Header::Damaged;
    return Header::Ok;
}

std::optional<QColor> storedColor(const QVariant& value) {
    const QColor color = QColor::fromString(value.toString());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// Reads the work's tables into work (a fresh model); false when something is missing or
// does not make sense. message is set when the plan says what is wrong itself.
bool readTables(QSqlDatabase db, WorkModel& work, const QString& fileName, QString* message) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT key, value FROM work")))
        return false;
    QHash<QString, QVariant> values;
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1));
    if (query.lastError().isValid())
        return false;

    bool ok = true;
    const auto number = [&](const char* key) {
        const QVariant value = values.value(QLatin1String(key));
        bool converted = false;
        const double d = value.toDouble(&converted);
        ok = ok && converted && qIsFinite(d);
        return d;
    };
    const auto integer = [&](const char* key) {
        const QVariant value = values.value(QLatin1String(key));
        bool converted = false;
        const int i = value.toInt(&converted);
        ok = ok && converted;
        return i;
    };
    const auto text = [&](const char* key) {
        const QString k = QLatin1String(key);
        ok = ok && values.contains(k);
        return values.value(k).toString();
    };
    const auto color = [&](const char* key) {
        const std::optional<QColor> c = storedColor(values.value(QLatin1String(key)));
        ok = ok && c.has_value();
        return c.value_or(QColor());
    };
    const auto point = [&](const char* name) -> std::optional<QPointF> {
        const QString x = QStringLiteral("%1_x").arg(QLatin1String(name));
        if (!values.contains(x))
            return std::nullopt;
        const QByteArray xs = x.toLatin1();
        const QByteArray ys = QStringLiteral("%1_y").arg(QLatin1String(name)).toLatin1();
        return QPointF(number(xs.constData()), number(ys.constData()));
    };

    const QPointF centre(number("centre_x"), number("centre_y"));
    const int north = integer("north_offset");
    ok = ok && north >= -89 && north <= 89;
    const int compassSize = integer("compass_size");
    ok = ok && compassSize >= 0 && compassSize <= 10000;
    QFont font;
    ok = ok && font.fromString(text("label_font"));
    CentrePoints points;
    points.median = point("median");
    points.mass = point("mass");
    points.box = point("box");
    const int method = integer("centre_method");
    // Older works were never turned.
    const int turn = values.contains(QStringLiteral("plan_turn")) ? integer("plan_turn") : 0;
    ok = ok && turn >= 0 && turn <= 3;
    if (!ok)
        return false;

    work.setCentre(centre);
    work.setCentreLocked(integer("centre_locked") != 0);
    work.setNorthOffset(north);
    work.setDeclinationText(text("declination"));
    work.setPlaceEntry(text("place_entry"));
    work.setLineSetName(text("line_set_name"));
    work.setDefaultLineColor(color("line_color"));
    work.setLabelFont(font);
    work.setLabel1Color(color("label1_color"));
    work.setLabel2Color(color("label2_color"));
    work.setCompassTopLeft(QPoint(integer("compass_left"), integer("compass_top")));
    work.setCompassSize(compassSize);
    work.setCompassShown(integer("compass_shown") != 0);
    work.setDrawing(integer("drawing") != 0);
    work.setCentreMethod(CentrePoints::methodFromStored(method));
    work.setOutlineShown(integer("outline_shown") != 0);
    work.setMarksShown(integer("marks_shown") != 0);
    // Works saved before the page had a title block have none of these.
    PrintSettings print;
    print.client = values.value(QStringLiteral("print_client")).toString();
    print.consultant = values.value(QStringLiteral("print_consultant")).toString();
    print.note = values.value(QStringLiteral("print_note")).toString();
    if (values.value(QStringLiteral("print_paper")).toString() == u"actual")
        print.paperScale = PaperScale::Actual;
    work.setPrintSettings(print);
    if (values.contains(QStringLiteral("declination_model"))) {
        DeclinationOrigin origin;
        origin.set = true;
        origin.point = {number("declination_latitude"), number("declination_longitude")};
        origin.model = text("declination_model");
        origin.date = QDate::fromString(text("declination_date"), Qt::ISODate);
        ok = ok && origin.date.isValid() && std::abs(origin.point.latitude) <= 90 &&
             std::abs(origin.point.longitude) <= 180;
        work.setDeclinationOrigin(origin);
    }
    if (values.contains(QStringLiteral("scale_points"))) {
        const std::optional<QList<qreal>> p =
            numbersOf(values.value(QStringLiteral("scale_points")), 4);
        const double mm = number("scale_mm");
        if (!p || !(mm > 0))
            return false;
        work.setScale({true, QPointF((*p)[0], (*p)[1]), QPointF((*p)[2], (*p)[3]), mm});
    }
    PlanStraightening straightening;
    if (values.contains(QStringLiteral("straighten_corners"))) {
        const std::optional<QList<qreal>> c =
            numbersOf(values.value(QStringLiteral("straighten_corners")), 8);
        const std::optional<QList<qreal>> size =
            numbersOf(values.value(QStringLiteral("straighten_size")), 2);
        if (!c || !size)
            return false;
        straightening.set = true;
        for (std::size_t i = 0; i < 4; ++i)
            straightening.corners[i] = QPointF((*c)[qsizetype(2 * i)], (*c)[qsizetype(2 * i + 1)]);
        straightening.proportions = QSizeF((*size)[0], (*size)[1]);
    }
    if (!ok)
        return false;

    if (!query.exec(QStringLiteral("SELECT row, no, angle, label1, label2, color FROM line_rows")))
        return false;
    LineTableModel& table = work.lineTable();
    while (query.next()) {
        const int row = query.value(0).toInt();
        if (row < 0 || row >= LineTableModel::Rows)
            return false;
        for (int col = 0; col < LineTableModel::Columns; ++col)
            table.setCell(row, col, query.value(col + 1).toString());
    }
    if (query.lastError().isValid())
        return false;

    if (!query.exec(QStringLiteral("SELECT x, y FROM outline ORDER BY seq")))
        return false;
    QVector<QPointF> outline;
    while (query.next()) {
        const double x = query.value(0).toDouble();
        const double y = query.value(1).toDouble();
        if (!qIsFinite(x) || !qIsFinite(y))
            return false;
        outline.append(QPointF(x, y));
    }
    if (query.lastError().isValid())
        return false;
    if (!outline.isEmpty())
        work.setOutline(outline, points);

    if (!query.exec(QStringLiteral("SELECT name, x, y FROM marks ORDER BY seq")))
        return false;
    MarkList marks;
    while (query.next()) {
        const double x = query.value(1).toDouble();
        const double y = query.value(2).toDouble();
        if (!qIsFinite(x) || !qIsFinite(y))
            return false;
        marks.append({query.value(0).toString(), QPointF(x, y)});
    }
    if (query.lastError().isValid())
        return false;
    work.setMarks(marks);

    if (!query.exec(QStringLiteral(
            "SELECT file_name, format, pdf_page, pdf_dpi, width, height, bytes FROM plan")))
        return false;
    if (query.next()) {
        const QString planFile = query.value(0).toString();
        const QString format = query.value(1).toString();
        PictureReader::PageChoice choice;
        const int page = query.value(2).toInt();
        if (page >= 0) {
            choice.page = page;
            choice.dpi = query.value(3).toInt();
        }
        const QSize size(query.value(4).toInt(), query.value(5).toInt());
        const QByteArray bytes = query.value(6).toByteArray();
        if (query.lastError().isValid() || bytes.isEmpty())
            return false;
        // A PNG of the same name keeps the kind of the plan's file.
        const PictureReader::ReadResult read = PictureReader::readPictureData(
            bytes, QStringLiteral("plan.") + format, fileName, choice);
        if (!read.ok()) {
            *message = read.error;
            return false;
        }
        // A metafile or an SVG stored from a picture of its own size is read the same way
        // again; a plan that no longer has the size it was stored with is not the work's.
        if (read.image.size() != size)
            return false;
        PlanSource source = read.source(planFile);
        if (format == u"png" && QFileInfo(planFile).suffix().compare(format, Qt::CaseInsensitive))
            source.bytes.clear(); // a pasted plan: its PNG is made again at the next save
        QImage shown = read.image;
        if (straightening.set) {
            const PaperStraightener::Result straight = PaperStraightener::straighten(
                read.image, straightening.corners, straightening.proportions);
            if (!straight.ok())
                return false;
            shown = straight.image;
        }
        work.setPlan(read.image, source, straightening, turn, PlanTurn::image(shown, turn));
    }
    return !query.lastError().isValid();
}

} // namespace

bool WorkFile::isWorkFile(const QString& fileName) {
    return QFileInfo(fileName).suffix().compare(extension(), Qt::CaseInsensitive) == 0;
}

QString WorkFile::damagedMessage(const QString& fileName) {
    return QStringLiteral("作業ファイル %1 は壊れているため開けません").arg(fileName);
}

QString WorkFile::foreignMessage(const QString& fileName) {
    return QStringLiteral("ファイル %1 はゼノラの作業ファイルではないため開けません").arg(fileName);
}

int WorkFile::versionFor(const WorkModel& work) {
    // A program of version 1 would show a turned or straightened plan as its file gives it,
    // with every point in the wrong place; it refuses such a file instead.
    return work.planTurn() != 0 || work.straightening().set ? 2 : 1;
}

QString WorkFile::newerMessage(const QString& fileName, int version) {
    return QStringLiteral("作業ファイル %1 は新しい版のゼノラで保存されています (ファイルの版 %2、"
                          "この版で開けるのは %3 まで)。開けません")
        .arg(fileName)
        .arg(version)
        .arg(FormatVersion);
}

QString WorkFile::save(const WorkModel& work, const QString& fileName) {
    const QString failed = QStringLiteral("作業ファイル %1 を保存できません").arg(fileName);
    QString temporary;
    {
        // Only the name is wanted: the driver writes the file itself.
        QTemporaryFile reserve(fileName + QStringLiteral(".XXXXXX"));
        reserve.setAutoRemove(false);
        if (!reserve.open())
            return failed;
        temporary = reserve.fileName();
    }
    bool written = false;
    {
        Connection connection(temporary, false);
        written = connection.isOpen() && writeTables(connection.db(), work);
    }
    if (!written || !syncPath(temporary, false) ||
        std::rename(QFile::encodeName(temporary).constData(),
                    QFile::encodeName(fileName).constData()) != 0) {
        QFile::remove(temporary);
        return failed;
    }
    // The rename itself is on disk once the folder is.
    syncPath(QFileInfo(fileName).absolutePath(), true);
    return {};
}

QString WorkFile::open(WorkModel& work, const QString& fileName) {
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        return PictureReader::cannotOpenMessage(fileName);
    int version = 0;
    switch (readHeader(fileName, &version)) {
    case Header::Damaged:
        return damagedMessage(fileName);
    case Header::Foreign:
        return foreignMessage(fileName);
    case Header::Newer:
        return newerMessage(fileName, version);
    case Header::Ok:
        break;
    }
    WorkModel read;
    QString message;
    bool ok = false;
    {
        Connection connection(fileName, true);
        ok = connection.isOpen() && readTables(connection.db(), read, fileName, &message);
    }
    if (!ok)
        return message.isEmpty() ? damagedMessage(fileName) : message;
    copy(read, work);
    return {};
}

void WorkFile::copy(const WorkModel& from, WorkModel& to) {
    to.setPlan(from.sourcePlan(), from.planSource(), from.straightening(), from.planTurn(),
               from.plan());
    to.setScale(from.scale());
    to.setCentre(from.centre());
    to.setCentreLocked(from.centreLocked());
    to.setNorthOffset(from.northOffset());
    to.setDeclinationText(from.declinationText());
    to.setPlaceEntry(from.placeEntry());
    // After the text, which forgets where a value came from.
    to.setDeclinationOrigin(from.declinationOrigin());
    to.setLineSetName(from.lineSetName());
    to.setDefaultLineColor(from.defaultLineColor());
    to.setLabelFont(from.labelFont());
    to.setLabel1Color(from.label1Color());
    to.setLabel2Color(from.label2Color());
    for (int row = 0; row < LineTableModel::Rows; ++row)
        for (int col = 0; col < LineTableModel::Columns; ++col)
            to.lineTable().setCell(row, col, from.lineTable().cell(row, col));
    to.setCompassTopLeft(from.compassTopLeft());
    to.setCompassSize(from.compassSize());
    to.setCompassShown(from.compassShown());
    to.setDrawing(from.drawing());
    if (from.outline().isEmpty())
        to.clearOutline();
    else
        to.setOutline(from.outline(), from.centrePoints());
    to.setCentreMethod(from.centreMethod());
    to.setOutlineShown(from.outlineShown());
    to.setOutlineEditing(false);
    to.setMarks(from.marks());
    to.setMarksShown(from.marksShown());
    to.setPrintSettings(from.printSettings());
}
