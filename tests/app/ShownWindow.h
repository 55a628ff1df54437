#pragma once

#include "app/MainWindow.h"
#include "support/ScriptedFeedback.h"
#include "support/TestData.h"

#include <QString>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

// A main window over the shipped line set and place list, shown and exposed, with scripted
// answers for every box and dialog. Fixtures that need more call SetUp() first.
class ShownWindow : public testing::Test {
protected:
    void SetUp() override {
        TestData::installShipped(QStringLiteral("Default.sen"));
        TestData::installShipped(QStringLiteral("Henkaku.dat"));
        win = std::make_unique<MainWindow>();
        win->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(win.get()));
    }
    void TearDown() override {
        if (win)
            win->close();
    }

    ScriptedFeedback feedback;
    std::unique_ptr<MainWindow> win;
};
