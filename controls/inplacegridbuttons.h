#pragma once

#include <QList>
#include <QWidget>

class QToolButton;

// The row of buttons under a drop-down list, built from comma-separated captions: one flat
// 32 × 16 button per caption, 38 pixels apart, each staying down until pressed again.
class TInplaceButtonRow : public QWidget {
    Q_OBJECT

public:
    explicit TInplaceButtonRow(QWidget *parent = nullptr);

    QString ButtonText() const { return m_text; }
    void SetButtonText(const QString &text);
    int ButtonCount() const { return int(m_buttons.size()); }
    QToolButton *Button(int i) const { return m_buttons.value(i); }

signals:
    void buttonClicked(QObject *button, int index);

private:
    QString m_text;
    QList<QToolButton *> m_buttons;
};
