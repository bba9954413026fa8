#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;

// The find box of the report grid: a search text and the "Contain" choice.
class TCDGridFindBox : public QDialog {
    Q_OBJECT

public:
    TCDGridFindBox(const QString &text, bool contain, QWidget *parent = nullptr);

    QString Text() const;
    bool Contain() const;
    QLineEdit *Edit() const { return m_edit; }
    QCheckBox *ContainBox() const { return m_contain; }

private:
    QLineEdit *m_edit;
    QCheckBox *m_contain;
};
