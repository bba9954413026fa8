#pragma once

#include "multistrings.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// The picture of a cbImage cell; it is stored and saved as a JPEG image.
class TCellPicture : public TCellObject {
public:
    QImage image;
};

// JPEG bytes of a picture (empty for a null picture).
QByteArray PictureJpegBytes(const QImage &image);
// A picture from stored bytes (any format the image readers know).
QImage PictureFromBytes(const QByteArray &bytes);
// Loads a picture file: .jpg/.jpeg straight, any other picture converted to JPEG. False when the
// file cannot be read as a picture.
bool LoadPictureFile(const QString &path, QImage &image);
// A picture converted to JPEG and back, as a cell keeps it.
QImage AsJpegPicture(const QImage &image);
