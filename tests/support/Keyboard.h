#pragma once

#include <QString>
#include <QTest>
#include <QWidget>

// Typing as the keyboard and the input method deliver it: one key event per character, the
// character as the event's text. QTest's own key clicks take ASCII only.
namespace Keyboard {

inline void type(QWidget* widget, const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(widget, char(c.unicode()));
        else
            QTest::sendKeyEvent(QTest::Click, widget, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

} // namespace Keyboard
