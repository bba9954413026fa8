#pragma once

#include <QMainWindow>

class QLabel;
class QTabWidget;
class TCDBGrid;
class TCDBInplaceGridComboBox;

// A window with one tab per control of the library, filled with sample data, so that the
// controls can be tried by hand.
class GalleryWindow : public QMainWindow {
    Q_OBJECT

public:
    explicit GalleryWindow(QWidget *parent = nullptr);
    QTabWidget *tabs() const { return m_tabs; }
    TCDBGrid *billGrid() const { return m_grid; }
    TCDBInplaceGridComboBox *customerCombo() const { return m_customer; }

private:
    QWidget *buildBillGridPage();
    QWidget *buildComboPage();
    void log(const QString &text);

    QTabWidget *m_tabs;
    QLabel *m_status;
    TCDBGrid *m_grid = nullptr;
    TCDBInplaceGridComboBox *m_customer = nullptr;
};
