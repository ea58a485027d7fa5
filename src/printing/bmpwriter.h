#pragma once
// Windows bitmap files of 1, 8, 16 (5-5-5) and 32 bits per pixel, as the
// preview window saves its picture. Qt's own writer always writes 24 or 32 bits
// for colour pictures, so the few formats needed are written here.
#include <QByteArray>
#include <QImage>
#include <QString>

// The picture converted to the depth asked for: 1 (black and white), 8
// (palette), 16 (5-5-5) or 32 (unchanged, 0x00RRGGBB).
QImage ConvertForBitmap(const QImage &image, int bitsPerPixel);
// The bytes of a bitmap file of that depth (the picture is converted first).
QByteArray EncodeBitmap(const QImage &image, int bitsPerPixel);
// Writes the file whole; false with the system's reason.
bool SaveBitmapFile(const QString &path, const QImage &image, int bitsPerPixel, QString *error = nullptr);
