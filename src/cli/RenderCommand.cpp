/*
 * Runs the command-line renderer. parse turns the arguments into Options, checking each value and
 * then the combinations of options. run(options) builds a WorkModel from a work file or a picture,
 * or both. It then applies straightening, the line table, look and declination, page settings,
 * turn, north arrow, scale, the centre or traced outline, and marks, in that order. Last it
 * composes the scene, saves any work file, writes the picture or PDF, and returns an Outcome
 * holding the printed lines and the notes or error. Points on the command line are in the plan
 * file's pixels; fromFile maps them into the work's plan and toFile maps results back for
 * printing.
 */
#include "cli/RenderCommand.h"

#include "centroid/AreaCentroid.h"
#include "lines/MessageTexts.h"
#include "lines/SenFile.h"
#include "output/PdfPlan.h"
#include "output/SceneExport.h"
#include "output/WorkPage.h"
#include "plan/PictureFormats.h"
#include "plan/PictureReader.h"
#include "platform/Cp932.h"
#include "platform/DataFolder.h"
#include "platform/NumberText.h"
#include "reading/DirectionReading.h"
#include "reading/FloorArea.h"
#include "reading/MarkDirections.h"
#include "reading/MarkTable.h"
#include "render/CompassSizes.h"
#include "render/SceneComposer.h"
#include "render/WorkScene.h"
#include "work/PlanTurn.h"
#include "work/Preferences.h"
#include "work/WorkEdits.h"
#include "work/WorkModel.h"
#include "workfile/WorkFile.h"

#include <QRegularExpression>

#include <cmath>

