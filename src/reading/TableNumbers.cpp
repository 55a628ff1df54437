/*
 * Thin wrappers over NumberText's optional results, plus the Japanese messages shown for a text
 * that is not a number.
 */
#include "reading/TableNumbers.h"

#include "platform/NumberText.h"

bool TableNumbers::parseReal(const QString& text, long double& value) {
    const auto v = NumberText::toFloat(text);
    // On failure, value is left as the caller had it.
    if (!v)
        return false;
    value = *v;
    return true;
}

bool TableNumbers::parseInteger(const QString& text, int& value) {
    const auto v = NumberText::toInt(text);
    if (!v)
        return false;
    value = *v;
    return true;
}

QString TableNumbers::notRealMessage(const QString& text) {
    // %1 is replaced by the text exactly as given.
    return QStringLiteral("'%1' は浮動小数点数値ではありません").arg(text);
}

QString TableNumbers::notIntegerMessage(const QString& text) {
    return QStringLiteral("'%1' は整数値ではありません").arg(text);
}

QString TableNumbers::overflowMessage(const QString& text) {
    return QStringLiteral("'%1' で浮動小数点演算がオーバーフローしました").arg(text);
}
