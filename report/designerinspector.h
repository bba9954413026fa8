#pragma once

#include <QWidget>

class DesignerCanvas;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QPlainTextEdit;
class QStackedWidget;
struct ReportTemplate;

// The property panel of the designer: the selected object's text, position, size, font,
// alignment, frame, wrapping and stretching; the selected band's height, row source, group
// condition and (column band) extent; with nothing selected, the page.
class DesignerInspector : public QWidget {
    Q_OBJECT
public:
    DesignerInspector(ReportTemplate &design, DesignerCanvas *canvas, QWidget *parent = nullptr);

    void refresh();  // show the canvas's selection

    QPlainTextEdit *textEdit() const { return m_text; }
    QDoubleSpinBox *objectX() const { return m_x; }
    QDoubleSpinBox *objectY() const { return m_y; }
    QDoubleSpinBox *objectWidth() const { return m_w; }
    QDoubleSpinBox *objectHeight() const { return m_h; }
    QCheckBox *frameBox(int side) const { return m_frame[side]; }  // 0 left, 1 top, 2 right, 3 bottom
    QCheckBox *stretch() const { return m_stretch; }
    QDoubleSpinBox *fontSize() const { return m_fontSize; }
    QCheckBox *bold() const { return m_bold; }
    QComboBox *horizontalAlignment() const { return m_halign; }
    QDoubleSpinBox *bandHeight() const { return m_bandHeight; }
    // The band's data source: a list of the datasets the report is fed with, which also takes a
    // typed name; bandDataset is its text.
    QComboBox *bandDatasetList() const { return m_dataset; }
    QLineEdit *bandDataset() const;
    void setDatasetNames(const QStringList &names);

signals:
    void modified();

private:
    QWidget *buildObjectPage();
    QWidget *buildBandPage();
    QWidget *buildPagePage();
    void applyObject();
    void applyBand();
    void applyPage();

    ReportTemplate &m_design;
    DesignerCanvas *m_canvas;
    QStackedWidget *m_pages;
    bool m_loading = false;

    QLineEdit *m_name;
    QPlainTextEdit *m_text;
    QDoubleSpinBox *m_x, *m_y, *m_w, *m_h;
    QLineEdit *m_font;
    QDoubleSpinBox *m_fontSize;
    QCheckBox *m_bold, *m_italic, *m_underline, *m_wrap, *m_stretch;
    QComboBox *m_halign, *m_valign;
    QCheckBox *m_frame[4];
    QDoubleSpinBox *m_frameWidth;

    QLineEdit *m_bandName;
    QDoubleSpinBox *m_bandHeight;
    QComboBox *m_dataset;
    QLineEdit *m_condition;
    QDoubleSpinBox *m_bandLeft, *m_bandWidth;

    QDoubleSpinBox *m_paperWidth, *m_paperHeight;
    QCheckBox *m_landscape;
    QCheckBox *m_autoLandscape;
    QDoubleSpinBox *m_margins[4];
};
