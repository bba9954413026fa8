/*
 * A picture label bound to a blob column: m_image is what is drawn and m_bytes is what is saved.
 * CDBBinding's Save and Get call the write and read steps, then emit the signals.
 */
#include "cdblimitimage.h"

#include "cdbbinding.h"
#include "dberror.h"
#include "recordset.h"

#include <QBuffer>
#include <QPixmap>

TCDBLimitImage::TCDBLimitImage(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
}

void TCDBLimitImage::SetPicture(const QImage &image)
{
    // Bytes of an image set here are a fresh JPEG encoding; a null image leaves them empty, and a
    // save then writes a null value.
    m_image = image;
    m_bytes.clear();
    if (!image.isNull()) {
        QBuffer buffer(&m_bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPG");
    }
    showPicture();
}

bool TCDBLimitImage::SetPictureBytes(const QByteArray &bytes)
{
    // Empty bytes, as from a null column, clear the picture and count as success.
    if (bytes.isEmpty()) {
        ClearPicture();
        return true;
    }
    QImage image;
    // Bytes that do not decode return false before anything is assigned, so the old picture and
    // bytes stay.
    if (!image.loadFromData(bytes))
        return false;
    m_image = image;
    m_bytes = bytes;
    showPicture();
    return true;
}

void TCDBLimitImage::ClearPicture()
{
    m_image = QImage();
    m_bytes.clear();
    showPicture();
}

void TCDBLimitImage::showPicture()
{
    if (m_image.isNull()) {
        clear();
        return;
    }
    QPixmap pixmap = QPixmap::fromImage(m_image);
    // Only a picture larger than the box is scaled, keeping its aspect ratio, and only when
    // Limited is set and the box has a size.
    const bool larger = pixmap.width() > width() || pixmap.height() > height();
    if (Limited && larger && width() > 0 && height() > 0)
        pixmap = pixmap.scaled(size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
    setAlignment(Center ? Qt::AlignCenter : (Qt::AlignLeft | Qt::AlignTop));
    setPixmap(pixmap);
}

void TCDBLimitImage::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    // The scaled copy is rebuilt from the kept image on each resize, so shrinking and growing lose
    // no quality.
    if (!m_image.isNull())
        showPicture();
}

bool TCDBLimitImage::cdbSaveData(Recordset &record, int tag)
{
    return CDBBinding::Save(
        FieldName, Tag, tag, record,
        [&] { record.setValue(FieldName, m_bytes.isEmpty() ? QVariant() : QVariant(m_bytes)); },
        [&] { emit OnDataSave(this, record); });
}

bool TCDBLimitImage::cdbGetData(Recordset &record, int tag)
{
    return CDBBinding::Get(
        FieldName, Tag, tag, record,
        [&] {
            const QVariant value = record.value(FieldName);
            // Bytes that are not a picture throw ConversionError naming the column, and the error
            // is passed on to CDBBinding::Get.
            if (!SetPictureBytes(value.isNull() ? QByteArray() : value.toByteArray()))
                throw ConversionError(QStringLiteral("列 %1 中没有图片").arg(FieldName));
        },
        [&] { emit OnDataGet(this, record); });
}

void TCDBLimitImage::cdbClearData()
{
    if (!ContainData)
        ClearPicture();
}
