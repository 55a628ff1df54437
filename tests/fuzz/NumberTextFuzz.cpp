// Number texts: blanks around a number never change it; a number read gives back the
// same number from its own plain text; a decimal integer reads the same as an integer and
// as a floating-point number. The input is UTF-8 text.

#include "FuzzSupport.h"
#include "platform/NumberText.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    FuzzSupport::startQt(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QString text = QString::fromUtf8(FuzzSupport::bytesOf(data, size));
    const QString padded = QStringLiteral(" \t") + text + QStringLiteral("\t ");

    const std::optional<qint32> integer = NumberText::toInt(text);
    FuzzSupport::require(NumberText::toInt(padded) == integer);
    if (integer)
        FuzzSupport::require(NumberText::toInt(QString::number(*integer)) == integer);

    const std::optional<long double> real = NumberText::toFloat(text);
    FuzzSupport::require(NumberText::toFloat(padded) == real);
    if (real) {
        FuzzSupport::require(std::isfinite(*real));
        char buffer[64];
        std::snprintf(buffer, sizeof buffer, "%.21Lg", *real);
        FuzzSupport::require(NumberText::toFloat(QString::fromLatin1(buffer)) == real);
    }

    static const QRegularExpression decimalInteger(QStringLiteral("^[+-]?[0-9]+$"));
    if (integer && decimalInteger.match(NumberText::trimmed(text)).hasMatch())
        FuzzSupport::require(real && *real == static_cast<long double>(*integer));
    return 0;
}
