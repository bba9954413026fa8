#pragma once

#include <QDialog>
#include <QImage>

class QLabel;

// The modal picture viewer of picture cells: sized to the picture, context menu "另存" (Ctrl+S)
// saves it to a file, Esc closes it.
class TfPopPhoto : public QDialog {
    Q_OBJECT

public:
    explicit TfPopPhoto(const QImage &picture, QWidget *parent = nullptr);
    const QImage &Picture() const { return m_picture; }
    // Asks for a file name and saves the picture there; false when cancelled or failed.
    bool SavePicture();

private:
    QImage m_picture;
    QLabel *Image1;
};

// Shows a picture modally; nothing when there is none or it is at most 2 pixels wide.
void PopupPhoto(const QImage &picture);
