#include "output/PngStream.h"

#include <QBuffer>
#include <QImage>
#include <QRandomGenerator>

#include <gtest/gtest.h>

namespace {

QImage noise(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(7);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, 0xff000000u | random.bounded(0x1000000u));
    return image;
}

// A device that takes only so many bytes, as a full disk does.
class ShortDevice : public QIODevice {
public:
    explicit ShortDevice(qint64 room) : room_(room) { open(QIODevice::WriteOnly); }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char*, qint64 size) override {
        if (size > room_)
            return -1;
        room_ -= size;
        return size;
    }

private:
    qint64 room_;
};

} // namespace

// Every picture comes back pixel for pixel, whatever its format and however many blocks its
// packed data takes.
TEST(PngStreamTest, PictureReadsBackAsWritten) {
    QImage lined(61, 37, QImage::Format_RGB32);
    lined.fill(Qt::white);
    for (int x = 0; x < lined.width(); x += 5)
        for (int y = 0; y < lined.height(); ++y)
            lined.setPixel(x, y, qRgb(200, 10, 30));
    lined.setDotsPerMeterX(5906);
    lined.setDotsPerMeterY(3937);
    const QImage cases[] = {
        lined,
        QImage(1, 1, QImage::Format_RGB32),
        noise({700, 300}), // packs to more than one block of output
        lined.convertToFormat(QImage::Format_ARGB32),
        lined.convertToFormat(QImage::Format_ARGB32_Premultiplied),
        lined.convertToFormat(QImage::Format_Indexed8),
        lined.convertToFormat(QImage::Format_RGB16),
    };
    for (const QImage& picture : cases) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        ASSERT_TRUE(PngStream::write(picture, &buffer)) << picture.format();
        const QImage back = QImage::fromData(buffer.data(), "PNG");
        ASSERT_FALSE(back.isNull()) << picture.format();
        EXPECT_EQ(back.convertToFormat(QImage::Format_RGB32),
                  picture.convertToFormat(QImage::Format_RGB32))
            << picture.format();
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(PngStream::write(lined, &buffer));
    const QImage back = QImage::fromData(buffer.data(), "PNG");
    EXPECT_EQ(back.dotsPerMeterX(), 5906);
    EXPECT_EQ(back.dotsPerMeterY(), 3937);
}

// A write that fails anywhere, in the header or in the data, fails the whole.
TEST(PngStreamTest, FailedWriteIsReported) {
    const QImage picture = noise({300, 200});
    for (qint64 room : {0, 20, 60, 5000, 150000}) {
        ShortDevice device(room);
        EXPECT_FALSE(PngStream::write(picture, &device)) << room;
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    EXPECT_FALSE(PngStream::write(QImage(), &buffer));
}
