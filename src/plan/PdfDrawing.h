#pragma once

#include <QByteArray>
#include <QList>
#include <QPicture>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <memory>

class QPainter;

// One page of a PDF plan as the vector graphics it is made of, for paper: its drawing as the
// helper zenov2-draw-pdf recorded it, and its words with their boxes, which are laid over the
// drawing as invisible text so that the page on paper can still be searched and copied. The
// PDF itself is read only in that helper (DecoderProcess), never in the program.
class PdfDrawing {
public:
    struct Word {
        QString text;
        QRectF box; // in points from the page's top left
    };

    // How the helper hands the page over, and how the program takes it back; null when the
    // data is not such a page.
    static QByteArray pack(QSizeF points, const QByteArray& picture, const QList<Word>& words);
    static std::shared_ptr<const PdfDrawing> unpack(const QByteArray& data);

    struct Result {
        std::shared_ptr<const PdfDrawing> drawing; // null on failure
        QString error;                             // the message naming the file
        bool cancelled = false;                    // given up with Esc
    };
    // The page (from 0) of the PDF held in bytes, drawn in the helper under its deadline and
    // memory cap; fileName names the file in messages. Called on a worker thread.
    static Result read(const QByteArray& pdf, int page, const QString& fileName);

    QSizeF pointSize() const { return points_; }
    const QList<Word>& words() const { return words_; }

    // Draws the page on white so that it fills target, in the painter's coordinates, turned by
    // quarter turns clockwise as the plan was.
    void draw(QPainter& painter, const QRectF& target, int turn = 0) const;

private:
    QSizeF points_;
    QPicture picture_;
    QList<Word> words_;
};
