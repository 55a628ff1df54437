/*
 * An external tools dialog that keeps the Tools menu it is given.
 */
#include "app/TTools.h"

#include <QMenu>

TTools::TTools(QMenu* toolsMenu, QWidget* parent) : QDialog(parent), toolsMenu_(toolsMenu) {
    setObjectName(QStringLiteral("Tools"));
    setWindowTitle(QStringLiteral("ﾂｰﾙの設定"));
}
