/*
 * Encodes a QImage as an uncompressed BMP: a 14-byte file header, a 40-byte info header, a palette
 * for 1 and 8 bits per pixel, then the pixel rows bottom-up, each padded to a multiple of 4 bytes.
 * ConvertForBitmap first brings the image to the Qt format matching the depth, so the row loop can
 * read indices or colours directly. SaveBitmapFile writes the encoded bytes through
 * WriteFileWhole, so an existing file is replaced whole or not at all.
 */
#include "printing/bmpwriter.h"

#include <QtEndian>

#include "platform/filewrite.h"

namespace {

void put16(QByteArray &b, quint16 v)
{
    char c[2];
    // BMP header fields are little-endian whatever the host order.
    qToLittleEndian(v, c);
    b.append(c, 2);
}

void put32(QByteArray &b, quint32 v)
{
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}

} // namespace

QImage ConvertForBitmap(const QImage &image, int bitsPerPixel)
{
    switch (bitsPerPixel) {
    case 1:
        // A document in black and white: threshold, no dither noise around the text.
        return image.convertToFormat(QImage::Format_Mono, Qt::MonoOnly | Qt::ThresholdDither);
    case 8: return image.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    case 16: return image.convertToFormat(QImage::Format_RGB555);
    default: return image.convertToFormat(QImage::Format_RGB32);
    }
}

QByteArray EncodeBitmap(const QImage &source, int bitsPerPixel)
{
    // Any depth other than 1, 8 or 16 is written as 32 bits.
    const int bpp = (bitsPerPixel == 1 || bitsPerPixel == 8 || bitsPerPixel == 16) ? bitsPerPixel : 32;
    const QImage img = ConvertForBitmap(source, bpp);
    const int w = img.width(), h = img.height();
    const int paletteSize = bpp == 1 ? 2 : bpp == 8 ? 256 : 0;
    // Each row is rounded up to whole 32-bit words: 10 pixels at 1 bit take 4 bytes, at 16 bits 20
    // bytes.
    const int rowBytes = ((w * bpp + 31) / 32) * 4;
    // Pixels start after both headers and 4 bytes per palette entry: 62 for 1 bit, 1078 for 8
    // bits, 54 otherwise.
    const quint32 dataOffset = 14 + 40 + paletteSize * 4;
    const quint32 dataSize = quint32(rowBytes) * quint32(h);

    QByteArray b;
    b.reserve(int(dataOffset + dataSize));
    b.append("BM", 2);
    put32(b, dataOffset + dataSize);
    put32(b, 0);
    put32(b, dataOffset);
    put32(b, 40);
    put32(b, quint32(w));
    // A positive height declares bottom-up rows, which is why the loop below starts at the last
    // image row.
    put32(b, quint32(h)); // bottom-up rows
    put16(b, 1);
    put16(b, quint16(bpp));
    put32(b, 0); // no compression
    put32(b, dataSize);
    // The image's own resolution is used when it has one.
    put32(b, quint32(img.dotsPerMeterX() > 0 ? img.dotsPerMeterX() : 3780));
    put32(b, quint32(img.dotsPerMeterY() > 0 ? img.dotsPerMeterY() : 3780));
    put32(b, quint32(paletteSize));
    put32(b, 0);
    if (paletteSize) {
        const QList<QRgb> table = img.colorTable();
        for (int i = 0; i < paletteSize; ++i) {
            // Entries past the image's colour table are filled with black; each is written blue,
            // green, red and a zero byte.
            const QRgb c = i < table.size() ? table[i] : qRgb(0, 0, 0);
            b.append(char(qBlue(c)));
            b.append(char(qGreen(c)));
            b.append(char(qRed(c)));
            b.append(char(0));
        }
    }
    QByteArray row(rowBytes, 0);
    for (int y = h - 1; y >= 0; --y) {
        // The row buffer is reused, so it is cleared for the padding bytes and the 1-bit OR below.
        row.fill(0);
        char *out = row.data();
        switch (bpp) {
        case 1:
            for (int x = 0; x < w; ++x)
                if (img.pixelIndex(x, y))
                    out[x / 8] = char(out[x / 8] | (0x80 >> (x % 8)));
            break;
        case 8:
            for (int x = 0; x < w; ++x)
                out[x] = char(img.pixelIndex(x, y));
            break;
        case 16:
            for (int x = 0; x < w; ++x) {
                const QRgb c = img.pixel(x, y);
                // Five bits per channel with red highest: (255, 128, 0) gives 31<<10 | 16<<5 | 0 =
                // 0x7E00.
                const quint16 v = quint16(((qRed(c) >> 3) << 10) | ((qGreen(c) >> 3) << 5) | (qBlue(c) >> 3));
                qToLittleEndian(v, out + 2 * x);
            }
            break;
        default:
            for (int x = 0; x < w; ++x) {
                const QRgb c = img.pixel(x, y);
                // The fourth byte of each pixel stays 0 from the row fill.
                out[4 * x] = char(qBlue(c));
                out[4 * x + 1] = char(qGreen(c));
                out[4 * x + 2] = char(qRed(c));
            }
            break;
        }
        b.append(row);
    }
    return b;
}

bool SaveBitmapFile(const QString &path, const QImage &image, int bitsPerPixel, QString *error)
{
    const WriteResult r = WriteFileWhole(path, EncodeBitmap(image, bitsPerPixel));
    if (!r.ok && error)
        *error = r.error;
    return r.ok;
}
