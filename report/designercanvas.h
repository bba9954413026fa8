#pragma once

#include "reporttemplate.h"

#include <QStringList>
#include <QWidget>

// The design surface: the page with its bands stacked under their captions and the column band
// as a shaded stripe across them, its caption in a row of its own above the first band. Objects are selected, moved and resized with the mouse (drag,
// bottom-right handle) or the keyboard (arrows move by 1 mm, Shift+arrows resize, Delete removes,
// Tab selects the next object); dragging a band's lower edge changes its height; double-click
// edits an object's text.
class DesignerCanvas : public QWidget {
    Q_OBJECT
public:
    static constexpr int CaptionHeight = 16;
    static constexpr int Margin = 20;

    explicit DesignerCanvas(ReportTemplate &design, QWidget *parent = nullptr);

    void reload();  // the template was replaced: clear the selection, resize
    double pixelsPerMm() const { return m_scale; }

    int selectedBand() const { return m_band; }
    int selectedObject() const { return m_object; }
    ReportBand *currentBand();
    ReportObject *currentObject();
    void select(int band, int object);

    // Adds an object of the kind to the selected band (or the first band) and selects it.
    void addObject(ReportObject::Kind kind, const QString &text = {}, const QImage &picture = {});
    // A new master (detail) band takes the first (second) of these names as its data source;
    // without names, the names of a report of the report forms.
    void setDatasetNames(const QStringList &names) { m_datasetNames = names; }
    const QStringList &datasetNames() const { return m_datasetNames; }
    void addBand(ReportBand::Kind kind);
    void deleteSelectedObject();
    void deleteSelectedBand();
    // Screen rectangle of a band's body and of an object, for tests and painting.
    QRect bandRect(int band) const;
    // Screen rectangle of a band's caption: above its body for the stacked bands, in the row
    // above the first band for column bands.
    QRect captionRect(int band) const;
    QRect objectRect(int band, int object) const;

    QSize sizeHint() const override;

signals:
    void selectionChanged();
    void modified();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;

private:
    enum Drag { None, Move, Resize, BandHeight };

    QVector<int> horizontalBands() const;  // indexes of the bands drawn as strips, in order
    bool hasColumnBands() const;
    int stripsTop() const;  // top of the first strip's caption
    int bandAt(const QPoint &pos) const;
    QRect handleRect() const;
    void changed();
    void editText();
    void moveObjectToBandAt(const QPoint &pos);

    ReportTemplate &m_design;
    QStringList m_datasetNames;
    double m_scale = 96.0 / 25.4;
    int m_band = -1;
    int m_object = -1;
    Drag m_drag = None;
    QPoint m_pressPos;
    QRectF m_startRect;
    double m_startHeight = 0;
};
