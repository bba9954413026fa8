/*
 * Shows the about box modally: the dialog lives on the stack, owns its labels and buttons, and is
 * destroyed when exec returns.
 */
#include "showme.h"

#include <QApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

void ShowAboutBox(QWidget *parent)
{
    QDialog box(parent);
    box.setObjectName(QStringLiteral("TShowMe"));
    box.setWindowTitle(QStringLiteral("关于我们"));
    auto *layout = new QVBoxLayout(&box);
    auto *title = new QLabel(QStringLiteral("<h2>Paxmor4.0标准版</h2>"), &box);
    title->setAlignment(Qt::AlignCenter);
    layout->addWidget(title);
    // The version line comes from the application version set on QApplication.
    auto *text = new QLabel(QStringLiteral("中小型制造企业管理系统<br>版本 %1<br>应收应付 · 外发管理")
                                .arg(QApplication::applicationVersion()),
                            &box);
    text->setAlignment(Qt::AlignCenter);
    layout->addWidget(text);
    auto *buttons = new QDialogButtonBox(&box);
    // The only button has the accept role, so 确定 closes the box through accept.
    buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &box, &QDialog::accept);
    layout->addWidget(buttons);
    box.exec();
}
