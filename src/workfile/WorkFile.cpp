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

std::optional<QColor> storedColor(const QVariant& value) {
    const QColor color = QColor::fromString(value.toString());
    if (!color.isValid())
        return std::nullopt;
    return color;
}

// A finite number, or an integer, found under a key; none when the key is missing or holds
// something else.
std::optional<double> number(const QVariant& value) {
    bool converted = false;
    const double d = value.toDouble(&converted);
    if (!converted || !qIsFinite(d))
        return std::nullopt;
    return d;
}

std::optional<int> integer(const QVariant& value) {
    bool converted = false;
    const int i = value.toInt(&converted);
    if (!converted)
        return std::nullopt;
    return i;
}

std::optional<QPointF> pointOf(const QVariant& x, const QVariant& y) {
    const std::optional<double> px = number(x);
    const std::optional<double> py = number(y);
    if (!px || !py)
        return std::nullopt;
    return QPointF(*px, *py);
}

// One value of the work as the work table keeps it: the keys it is stored under, how the
// values are taken from a work and how they are read back into one.
// A list of one number is written with the value spelled out: a bare integer could make the
// list of that many empty values, which some compilers choose in a template.
struct StoredValue {
    QStringList keys;
    // One value per key, in their order; none when the work holds nothing to store.
    QVariantList (*write)(const WorkState&);
    // The values found under the keys (invalid where a key is missing) into the work; false
    // when one that must be there is missing or makes no sense.
    bool (*read)(const QVariantList&, WorkState&);
};

// A flag stored as 0 or 1, which every work has.
template <bool WorkState::*member> StoredValue flag(const QString& key) {
    return {{key},
            [](const WorkState& s) { return QVariantList{QVariant(int(s.*member))}; },
            [](const QVariantList& found, WorkState& s) {
                const std::optional<int> value = integer(found[0]);
                s.*member = value.value_or(0) != 0;
                return value.has_value();
            }};
}

// A text every work has, in one of its parts.
template <auto part, auto member> StoredValue text(const QString& key) {
    return {{key},
            [](const WorkState& s) { return QVariantList{(s.*part).*member}; },
            [](const QVariantList& found, WorkState& s) {
                (s.*part).*member = found[0].toString();
                return found[0].isValid();
            }};
}

// A colour of the line set, "#AARRGGBB", which every work has.
template <QColor WorkLineSet::*member> StoredValue lineSetColor(const QString& key) {
    return {{key},
            [](const WorkState& s) { return QVariantList{colorText(s.lineSet.*member)}; },
            [](const QVariantList& found, WorkState& s) {
                const std::optional<QColor> color = storedColor(found[0]);
                s.lineSet.*member = color.value_or(QColor());
                return color.has_value();
            }};
}

// A centre the kept outline has, "<name>_x" and "<name>_y"; none when it has not.
template <std::optional<QPointF> CentrePoints::*member> StoredValue centre(const QString& name) {
    return {{name + QStringLiteral("_x"), name + QStringLiteral("_y")},
            [](const WorkState& s) {
                const std::optional<QPointF>& p = s.outline.centres.*member;
                return p ? QVariantList{p->x(), p->y()} : QVariantList{};
            },
            [](const QVariantList& found, WorkState& s) {
                if (!found[0].isValid())
                    return true;
                s.outline.centres.*member = pointOf(found[0], found[1]);
                return (s.outline.centres.*member).has_value();
            }};
}

