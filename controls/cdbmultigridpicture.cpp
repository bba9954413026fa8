/*
 * Converts cell pictures to and from JPEG and implements loading from a file, pasting and deleting
 * for the grid's picture cells. Every picture that enters a cell, except a .jpg/.jpeg file loaded
 * as read, is encoded to JPEG and decoded again, so the cell holds what saving will produce. Each
 * change replaces the cell object through SetObjects and then passes the cell's text to
 * OnSetEditText when that handler is set.
 */
#include "cdbmultigridpicture.h"

#include "cdbmultigrid.h"
#include "dialogservice.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QFileInfo>

QByteArray PictureJpegBytes(const QImage &image)
{
    QByteArray bytes;
    if (image.isNull())
        return bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 90 on the 0–100 scale Qt uses for JPEG.
    image.save(&buffer, "JPEG", 90);
    return bytes;
}

QImage PictureFromBytes(const QByteArray &bytes)
{
    QImage image;
    // Bytes that no image reader understands leave the image null.
    image.loadFromData(bytes);
    return image;
}

QImage AsJpegPicture(const QImage &image)
{
    return PictureFromBytes(PictureJpegBytes(image));
}

bool LoadPictureFile(const QString &path, QImage &image)
{
    const QString suffix = QFileInfo(path).suffix().toLower();
    QImage loaded;
    if (suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg"))
        loaded.load(path, "JPEG");
    else
        loaded.load(path);
    if (loaded.isNull())
        return false;
    // JPEG files are kept exactly as read; any other format goes through the JPEG round trip, so
    // the cell shows JPEG losses just as it will after saving.
    image = suffix == QStringLiteral("jpg") || suffix == QStringLiteral("jpeg") ? loaded : AsJpegPicture(loaded);
    return true;
}

// ---------------------------------------------------------------- grid operations on pictures

void TCDBCustomGrid::LoadImage(int c, int r)
{
    // The header line and the totals row never take a picture.
    if (!HasColumn(c) || r < 1 || IsTotalRow(r))
        return;
    const QString path = DialogService::instance().openFileName(
        QStringLiteral("打开图片"), QStringLiteral("图片文件 (*.jpg *.jpeg *.png *.bmp *.gif);;所有文件 (*)"));
    if (path.isEmpty())
        return;
    QImage image;
    if (!LoadPictureFile(path, image)) {
        ShowInfo(QStringLiteral("无法读取图片文件: ") + path);
        return;
    }
    auto picture = std::make_unique<TCellPicture>();
    picture->image = image;
    // The cell takes ownership of the new picture and replaces whatever object it held.
    SetObjects(c, r, std::move(picture));
    if (OnSetEditText)
        OnSetEditText(this, c, r, GetCells(c, r));
}

void TCDBCustomGrid::LoadImageFromClipboard(int c, int r)
{
    if (!HasColumn(c) || r < 1 || IsTotalRow(r))
        return;
    const QImage image = QApplication::clipboard()->image();
    if (image.isNull())
        return;
    auto picture = std::make_unique<TCellPicture>();
    picture->image = AsJpegPicture(image);
    SetObjects(c, r, std::move(picture));
    if (OnSetEditText)
        OnSetEditText(this, c, r, GetCells(c, r));
}

void TCDBCustomGrid::DeleteImage(int c, int r)
{
    // Only a cell that holds a picture is cleared, so OnSetEditText is not called for a cell that
    // is already empty.
    if (!Picture(c, r))
        return;
    SetObjects(c, r, nullptr);
    if (OnSetEditText)
        OnSetEditText(this, c, r, GetCells(c, r));
}
