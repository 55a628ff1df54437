/*
 * Tests a clickable link label by sending it synthetic enter, leave, move and press events
 * directly through QCoreApplication::sendEvent and then checking the label and its hint window.
 * The fixture places the label inside a shown form so that local and global coordinates can be
 * mapped. Hint tests compare window positions against global mouse points plus the hint offsets.
 * Click tests read the addresses recorded by the ScriptedFeedback member.
 */
#include "controls/LinkLabel.h"
#include "support/ScriptedFeedback.h"

#include <QCoreApplication>
#include <QEnterEvent>
#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

struct LinkFixture : testing::Test {
    ScriptedFeedback feedback;
    QWidget form;
    // The form is the Qt parent, so the label is deleted with the form and the fixture never frees
    // it.
    LinkLabel* link = new LinkLabel(&form);

    void SetUp() override {
        link->setText(QStringLiteral("Tessel "));
        link->setLink(QStringLiteral("https://www.tessel.example/"));
        // The label sits at (10, 10) in the form, so a local point (5, 5) is (15, 15) in form
        // coordinates, as enter() passes.
        link->setGeometry(10, 10, 68, 22);
        form.resize(200, 100);
        // The form is shown before any test sends events, so the label is visible while it
        // receives them.
        form.show();
    }

    void enter() {
        // The local, window and global positions given here describe one and the same point.
        QEnterEvent e(QPointF(5, 5), QPointF(15, 15), link->mapToGlobal(QPointF(5, 5)));
        QCoreApplication::sendEvent(link, &e);
    }
    void leave() {
        QEvent e(QEvent::Leave);
        QCoreApplication::sendEvent(link, &e);
    }
    void move(QPoint global) {
        // The caller gives a global point and the local one is derived from it. The hint tests can
        // therefore compare the hint window's position with screen coordinates plus the offsets.
        QMouseEvent e(QEvent::MouseMove, link->mapFromGlobal(QPointF(global)), QPointF(global),
                      Qt::NoButton, Qt::NoButton, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &e);
    }
    void press(Qt::MouseButton button) {
        // The pressed button is passed both as the event's button and as its held buttons, at
        // local (3, 3).
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(3, 3), link->mapToGlobal(QPointF(3, 3)),
                      button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(link, &e);
    }
};

TEST_F(LinkFixture, StartsWithDeclaredDefaults) {
    // A label built without a parent shows the defaults, unaffected by the fixture's SetUp.
    LinkLabel fresh;
    EXPECT_EQ(fresh.link(), QStringLiteral("http://"));
    EXPECT_EQ(fresh.linkType(), LinkType::Url);
    EXPECT_EQ(fresh.linkColor(), QColor(Qt::red));
    EXPECT_EQ(fresh.textColor(), QColor(Qt::blue));
    EXPECT_EQ(fresh.hintOffsetX(), 15);
    EXPECT_EQ(fresh.hintOffsetY(), 15);
    EXPECT_TRUE(fresh.hintEnabled());
    EXPECT_EQ(fresh.cursor().shape(), Qt::PointingHandCursor);
}

// The text colour saved on enter is cyan. While the mouse is over the label, textColor reports the
// default link colour, red. Leaving restores cyan rather than the green written in between.
TEST_F(LinkFixture, LinkColourWhileOverAndSavedColourBack) {
    link->setTextColor(Qt::cyan);
    enter();
    EXPECT_EQ(link->textColor(), QColor(Qt::red));
    // A colour set while the mouse is over the label does not survive the leave.
    link->setTextColor(Qt::green);
    leave();
    EXPECT_EQ(link->textColor(), QColor(Qt::cyan));
}

