#pragma once

#include <QByteArray>
#include <QString>
#include <optional>
#include <vector>

// An RGB picture, eight bits a channel, read from and written to JPEG with
// libjpeg. Any JPEG libjpeg can read is accepted: colour, greyscale, CMYK.
class JpegImage
{
public:
    JpegImage() = default;
    // A black picture of the given size.
    JpegImage(int width, int height);

    int width() const { return m_width; }
    int height() const { return m_height; }
    bool isNull() const { return m_width == 0 || m_height == 0; }

    // Channel c (0 red, 1 green, 2 blue) of pixel (x, y).
    unsigned char channel(int x, int y, int c) const { return m_rgb[offset(x, y) + c]; }
    void setPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b);

    // Reads a JPEG file's bytes. A file that is not a JPEG, or one too damaged
    // to read, gives nothing, with libjpeg's reason in `error`. Never ends the
    // program, whatever the bytes.
    static std::optional<JpegImage> decode(const QByteArray &data, QString *error = nullptr);
    // The JPEG bytes of the picture at `quality` (1 … 100); empty on failure.
    QByteArray encode(int quality) const;

    // The picture drawn stretched onto width × height pixels, its proportions
    // not kept: each new pixel averages the pixels it covers.
    JpegImage stretched(int width, int height) const;

private:
    friend struct JpegAccess;
    std::size_t offset(int x, int y) const { return (std::size_t(y) * m_width + x) * 3; }
    int m_width = 0;
    int m_height = 0;
    std::vector<unsigned char> m_rgb;
};
