#include "app/MainWindow.h"
#include "app/StartNotice.h"
#include "platform/AppInfo.h"
#include "platform/Fonts.h"
#include "platform/StaleTemporaries.h"

#include <QApplication>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("zenov2"));
    Fonts::installSubstitutions();
    // What saves killed mid-write left beside our files.
    StaleTemporaries::remove(StaleTemporaries::ownTargets());

    // The window creates its five dialogs once, in order, right after itself.
    MainWindow window;
    window.show();
    // Over the shown window, once the loop runs.
    QTimer::singleShot(0, &window, [&window] { StartNotice::show(&window); });
    return app.exec();
}