// Every single value of the work, each once, in the order they are written.
const QList<StoredValue>& storedValues() {
    static const QList<StoredValue> values = {
        {{QStringLiteral("centre_x"), QStringLiteral("centre_y")},
         [](const WorkState& s) {
             return QVariantList{s.centre.x(), s.centre.y()};
         },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<QPointF> centre = pointOf(found[0], found[1]);
             s.centre = centre.value_or(QPointF());
             return centre.has_value();
         }},
        flag<&WorkState::centreLocked>(QStringLiteral("centre_locked")),
        {{QStringLiteral("north_offset")},
         [](const WorkState& s) { return QVariantList{QVariant(s.northOffset)}; },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<int> north = integer(found[0]);
             s.northOffset = north.value_or(0);
             return north && *north >= -89 && *north <= 89;
         }},
        text<&WorkState::declination, &WorkDeclination::text>(QStringLiteral("declination")),
        text<&WorkState::declination, &WorkDeclination::placeEntry>(QStringLiteral("place_entry")),
        text<&WorkState::lineSet, &WorkLineSet::name>(QStringLiteral("line_set_name")),
        lineSetColor<&WorkLineSet::defaultLineColor>(QStringLiteral("line_color")),
        {{QStringLiteral("label_font")},
         [](const WorkState& s) { return QVariantList{s.lineSet.labelFont.toString()}; },
         [](const QVariantList& found, WorkState& s) {
             QFont font;
             if (!found[0].isValid() || !font.fromString(found[0].toString()))
                 return false;
             s.lineSet.labelFont = font;
             return true;
         }},
        lineSetColor<&WorkLineSet::label1Color>(QStringLiteral("label1_color")),
        lineSetColor<&WorkLineSet::label2Color>(QStringLiteral("label2_color")),
        {{QStringLiteral("compass_left"), QStringLiteral("compass_top")},
         [](const WorkState& s) {
             return QVariantList{s.compass.topLeft.x(), s.compass.topLeft.y()};
         },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<int> left = integer(found[0]);
             const std::optional<int> top = integer(found[1]);
             s.compass.topLeft = QPoint(left.value_or(0), top.value_or(0));
             return left && top;
         }},
        {{QStringLiteral("compass_size")},
         [](const WorkState& s) { return QVariantList{QVariant(s.compass.size)}; },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<int> size = integer(found[0]);
             s.compass.size = size.value_or(0);
             return size && *size >= 0 && *size <= 10000;
         }},
        {{QStringLiteral("compass_shown")},
         [](const WorkState& s) { return QVariantList{QVariant(int(s.compass.shown))}; },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<int> shown = integer(found[0]);
             s.compass.shown = shown.value_or(0) != 0;
             return shown.has_value();
         }},
        flag<&WorkState::drawing>(QStringLiteral("drawing")),
        {{QStringLiteral("centre_method")},
         [](const WorkState& s) { return QVariantList{QVariant(int(s.centreMethod))}; },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<int> method = integer(found[0]);
             s.centreMethod = CentrePoints::methodFromStored(method.value_or(0));
             return method.has_value();
         }},
        flag<&WorkState::outlineShown>(QStringLiteral("outline_shown")),
        flag<&WorkState::marksShown>(QStringLiteral("marks_shown")),
        // Older works were never turned.
        {{QStringLiteral("plan_turn")},
         [](const WorkState& s) { return QVariantList{QVariant(s.plan.turn)}; },
         [](const QVariantList& found, WorkState& s) {
             const std::optional<int> turn = found[0].isValid() ? integer(found[0]) : 0;
             s.plan.turn = turn.value_or(0);
             return turn && *turn >= 0 && *turn <= 3;
         }},
        // Works saved before the page had a title block have none of these.
        {{QStringLiteral("print_client"), QStringLiteral("print_consultant"),
          QStringLiteral("print_note"), QStringLiteral("print_paper")},
         [](const WorkState& s) {
             return QVariantList{notNull(s.print.client), notNull(s.print.consultant),
                                 notNull(s.print.note),
                                 s.print.paperScale == PaperScale::Actual ? QStringLiteral("actual")
                                                                          : QStringLiteral("fit")};
         },
         [](const QVariantList& found, WorkState& s) {
             s.print.client = found[0].toString();
             s.print.consultant = found[1].toString();
             s.print.note = found[2].toString();
             s.print.paperScale =
                 found[3].toString() == u"actual" ? PaperScale::Actual : PaperScale::Fit;
             return true;
         }},
        // Where a computed declination holds, and by which model and date.
        {{QStringLiteral("declination_latitude"), QStringLiteral("declination_longitude"),
          QStringLiteral("declination_model"), QStringLiteral("declination_date")},
         [](const WorkState& s) {
             const DeclinationOrigin& origin = s.declination.origin;
             if (!origin.set)
                 return QVariantList{};
             return QVariantList{double(origin.point.latitude), double(origin.point.longitude),
                                 origin.model, origin.date.toString(Qt::ISODate)};
         },
         [](const QVariantList& found, WorkState& s) {
             if (!found[2].isValid())
                 return true;
             const std::optional<double> latitude = number(found[0]);
             const std::optional<double> longitude = number(found[1]);
             DeclinationOrigin& origin = s.declination.origin;
             origin.set = true;
             origin.point = {latitude.value_or(0), longitude.value_or(0)};
             origin.model = found[2].toString();
             origin.date = QDate::fromString(found[3].toString(), Qt::ISODate);
             return latitude && longitude && found[3].isValid() && origin.date.isValid() &&
                    std::abs(*latitude) <= 90 && std::abs(*longitude) <= 180;
         }},
        // The straightening in pixels of the picture the bytes hold; the other points are on
        // the straightened plan.
        {{QStringLiteral("straighten_corners"), QStringLiteral("straighten_size")},
         [](const WorkState& s) {
             const PlanStraightening& straightening = s.plan.straightening;
             if (!straightening.set)
                 return QVariantList{};
             QList<qreal> corners;
             for (QPointF p : straightening.corners)
                 corners << p.x() << p.y();
             return QVariantList{numbersText(corners),
                                 numbersText({straightening.proportions.width(),
                                              straightening.proportions.height()})};
         },
         [](const QVariantList& found, WorkState& s) {
             if (!found[0].isValid())
                 return true;
             const std::optional<QList<qreal>> c = numbersOf(found[0], 8);
             const std::optional<QList<qreal>> size = numbersOf(found[1], 2);
             if (!c || !size)
                 return false;
             PlanStraightening& straightening = s.plan.straightening;
             straightening.set = true;
             for (std::size_t i = 0; i < 4; ++i)
                 straightening.corners[i] =
                     QPointF((*c)[qsizetype(2 * i)], (*c)[qsizetype(2 * i + 1)]);
             straightening.proportions = QSizeF((*size)[0], (*size)[1]);
             return true;
         }},
        {{QStringLiteral("scale_points"), QStringLiteral("scale_mm")},
         [](const WorkState& s) {
             const PlanScale& scale = s.scale;
             if (!scale.set)
                 return QVariantList{};
             return QVariantList{
                 numbersText({scale.from.x(), scale.from.y(), scale.to.x(), scale.to.y()}),
                 double(scale.millimetres)};
         },
         [](const QVariantList& found, WorkState& s) {
             if (!found[0].isValid())
                 return true;
             const std::optional<QList<qreal>> p = numbersOf(found[0], 4);
             const std::optional<double> mm = number(found[1]);
             if (!p || !mm || !(*mm > 0))
                 return false;
             s.scale = {true, QPointF((*p)[0], (*p)[1]), QPointF((*p)[2], (*p)[3]), *mm};
             return true;
         }},
        centre<&CentrePoints::median>(QStringLiteral("median")),
        centre<&CentrePoints::mass>(QStringLiteral("mass")),
        centre<&CentrePoints::box>(QStringLiteral("box")),
    };
    return values;
}

