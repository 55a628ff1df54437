#pragma once

#include <QByteArray>
#include <QList>
#include <QRectF>
#include <QString>
#include <QTransform>

// A PDF plan's page put under the first page of a PDF the program made, as the plan's file has
// it: its drawing, its text and its fonts are copied, not drawn again, so they stay what they
// were and the file keeps about the size of the plan's own. The plan's PDF is read only in
// the helper zenov2-draw-pdf (DecoderProcess), never in the program.
class PdfUnderlay {
public:
    // Where the plan's page lies on the made page.
    struct Placement {
        // From the plan page's unit square, as the plan is shown (its top left at 0,0 and its
        // bottom right at 1,1), to the made page's points (PDF's, from the bottom left).
        QTransform unitToPage;
        QRectF clip; // what the plan may cover, in the made page's points
    };

    struct Result {
        QByteArray pdf;          // the made PDF with the plan under its first page
        QString error;           // when there is none, the message naming the plan's file
        bool unreadable = false; // the helper could not read the plan (it did not hang or crash)
        bool cancelled = false;  // given up with Esc
    };
    // Called on a worker thread; fileName names the plan's file in messages.
    static Result place(const QByteArray& page, const QByteArray& plan, int planPage,
                        const Placement& where, const QString& fileName);

    // The helper's job: the made PDF and the plan's PDF one after the other, and these
    // arguments. Both sides use them.
    static constexpr int ArgumentCount = 12;
    static QList<QByteArray> arguments(qsizetype pageBytes, int planPage, const Placement& where);
    // False for arguments that are not such a job's.
    static bool parse(const QList<QByteArray>& arguments, qsizetype* pageBytes, int* planPage,
                      Placement* where);
};
