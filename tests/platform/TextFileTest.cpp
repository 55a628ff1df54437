#include "platform/TextFile.h"
#include "platform/Cp932.h"

#include "support/TestData.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFile, SplitsEveryKindOfLineEnd) {
    struct Case {
        QString text;
        QStringList lines;
    };
    const Case cases[] = {
        {QStringLiteral("a\r\nb\r\n"), {QStringLiteral("a"), QStringLiteral("b")}},
        {QStringLiteral("a\rb\nc"),
         {QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c")}},
        {QStringLiteral("a\n\nb"), {QStringLiteral("a"), QString(), QStringLiteral("b")}},
        {QStringLiteral("\r\n"), {QString()}},
        {QString(), {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextFile::splitLines(c.text), c.lines) << c.text.toStdString();
}

TEST(TextFile, WritesCp932WithCrLfAndReadsItBack) {
    const QString path = TestData::programFolder() + QStringLiteral("t.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {QStringLiteral("北/7.0"), QStringLiteral("ABC")}));
    EXPECT_EQ(TestData::readBytes(path), QByteArray("\x96\x6b/7.0\r\nABC\r\n"));
    const auto read = TextFile::readLines(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines, (QStringList{QStringLiteral("北/7.0"), QStringLiteral("ABC")}));
}

TEST(TextFile, InvalidBytesDecodeWithReplacementAndMissingFileFails) {
    const QString path = TestData::programFolder() + QStringLiteral("bad.txt");
    ASSERT_TRUE(TestData::writeBytes(path, QByteArray("ok\r\n\x81\r\n\xFF\xFE")));
    const auto read = TextFile::readLines(path);
    ASSERT_TRUE(read.ok);
    EXPECT_EQ(read.lines.first(), QStringLiteral("ok"));
    EXPECT_TRUE(read.lines.join(QString()).contains(QChar::ReplacementCharacter));
    const auto missing =
        TextFile::readLines(TestData::programFolder() + QStringLiteral("nope.txt"));
    EXPECT_FALSE(missing.ok);
    EXPECT_FALSE(missing.exists);
}

TEST(TextFile, FailedAtomicWriteKeepsOldContent) {
    const QString path = TestData::programFolder() + QStringLiteral("keep.txt");
    ASSERT_TRUE(TextFile::writeLines(path, {QStringLiteral("old")}));
    QString error;
    EXPECT_FALSE(
        TextFile::writeLines(TestData::programFolder() + QStringLiteral("no/such/dir/x.txt"),
                             {QStringLiteral("x")}, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("を作成できません")));
    EXPECT_EQ(TestData::readBytes(path), QByteArray("old\r\n"));
}

TEST(Cp932, MapsWindowsSpecificCharactersAndCountsBytes) {
    // Full-width minus and wave dash as Windows defines them.
    EXPECT_EQ(Cp932::encode(QStringLiteral("－")), QByteArray("\x81\x7c"));
    EXPECT_EQ(Cp932::decode(QByteArray("\x81\x7c")), QStringLiteral("－"));
    EXPECT_EQ(Cp932::encode(QStringLiteral("１")), QByteArray("\x82\x50"));
    EXPECT_EQ(Cp932::byteLength(QStringLiteral("北東ｷA")), 6);
    EXPECT_TRUE(Cp932::isLeadByte(0x81));
    EXPECT_FALSE(Cp932::isLeadByte(0xA0));
    EXPECT_FALSE(Cp932::isValid(QByteArray("\x81")));
    EXPECT_TRUE(Cp932::isValid(QByteArray("\x96\x6b")));
}

// Every byte below 0x80 is its own character both ways; the converter's table swaps 0x1A,
// 0x1C and 0x7F, which made a file holding one of them load and then refuse to save.
TEST(Cp932, SingleBytesBelow0x80AreTheirOwnCharacters) {
    for (int b = 0; b < 0x80; ++b) {
        const QByteArray byte(1, char(b));
        EXPECT_EQ(Cp932::decode(byte), QString(QChar(b))) << b;
        qsizetype unencodable = -2;
        EXPECT_EQ(Cp932::encode(QString(QChar(b)), &unencodable), byte) << b;
        EXPECT_EQ(unencodable, -1) << b;
    }
    // Between double-byte characters too, and mixed with them.
    const QByteArray mixed("\x96\x6b\x1a\x96\x6b\x7f\xde\x1c");
    EXPECT_EQ(Cp932::decode(mixed), QStringLiteral("北\u001A北\u007Fﾞ\u001C"));
    EXPECT_EQ(Cp932::encode(Cp932::decode(mixed)), mixed);
}

TEST(TextFile, ControlBytesSurviveReadWriteRead) {
    const QString path = TestData::programFolder() + QStringLiteral("ctl.txt");
    const QByteArray bytes("\x96\xf1\x12\x1a\xde\x41\r\x70\x9a\xde\x41\r\x00\x7f\x70", 15);
    ASSERT_TRUE(TestData::writeBytes(path, bytes));
    const auto read = TextFile::readLines(path);
    ASSERT_TRUE(read.ok);
    ASSERT_EQ(read.lines.size(), 3);
    const QString copy = TestData::programFolder() + QStringLiteral("ctl-copy.txt");
    QString error;
    ASSERT_TRUE(TextFile::writeLines(copy, read.lines, &error)) << error.toStdString();
    EXPECT_EQ(TestData::readBytes(copy), QByteArray(bytes).replace('\r', "\r\n") + "\r\n");
    EXPECT_EQ(TextFile::readLines(copy).lines, read.lines);
}

// The converter's substitute is never taken for a character of the code page.
TEST(Cp932, TellsWhichCharacterHasNoCode) {
    const struct {
        QString text;
        qsizetype unencodable;
    } cases[] = {
        {QStringLiteral("北東ｷA１－"), -1},
        {QString(), -1},
        {QStringLiteral("a€"), 1},
        {QStringLiteral("Zürich"), 1},
        {QStringLiteral("東\U00020BB7京é"), 1}, // a character outside the BMP counts as one
        {QStringLiteral("ab?"), -1},
        // What the converter writes for any character it lacks is no character of its own.
        {QStringLiteral("a\uFFFD"), 1},
        // JIS-Roman yen sign and overline: 0x5C and 0x7E are backslash and tilde here.
        {QStringLiteral("北¥"), 1},
        {QStringLiteral("‾"), 0},
    };
    for (const auto& c : cases) {
        qsizetype unencodable = -2;
        const QByteArray bytes = Cp932::encode(c.text, &unencodable);
        EXPECT_EQ(unencodable, c.unencodable) << c.text.toStdString();
        EXPECT_EQ(bytes, Cp932::encode(c.text)) << c.text.toStdString();
        EXPECT_EQ(Cp932::canEncode(c.text), c.unencodable < 0) << c.text.toStdString();
    }
}

// Linux input methods give these code points for characters of the code page; they are
// written as the code page's own and read back as such.
TEST(Cp932, WritesInputMethodTwinsAsTheCodePagesOwnCharacters) {
    const struct {
        char16_t typed;
        QByteArray bytes;
        char16_t read;
    } cases[] = {
        {u'\u301C', "\x81\x60", u'\uFF5E'}, // 〜 wave dash
        {u'\u2016', "\x81\x61", u'\u2225'}, // ‖
        {u'\u2212', "\x81\x7C", u'\uFF0D'}, // − minus sign
        {u'\u00A2', "\x81\x91", u'\uFFE0'}, // ¢
        {u'\u00A3', "\x81\x92", u'\uFFE1'}, // £
        {u'\u00AC', "\x81\xCA", u'\uFFE2'}, // ¬
        {u'\u2014', "\x81\x5C", u'\u2015'}, // — em dash
    };
    for (const auto& c : cases) {
        const QString typed = QStringLiteral("A") + QChar(c.typed);
        qsizetype unencodable = -2;
        EXPECT_EQ(Cp932::encode(typed, &unencodable), QByteArray("A") + c.bytes) << int(c.typed);
        EXPECT_EQ(unencodable, -1) << int(c.typed);
        EXPECT_TRUE(Cp932::firstUnencodable(typed).isEmpty()) << int(c.typed);
        EXPECT_EQ(Cp932::decode(QByteArray("A") + c.bytes), QStringLiteral("A") + QChar(c.read));
        EXPECT_EQ(Cp932::byteLength(typed), 3);
    }
    EXPECT_EQ(Cp932::firstUnencodable(QStringLiteral("北\U0001F600x")),
              QStringLiteral("\U0001F600"));
}

} // namespace
