#pragma once

#include <QByteArray>
#include <QImage>

// An SVG plan drawn at its natural size on white. The document never reaches outside
// itself: an element that refers to another file or an address is left out before Qt
// reads the document, so that a plan cannot draw a local file or fetch anything.
class SvgPicture {
public:
    enum class Status { Drawn, Damaged, TooLarge };
    struct Result {
        Status status = Status::Damaged;
        QImage image;
        QSize size; // the natural size, also when it is too large
    };

    static Result render(const QByteArray& svg);
    // The document without the elements that refer outside it; empty when it is not
    // well-formed XML.
    static QByteArray withoutExternalReferences(const QByteArray& svg);
};
