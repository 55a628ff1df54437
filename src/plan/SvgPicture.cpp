#include "plan/SvgPicture.h"

#include "plan/PictureLimits.h"

#include <QPainter>
#include <QSvgRenderer>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

namespace {

// A picture embedded as PNG or JPEG bytes. Anything else could be read by any image
// plugin, SVG included, and that one would follow its own references.
bool embeddedBitmap(QStringView href) {
    const qsizetype comma = href.indexOf(u',');
    if (!href.startsWith(u"data:", Qt::CaseInsensitive) || comma < 0)
        return false;
    const QStringView header = href.mid(5, comma - 5);
    if (!header.endsWith(u";base64", Qt::CaseInsensitive))
        return false;
    const QByteArray bytes = QByteArray::fromBase64(href.mid(comma + 1).toLatin1());
    return bytes.startsWith("\x89PNG\r\n\x1a\n") || bytes.startsWith("\xFF\xD8\xFF");
}

// An element that makes the renderer load something: a reference to anything but a part
// of this document. Links are only followed by a viewer, never by drawing.
bool refersOutside(const QXmlStreamReader& xml) {
    if (xml.name() == u"a")
        return false;
    for (const QXmlStreamAttribute& attribute : xml.attributes()) {
        if (attribute.name() != u"href")
            continue;
        const QStringView href = attribute.value().trimmed();
        if (href.startsWith(u'#'))
            continue;
        if (xml.name() == u"image" && embeddedBitmap(href))
            continue;
        return true;
    }
    return false;
}

} // namespace

QByteArray SvgPicture::withoutExternalReferences(const QByteArray& svg) {
    QXmlStreamReader xml(svg);
    QByteArray out;
    QXmlStreamWriter writer(&out);
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.hasError())
            break;
        if (xml.isStartElement() && refersOutside(xml)) {
            xml.skipCurrentElement();
            continue;
        }
        writer.writeCurrentToken(xml);
    }
    if (xml.hasError())
        return {};
    return out;
}

SvgPicture::Result SvgPicture::render(const QByteArray& svg) {
    Result result;
    const QByteArray safe = withoutExternalReferences(svg);
    if (safe.isEmpty())
        return result;
    QSvgRenderer renderer;
    if (!renderer.load(safe) || !renderer.isValid())
        return result;
    result.size = renderer.defaultSize();
    if (result.size.isEmpty())
        return result;
    if (!PictureLimits::fits(result.size)) {
        result.status = Status::TooLarge;
        return result;
    }
    QImage image(result.size, QImage::Format_RGB32);
    if (image.isNull())
        return result;
    image.fill(Qt::white);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    result.image = image;
    result.status = Status::Drawn;
    return result;
}
