#include "plan/PdfDrawing.h"

#include "plan/DecoderProcess.h"
#include "plan/PdfPagePlacing.h"
#include "plan/PdfPageRenderer.h"
#include "plan/PictureReader.h"
#include "platform/Fonts.h"

#include <QBuffer>
#include <QDataStream>
#include <QFontMetricsF>
#include <QIODevice>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>

#include <climits>
#include <cmath>
#include <cstring>
#include <type_traits>

// The resolution a picture takes for granted when it is played (exported by Qt's GUI library).
Q_GUI_EXPORT int qt_defaultDpiX();
Q_GUI_EXPORT int qt_defaultDpiY();

namespace {

constexpr quint32 Magic = 0x7a706472;

// Plays a picture without drawing it, to see that every path in it is one that paint engines
// take: a picture's stream gives a path's element types as they come, and the PDF engine ends
// the program at one it does not know.
class PathCheck : public QPaintEngine {
public:
    PathCheck() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState&) override {}
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    // Qt's own fallbacks for polygons call each other: one of them must be the engine's.
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
    Type type() const override { return QPaintEngine::User; }
    void drawPath(const QPainterPath& path) override {
        for (int i = 0; i < path.elementCount(); ++i) {
            // The stored type may be no enumerator at all: read its bits, not the enum.
            const QPainterPath::Element& element = path.elementAt(i);
            std::underlying_type_t<QPainterPath::ElementType> t;
            std::memcpy(&t, &element.type, sizeof t);
            if (t != QPainterPath::MoveToElement && t != QPainterPath::LineToElement &&
                t != QPainterPath::CurveToElement && t != QPainterPath::CurveToDataElement)
                sound = false;
        }
    }
    bool sound = true;
};

class CheckDevice : public QPaintDevice {
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    mutable PathCheck engine;

protected:
    int metric(PaintDeviceMetric metric) const override {
        switch (metric) {
        case PdmWidth:
        case PdmHeight:
            return 1000;
        case PdmWidthMM:
        case PdmHeightMM:
            return 353;
        case PdmNumColors:
            return INT_MAX;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 72;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
};

bool pathsSound(const QPicture& picture) {
    CheckDevice device;
    QPicture copy = picture; // playing is not const; the copy shares the data
    QPainter painter(&device);
    copy.play(&painter);
    painter.end();
    return device.engine.sound;
}
constexpr int WordPixels = 100; // the size the invisible words are set in before scaling
constexpr qint32 MostWords = 1000000;

} // namespace

QByteArray PdfDrawing::pack(QSizeF points, const QByteArray& picture, const QList<Word>& words) {
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_0);
    out << Magic << points << picture << qint32(words.size());
    for (const Word& word : words)
        out << word.text << word.box;
    return data;
}

std::shared_ptr<const PdfDrawing> PdfDrawing::unpack(const QByteArray& data) {
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_0);
    quint32 magic = 0;
    QSizeF points;
    QByteArray picture;
    qint32 count = 0;
    in >> magic >> points >> picture >> count;
    if (in.status() != QDataStream::Ok || magic != Magic || !std::isfinite(points.width()) ||
        !std::isfinite(points.height()) || points.width() <= 0 || points.height() <= 0 ||
        count < 0 || count > MostWords)
        return nullptr;
    auto drawing = std::make_shared<PdfDrawing>();
    drawing->points_ = points;
    QBuffer pictureData(&picture);
    // Checks the picture's signature, format and checksum.
    if (!pictureData.open(QIODevice::ReadOnly) || !drawing->picture_.load(&pictureData) ||
        !pathsSound(drawing->picture_))
        return nullptr;
    for (qint32 i = 0; i < count; ++i) {
        Word word;
        in >> word.text >> word.box;
        if (in.status() != QDataStream::Ok)
            return nullptr;
        if (!word.text.isEmpty() && word.box.isValid())
            drawing->words_ << word;
    }
    return drawing;
}

PdfDrawing::Result PdfDrawing::read(const QByteArray& pdf, int page, const QString& fileName) {
    DecoderProcess::Request request;
    request.job = DecoderProcess::Job::PdfDrawing;
    request.bytes = pdf;
    request.page = page;
    Result result;
    const std::optional<DecoderProcess::Reply> reply =
        PdfPagePlacing::runHelper(request, fileName, &result.cancelled, &result.error);
    if (!reply)
        return result;
    if (reply->status == int(PdfPageRenderer::Status::Ok))
        result.drawing = unpack(reply->data);
    if (!result.drawing)
        result.error = PictureReader::damagedMessage(fileName);
    return result;
}

void PdfDrawing::draw(QPainter& painter, const QRectF& target, int turn) const {
    if (points_.isEmpty() || target.isEmpty() || !painter.device())
        return;
    const QRectF page(QPointF(0, 0), points_);
    painter.save();
    painter.setTransform(QTransform::fromScale(1 / points_.width(), 1 / points_.height()) *
                             PdfPagePlacing::unitSquareOnto(target, turn),
                         true);
    painter.setClipRect(page, Qt::IntersectClip);
    painter.fillRect(page, Qt::white);

    painter.save();
    // A picture scales itself by the device's resolution over the screen's as it plays: undone
    // here, so that one unit stays one point of the page.
    const QPaintDevice* device = painter.device();
    painter.scale(qreal(qt_defaultDpiX()) / std::max(1, device->logicalDpiX()),
                  qreal(qt_defaultDpiY()) / std::max(1, device->logicalDpiY()));
    QPicture picture = picture_; // playing is not const; the copy shares the data
    picture.play(&painter);
    painter.restore();

    // The words over their glyphs, each stretched to its box, in no colour at all.
    const QFont font = Fonts::pixelFont(Fonts::Gothic, WordPixels);
    const QFontMetricsF metrics(font);
    painter.setFont(font);
    painter.setPen(QColor(0, 0, 0, 0));
    painter.setBrush(Qt::NoBrush);
    for (const Word& word : words_) {
        const qreal advance = metrics.horizontalAdvance(word.text);
        if (advance <= 0)
            continue;
        painter.save();
        painter.translate(word.box.topLeft());
        painter.scale(word.box.width() / advance, word.box.height() / metrics.height());
        painter.drawText(QPointF(0, metrics.ascent()), word.text);
        painter.restore();
    }
    painter.restore();
}
