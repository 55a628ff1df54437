// The PDF module lies in the build folder, not beside the test program.
#include "plan/PdfReaderLibrary.h"

namespace {

const bool moduleFolderNamed = [] {
    PdfReaderLibrary::setModuleFolder(QStringLiteral(ZENOV2_MODULE_FOLDER));
    return true;
}();

} // namespace
