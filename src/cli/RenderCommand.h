#pragma once

#include "centroid/CentrePoints.h"
#include "declination/DeclinationModels.h"
#include "plan/PaperStraightener.h"
#include "plan/PdfPageRenderer.h"
#include "render/DirectionOverlay.h"
#include "work/Mark.h"
#include "work/PrintSettings.h"

#include <QDate>
#include <QPoint>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVector>

struct MarkDirection;

class StringGrid;

// zenov2-render: composes the picture area from the command line exactly as the window
// would show it for the same picture, table, centre and settings, and writes it in the format
// the output's extension names (BMP, PNG, JPEG or a PDF page). Used for batches of plans and
// by the tests.
class RenderCommand {
public:
    enum ExitCode { Success = 0, Failure = 1, BadUsage = 2 };

    struct Options {
        QString out;
        QString picture;
        // The page of a PDF picture (from 1) and its resolution.
        int page = 1;
        int dpi = PdfPageRenderer::DefaultDpi;
        QSize area;  // invalid: the picture's size, or DefaultArea without a picture
        QString sen; // empty: "Default.sen" in the data folder
        bool hasCenter = false;
        QPoint center;
        bool hasTrace = false;
        QVector<QPoint> trace;
        // Which measured point of the trace becomes the centre.
        CentreMethod centreMethod = CentreMethod::Median;
        bool hasCentreMethod = false;
        int north = 0;
        QString declination = QStringLiteral("0.0");
        // The declination computed where the house stands (--at), on a date (today when not
        // given), by a model (by default the GSI quadratic inside its area, WMM2025 outside).
        bool hasAt = false;
        GeoPoint at;
        QDate date;
        std::optional<DeclinationModels::Model> declinationModel;
        bool hasCompass = false;
        QPoint compassTopLeft;
        int compassSize = 0;
        bool whole = false; // the whole plan instead of the area
        // A work file to start from; the other options override what it holds.
        QString work;
        // A work file to write from the options given.
        QString saveWork;
        // The longest side of the picture written, scaled down to fit; 0 keeps its size.
        int size = 0;
        // The options given, so that a work's values are overridden only by those.
        QStringList given;
        // The PDF page: the plan fitted to the paper or at its own size, the client or house
        // and the note of the title block; each overrides what a work holds when given.
        PaperScale paper = PaperScale::Fit;
        QString title;
        QString note;
        // Room marks in plan pixels, in the order given.
        MarkList marks;
        // Quarter turns clockwise of the plan before anything else (--rotate).
        int rotate = 0;
        // North along the arrow drawn on the plan, tail then head (--north-from).
        bool hasNorthFrom = false;
        QPoint northTail;
        QPoint northHead;
        // Two points and their real distance in millimetres.
        bool hasScale = false;
        QPointF scaleFrom;
        QPointF scaleTo;
        long double scaleMillimetres = 0;
        // The paper's corners on the plan and its proportions: the plan is straightened
        // before anything else is placed on it.
        bool hasStraighten = false;
        PaperStraightener::Corners corners{};
        QSizeF proportions;
        bool help = false;
    };

    struct Outcome {
        int exitCode = Success;
        QString output;  // for standard output
        QString message; // for standard error
    };

    static constexpr QSize DefaultArea{640, 388};
    static constexpr int MaxAreaSide = 10000;
    static constexpr int MaxSize = 10000;

    // Arguments without the program name. False with a message on bad usage.
    static bool parse(const QStringList& arguments, Options& options, QString* error);
    static Outcome run(const QStringList& arguments);
    static Outcome run(const Options& options);
    static QString usage();

    // The line printed for each mark: "mark NAME X,Y angle A.A sector LABEL1 LABEL2".
    static QString markLine(const Mark& mark, const MarkDirection& direction);
};
