#include "core/settings/JpegImage.h"

#include <algorithm>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <jpeglib.h>

// libjpeg reports a fatal error by calling error_exit, which must not return.
// The standard way, and the only one that is safe through libjpeg's C frames,
// is longjmp back to a setjmp in the function that called libjpeg. The two
// functions that call libjpeg below therefore hold only plain C data in their
// own frames; everything with a destructor lives in their callers.

namespace {

struct ErrorManager
{
    jpeg_error_mgr pub;
    std::jmp_buf jump;
    char message[JMSG_LENGTH_MAX];
};

extern "C" void jumpOnError(j_common_ptr cinfo)
{
    auto *err = reinterpret_cast<ErrorManager *>(cinfo->err);
    (*cinfo->err->format_message)(cinfo, err->message);
    std::longjmp(err->jump, 1);
}

// Warnings (extra bytes, a truncated end) are not printed: the picture is
// still read as far as it goes.
extern "C" void keepQuiet(j_common_ptr)
{
}

void installErrorManager(ErrorManager &err, jpeg_error_mgr **slot)
{
    *slot = jpeg_std_error(&err.pub);
    err.pub.error_exit = jumpOnError;
    err.pub.output_message = keepQuiet;
    err.message[0] = '\0';
}

// Pixels of a decoded picture, kept by the caller. `pixels` is filled only
// after the size is known: libjpeg asks for it through `allocate`.
struct DecodeTarget
{
    void *owner;
    unsigned char *(*allocate)(void *owner, int width, int height);
};

constexpr long long kMaxPixels = 100LL * 1000 * 1000;

void convertRow(const jpeg_decompress_struct &cinfo, const unsigned char *in, unsigned char *out)
{
    const int n = int(cinfo.output_width);
    if (cinfo.out_color_space == JCS_CMYK) {
        // Adobe writes CMYK inverted; then a channel times black is the colour.
        const bool inverted = cinfo.saw_Adobe_marker;
        for (int x = 0; x < n; ++x) {
            const unsigned char *p = in + 4 * x;
            const int k = inverted ? p[3] : 255 - p[3];
            for (int c = 0; c < 3; ++c) {
                const int v = inverted ? p[c] : 255 - p[c];
                out[3 * x + c] = static_cast<unsigned char>(v * k / 255);
            }
        }
        return;
    }
    std::memcpy(out, in, std::size_t(n) * 3);
}

bool decodeInto(const unsigned char *data, unsigned long size, DecodeTarget target, char *message)
{
    jpeg_decompress_struct cinfo;
    ErrorManager err;
    installErrorManager(err, &cinfo.err);
    if (setjmp(err.jump)) {
        std::memcpy(message, err.message, JMSG_LENGTH_MAX);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    jpeg_create_decompress(&cinfo);
    jpeg_mem_src(&cinfo, data, size);
    jpeg_read_header(&cinfo, TRUE);
    const bool cmyk = cinfo.jpeg_color_space == JCS_CMYK || cinfo.jpeg_color_space == JCS_YCCK;
    cinfo.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    jpeg_start_decompress(&cinfo);
    unsigned char *pixels = nullptr;
    if ((long long)cinfo.output_width * cinfo.output_height <= kMaxPixels)
        pixels = target.allocate(target.owner, int(cinfo.output_width), int(cinfo.output_height));
    if (!pixels) {
        std::snprintf(message, JMSG_LENGTH_MAX, "Image is too large (%ux%u)", cinfo.output_width, cinfo.output_height);
        jpeg_destroy_decompress(&cinfo);
        return false;
    }
    JSAMPARRAY row = (*cinfo.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&cinfo), JPOOL_IMAGE,
                                                cinfo.output_width * cinfo.output_components, 1);
    while (cinfo.output_scanline < cinfo.output_height) {
        const JDIMENSION y = cinfo.output_scanline;
        jpeg_read_scanlines(&cinfo, row, 1);
        convertRow(cinfo, row[0], pixels + std::size_t(y) * cinfo.output_width * 3);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    return true;
}

// The JPEG bytes land in *buffer (malloc'ed by libjpeg; the caller frees it).
bool encodeInto(const unsigned char *rgb, int width, int height, int quality, unsigned char **buffer,
                unsigned long *size)
{
    jpeg_compress_struct cinfo;
    ErrorManager err;
    installErrorManager(err, &cinfo.err);
    if (setjmp(err.jump)) {
        jpeg_destroy_compress(&cinfo);
        return false;
    }
    jpeg_create_compress(&cinfo);
    jpeg_mem_dest(&cinfo, buffer, size);
    cinfo.image_width = JDIMENSION(width);
    cinfo.image_height = JDIMENSION(height);
    cinfo.input_components = 3;
    cinfo.in_color_space = JCS_RGB;
    jpeg_set_defaults(&cinfo);
    jpeg_set_quality(&cinfo, quality, TRUE);
    jpeg_start_compress(&cinfo, TRUE);
    while (cinfo.next_scanline < cinfo.image_height) {
        JSAMPROW row = const_cast<unsigned char *>(rgb) + std::size_t(cinfo.next_scanline) * width * 3;
        jpeg_write_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_compress(&cinfo);
    jpeg_destroy_compress(&cinfo);
    return true;
}

} // namespace

// Gives the C-style decoder a place for the pixels once it knows the size.
struct JpegAccess
{
    static unsigned char *allocate(void *owner, int width, int height)
    {
        auto *image = static_cast<JpegImage *>(owner);
        try {
            *image = JpegImage(width, height);
        } catch (const std::bad_alloc &) {
            return nullptr;
        }
        return image->m_rgb.data();
    }
};

JpegImage::JpegImage(int width, int height)
    : m_width(width), m_height(height), m_rgb(std::size_t(width) * height * 3, 0)
{
}

void JpegImage::setPixel(int x, int y, unsigned char r, unsigned char g, unsigned char b)
{
    const std::size_t o = offset(x, y);
    m_rgb[o] = r;
    m_rgb[o + 1] = g;
    m_rgb[o + 2] = b;
}

std::optional<JpegImage> JpegImage::decode(const QByteArray &data, QString *error)
{
    JpegImage image;
    char message[JMSG_LENGTH_MAX] = {};
    const bool ok = decodeInto(reinterpret_cast<const unsigned char *>(data.constData()),
                               static_cast<unsigned long>(data.size()), {&image, &JpegAccess::allocate}, message);
    if (!ok || image.isNull()) {
        if (error)
            *error = QString::fromLocal8Bit(message);
        return std::nullopt;
    }
    return image;
}

QByteArray JpegImage::encode(int quality) const
{
    if (isNull())
        return {};
    unsigned char *buffer = nullptr;
    unsigned long size = 0;
    const bool ok = encodeInto(m_rgb.data(), m_width, m_height, quality, &buffer, &size);
    QByteArray bytes;
    if (ok && buffer)
        bytes = QByteArray(reinterpret_cast<const char *>(buffer), qsizetype(size));
    std::free(buffer);
    return bytes;
}

JpegImage JpegImage::stretched(int width, int height) const
{
    JpegImage out(width, height);
    if (isNull())
        return out;
    for (int y = 0; y < height; ++y) {
        const int y0 = int(qint64(y) * m_height / height);
        const int y1 = std::max(y0 + 1, int(qint64(y + 1) * m_height / height));
        for (int x = 0; x < width; ++x) {
            const int x0 = int(qint64(x) * m_width / width);
            const int x1 = std::max(x0 + 1, int(qint64(x + 1) * m_width / width));
            unsigned long sum[3] = {0, 0, 0};
            for (int sy = y0; sy < y1; ++sy)
                for (int sx = x0; sx < x1; ++sx)
                    for (int c = 0; c < 3; ++c)
                        sum[c] += channel(sx, sy, c);
            const auto n = static_cast<unsigned long>(x1 - x0) * static_cast<unsigned long>(y1 - y0);
            auto mean = [&](int c) { return static_cast<unsigned char>((sum[c] + n / 2) / n); };
            out.setPixel(x, y, mean(0), mean(1), mean(2));
        }
    }
    return out;
}