TEST_F(LinkFixture, AddressWindowShowsBesideMouseAndHidesOnLeave) {
    enter();
    move(QPoint(100, 200));
    QWidget* hint = link->hintWindow();
    ASSERT_TRUE(link->isHintShown());
    EXPECT_TRUE(hint->isVisible());
    EXPECT_TRUE(hint->isWindow());
    EXPECT_TRUE(hint->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(hint->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(hint->testAttribute(Qt::WA_ShowWithoutActivating));
    // The hint opens at the mouse's global point plus the default offsets: (100, 200) + (15, 15).
    EXPECT_EQ(hint->pos(), QPoint(115, 215));
    const QFontMetrics metrics(link->hintFont());
    // The hint is sized to the link text in the hint font, plus 6 pixels of width and 3 of height.
    EXPECT_EQ(hint->size(),
              QSize(metrics.horizontalAdvance(link->link()) + 6, metrics.height() + 3));

    // It stays put while the mouse moves on.
    move(QPoint(130, 210));
    EXPECT_EQ(hint->pos(), QPoint(115, 215));

    leave();
    EXPECT_FALSE(hint->isVisible());
    EXPECT_FALSE(link->isHintShown());

    // Out and in again: a new window at the new place.
    link->setHintOffsetX(20);
    enter();
    move(QPoint(40, 50));
    EXPECT_TRUE(hint->isVisible());
    EXPECT_EQ(hint->pos(), QPoint(60, 65));
}

// Turning the hint off suppresses only the hint window. The hover colour and the click still
// behave as normal.
TEST_F(LinkFixture, NoAddressWindowWhenDisabledButColourAndClickWork) {
    link->setHintEnabled(false);
    enter();
    move(QPoint(100, 100));
    EXPECT_FALSE(link->isHintShown());
    EXPECT_FALSE(link->hintWindow()->isVisible());
    EXPECT_EQ(link->textColor(), QColor(Qt::red));
    press(Qt::LeftButton);
    EXPECT_EQ(feedback.urls.size(), 1u);
}

TEST_F(LinkFixture, LeftPressHandsTheAddressToTheShell) {
    // Each case gives the link type, the link text, and the address the press is expected to
    // record. A Url link is passed on unchanged even when it looks like a mail address. A Mail
    // link gets "mailto:" in front. An empty link is still recorded, as an empty string.
    const struct {
        LinkType type;
        const char* link;
        const char* target;
    } cases[] = {
        {LinkType::Url, "https://www.tessel.example/", "https://www.tessel.example/"},
        {LinkType::Url, "mail@tessel.example", "mail@tessel.example"},
        {LinkType::Mail, "info@tessel.example", "mailto:info@tessel.example"},
        {LinkType::Url, "", ""},
    };
    for (const auto& c : cases) {
        // The recorded addresses are cleared for each case, so every press must add exactly one
        // entry.
        feedback.clear();
        link->setLinkType(c.type);
        link->setLink(QString::fromUtf8(c.link));
        press(Qt::LeftButton);
        ASSERT_EQ(feedback.urls.size(), 1u) << c.link;
        EXPECT_EQ(feedback.urls.front(), QString::fromUtf8(c.target));
    }
}

TEST_F(LinkFixture, LeftPressHidesAddressWindow) {
    enter();
    move(QPoint(50, 50));
    ASSERT_TRUE(link->hintWindow()->isVisible());
    press(Qt::LeftButton);
    EXPECT_FALSE(link->hintWindow()->isVisible());
    EXPECT_FALSE(link->isHintShown());
}

// A right press raises mouseDown with the button but records no address. The hint stays shown,
// unlike after a left press.
TEST_F(LinkFixture, RightPressRaisesMouseDownButOpensNothing) {
    QList<Qt::MouseButton> pressed;
    QObject::connect(link, &LinkLabel::mouseDown,
                     [&](Qt::MouseButton b, Qt::KeyboardModifiers, QPoint) { pressed << b; });
    enter();
    move(QPoint(50, 50));
    press(Qt::RightButton);
    EXPECT_EQ(pressed, QList<Qt::MouseButton>{Qt::RightButton});
    EXPECT_TRUE(feedback.urls.empty());
    EXPECT_TRUE(link->isHintShown());
}

} // namespace