namespace {

bool parseInt(const QString& text, int& value) {
    // value is written only when NumberText::toInt reads the whole text as a 32-bit integer.
    const std::optional<qint32> v = NumberText::toInt(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

// "X,Y" with two integers and nothing else.
bool parsePoint(const QString& text, QPoint& point) {
    // Exactly one comma and two integers: "10,20" gives (10,20), while "10,20,30" and "10" fail
    // and leave point unchanged.
    const QStringList parts = text.split(u',');
    int x = 0;
    int y = 0;
    if (parts.size() != 2 || !parseInt(parts[0], x) || !parseInt(parts[1], y))
        return false;
    point = QPoint(x, y);
    return true;
}

// "N1,N2,...=REST" with count numbers before the "=".
std::optional<QList<qreal>> numbersBefore(const QString& text, int count, QString* rest) {
    // numbersBefore("1,2,3,4=2m", 4, &rest) gives 1, 2, 3 and 4 with rest "2m"; without "=" there
    // is no split.
    const qsizetype eq = text.indexOf(u'=');
    if (eq < 0)
        return std::nullopt;
    const QStringList parts = text.left(eq).split(u',');
    if (parts.size() != count)
        return std::nullopt;
    QList<qreal> numbers;
    for (const QString& part : parts) {
        const std::optional<long double> n = NumberText::toFloat(part);
        // Unreadable numbers and ones larger than 1e9 in size are refused, and rest is written
        // only after every number has been read.
        if (!n || std::abs(*n) > 1e9L)
            return std::nullopt;
        numbers << qreal(*n);
    }
    *rest = text.mid(eq + 1);
    return numbers;
}

RenderCommand::Outcome failure(const QString& message) {
    // A Failure outcome with no printed output and the message as the error.
    return {RenderCommand::Failure, QString(), message};
}

} // namespace

// The same text follows every parse error in run(arguments) and answers --help.
QString RenderCommand::usage() {
    return QStringLiteral(
        "usage: zenov2-render [--out FILE] [--save-work FILE] [--work FILE]\n"
        "                     [--picture FILE [--page N] [--dpi D]] [--area WxH] [--sen FILE]\n"
        "                     (--center X,Y | --trace \"X,Y X,Y ...\")\n"
        "                     [--centre-method median|mass|box]\n"
        "                     [--north N] [--compass X,Y,SIZE] [--whole] [--size N]\n"
        "                     [--declination TEXT |\n"
        "                      --at LAT,LON [--date YYYY-MM-DD] [--declination-model M]]\n"
        "                     [--mark NAME@X,Y ...] [--rotate 90|180|270]\n"
        "                     [--north-from X1,Y1,X2,Y2] [--scale X1,Y1,X2,Y2=LENGTH]\n"
        "                     [--straighten X1,Y1,X2,Y2,X3,Y3,X4,Y4=WxH]\n"
        "                     [--paper fit|actual] [--title TEXT] [--note TEXT]\n"
        "\n"
        "  --out FILE          the composite picture area; .png, .jpg, .jpeg and .pdf name\n"
        "                      their format, anything else is written as a BMP file\n"
        "  --work FILE         start from a work file (*.zenov2): its plan, centre, north,\n"
        "                      declination, line table, compass, marks and the outline it\n"
        "                      keeps with its centres (drawn when the work shows it); the\n"
        "                      options given beside it override them, and --center or\n"
        "                      --trace is not needed\n"
        "  --save-work FILE    write a work file from the options (needs --picture or --work);\n"
        "                      with --trace the outline is kept in it\n"
        "  --size N            scale the picture written down so that its longer side is at\n"
        "                      most N pixels (not for PDF); for thumbnails\n"
        "  --picture FILE      a plan (bmp, ico, wmf, emf, png, jpg, gif, tif, webp, svg, pdf)\n"
        "  --page N            the page of a PDF plan (default 1)\n"
        "  --dpi D             the resolution of a PDF plan, 10 to 2400 (default 150)\n"
        "  --area WxH          picture-area size (default: the plan's size, or 640x388)\n"
        "  --sen FILE          direction-line table (default: Default.sen of the data folder)\n"
        "  --center X,Y        centre of the direction lines\n"
        "  --trace \"X,Y ...\"   outline of a floor area; the centre halves its area, and the\n"
        "                      outline is drawn with the markers of its three centres\n"
        "  --centre-method M   with --trace, the centre drawn from: median (halves the area,\n"
        "                      the default), mass (centre of mass), box (centre of the\n"
        "                      bounding rectangle)\n"
        "  --north N           north offset, -89 to 89 (default 0)\n"
        "  --declination TEXT  declination as the declination field holds it (default 0.0)\n"
        "  --at LAT,LON        compute the declination where the house stands (decimal\n"
        "                      degrees, north and east positive); prints\n"
        "                      \"declination D.DD MODEL\" (west positive)\n"
        "  --date YYYY-MM-DD   the date of that declination (default today)\n"
        "  --declination-model gsi2020 (the GSI 2020.0 quadratic, 20-50N 120-155E) or\n"
        "                      wmm2025 (World Magnetic Model, world-wide, 2025-2030); by\n"
        "                      default gsi2020 inside its area and wmm2025 outside\n"
        "  --compass X,Y,SIZE  compass rose at X,Y, SIZE one of 60, 80, 100, 140, 200\n"
        "  --whole             the whole plan at its full size instead of the area; the rose\n"
        "                      is kept inside the plan\n"
        "  --mark NAME@X,Y     a room mark at plan pixel X,Y (repeatable); prints one line per\n"
        "                      mark: mark NAME X,Y angle A.A sector LABEL1 LABEL2\n"
        "  --rotate R          turn the plan R degrees clockwise (90, 180 or 270) before\n"
        "                      anything else but --straighten\n"
        "  --north-from X1,Y1,X2,Y2\n"
        "                      north along the arrow drawn on the plan from its tail X1,Y1 to\n"
        "                      its head X2,Y2; the plan is turned too when the offset alone\n"
        "                      cannot reach it; prints \"north N rotate R\" (the offset, and the\n"
        "                      plan's whole turn clockwise)\n"
        "  --scale X1,Y1,X2,Y2=LENGTH\n"
        "                      the real distance between two plan points, in mm or with a\n"
        "                      unit m, 尺 or 間; with --trace prints\n"
        "                      \"area A.AA m2 T.TT tsubo J.J jo\"\n"
        "  --straighten X1,Y1,X2,Y2,X3,Y3,X4,Y4=WxH\n"
        "                      straighten a photo of a paper plan: the paper's corners\n"
        "                      clockwise from the top left, and its proportions (210x297 for\n"
        "                      A4 upright); done first, on the picture as read\n"
        "  --paper fit|actual  the PDF page: the plan fitted to the paper (default), or at its\n"
        "                      own size (one pixel per dot of its resolution: a PDF plan's\n"
        "                      --dpi, a picture's stated resolution, else 150 dpi) on the\n"
        "                      smallest of A4 and A3 that holds it; a plan too large for A3\n"
        "                      is fitted, and said so\n"
        "  --title TEXT        the client or house named in the PDF page's title block\n"
        "  --note TEXT         a note in the PDF page's title block\n"
        "\n"
        "--center, --trace, --mark, --north-from, --scale and --straighten take pixels of the\n"
        "plan as read from its file, and the points printed are in the same pixels, whatever\n"
        "the plan's turn or straightening.\n");
}

bool RenderCommand::parse(const QStringList& arguments, Options& options, QString* error) {
    // Starting from defaults keeps nothing from an earlier call in this one.
    options = Options{};
    QStringList seen;
    // fail stores the message when a place for it is given and returns false, so each check is a
    // single return.
    const auto fail = [error](const QString& message) {
        if (error)
            *error = message;
        return false;
    };
    // Options taking one value and allowed once; --mark, --whole and --help are handled before
    // this list is consulted.
    static const QStringList known = {"--out",        "--picture",       "--area",
                                      "--sen",        "--center",        "--trace",
                                      "--north",      "--declination",   "--page",
                                      "--dpi",        "--work",          "--save-work",
                                      "--compass",    "--centre-method", "--size",
                                      "--at",         "--date",          "--declination-model",
                                      "--rotate",     "--north-from",    "--scale",
                                      "--straighten", "--paper",         "--title",
                                      "--note"};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& arg = arguments[i];
        // Help ends parsing at once: arguments after it are not checked, though an error before it
        // has already failed; run then prints only the usage.
        if (arg == u"--help" || arg == u"-h") {
            options.help = true;
            return true;
        }
        if (arg == u"--mark") {
            if (i + 1 >= arguments.size())
                return fail(QStringLiteral("--mark needs a value"));
            const QString value = arguments[++i];
            // lastIndexOf lets a name contain "@": "a@b@3,4" gives name "a@b" at (3,4); at <= 0
            // refuses both a missing "@" and an empty name.
            const qsizetype at = value.lastIndexOf(u'@');
            QPoint point;
            if (at <= 0 || !parsePoint(value.mid(at + 1), point))
                return fail(QStringLiteral("--mark must be NAME@X,Y, not %1").arg(value));
            const QString name = value.left(at);
            // A name must be encodable in code page 932; the message names its first character
            // that is not.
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
        // seen refuses repeats and serves the combination checks below; given goes into Options so
        // run can tell which settings override a work file.
        if (seen.contains(arg))
            return fail(QStringLiteral("%1 given more than once").arg(arg));
        seen << arg;
        options.given << arg;
        // The next argument is taken as the value even when it starts with a dash, so "--title
        // --out" names the title "--out".
        if (i + 1 >= arguments.size())
            return fail(QStringLiteral("%1 needs a value").arg(arg));
        const QString value = arguments[++i];

        if (arg == u"--out") {
            if (value.isEmpty())
                return fail(QStringLiteral("--out needs a file name"));
            options.out = value;
        } else if (arg == u"--work") {
            if (value.isEmpty())
                return fail(QStringLiteral("--work needs a file name"));
            options.work = value;
        } else if (arg == u"--save-work") {
            if (value.isEmpty())
                return fail(QStringLiteral("--save-work needs a file name"));
            options.saveWork = value;
        } else if (arg == u"--size") {
            // run treats the default 0 as no scaling, so a given size must be at least 1.
            if (!parseInt(value, options.size) || options.size < 1 || options.size > MaxSize)
                return fail(QStringLiteral("--size must be an integer from 1 to %1, not %2")
                                .arg(MaxSize)
                                .arg(value));
        } else if (arg == u"--picture") {
            if (value.isEmpty())
                return fail(QStringLiteral("--picture needs a file name"));
            options.picture = value;
        } else if (arg == u"--sen") {
            if (value.isEmpty())
                return fail(QStringLiteral("--sen needs a file name"));
            options.sen = value;
        } else if (arg == u"--area") {
            // Compiled once; digits only, so signs and spaces are refused: "800x600" gives 800 by
            // 600, and parseInt with the bounds still limits each side.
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
            // Vertices are split on any whitespace, skipping empty pieces from leading or trailing
            // spaces, so "  1,2   3,4 " gives two vertices.
            const QStringList points =
                value.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
            if (points.isEmpty())
                return fail(QStringLiteral("--trace needs at least one vertex X,Y"));
            // The count is checked before any vertex is read, so too many vertices fail even when
            // some are malformed.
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
        } else if (arg == u"--paper") {
            if (value != u"fit" && value != u"actual")
                return fail(QStringLiteral("--paper must be fit or actual, not %1").arg(value));
            // Only the two exact words pass; anything else has already failed.
            options.paper = value == u"actual" ? PaperScale::Actual : PaperScale::Fit;
        } else if (arg == u"--title") {
            options.title = value;
        } else if (arg == u"--note") {
            options.note = value;
        } else if (arg == u"--centre-method") {
            // The position in this list is handed to methodFromStored, so the list's order decides
            // which method each name selects.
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
        } else if (arg == u"--rotate") {
            int degrees = 0;
            if (!parseInt(value, degrees) || (degrees != 90 && degrees != 180 && degrees != 270))
                return fail(QStringLiteral("--rotate must be 90, 180 or 270, not %1").arg(value));
            // Kept as quarter turns: 90 gives 1, 270 gives 3; the default 0 is no turn.
            options.rotate = degrees / 90;
        } else if (arg == u"--north-from") {
            const QStringList parts = value.split(u',');
            // The four parts are rejoined in pairs so parsePoint reads each point.
            if (parts.size() != 4 || !parsePoint(parts[0] + u',' + parts[1], options.northTail) ||
                !parsePoint(parts[2] + u',' + parts[3], options.northHead))
                return fail(QStringLiteral("--north-from must be X1,Y1,X2,Y2, not %1").arg(value));
            // A tail on its head gives no direction to take north from.
            if (options.northTail == options.northHead)
                return fail(QStringLiteral("--north-from needs its tail and head at two "
                                           "different points, not %1")
                                .arg(value));
            options.hasNorthFrom = true;
        } else if (arg == u"--page") {
            if (!parseInt(value, options.page) || options.page < 1)
                return fail(
                    QStringLiteral("--page must be a page number from 1, not %1").arg(value));
        } else if (arg == u"--dpi") {
            // The bounds are PdfPageRenderer's limits, shown in the message.
            if (!parseInt(value, options.dpi) || options.dpi < PdfPageRenderer::MinDpi ||
                options.dpi > PdfPageRenderer::MaxDpi)
                return fail(QStringLiteral("--dpi must be an integer from %1 to %2, not %3")
                                .arg(PdfPageRenderer::MinDpi)
                                .arg(PdfPageRenderer::MaxDpi)
                                .arg(value));
        } else if (arg == u"--declination") {
            // Kept as text and read in run by WorkEdits::takeDeclination.
            options.declination = value;
        } else if (arg == u"--at") {
            const QStringList parts = value.split(u',');
            // Both parts must read as numbers; a count other than two leaves both empty and fails.
            const std::optional<long double> latitude =
                parts.size() == 2 ? NumberText::toFloat(parts[0]) : std::nullopt;
            const std::optional<long double> longitude =
                parts.size() == 2 ? NumberText::toFloat(parts[1]) : std::nullopt;
            if (!latitude || !longitude)
                return fail(
                    QStringLiteral("--at must be LAT,LON in decimal degrees, not %1").arg(value));
            if (*latitude < -90 || *latitude > 90)
                return fail(QStringLiteral("--at: latitude %1 is beyond -90 to 90").arg(parts[0]));
            if (*longitude < -180 || *longitude > 180)
                return fail(
                    QStringLiteral("--at: longitude %1 is beyond -180 to 180").arg(parts[1]));
            // Stored as latitude then longitude, both already checked against their ranges.
            options.at = {*latitude, *longitude};
            options.hasAt = true;
        } else if (arg == u"--date") {
            static const QRegularExpression iso(QStringLiteral("^\\d{4}-\\d{2}-\\d{2}$"));
            // The pattern demands the YYYY-MM-DD shape, and isValid refuses dates that do not
            // exist, such as month 13.
            options.date = QDate::fromString(value, Qt::ISODate);
            if (!iso.match(value).hasMatch() || !options.date.isValid())
                return fail(QStringLiteral("--date must be a date YYYY-MM-DD, not %1").arg(value));
        } else if (arg == u"--declination-model") {
            // An unknown name leaves the model empty, which is the failure test.
            options.declinationModel = DeclinationModels::fromName(value);
            if (!options.declinationModel)
                return fail(QStringLiteral("--declination-model must be gsi2020 or wmm2025, not %1")
                                .arg(value));
        } else if (arg == u"--scale") {
            QString length;
            const std::optional<QList<qreal>> p = numbersBefore(value, 4, &length);
            // LengthText reads the text after "=", in mm or with a unit; no millimetres means
            // unreadable.
            const LengthText::Result mm = LengthText::parse(length);
            if (!p || !mm.millimetres)
                return fail(QStringLiteral("--scale must be X1,Y1,X2,Y2=LENGTH with LENGTH in mm "
                                           "or with a unit m, 尺 or 間, not %1")
                                .arg(value));
            options.scaleFrom = QPointF((*p)[0], (*p)[1]);
            options.scaleTo = QPointF((*p)[2], (*p)[3]);
            // Two equal points give no distance to scale by.
            if (options.scaleFrom == options.scaleTo)
                return fail(
                    QStringLiteral("--scale needs two different points, not %1").arg(value));
            options.scaleMillimetres = *mm.millimetres;
            options.hasScale = true;
        } else if (arg == u"--straighten") {
            QString paper;
            const std::optional<QList<qreal>> p = numbersBefore(value, 8, &paper);
            // "210x297" gives width 210 and height 297; "210x" leaves an empty side, which reads
            // as 0.
            const QStringList sides = paper.split(QRegularExpression(QStringLiteral("[xX]")));
            // A side that is no number reads as 0, which is refused.
            const long double w = sides.size() == 2 ? NumberText::toFloat(sides[0]).value_or(0) : 0;
            const long double h = sides.size() == 2 ? NumberText::toFloat(sides[1]).value_or(0) : 0;
            if (!p || !(w > 0) || !(h > 0))
                return fail(QStringLiteral("--straighten must be X1,Y1,X2,Y2,X3,Y3,X4,Y4=WxH "
                                           "with a width and height above 0, not %1")
                                .arg(value));
            // Corners come from the numbers in pairs: (0,1), (2,3), (4,5), (6,7).
            for (std::size_t i = 0; i < 4; ++i)
                options.corners[i] = QPointF((*p)[qsizetype(2 * i)], (*p)[qsizetype(2 * i + 1)]);
            options.proportions = QSizeF(double(w), double(h));
            options.hasStraighten = true;
        } else if (arg == u"--compass") {
            const QStringList parts = value.split(u',');
            int size = 0;
            // CompassSizes::contains limits SIZE to the sizes it holds.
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
    // With all arguments read, the combinations are checked, each returning its first conflict.
    if (options.out.isEmpty() && options.saveWork.isEmpty())
        return fail(QStringLiteral("--out or --save-work is required"));
    // --at and --declination would both set the declination.
    if (options.hasAt && seen.contains(QStringLiteral("--declination")))
        return fail(QStringLiteral("--at computes the declination: give it or --declination, "
                                   "not both"));
    // A date or a model means nothing without a place.
    if (!options.hasAt && (options.date.isValid() || options.declinationModel))
        return fail(QStringLiteral("--date and --declination-model go with --at"));
    if (options.hasCenter && options.hasTrace)
        return fail(QStringLiteral("give only one of --center and --trace"));
    // A work file brings its own centre, so neither option is then needed.
    if (!options.hasCenter && !options.hasTrace && options.work.isEmpty())
        return fail(QStringLiteral("give one of --center and --trace, or --work"));
    if (options.whole && options.picture.isEmpty() && options.work.isEmpty())
        return fail(QStringLiteral("--whole needs --picture or --work"));
    if (!options.saveWork.isEmpty() && options.picture.isEmpty() && options.work.isEmpty())
        return fail(QStringLiteral("--save-work needs --picture or --work"));
    // --size scales only a raster picture, so it needs an --out that is not a PDF.
    if (options.size > 0 &&
        (options.out.isEmpty() || SceneExport::formatOf(options.out) == SceneExport::Format::Pdf))
        return fail(QStringLiteral("--size goes with a picture --out, not a PDF"));
    if (options.hasNorthFrom && seen.contains(QStringLiteral("--north")))
        return fail(QStringLiteral("give only one of --north and --north-from"));
    // Turning and a north arrow act on a plan, which only a picture or a work gives.
    if ((options.rotate || options.hasNorthFrom) && options.picture.isEmpty() &&
        options.work.isEmpty())
        return fail(QStringLiteral("--rotate and --north-from need --picture or --work"));
    if (options.hasStraighten && options.picture.isEmpty() && options.work.isEmpty())
        return fail(QStringLiteral("--straighten needs --picture or --work"));
    if (options.hasCentreMethod && !options.hasTrace)
        return fail(QStringLiteral("--centre-method goes with --trace"));
    // --page and --dpi are accepted only when PictureFormats::kindOf names the picture a PDF.
    if ((seen.contains(QStringLiteral("--page")) || seen.contains(QStringLiteral("--dpi"))) &&
        PictureFormats::kindOf(options.picture) != PictureFormats::Kind::Pdf)
        return fail(QStringLiteral("--page and --dpi need a PDF --picture"));
    return true;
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
    const bool fromWork = !options.work.isEmpty();
    if (fromWork) {
        // The work is opened first, so a --picture given beside it replaces its plan.
        const QString error = WorkFile::open(work, options.work);
        if (!error.isEmpty())
            return failure(error);
    }
    if (!options.picture.isEmpty()) {
        const PictureReader::ReadResult read =
            PictureReader::readPicture(options.picture, {options.page - 1, options.dpi});
        if (!read.ok())
            return failure(read.error);
        work.setPlan(read.image, read.source(options.picture));
    }
    // The photo is straightened before anything is placed on it or turned.
    if (options.hasStraighten) {
        // Straightening comes before the table, the turn and every point, and planPointOf later
        // maps file points through it.
        const QString error = work.straighten(options.corners, options.proportions);
        if (!error.isEmpty())
            return failure(error);
    }

    // A work holds its own table; a table file named beside it replaces it.
    if (!fromWork || !options.sen.isEmpty()) {
        // Without --sen the data folder's Default.sen is read.
        const QString senPath = options.sen.isEmpty()
                                    ? DataFolder::current() + QStringLiteral("Default.sen")
                                    : options.sen;
        const SenFile::ReadResult sen = WorkEdits::takeLineSet(work, senPath);
        // Every status other than Loaded ends the run; the default case uses the reader's own
        // error, or a cannot-open message when it has none.
        switch (sen.status) {
        case SenFile::ReadStatus::Loaded:
            break;
        case SenFile::ReadStatus::Missing:
            return failure(senPath + MessageTexts[1]);
        case SenFile::ReadStatus::WrongFirstLine:
            return failure(
                QStringLiteral("ファイル %1 は方位線のファイルではありません").arg(senPath));
        default:
            return failure(sen.error.isEmpty() ? PictureReader::cannotOpenMessage(senPath)
                                               : sen.error);
        }
    }
    // A new work takes the preferred look and every option's value, given or default; a work file
    // keeps its own except what is given.
    if (!fromWork) {
        Preferences::applyLook(work);
        work.setNorthOffset(options.north);
        WorkEdits::takeDeclination(work, options.declination);
        work.setCompassShown(options.hasCompass);
        work.setCompassTopLeft(options.compassTopLeft);
        work.setCompassSize(options.compassSize);
    } else {
        const QStringList& given = options.given;
        if (given.contains(QStringLiteral("--north")))
            work.setNorthOffset(options.north);
        if (given.contains(QStringLiteral("--declination"))) {
            WorkEdits::takeDeclination(work, options.declination);
            // An explicit declination is no longer the value of a listed place, so the place entry
            // is cleared.
            work.setPlaceEntry(QString());
        }
        // Without --compass a work file keeps its own rose.
        if (options.hasCompass) {
            work.setCompassShown(true);
            work.setCompassTopLeft(options.compassTopLeft);
            work.setCompassSize(options.compassSize);
        }
    }
    // The page's settings given here replace the work's, in a saved work as well.
    {
        // A new work takes all three page settings; a work file only those given.
        PrintSettings print = work.printSettings();
        const QStringList& given = options.given;
        if (!fromWork || given.contains(QStringLiteral("--paper")))
            print.paperScale = options.paper;
        if (!fromWork || given.contains(QStringLiteral("--title")))
            print.client = options.title;
        if (!fromWork || given.contains(QStringLiteral("--note")))
            print.note = options.note;
        work.setPrintSettings(print);
    }
    QString declinationLine;
    QString notes;
    if (options.hasAt) {
        // The date defaults to today and the model to the one defaultModel picks for the place.
        const QDate date = options.date.isValid() ? options.date : QDate::currentDate();
        const DeclinationModels::Model model =
            options.declinationModel.value_or(DeclinationModels::defaultModel(options.at));
        const DeclinationModels::Result result =
            DeclinationModels::compute(model, options.at, date);
        // An OutsideArea result is bad usage, and the message points to wmm2025.
        if (result.status == DeclinationModels::Result::Status::OutsideArea)
            return {BadUsage, QString(),
                    QStringLiteral("--at %1 lies outside the area of gsi2020 (20 to 50 N, 120 to "
                                   "155 E); use --declination-model wmm2025\n")
                        .arg(Coordinates::decimalText(options.at))};
        if (!result.ok())
            return {BadUsage, QString(), result.error + u'\n'};
        // A warning does not stop the run; it goes to the notes with the model's name.
        if (!result.warning.isEmpty())
            notes = DeclinationModels::name(model) + QStringLiteral(": ") + result.warning + u'\n';
        // The west-positive value as text, both stored in the work and printed.
        const QString value = DeclinationModels::centiDegreesText(result.west);
        // A computed value comes from no place of the list, unlike in the window.
        work.setPlaceEntry(QString());
        WorkEdits::takeComputedDeclination(
            work, value, {true, options.at, DeclinationModels::name(model), date});
        declinationLine =
            QStringLiteral("declination %1 %2\n").arg(value, DeclinationModels::name(model));
    }

    // The plan is turned before anything is placed on it; the points given are in pixels of
    // the plan as its file gives it and are carried through the straightening and the plan's
    // whole turn, and the points printed are carried back.
    work.turnPlan(options.rotate);
    QString northLine;
    if (options.hasNorthFrom) {
        // Tail and head are carried from file pixels into the straightened, turned plan before the
        // fit.
        const QPointF tail = work.planPointOf(QPointF(options.northTail));
        const QPointF head = work.planPointOf(QPointF(options.northHead));
        const NorthArrow::Fit fit = *NorthArrow::fit(tail, head);
        WorkEdits::applyNorthArrow(work, fit);
        // The offset to one decimal and the plan's whole turn in degrees, after any turn the fit
        // applied.
        northLine = QStringLiteral("north %1 rotate %2\n")
                        .arg(double(fit.northOffset), 0, 'f', 1)
                        .arg(work.planTurn() * 90);
    }
    // fromFile carries file pixels through straightening and turn into plan points; toFile carries
    // plan points back, for printing.
    const auto fromFile = [&work](QPointF p) { return work.planPointOf(p); };
    const auto toFile = [&work](QPointF p) { return work.sourcePointOf(p); };
    if (options.hasScale)
        work.setScale({true, fromFile(options.scaleFrom), fromFile(options.scaleTo),
                       options.scaleMillimetres});
    // --area first, then the plan's size, and DefaultArea when there is no plan.
    const QSize area = options.area.isValid() ? options.area
                       : work.plan().isNull() ? DefaultArea
                                              : work.plan().size();

    CentrePoints measured;
    if (options.hasTrace) {
        // The area is measured on the plan as the window shows it while picking: no lines,
        // no rose.
        const QImage snapshot = SceneComposer::compose(WorkScene::measuredPlan(work, area));
        // trace holds whole plan pixels for AreaCentroid, while outline keeps the exact mapped
        // points as the kept outline.
        QVector<QPoint> trace;
        QVector<QPointF> outline;
        for (QPoint v : options.trace) {
            outline << fromFile(QPointF(v));
            // toPoint rounds each mapped vertex to the nearest pixel.
            trace << outline.back().toPoint();
        }
        const CentroidOutcome outcome = AreaCentroid::compute(snapshot, trace);
        // Any status other than Ok ends the run with a stock message.
        if (outcome.status != CentroidOutcome::Status::Ok)
            return failure(MessageTexts[9]);
        // The method is set before takeMeasurement, whose result becomes the centre; measured
        // keeps the work's three points for printing.
        work.setCentreMethod(options.centreMethod);
        work.setCentre(WorkEdits::takeMeasurement(work, outline, QPointF(outcome.point)));
        measured = work.centrePoints();
    } else if (options.hasCenter) {
        work.setCentre(fromFile(QPointF(options.center)));
    }

    // Placed once the area is measured, which counts the plan's own pixels. A work keeps its
    // own marks unless others are given.
    if (!fromWork || !options.marks.isEmpty()) {
        // Mark points are mapped into the plan here, and toFile maps them back for the printed
        // lines.
        MarkList marks = options.marks;
        for (Mark& mark : marks)
            mark.point = fromFile(mark.point);
        work.setMarks(marks);
    }
    QString markLines;
    // The sector table is read once and each mark's direction found from the centre placed above.
    const SectorTable lines = DirectionReading::read(work);
    for (const Mark& mark : work.marks())
        markLines += markLine({mark.name, toFile(mark.point)},
                              MarkDirections::of(mark.point, work.centre(), lines));

    // A centre has been chosen, so the banner is gone.
    SceneState scene = WorkScene::of(work, PlanView(), area);
    // The whole plan at full size replaces the area when asked.
    if (options.whole)
        scene = SceneExport::wholePlan(scene);

    OverlayResult drawn;
    QImage composite = SceneComposer::compose(scene, &drawn);
    // A failed overlay with no error text is not treated as a failure here.
    if (!drawn.ok && !drawn.error.isEmpty())
        // Nothing is written, but the marks are still told, each with its sector unknown.
        return {Failure, markLines, drawn.error};
    // Scaled only when larger, keeping proportions: 2000x1000 with --size 500 becomes 500x250.
    if (options.size > 0 && qMax(composite.width(), composite.height()) > options.size)
        composite = composite.scaled(options.size, options.size, Qt::KeepAspectRatio,
                                     Qt::SmoothTransformation);

    if (!options.saveWork.isEmpty()) {
        // The work is saved before --out is written, so a failed save writes no picture.
        const QString error = WorkFile::save(work, options.saveWork);
        if (!error.isEmpty())
            return failure(error);
    }

    // An extension formatOf does not know is written as BMP.
    const SceneExport::Format format =
        SceneExport::formatOf(options.out).value_or(SceneExport::Format::Bmp);
    QString writeError;
    bool written = true;
    if (options.out.isEmpty()) {
        // Only the work file was asked for.
    } else if (format == SceneExport::Format::Pdf) {
        const TitleBlock title = WorkPage::title(work);
        bool tooLarge = false;
        // Called here only to learn whether the plan fits on A3 at its own size.
        PageComposer::actualPaper(scene, title, &tooLarge);
        if (tooLarge)
            notes += PageComposer::tooLargeForA3Message() +
                     QStringLiteral("用紙に合わせて書き出しました。\n");
        // A PDF plan's own page goes under the lines; when it cannot, the page takes the
        // picture and the note says why.
        QString vectorNote;
        written = SceneExport::writePdf(scene, title, options.out, &writeError, nullptr,
                                        PdfPlan::of(work), &vectorNote);
        if (!vectorNote.isEmpty())
            notes += vectorNote + u'\n';
    } else {
        written = SceneExport::writeImage(composite, options.out, format, &writeError);
    }
    // A failed write ends the run with the writer's message.
    if (!written)
        return failure(writeError);
    // The centre is printed in file pixels, rounded.
    const QPoint centre = toFile(QPointF(work.centrePixel())).toPoint();
    QString output = QStringLiteral("centre %1,%2\n").arg(centre.x()).arg(centre.y());
    if (options.hasTrace) {
        // The median is a pixel; the other two are exact, given to two decimals.
        const auto line = [&toFile](const char* name, std::optional<QPointF> p, int decimals) {
            // A point missing from the measurement prints as "none".
            const std::optional<QPointF> q = p ? std::optional(toFile(*p)) : std::nullopt;
            const QString at = q ? QStringLiteral("%1,%2")
                                       .arg(q->x(), 0, 'f', decimals)
                                       .arg(q->y(), 0, 'f', decimals)
                                 : QStringLiteral("none");
            return QString::fromLatin1(name) + u' ' + at + u'\n';
        };
        // Median to whole pixels, mass and box to two decimals.
        output += line("median", measured.median, 0) + line("mass", measured.mass, 2) +
                  line("box", measured.box, 2);
        // The area line is added only when ofOutline gives an area.
        if (const std::optional<FloorArea> floor = FloorArea::ofOutline(work))
            output += floor->batchLine() + u'\n';
    }
    // Printed in the order: centre, the three centres and the area, declination, north, then one
    // line per mark.
    output += declinationLine + northLine;
    return {Success, output + markLines, notes};
}

QString RenderCommand::markLine(const Mark& mark, const MarkDirection& direction) {
    // An empty label prints as "-" so the sector keeps two fields.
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
        // At the centre there is no direction, so the angle prints as "-".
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
    // The point is printed rounded to whole pixels.
    const QPoint at = mark.point.toPoint();
    return QStringLiteral("mark %1 %2,%3 angle %4 sector %5\n")
        .arg(mark.name)
        .arg(at.x())
        .arg(at.y())
        .arg(angle, sector);
}
