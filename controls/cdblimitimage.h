#pragma once

#include "cdbmessage.h"

#include <QByteArray>
#include <QImage>
#include <QLabel>

class Recordset;

// A picture box bound to a blob column. It keeps the picture's encoded bytes as loaded, so that a
// save writes back exactly what was read; a picture set from an image is stored as JPEG.
// Center places a smaller picture in the middle; Limited scales a larger one into the box.
class TCDBLimitImage : public QLabel, public CDBDataAware {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)
    Q_PROPERTY(QString FieldName MEMBER FieldName)
    Q_PROPERTY(bool ContainData MEMBER ContainData)
    Q_PROPERTY(int Tag MEMBER Tag)
    Q_PROPERTY(bool Center MEMBER Center)
    Q_PROPERTY(bool Limited MEMBER Limited)
    Q_PROPERTY(QString Hint MEMBER Hint)

public:
    explicit TCDBLimitImage(QWidget *parent = nullptr);

    QString FieldName;
    bool ContainData = false;
    int Tag = 0;
    bool Center = true;
    bool Limited = true;
    QString Hint;

    QImage Picture() const { return m_image; }
    QByteArray PictureBytes() const { return m_bytes; }
    void SetPicture(const QImage &image);
    // False when the bytes are not a picture; the box is then left as it was.
    bool SetPictureBytes(const QByteArray &bytes);
    void ClearPicture();

    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbClearData() override;
    QString cdbFieldName() const override { return FieldName; }

signals:
    void OnDataSave(QObject *sender, Recordset &record);
    void OnDataGet(QObject *sender, Recordset &record);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPicture();

    QImage m_image;
    QByteArray m_bytes;
};
