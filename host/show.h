#pragma once

#include <QWidget>

class QProgressBar;

// The splash window shown while the main window is built: a picture with a progress bar of
// range 0..100 along its bottom edge, centred on the screen.
class TForm6 : public QWidget {
    Q_OBJECT
public:
    TForm6();
    void advance(int step);
    void setProgress(int value);

private:
    QProgressBar *m_bar;
};
