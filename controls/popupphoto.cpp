/*
 * Shows a picture in a modal dialog made of one label, with a context-menu action that saves the
 * picture; PopupPhoto builds and runs the dialog.
 */
#include "popupphoto.h"

#include "dialogservice.h"
#include "exporttarget.h"

#include <QAction>
#include <QLabel>
#include <QVBoxLayout>

TfPopPhoto::TfPopPhoto(const QImage &picture, QWidget *parent) : QDialog(parent), m_picture(picture)
{
    setWindowTitle(QStringLiteral("图片"));
    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap::fromImage(m_picture));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(Image1);
    auto *save = new QAction(QStringLiteral("另存"), this);
    save->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_S));
    connect(save, &QAction::triggered, this, [this] { SavePicture(); });
    addAction(save);
    // ActionsContextMenu turns the actions added to the dialog into its right-click menu.
    setContextMenuPolicy(Qt::ActionsContextMenu);
    resize(m_picture.size());
}

bool TfPopPhoto::SavePicture()
{
    const QString path = ChooseExportFile(QStringLiteral("另存"), QStringLiteral("JPEG 图片 (*.jpg);;PNG 图片 (*.png);;位图 (*.bmp)"));
    if (path.isEmpty())
        return false;
    // QImage::save picks the format from the suffix of the chosen file name.
    if (!m_picture.save(path)) {
        ShowInfo(QStringLiteral("保存图片失败: ") + path);
        return false;
    }
    return true;
}

void PopupPhoto(const QImage &picture)
{
    if (picture.isNull() || picture.width() <= 2)
        return;
    // exec blocks until the dialog is closed; the dialog lives on the stack and goes away on
    // return.
    TfPopPhoto window(picture);
    window.exec();
}
