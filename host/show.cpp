/*
 * Builds a fixed splash of 420 by 214 pixels: a 200-pixel picture label above a 14-pixel bar, with
 * no margins or spacing between them.
 */
#include "show.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

TForm6::TForm6() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), m_bar(new QProgressBar(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *picture = new QLabel(QStringLiteral("<div style='font-size:28pt; font-weight:bold; color:#1d4e89'>"
                                              "Paxmor4.0标准版</div><div style='color:#444'>正在启动...</div>"),
                               this);
    picture->setAlignment(Qt::AlignCenter);
    picture->setFixedSize(420, 200);
    picture->setStyleSheet(QStringLiteral("background: qlineargradient(x1:0, y1:0, x2:1, y2:1, stop:0 #f4f8fc, stop:1 #c9dbef);"));
    layout->addWidget(picture);
    m_bar->setRange(0, 100);
    m_bar->setTextVisible(false);
    m_bar->setFixedHeight(14);
    layout->addWidget(m_bar);
    setFixedSize(420, 214);
    // Centres the window on the primary screen's available area; without a primary screen it keeps
    // its default position.
    if (QScreen *screen = QApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void TForm6::advance(int step) { setProgress(m_bar->value() + step); }

void TForm6::setProgress(int value)
{
    m_bar->setValue(value);
    // Processes pending events so that the bar repaints while the caller keeps the event loop
    // busy.
    QApplication::processEvents();
}