// The plan as stored: the file's own bytes, or a PNG of a plan that came without a file.
struct StoredPlan {
    QString fileName;
    QString format;
    QByteArray bytes;
};

StoredPlan storedPlan(const WorkPlan& plan) {
    const PlanSource& source = plan.source;
    if (!source.bytes.isEmpty())
        return {source.fileName, QFileInfo(source.fileName).suffix().toLower(), source.bytes};
    StoredPlan stored{source.fileName, QStringLiteral("png"), {}};
    if (!plan.sourcePlan.isNull()) {
        QBuffer buffer(&stored.bytes);
        buffer.open(QIODevice::WriteOnly);
        // Stored as it came, like a file's bytes: the straightening and turn are kept beside it.
        plan.sourcePlan.save(&buffer, "PNG", 100);
    }
    return stored;
}

// A program of version 1 would show a turned or straightened plan as its file gives it, with
// every point in the wrong place; it refuses such a file instead.
int versionOf(const WorkState& work) {
    return work.plan.turn != 0 || work.plan.straightening.set ? 2 : 1;
}

bool writeTables(QSqlDatabase db, const WorkState& work) {
    QSqlQuery query(db);
    const QStringList schema = {
        QStringLiteral("PRAGMA application_id = %1").arg(WorkFile::ApplicationId),
        QStringLiteral("PRAGMA user_version = %1").arg(versionOf(work)),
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
    for (const StoredValue& stored : storedValues()) {
        const QVariantList values = stored.write(work);
        Q_ASSERT(values.isEmpty() || values.size() == stored.keys.size());
        for (qsizetype i = 0; i < values.size(); ++i) {
            const QVariant& value = values[i];
            query.bindValue(0, stored.keys[i]);
            query.bindValue(1, value.typeId() == QMetaType::QString ? notNull(value.toString())
                                                                    : value);
            if (!query.exec())
                return false;
        }
    }

    if (!work.plan.plan.isNull()) {
        const StoredPlan plan = storedPlan(work.plan);
        query.prepare(QStringLiteral("INSERT INTO plan (id, file_name, format, pdf_page, pdf_dpi, "
                                     "width, height, bytes) VALUES (1, ?, ?, ?, ?, ?, ?, ?)"));
        query.bindValue(0, notNull(plan.fileName));
        query.bindValue(1, plan.format);
        query.bindValue(2, work.plan.source.pdfPage);
        query.bindValue(3, work.plan.source.pdfDpi);
        // The size of the picture the bytes hold, before any straightening.
        query.bindValue(4, work.plan.sourcePlan.width());
        query.bindValue(5, work.plan.sourcePlan.height());
        query.bindValue(6, plan.bytes);
        if (!query.exec())
            return false;
    }

    const auto cell = [&work](int row, int col) -> const QString& {
        return work.lineCells[std::size_t(row) * LineTableModel::Columns + col];
    };
    query.prepare(QStringLiteral(
        "INSERT INTO line_rows (row, no, angle, label1, label2, color) VALUES (?, ?, ?, ?, ?, ?)"));
    for (int row = 0; row < LineTableModel::Rows; ++row) {
        bool any = false;
        for (int col = 0; col < LineTableModel::Columns; ++col)
            any = any || !cell(row, col).isEmpty();
        if (!any)
            continue;
        query.bindValue(0, row);
        for (int col = 0; col < LineTableModel::Columns; ++col)
            query.bindValue(col + 1, notNull(cell(row, col)));
        if (!query.exec())
            return false;
    }

    query.prepare(QStringLiteral("INSERT INTO outline (seq, x, y) VALUES (?, ?, ?)"));
    const QVector<QPointF>& outline = work.outline.points;
    for (int i = 0; i < outline.size(); ++i) {
        query.bindValue(0, i);
        query.bindValue(1, outline[i].x());
        query.bindValue(2, outline[i].y());
        if (!query.exec())
            return false;
    }

    query.prepare(QStringLiteral("INSERT INTO marks (seq, name, x, y) VALUES (?, ?, ?, ?)"));
    const MarkList& marks = work.marks;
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

// Reads the work's tables into work (a fresh work's state); false when something is missing
// or does not make sense. message is set when the plan says what is wrong itself.
bool readTables(QSqlDatabase db, WorkState& work, const QString& fileName, QString* message) {
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT key, value FROM work")))
        return false;
    QHash<QString, QVariant> values;
    while (query.next())
        values.insert(query.value(0).toString(), query.value(1));
    if (query.lastError().isValid())
        return false;
    for (const StoredValue& stored : storedValues()) {
        QVariantList found;
        for (const QString& key : stored.keys)
            found << values.value(key);
        if (!stored.read(found, work))
            return false;
    }

    if (!query.exec(QStringLiteral("SELECT row, no, angle, label1, label2, color FROM line_rows")))
        return false;
    while (query.next()) {
        const int row = query.value(0).toInt();
        if (row < 0 || row >= LineTableModel::Rows)
            return false;
        for (int col = 0; col < LineTableModel::Columns; ++col)
            work.lineCells[std::size_t(row) * LineTableModel::Columns + col] =
                query.value(col + 1).toString();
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
    // Centres without an outline are kept by nothing.
    if (outline.isEmpty())
        work.outline = {};
    else
        work.outline.points = outline;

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
    work.marks = marks;

    if (!query.exec(QStringLiteral(
            "SELECT file_name, format, pdf_page, pdf_dpi, width, height, bytes FROM plan")))
        return false;
    // The turn and the straightening belong to a plan: a work without one has neither.
    const PlanStraightening straightening = work.plan.straightening;
    const int turn = work.plan.turn;
    work.plan = {};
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
        work.plan = {PlanTurn::image(shown, turn), read.image, straightening, source,
                     PlanTurn::normalized(turn)};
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
    return versionOf(work.state());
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
        written = connection.isOpen() && writeTables(connection.db(), work.state());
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
    // Read into a state of its own, so that a file that fails halfway changes nothing.
    WorkState read;
    QString message;
    bool ok = false;
    {
        Connection connection(fileName, true);
        ok = connection.isOpen() && readTables(connection.db(), read, fileName, &message);
    }
    if (!ok)
        return message.isEmpty() ? damagedMessage(fileName) : message;
    work.setState(read, WorkState::all());
    return {};
}
