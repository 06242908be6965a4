/*
 * Checks that choosing a picture as the logo stores a 50 by 50 JPEG whatever the chosen file's
 * size, shape or colour model, and that refused choices leave the stored logo byte for byte as it
 * was. Each test builds its pictures with libjpeg through makeJpeg and writes them into a pictures
 * subfolder with the fixture's put. It then hands the path to Logo::choose and reads the result
 * back from logo.path(), decoding it with JpegImage to compare pixel colours. ScriptedDialogue
 * collects every message shown, so each test also checks which messages, if any, were given.
 */
#include "core/settings/Logo.h"

#include "TestFolder.h"
#include "core/Session.h"
#include "core/settings/JpegImage.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <jpeglib.h>

namespace {

struct Rgb
{
    int r, g, b;
};

// Writes a JPEG with libjpeg directly, so that the pictures the tests choose
// do not depend on the code under test. `components` 1 writes greyscale (the
// red channel), 4 writes CMYK inverted as Adobe programs store it.
QByteArray makeJpeg(int width, int height, const std::function<Rgb(int, int)> &pixel, int components = 3)
{
    // The memory destination lets libjpeg allocate and grow buffer itself; the bytes are copied
    // into a QByteArray at the end and the buffer is then released with std::free.
    jpeg_compress_struct cinfo;
    jpeg_error_mgr err;
    cinfo.err = jpeg_std_error(&err);
    jpeg_create_compress(&cinfo);
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&cinfo, &buffer, &size);
    cinfo.image_width = width;
    cinfo.image_height = height;
    cinfo.input_components = components;
    cinfo.in_color_space = components == 1 ? JCS_GRAYSCALE : components == 4 ? JCS_CMYK : JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, 95, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    // One scanline at a time: row holds width pixels of `components` bytes each and is refilled
    // for every y before it is written.
    std::vector<unsigned char> row(std::size_t(width) * components);
    while (cinfo.next_scanline < cinfo.image_height) {
        const int y = int(cinfo.next_scanline);
        for (int x = 0; x < width; ++x) {
            const Rgb p = pixel(x, y);
            unsigned char *out = row.data() + std::size_t(x) * components;
            if (components == 1) {
                out[0] = p.r;
            } else if (components == 3) {
                out[0] = p.r, out[1] = p.g, out[2] = p.b;
            } else {
                // CMYK from RGB: k is the black, taken from the brightest channel, and ink scales
                // the other channels against it. For pure red k is 0, ink gives 0, 255, 255, and
                // the inverted bytes written are 255, 0, 0, 255. For black k is 255, and the k ==
                // 255 branch avoids a division by zero.
                const int k = 255 - std::max({p.r, p.g, p.b});
                auto ink = [k](int v) { return k == 255 ? 0 : (255 - v - k) * 255 / (255 - k); };
                out[0] = 255 - ink(p.r), out[1] = 255 - ink(p.g), out[2] = 255 - ink(p.b), out[3] = 255 - k;
            }
        }
        JSAMPROW r = row.data();
        jpeg_write_scanlines(&cinfo, &r, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    QByteArray bytes(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

// Four quadrants: red, blue / green, white.
Rgb quadrants(int x, int y, int width, int height)
{
    // Halves split at width / 2 and height / 2, so a 200 by 100 picture is red where x < 100 and y
    // < 50.
    const bool left = x < width / 2;
    const bool top = y < height / 2;
    if (top)
        return left ? Rgb{255, 0, 0} : Rgb{0, 0, 255};
    return left ? Rgb{0, 255, 0} : Rgb{255, 255, 255};
}

void expectColour(const JpegImage &image, int x, int y, Rgb want)
{
    SCOPED_TRACE(testing::Message() << "pixel " << x << "," << y);
    // A tolerance of 40 per channel absorbs JPEG loss and the blurring of resampling, so sample
    // points are kept away from the quadrant borders.
    EXPECT_NEAR(image.channel(x, y, 0), want.r, 40);
    EXPECT_NEAR(image.channel(x, y, 1), want.g, 40);
    EXPECT_NEAR(image.channel(x, y, 2), want.b, 40);
}

class LogoTest : public ::testing::Test
{
protected:
    // Writes the bytes under pictures in the test folder, creating the folder if needed. A failed
    // write is only reported with ADD_FAILURE, and the path is returned anyway, so the test goes
    // on to choose it.
    QString put(const QString &name, const QByteArray &bytes)
    {
        const QString path = folder.path() + QStringLiteral("/pictures/") + name;
        QDir().mkpath(folder.path() + QStringLiteral("/pictures"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            ADD_FAILURE() << "cannot write " << path.toStdString();
        return path;
    }
    QByteArray logoBytes()
    {
        QFile f(logo.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A missing or undecodable logo gives a default JpegImage, so the size assertions fail instead
    // of dereferencing an empty optional.
    JpegImage storedLogo()
    {
        const std::optional<JpegImage> image = JpegImage::decode(logoBytes());
        return image ? *image : JpegImage();
    }

    // Members are built in declaration order: session needs folder and dialogue, and logo needs
    // session.
    TestFolder folder;
    ScriptedDialogue dialogue;
    Session session{folder.path(), dialogue};
    Logo logo{session};
};

TEST_F(LogoTest, WidePictureIsStretchedTo50By50)
{
    // The Cyrillic file name makes choose read a non-ASCII path; the picture is twice as wide as
    // it is tall.
    const QString chosen =
        put(QStringLiteral("шапка.jpeg"), makeJpeg(200, 100, [](int x, int y) { return quadrants(x, y, 200, 100); }));
    EXPECT_FALSE(logo.exists());

    ASSERT_TRUE(logo.choose(chosen));

    EXPECT_EQ(dialogue.messages, QStringList());
    EXPECT_EQ(logo.path(), session.paths().startFolder() + QStringLiteral("logo.jpg"));
    EXPECT_TRUE(logoBytes().startsWith("\xFF\xD8\xFF"));
    const JpegImage stored = storedLogo();
    ASSERT_EQ(stored.width(), 50);
    ASSERT_EQ(stored.height(), 50);
    // Squeezed horizontally, not cropped or padded: each quadrant fills a
    // quarter of the logo.
    expectColour(stored, 10, 10, {255, 0, 0});
    expectColour(stored, 40, 10, {0, 0, 255});
    expectColour(stored, 10, 40, {0, 255, 0});
    expectColour(stored, 40, 40, {255, 255, 255});
    // Only logo.jpg lies at the top of the folder. The chosen picture stays in pictures, a folder
    // that entryList with QDir::Files does not list, and no other file is left beside the logo.
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("logo.jpg")});
}

TEST_F(LogoTest, GreyscaleSmallAndCmykPicturesAreRead)
{
    struct Case
    {
        const char *what;
        QByteArray jpeg;
        Rgb centre;
    };
    const Case cases[] = {
        {"greyscale",
         makeJpeg(
             64, 64,
             [](int, int) {
                 // Written with one component, only the red value 128 reaches the file, so the
                 // stored logo should be mid grey in all three channels.
                 return Rgb{128, 0, 0};
             },
             1),
         {128, 128, 128}},
        {"smaller than the logo",
         makeJpeg(7, 3,
                  [](int, int) {
                      // A 7 by 3 picture has to be enlarged to reach 50 by 50.
                      return Rgb{0, 0, 255};
                  }),
         {0, 0, 255}},
        {"CMYK",
         makeJpeg(
             80, 80,
             [](int, int) {
                 return Rgb{255, 0, 0};
             },
             4),
         {255, 0, 0}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes p.jpg again, replacing the picture chosen before, and must be accepted
        // without a message.
        ASSERT_TRUE(logo.choose(put(QStringLiteral("p.jpg"), c.jpeg)));
        const JpegImage stored = storedLogo();
        ASSERT_EQ(stored.width(), 50);
        ASSERT_EQ(stored.height(), 50);
        expectColour(stored, 25, 25, c.centre);
    }
    EXPECT_EQ(dialogue.messages, QStringList());
}

TEST_F(LogoTest, TheLogoItselfIsRefused)
{
    // A first logo is stored so that the refusals below have bytes to keep unchanged.
    ASSERT_TRUE(logo.choose(put(QStringLiteral("a.jpg"), makeJpeg(50, 50, [](int, int) { return Rgb{9, 9, 9}; }))));
    const QByteArray before = logoBytes();
    // The same file is named three ways: the logo's own path, a path through .. out of pictures,
    // and a path relative to the current folder.
    for (const QString &same :
         {logo.path(), folder.path() + QStringLiteral("/pictures/../logo.jpg"), QStringLiteral("./logo.jpg")}) {
        SCOPED_TRACE(same.toStdString());
        dialogue.messages.clear();
        const QString current = QDir::currentPath();
        // The current folder is switched only around choose and restored at once, so the relative
        // spelling resolves into the test folder and the change does not outlast the call.
        QDir::setCurrent(folder.path());
        const bool chosen = logo.choose(same);
        QDir::setCurrent(current);
        EXPECT_FALSE(chosen);
        EXPECT_EQ(dialogue.messages, QStringList{QStringLiteral("Этот файл уже используется")});
        EXPECT_EQ(logoBytes(), before);
    }
    // Choosing nothing does nothing.
    dialogue.messages.clear();
    // An empty path returns false without any message.
    EXPECT_FALSE(logo.choose(QString()));
    EXPECT_EQ(dialogue.messages, QStringList());
}

TEST_F(LogoTest, WhatIsNotAJpegLeavesTheOldLogo)
{
    ASSERT_TRUE(logo.choose(put(QStringLiteral("a.jpg"), makeJpeg(50, 50, [](int, int) { return Rgb{9, 9, 9}; }))));
    const QByteArray before = logoBytes();
    // A valid JPEG that the last two cases cut short or damage.
    const QByteArray jpeg = makeJpeg(100, 100, [](int x, int y) { return quadrants(x, y, 100, 100); });
    const QByteArray png("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
    struct Case
    {
        const char *what;
        QByteArray bytes;
    };
    // None of the cases is a whole JPEG. The last one overwrites the 40 bytes from offset 2 with
    // 0xFF, spoiling the header of an otherwise valid picture.
    const Case cases[] = {
        {"text", QByteArray("это не рисунок")},
        {"empty file", QByteArray()},
        {"PNG", png},
        {"JPEG start only", jpeg.left(20)},
        {"JPEG with its header damaged", QByteArray(jpeg).replace(2, 40, QByteArray(40, '\xFF'))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        dialogue.messages.clear();
        // Every case reuses bad.jpg and must give exactly one message containing the not-a-JPEG
        // text, while the old logo's bytes stay as they were.
        EXPECT_FALSE(logo.choose(put(QStringLiteral("bad.jpg"), c.bytes)));
        ASSERT_EQ(dialogue.messages.size(), 1);
        EXPECT_TRUE(dialogue.messages.first().contains(QStringLiteral("не является рисунком JPEG")))
            << dialogue.messages.first().toStdString();
        EXPECT_EQ(logoBytes(), before);
    }
    dialogue.messages.clear();
    // A file that does not exist is refused with one message as well; the text of that message is
    // not checked.
    EXPECT_FALSE(logo.choose(folder.path() + QStringLiteral("/нет такого.jpg")));
    EXPECT_EQ(dialogue.messages.size(), 1);
    EXPECT_EQ(logoBytes(), before);
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{QStringLiteral("logo.jpg")});
}

} // namespace
