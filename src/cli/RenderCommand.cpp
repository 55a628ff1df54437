#include "cli/RenderCommand.h"

#include "centroid/AreaCentroid.h"
#include "controls/StoredFont.h"
#include "lines/LineDefaults.h"
#include "lines/LineTableModel.h"
#include "lines/MessageTexts.h"
#include "lines/SenFile.h"
#include "output/SceneExport.h"
#include "plan/ImageDocument.h"
#include "plan/PictureFormats.h"
#include "plan/PictureReader.h"
#include "platform/ColorRef.h"
#include "platform/Cp932.h"
#include "platform/DataFolder.h"
#include "platform/NumberText.h"
#include "platform/SettingsStore.h"
#include "platform/StoredNames.h"
#include "render/CompassSizes.h"
#include "render/MarkDirections.h"
#include "render/MarkTable.h"
#include "render/OverlaySource.h"
#include "render/SceneComposer.h"
#include "render/WorkScene.h"
#include "work/WorkModel.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool parseInt(const QString& text, int& value) {
    const std::optional<qint32> v = NumberText::toInt(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

// "X,Y" with two integers and nothing else.
bool parsePoint(const QString& text, QPoint& point) {
    const QStringList parts = text.split(u',');
    int x = 0;
    int y = 0;
    if (parts.size() != 2 || !parseInt(parts[0], x) || !parseInt(parts[1], y))
        return false;
    point = QPoint(x, y);
    return true;
}

RenderCommand::Outcome failure(const QString& message) {
    return {RenderCommand::Failure, QString(), message};
}

} // namespace

QString RenderCommand::usage() {
    return QStringLiteral(
        "usage: zenov2-render --out FILE [--picture FILE [--page N] [--dpi D]] [--area WxH]\n"
        "                     [--sen FILE]\n"
        "                     (--center X,Y | --trace \"X,Y X,Y ...\")\n"
        "                     [--centre-method median|mass|box]\n"
        "                     [--north N] [--declination TEXT] [--compass X,Y,SIZE] [--whole]\n"
        "                     [--mark NAME@X,Y ...]\n"
        "\n"
        "  --out FILE          the composite picture area; .png, .jpg, .jpeg and .pdf name\n"
        "                      their format, anything else is written as a BMP file\n"
        "  --picture FILE      a plan (bmp, ico, wmf, emf, png, jpg, gif, tif, webp, svg, pdf)\n"
        "  --page N            the page of a PDF plan (default 1)\n"
        "  --dpi D             the resolution of a PDF plan, 10 to 2400 (default 150)\n"
        "  --area WxH          picture-area size (default: the plan's size, or 640x388)\n"
        "  --sen FILE          direction-line table (default: Default.sen of the data folder)\n"
        "  --center X,Y        centre of the direction lines\n"
        "  --trace \"X,Y ...\"   outline of a floor area; the centre halves its area\n"
        "  --centre-method M   with --trace, the centre drawn from: median (halves the area,\n"
        "                      the default), mass (centre of mass), box (centre of the\n"
        "                      bounding rectangle)\n"
        "  --north N           north offset, -89 to 89 (default 0)\n"
        "  --declination TEXT  declination as the declination field holds it (default 0.0)\n"
        "  --compass X,Y,SIZE  compass rose at X,Y, SIZE one of 60, 80, 100, 140, 200\n"
        "  --whole             the whole plan at its full size instead of the area; the rose\n"
        "                      is kept inside the plan\n"
        "  --mark NAME@X,Y     a room mark at plan pixel X,Y (repeatable); prints one line per\n"
        "                      mark: mark NAME X,Y angle A.A sector LABEL1 LABEL2\n");
}

