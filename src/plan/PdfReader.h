#pragma once

#include <QImage>
#include <QSize>
#include <QSizeF>
#include <QString>

// A PDF document as the page renderer needs it. The one implementation lives in a module
// loaded on first use (PdfReaderLibrary): the PDF library and the network stack it brings
// along then cost nothing when the program starts.
class PdfReader {
public:
    enum class LoadResult { Ok, NotFound, Locked, Damaged };

    // Raised whenever the layout of this class changes; a module of another layout is refused.
    static constexpr int InterfaceVersion = 1;
    // The module's one exported function: PdfReader* zenov2CreatePdfReader(int version),
    // null when the version is not its own.
    static constexpr const char* FactorySymbol = "zenov2CreatePdfReader";

    virtual ~PdfReader() = default;
    virtual LoadResult load(const QString& fileName) = 0;
    virtual int pageCount() const = 0;
    virtual QSizeF pagePointSize(int page) const = 0;
    // The page drawn into an image of that size; null when it cannot be drawn.
    virtual QImage render(int page, QSize size) = 0;
};
