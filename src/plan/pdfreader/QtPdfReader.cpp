/*
 * Adapts Qt's QPdfDocument to the PdfReader interface: loading maps Qt's error codes onto the
 * interface's four results, and page count, page size and rendering go straight through to the one
 * document the reader holds.
 */
#include "plan/pdfreader/QtPdfReader.h"

PdfReader::LoadResult QtPdfReader::load(const QString& fileName) {
    switch (document_.load(fileName)) {
    case QPdfDocument::Error::None:
        return LoadResult::Ok;
    case QPdfDocument::Error::FileNotFound:
        return LoadResult::NotFound;
    // Both password failures count as Locked; any other error falls to Damaged.
    case QPdfDocument::Error::IncorrectPassword:
    case QPdfDocument::Error::UnsupportedSecurityScheme:
        return LoadResult::Locked;
    default:
        return LoadResult::Damaged;
    }
}

int QtPdfReader::pageCount() const {
    return document_.pageCount();
}

QSizeF QtPdfReader::pagePointSize(int page) const {
    return document_.pagePointSize(page);
}

QImage QtPdfReader::render(int page, QSize size) {
    return document_.render(page, size);
}

// Exported factory: returns a new reader only when the caller asks for the same interface version,
// otherwise null.
extern "C" Q_DECL_EXPORT PdfReader* zenov2CreatePdfReader(int version) {
    return version == PdfReader::InterfaceVersion ? new QtPdfReader : nullptr;
}