bool RenderCommand::parse(const QStringList& arguments, Options& options, QString* error) {
    options = Options{};
    QStringList seen;
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    static const QStringList known = {"--out",     "--picture",       "--area",  "--sen",
                                      "--center",  "--trace",         "--north", "--declination",
                                      "--compass", "--centre-method", "--page",  "--dpi"};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        if (arg == u"--help" || arg == u"-h") {
            options.help = true;
            return true;
        }
        if (arg == u"--mark") {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("--mark needs a value"));
            const QString value = arguments[++i];
            const qsizetype at = value.lastIndexOf(u'@');
            QPoint point;
            if (at <= 0 || !parsePoint(value.mid(at + 1), point))
                return fail(QStringLiteral("--mark must be NAME@X,Y, not %1").arg(value));
            const QString name = value.left(at);
            if (!Cp932::canEncode(name))
                return fail(QStringLiteral("--mark name %1 has a character code page 932 cannot "
                                           "hold: %2")
                                .arg(name, Cp932::firstUnencodable(name)));
            options.marks << Mark{name, QPointF(point)};
            continue;
        }
        if (arg == u"--whole") {
            if (options.whole)
                return fail(QStringLiteral("--whole given more than once"));
            options.whole = true;
            continue;
        }
        if (!known.contains(arg))
            return fail(arg.startsWith(u'-') ? QStringLiteral("unknown option %1").arg(arg)
                                             : QStringLiteral("unexpected argument %1").arg(arg));
        if (seen.contains(arg))
            return fail(QStringLiteral("%1 given more than once").arg(arg));
        seen << arg;
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = arguments[++i];

        if (arg == u"--out") {
            if (value.isEmpty())
                return fail(QStringLiteral("--out needs a file name"));
            options.out = value;
        } else if (arg == u"--picture") {
            if (value.isEmpty())
                return fail(QStringLiteral("--picture needs a file name"));
            options.picture = value;
        } else if (arg == u"--sen") {
            if (value.isEmpty())
                return fail(QStringLiteral("--sen needs a file name"));
            options.sen = value;
        } else if (arg == u"--area") {
            static const QRegularExpression form(QStringLiteral("^(\\d+)[xX](\\d+)$"));
            const QRegularExpressionMatch m = form.match(value);
            int w = 0;
            int h = 0;
            if (!m.hasMatch() || !parseInt(m.captured(1), w) || !parseInt(m.captured(2), h) ||
                w < 1 || h < 1 || w > MaxAreaSide || h > MaxAreaSide)
                return fail(QStringLiteral("--area must be WxH with sides from 1 to %1, not %2")
                                .arg(MaxAreaSide)
                                .arg(value));
            options.area = QSize(w, h);
        } else if (arg == u"--center") {
            if (!parsePoint(value, options.center))
                return fail(QStringLiteral("--center must be X,Y, not %1").arg(value));
            options.hasCenter = true;
        } else if (arg == u"--trace") {
            const QStringList points =
                value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (points.isEmpty())
                return fail(QStringLiteral("--trace needs at least one vertex X,Y"));
            if (points.size() > AreaCentroid::MaxVertices)
                return fail(QStringLiteral("--trace takes at most %1 vertices")
                                .arg(AreaCentroid::MaxVertices));
            for (const QString& p : points) {
                QPoint vertex;
                if (!parsePoint(p, vertex))
                    return fail(QStringLiteral("--trace vertex must be X,Y, not %1").arg(p));
                options.trace << vertex;
            }
            options.hasTrace = true;
        } else if (arg == u"--centre-method") {
            static const QStringList methods = {"median", "mass", "box"};
            const qsizetype m = methods.indexOf(value);
            if (m < 0)
                return fail(QStringLiteral("--centre-method must be median, mass or box, not %1")
                                .arg(value));
            options.centreMethod = CentrePoints::methodFromStored(int(m));
            options.hasCentreMethod = true;
        } else if (arg == u"--north") {
            if (!parseInt(value, options.north) || options.north < -89 || options.north > 89)
                return fail(
                    QStringLiteral("--north must be an integer from -89 to 89, not %1").arg(value));
        } else if (arg == u"--page") {
            if (!parseInt(value, options.page) || options.page < 1)
                return fail(
                    QStringLiteral("--page must be a page number from 1, not %1").arg(value));
        } else if (arg == u"--dpi") {
            if (!parseInt(value, options.dpi) || options.dpi < PdfPageRenderer::MinDpi ||
                options.dpi > PdfPageRenderer::MaxDpi)
                return fail(QStringLiteral("--dpi must be an integer from %1 to %2, not %3")
                                .arg(PdfPageRenderer::MinDpi)
                                .arg(PdfPageRenderer::MaxDpi)
                                .arg(value));
        } else if (arg == u"--declination") {
            options.declination = value;
        } else if (arg == u"--compass") {
            const QStringList parts = value.split(u',');
            int size = 0;
            if (parts.size() != 3 ||
                !parsePoint(parts[0] + u',' + parts[1], options.compassTopLeft) ||
                !parseInt(parts[2], size) || !CompassSizes::contains(size))
                return fail(QStringLiteral("--compass must be X,Y,SIZE with SIZE one of 60, 80, "
                                           "100, 140, 200, not %1")
                                .arg(value));
            options.compassSize = size;
            options.hasCompass = true;
        }
    }
    if (options.out.isEmpty())
        return fail(QStringLiteral("--out is required"));
    if (options.hasCenter == options.hasTrace)
        return fail(QStringLiteral("give exactly one of --center and --trace"));
    if (options.whole && options.picture.isEmpty())
        return fail(QStringLiteral("--whole needs --picture"));
    if (options.hasCentreMethod && !options.hasTrace)
        return fail(QStringLiteral("--centre-method goes with --trace"));
    if ((seen.contains(QStringLiteral("--page")) || seen.contains(QStringLiteral("--dpi"))) &&
        PictureFormats::kindOf(options.picture) != PictureFormats::Kind::Pdf)
        return fail(QStringLiteral("--page and --dpi need a PDF --picture"));
    return true;
}

