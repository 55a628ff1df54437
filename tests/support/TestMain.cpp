// Test entry: a headless application, and for every test a fresh settings file and a
// fresh program folder so that no test sees another's state.
#include "platform/AppInfo.h"
#include "platform/Fonts.h"
#include "platform/ProgramLocale.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

class FreshStateListener : public testing::EmptyTestEventListener {
public:
    void OnTestStart(const testing::TestInfo&) override {
        dir_ = std::make_unique<QTemporaryDir>();
        qputenv("ZENOV2_REGISTRY", (dir_->path() + QStringLiteral("/registry.txt")).toLocal8Bit());
        // A user data folder a test comes to is its own, never the real one.
        qputenv("XDG_DATA_HOME", (dir_->path() + QStringLiteral("/data")).toLocal8Bit());
        QDir().mkpath(dir_->path() + QStringLiteral("/program"));
        AppInfo::setProgramFolder(dir_->path() + QStringLiteral("/program/"));
    }
    void OnTestEnd(const testing::TestInfo&) override { dir_.reset(); }

private:
    std::unique_ptr<QTemporaryDir> dir_;
};

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The locale the program runs in.
    ProgramLocale locale;
    QApplication app(argc, argv);
    locale.applicationMade();
    QApplication::setApplicationName(QStringLiteral("zenov2-tests"));
    Fonts::installSubstitutions();
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStateListener);
    return RUN_ALL_TESTS();
}
