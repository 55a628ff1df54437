#include "plan/PictureLoader.h"

#include "plan/DecoderProcess.h"
#include "plan/PdfPageDialog.h"
#include "plan/PdfPageRenderer.h"
#include "plan/PictureFormats.h"

#include <QApplication>
#include <QEventLoop>
#include <QFutureWatcher>
#include <QKeyEvent>
#include <QtConcurrent/QtConcurrentRun>

#include <memory>

namespace {

// While a picture loads: the hourglass, no input but Esc, and Esc ends the wait.
class LoadingScope : public QObject {
public:
    explicit LoadingScope(QEventLoop& loop) : loop_(loop) {
        if (qobject_cast<QApplication*>(QCoreApplication::instance())) {
            QApplication::setOverrideCursor(Qt::WaitCursor);
            cursor_ = true;
        }
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~LoadingScope() override {
        QCoreApplication::instance()->removeEventFilter(this);
        if (cursor_)
            QApplication::restoreOverrideCursor();
    }
    bool cancelled() const { return cancelled_; }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
                cancelled_ = true;
                loop_.quit();
            }
            return true;
        case QEvent::KeyRelease:
        case QEvent::ShortcutOverride:
        case QEvent::Shortcut:
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop:
        case QEvent::Close:
        case QEvent::ContextMenu:
            return true;
        default:
            return false;
        }
    }

private:
    QEventLoop& loop_;
    bool cursor_ = false;
    bool cancelled_ = false;
};

PictureReader::ReadResult cancelled() {
    PictureReader::ReadResult result;
    result.cancelled = true;
    return result;
}

} // namespace

bool PictureLoader::runAside(const std::function<void()>& work) {
    QEventLoop loop;
    LoadingScope scope(loop);
    QFutureWatcher<void> watcher;
    QObject::connect(&watcher, &QFutureWatcher<void>::finished, &loop, &QEventLoop::quit);
    // The decoders of other makers run in helper processes started by the work; giving up
    // kills them, so that the worker ends at once instead of waiting on them unseen.
    auto stopSwitch = std::make_shared<DecoderProcess::StopSwitch>();
    watcher.setFuture(QtConcurrent::run([stopSwitch, work] {
        const DecoderProcess::StopScope scope(stopSwitch);
        work();
    }));
    // Always through the loop, even when the work is already done: an Esc waiting in the
    // queue is seen before the work's end.
    loop.exec(QEventLoop::ExcludeSocketNotifiers);
    if (scope.cancelled())
        stopSwitch->stop();
    return !scope.cancelled();
}

PictureReader::ReadResult PictureLoader::load(const QString& fileName, QWidget* parent) {
    PictureReader::PageChoice choice;
    if (PictureFormats::kindOf(fileName) == PictureFormats::Kind::Pdf) {
        auto count = std::make_shared<int>(0);
        auto counted = std::make_shared<PictureReader::ReadResult>();
        if (!runAside([count, counted, fileName] {
                *counted = PictureReader::readPdfPageCount(fileName, *count);
            }))
            return cancelled();
        // A reader that hung or crashed is told now; a file that does not open says so
        // when it is read below.
        if (!counted->error.isEmpty() || counted->cancelled)
            return *counted;
        if (*count > 1) {
            const std::optional<PictureReader::PageChoice> chosen =
                PdfPageDialog::ask(parent, fileName, *count);
            if (!chosen)
                return cancelled();
            choice = *chosen;
        }
    }
    auto result = std::make_shared<PictureReader::ReadResult>();
    if (!runAside(
            [result, fileName, choice] { *result = PictureReader::readPicture(fileName, choice); }))
        return cancelled();
    return *result;
}