void RenderCommand::takeStoredLook(WorkModel& work) {
    work.setDefaultLineColor(ColorRef::toQColor(SettingsStore::readInt(
        StoredNames::lineSettingsForm, StoredNames::defaultColorPanel, LineDefaults::lineColor)));
    work.setLabel2Color(ColorRef::toQColor(SettingsStore::readInt(
        StoredNames::lineSettingsForm, StoredNames::label2ColorButton, LineDefaults::label2Color)));

    // The label font goes through the same read as the dialog's label, so that both turn
    // the stored size, style, face and colour into the same font.
    const StoredFont label =
        StoredFont::read(SettingsStore::sectionKey(StoredNames::labelFontSection),
                         {LineDefaults::labelFont(), ColorRef::toQColor(LineDefaults::labelColor)});
    work.setLabelFont(label.font);
    work.setLabel1Color(label.color);
}

RenderCommand::Outcome RenderCommand::run(const QStringList& arguments) {
    Options options;
    QString error;
    if (!parse(arguments, options, &error))
        return {BadUsage, QString(), error + u'\n' + usage()};
    if (options.help)
        return {Success, usage(), QString()};
    return run(options);
}

RenderCommand::Outcome RenderCommand::run(const Options& options) {
    WorkModel work;
    if (!options.picture.isEmpty()) {
        const PictureReader::ReadResult read =
            PictureReader::readPicture(options.picture, {options.page - 1, options.dpi});
        if (!read.ok())
            return failure(read.error);
        work.setPlan(read.image, read.source(options.picture));
    }
    const QSize area = options.area.isValid() ? options.area
                       : work.plan().isNull() ? DefaultArea
                                              : work.plan().size();

    const QString senPath =
        options.sen.isEmpty() ? DataFolder::current() + QStringLiteral("Default.sen") : options.sen;
    const SenFile::ReadResult sen = SenFile::read(work.lineTable(), senPath);
    switch (sen.status) {
    case SenFile::ReadStatus::Loaded:
        break;
    case SenFile::ReadStatus::Missing:
        return failure(senPath + MessageTexts[1]);
    case SenFile::ReadStatus::WrongFirstLine:
        return failure(QStringLiteral("ファイル %1 は方位線のファイルではありません").arg(senPath));
    default:
        return failure(sen.error.isEmpty() ? PictureReader::cannotOpenMessage(senPath) : sen.error);
    }
    work.setLineSetName(QFileInfo(senPath).fileName());
    takeStoredLook(work);
    work.setNorthOffset(options.north);
    work.setDeclinationText(options.declination.isEmpty() ? QStringLiteral("0.0")
                                                          : options.declination);
    work.setCompassShown(options.hasCompass);
    work.setCompassTopLeft(options.compassTopLeft);
    work.setCompassSize(options.compassSize);

    CentrePoints measured;
    if (options.hasTrace) {
        // The area is measured on the plan as the window shows it while picking: no lines,
        // no rose.
        SceneState plan = WorkScene::of(work, PlanView(), area);
        plan.centroidMode = true;
        plan.showCompass = false;
        const QImage snapshot = SceneComposer::compose(plan);
        const CentroidOutcome outcome = AreaCentroid::compute(snapshot, options.trace);
        if (outcome.status != CentroidOutcome::Status::Ok)
            return failure(MessageTexts[9]);
        QVector<QPointF> outline;
        for (QPoint v : options.trace)
            outline << QPointF(v);
        measured = CentrePoints::of(outline, QPointF(outcome.point));
        const std::optional<QPointF> chosen = measured.point(options.centreMethod);
        work.setCentre(QPointF(chosen ? chosen->toPoint() : outcome.point));
    } else {
        work.setCentre(QPointF(options.center));
    }

    // Placed once the area is measured, which counts the plan's own pixels.
    work.setMarks(options.marks);
    QString markLines;
    const LineSectors lines = DirectionOverlay::sectors(OverlaySource::fromWork(work));
    for (const Mark& mark : work.marks())
        markLines += markLine(mark, MarkDirections::of(mark.point, work.centre(), lines));

    // A centre has been chosen, so the banner is gone.
    SceneState scene = WorkScene::of(work, PlanView(), area);
    if (options.whole)
        scene = SceneExport::wholePlan(scene);

    OverlayResult drawn;
    const QImage composite = SceneComposer::compose(scene, &drawn);
    // Nothing is written, but the marks are still told, each with its sector unknown.
    if (!drawn.ok && !drawn.error.isEmpty())
        return {Failure, markLines, drawn.error};

    const SceneExport::Format format =
        SceneExport::formatOf(options.out).value_or(SceneExport::Format::Bmp);
    QString writeError;
    bool written = false;
    if (format == SceneExport::Format::Pdf) {
        TitleBlock title;
        title.planName = QFileInfo(work.planSource().fileName).fileName();
        title.date = QDate::currentDate();
        title.northOffset = work.northOffset();
        title.declination = work.declinationText();
        title.lineSet = work.lineSetName();
        for (const MarkRow& row : MarkTable::of(work))
            title.markRows << MarkTable::cells(row);
        written = SceneExport::writePdf(scene, title, options.out, &writeError);
    } else {
        written = SceneExport::writeImage(composite, options.out, format, &writeError);
    }
    if (!written)
        return failure(writeError);
    const QPoint centre = work.centrePixel();
    QString output = QStringLiteral("centre %1,%2\n").arg(centre.x()).arg(centre.y());
    if (options.hasTrace) {
        // The median is a pixel; the other two are exact, given to two decimals.
        const auto line = [](const char* name, std::optional<QPointF> p, int decimals) {
            const QString at = p ? QStringLiteral("%1,%2")
                                       .arg(p->x(), 0, 'f', decimals)
                                       .arg(p->y(), 0, 'f', decimals)
                                 : QStringLiteral("none");
            return QString::fromLatin1(name) + u' ' + at + u'\n';
        };
        output += line("median", measured.median, 0) + line("mass", measured.mass, 2) +
                  line("box", measured.box, 2);
    }
    return {Success, output + markLines, QString()};
}

QString RenderCommand::markLine(const Mark& mark, const MarkDirection& direction) {
    const auto label = [](const QString& text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    QString sector;
    QString angle = MarkDirections::angleText(direction.angle);
    switch (direction.kind) {
    case MarkDirection::Kind::Sector:
        sector = label(direction.label1) + u' ' + label(direction.label2);
        break;
    case MarkDirection::Kind::Centre:
        sector = MarkDirections::centreText();
        angle = QStringLiteral("-");
        break;
    case MarkDirection::Kind::Unknown:
        sector = QStringLiteral("?");
        break;
    case MarkDirection::Kind::Outside:
        sector = QStringLiteral("- -");
        break;
    }
    const QPoint at = mark.point.toPoint();
    return QStringLiteral("mark %1 %2,%3 angle %4 sector %5\n")
        .arg(mark.name)
        .arg(at.x())
        .arg(at.y())
        .arg(angle, sector);
}
