#include "controls/CodePageValidator.h"

#include "support/Keyboard.h"
#include "support/ScriptedFeedback.h"

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// What a field keeps of typed or pasted text, and what the user is told.
TEST(CodePageValidator, RefusesWhatCodePage932CannotHoldAndNamesIt) {
    const struct {
        QString input;
        bool paste;
        QString kept;
        int beeps;
        QStringList messages;
    } cases[] = {
        {QStringLiteral("北東ｱ１"), false, QStringLiteral("北東ｱ１"), 0, {}},
        // Input methods' twins of the code page's own characters are taken.
        {QStringLiteral("〜−‖"), false, QStringLiteral("〜−‖"), 0, {}},
        {QStringLiteral("a€b"), false, QStringLiteral("ab"), 1, {"「€」は保存できない文字です。"}},
        {QStringLiteral("Zürich"),
         false,
         QStringLiteral("Zrich"),
         1,
         {"「ü」は保存できない文字です。"}},
        {QStringLiteral("a,b"), false, QStringLiteral("ab"), 1, {}}, // reserved: beep alone
        // A paste is refused as a whole.
        {QStringLiteral("Zürich"), true, QString(), 1, {"「ü」は保存できない文字です。"}},
        {QStringLiteral("x😀"), true, QString(), 1, {"「😀」は保存できない文字です。"}},
    };
    for (const auto& c : cases) {
        ScriptedFeedback feedback;
        QLineEdit edit;
        CodePageValidator::guard(&edit, QStringLiteral(","));
        if (c.paste) {
            QGuiApplication::clipboard()->setText(c.input);
            edit.paste();
        } else {
            Keyboard::type(&edit, c.input);
        }
        EXPECT_EQ(edit.text(), c.kept) << c.input.toStdString();
        EXPECT_EQ(int(feedback.beeps.size()), c.beeps) << c.input.toStdString();
        EXPECT_EQ(feedback.messages(), c.messages) << c.input.toStdString();
    }
}

} // namespace
