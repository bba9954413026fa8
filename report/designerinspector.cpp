/*
 * Shows and edits the properties of whatever the canvas has selected, on one of three stacked
 * pages: index 0 for an object, 1 for a band, 2 for the page setup. refresh copies the selection's
 * values into the widgets with m_loading raised, so the value-changed signals it triggers reach
 * applyObject, applyBand or applyPage and return at once. Any later user edit calls the matching
 * apply method. That method writes the whole page of widgets back into the model, repaints or
 * resizes the canvas and emits modified. A selectionChanged from the canvas is what switches pages
 * and reloads the values.
 */
#include "designerinspector.h"

#include "designercanvas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Builds a millimetre spin box with one decimal and a half-millimetre step. Keyboard tracking is
// off, so valueChanged fires when typing is confirmed or arrows are used, not on each keystroke.
// Typing "15" therefore applies 15 once, never 1 first.
QDoubleSpinBox *millimetres(QWidget *parent, double minimum = 0, double maximum = 2000)
{
    auto *box = new QDoubleSpinBox(parent);
    box->setRange(minimum, maximum);
    box->setDecimals(1);
    box->setSingleStep(0.5);
    box->setSuffix(QStringLiteral(" mm"));
    box->setKeyboardTracking(false);
    return box;
}

} // namespace

// The order in which the pages are added fixes the indexes 0, 1 and 2 that refresh passes to
// setCurrentIndex. The stretch keeps the form pinned to the top of the panel.
DesignerInspector::DesignerInspector(ReportTemplate &design, DesignerCanvas *canvas, QWidget *parent)
    : QWidget(parent), m_design(design), m_canvas(canvas)
{
    m_pages = new QStackedWidget(this);
    m_pages->addWidget(buildObjectPage());
    m_pages->addWidget(buildBandPage());
    m_pages->addWidget(buildPagePage());
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_pages);
    layout->addStretch();
    connect(canvas, &DesignerCanvas::selectionChanged, this, [this] { refresh(); });
    refresh();
}

QWidget *DesignerInspector::buildObjectPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_name = new QLineEdit(page);
    m_text = new QPlainTextEdit(page);
    m_text->setMaximumHeight(80);
    // Position boxes go down to -1000 mm, so an object may sit left of or above its band's origin;
    // width and height start at 0.
    m_x = millimetres(page, -1000);
    m_y = millimetres(page, -1000);
    m_w = millimetres(page);
    m_h = millimetres(page);
    m_font = new QLineEdit(page);
    m_fontSize = new QDoubleSpinBox(page);
    m_fontSize->setRange(4, 96);
    m_fontSize->setKeyboardTracking(false);
    m_bold = new QCheckBox(QStringLiteral("粗体"), page);
    m_italic = new QCheckBox(QStringLiteral("斜体"), page);
    m_underline = new QCheckBox(QStringLiteral("下划线"), page);
    m_halign = new QComboBox(page);
    m_halign->addItems({QStringLiteral("左对齐"), QStringLiteral("居中"), QStringLiteral("右对齐")});
    m_valign = new QComboBox(page);
    m_valign->addItems({QStringLiteral("顶端"), QStringLiteral("居中"), QStringLiteral("底端")});
    m_wrap = new QCheckBox(QStringLiteral("自动换行"), page);
    m_stretch = new QCheckBox(QStringLiteral("自动伸展"), page);
    auto *frames = new QHBoxLayout;
    const QString names[4] = {QStringLiteral("左"), QStringLiteral("上"), QStringLiteral("右"), QStringLiteral("下")};
    // Checkbox i stands for bit 1 << i of style.frame, in the order left, top, right, bottom;
    // refresh and applyObject use the same mapping.
    for (int i = 0; i < 4; ++i) {
        m_frame[i] = new QCheckBox(names[i], page);
        frames->addWidget(m_frame[i]);
    }
    // Frame width is limited to 0.1–5 mm, with finer steps than the other millimetre boxes.
    m_frameWidth = millimetres(page, 0.1, 5);
    m_frameWidth->setDecimals(2);
    m_frameWidth->setSingleStep(0.1);
    auto *styles = new QHBoxLayout;
    styles->addWidget(m_bold);
    styles->addWidget(m_italic);
    styles->addWidget(m_underline);
    form->addRow(QStringLiteral("名称"), m_name);
    form->addRow(QStringLiteral("文本"), m_text);
    form->addRow(QStringLiteral("左"), m_x);
    form->addRow(QStringLiteral("上"), m_y);
    form->addRow(QStringLiteral("宽"), m_w);
    form->addRow(QStringLiteral("高"), m_h);
    form->addRow(QStringLiteral("字体"), m_font);
    form->addRow(QStringLiteral("字号"), m_fontSize);
    form->addRow(QString(), styles);
    form->addRow(QStringLiteral("水平对齐"), m_halign);
    form->addRow(QStringLiteral("垂直对齐"), m_valign);
    form->addRow(QString(), m_wrap);
    form->addRow(QString(), m_stretch);
    form->addRow(QStringLiteral("边框"), frames);
    form->addRow(QStringLiteral("线宽"), m_frameWidth);

    // Every object widget routes to the same applyObject, which rewrites all properties from the
    // widgets, so one changed field also re-stores the rest.
    auto apply = [this] { applyObject(); };
    connect(m_name, &QLineEdit::editingFinished, this, apply);
    // The text box applies on every change, while the single-line edits apply only on
    // editingFinished.
    connect(m_text, &QPlainTextEdit::textChanged, this, apply);
    connect(m_font, &QLineEdit::editingFinished, this, apply);
    for (QDoubleSpinBox *box : {m_x, m_y, m_w, m_h, m_fontSize, m_frameWidth})
        connect(box, &QDoubleSpinBox::valueChanged, this, apply);
    for (QCheckBox *box : {m_bold, m_italic, m_underline, m_wrap, m_stretch, m_frame[0], m_frame[1], m_frame[2], m_frame[3]})
        connect(box, &QCheckBox::toggled, this, apply);
    for (QComboBox *box : {m_halign, m_valign})
        connect(box, &QComboBox::currentIndexChanged, this, apply);
    return page;
}

QWidget *DesignerInspector::buildBandPage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    m_bandName = new QLineEdit(page);
    m_bandHeight = millimetres(page);
    m_dataset = new QComboBox(page);
    m_dataset->setObjectName(QStringLiteral("bandDataset"));
    // Typed names are kept as edit text but never added to the list (NoInsert); applyBand reads
    // currentText, so both a picked and a typed name end up in the band.
    m_dataset->setEditable(true);
    m_dataset->setInsertPolicy(QComboBox::NoInsert);
    m_condition = new QLineEdit(page);
    m_bandLeft = millimetres(page);
    m_bandWidth = millimetres(page);
    form->addRow(QStringLiteral("带区名称"), m_bandName);
    form->addRow(QStringLiteral("高度"), m_bandHeight);
    form->addRow(QStringLiteral("数据源"), m_dataset);
    form->addRow(QStringLiteral("分组条件"), m_condition);
    form->addRow(QStringLiteral("列左边"), m_bandLeft);
    form->addRow(QStringLiteral("列宽"), m_bandWidth);
    auto apply = [this] { applyBand(); };
    // A data source reaches the band either when the typed text is finished or when a list entry
    // is chosen with activated.
    for (QLineEdit *e : {m_bandName, m_dataset->lineEdit(), m_condition})
        connect(e, &QLineEdit::editingFinished, this, apply);
    connect(m_dataset, &QComboBox::activated, this, apply);
    for (QDoubleSpinBox *box : {m_bandHeight, m_bandLeft, m_bandWidth})
        connect(box, &QDoubleSpinBox::valueChanged, this, apply);
    return page;
}

QLineEdit *DesignerInspector::bandDataset() const { return m_dataset->lineEdit(); }

// Blocks the combo's signals while it is refilled. clear() also wipes the edit text, so the
// current text is saved first and put back. A band's data source stays visible even when it is not
// among the new names.
void DesignerInspector::setDatasetNames(const QStringList &names)
{
    const QSignalBlocker block(m_dataset);
    const QString text = m_dataset->currentText();
    m_dataset->clear();
    m_dataset->addItems(names);
    m_dataset->setEditText(text);
}

QWidget *DesignerInspector::buildPagePage()
{
    auto *page = new QWidget(this);
    auto *form = new QFormLayout(page);
    // Paper sizes range over 20–5000 mm and each margin over 0–200 mm.
    m_paperWidth = millimetres(page, 20, 5000);
    m_paperHeight = millimetres(page, 20, 5000);
    m_landscape = new QCheckBox(QStringLiteral("横向"), page);
    m_autoLandscape = new QCheckBox(QStringLiteral("列多时自动横向"), page);
    m_autoLandscape->setToolTip(QStringLiteral("纵向纸放不下各列时改为横向打印"));
    form->addRow(QStringLiteral("纸宽"), m_paperWidth);
    form->addRow(QStringLiteral("纸高"), m_paperHeight);
    form->addRow(QString(), m_landscape);
    form->addRow(QString(), m_autoLandscape);
    const QString names[4] = {QStringLiteral("左边距"), QStringLiteral("上边距"), QStringLiteral("右边距"), QStringLiteral("下边距")};
    for (int i = 0; i < 4; ++i) {
        m_margins[i] = millimetres(page, 0, 200);
        form->addRow(names[i], m_margins[i]);
        connect(m_margins[i], &QDoubleSpinBox::valueChanged, this, [this] { applyPage(); });
    }
    connect(m_paperWidth, &QDoubleSpinBox::valueChanged, this, [this] { applyPage(); });
    connect(m_paperHeight, &QDoubleSpinBox::valueChanged, this, [this] { applyPage(); });
    connect(m_landscape, &QCheckBox::toggled, this, [this] { applyPage(); });
    connect(m_autoLandscape, &QCheckBox::toggled, this, [this] { applyPage(); });
    return page;
}

// Raises m_loading so every setValue or setChecked below leaves the model untouched. A selected
// object wins over its band; the band page shows only when no object is selected, and the page
// setup only when neither is.
void DesignerInspector::refresh()
{
    m_loading = true;
    if (const ReportObject *o = m_canvas->currentObject()) {
        m_pages->setCurrentIndex(0);
        m_name->setText(o->name);
        // setPlainText resets the cursor and undo history, so it is skipped when the text already
        // matches.
        if (m_text->toPlainText() != o->text)
            m_text->setPlainText(o->text);
        m_x->setValue(o->rect.x());
        m_y->setValue(o->rect.y());
        m_w->setValue(o->rect.width());
        m_h->setValue(o->rect.height());
        m_font->setText(o->style.fontFamily);
        m_fontSize->setValue(o->style.fontSize);
        m_bold->setChecked(o->style.bold);
        m_italic->setChecked(o->style.italic);
        m_underline->setChecked(o->style.underline);
        const Qt::Alignment a = o->style.alignment;
        // Maps the alignment flags to combo indexes. Horizontal: Right gives 2, HCenter gives 1,
        // anything else gives 0. Vertical: Top gives 0, Bottom gives 2, anything else gives 1. For
        // example, AlignRight|AlignBottom shows as 2 and 2, and a value with no vertical flag
        // shows as centred.
        m_halign->setCurrentIndex((a & Qt::AlignRight) ? 2 : (a & Qt::AlignHCenter) ? 1 : 0);
        m_valign->setCurrentIndex((a & Qt::AlignTop) ? 0 : (a & Qt::AlignBottom) ? 2 : 1);
        m_wrap->setChecked(o->style.wordWrap);
        m_stretch->setChecked(o->stretch);
        for (int i = 0; i < 4; ++i)
            m_frame[i]->setChecked(o->style.frame & (1 << i));
        m_frameWidth->setValue(o->style.frameWidth);
    } else if (const ReportBand *b = m_canvas->currentBand()) {
        m_pages->setCurrentIndex(1);
        m_bandName->setText(b->name);
        m_bandHeight->setValue(b->height);
        m_dataset->setEditText(b->dataset);
        m_condition->setText(b->condition);
        m_bandLeft->setValue(b->left);
        m_bandWidth->setValue(b->width);
        // Height is editable for every band except column bands. The group condition is editable
        // only for group headers. The data source is editable for data and column bands, and left
        // and width only for column bands.
        m_bandHeight->setEnabled(!b->isColumn());
        m_condition->setEnabled(b->kind == ReportBand::GroupHeader);
        m_dataset->setEnabled(b->isData() || b->isColumn());
        m_bandLeft->setEnabled(b->isColumn());
        m_bandWidth->setEnabled(b->isColumn());
    } else {
        m_pages->setCurrentIndex(2);
        const ReportPageSetup &p = m_design.page;
        m_paperWidth->setValue(p.paperWidth);
        m_paperHeight->setValue(p.paperHeight);
        m_landscape->setChecked(p.landscape);
        m_autoLandscape->setChecked(p.autoLandscape);
        // Automatic landscape can only be chosen while the page is portrait.
        m_autoLandscape->setEnabled(!p.landscape);
        const double margins[4] = {p.leftMargin, p.topMargin, p.rightMargin, p.bottomMargin};
        for (int i = 0; i < 4; ++i)
            m_margins[i]->setValue(margins[i]);
    }
    m_loading = false;
}

void DesignerInspector::applyObject()
{
    ReportObject *o = m_canvas->currentObject();
    if (m_loading || !o)
        return;
    o->name = m_name->text();
    o->text = m_text->toPlainText();
    o->rect = QRectF(m_x->value(), m_y->value(), m_w->value(), m_h->value());
    // A blank or whitespace-only font name falls back to the default family.
    o->style.fontFamily = m_font->text().trimmed().isEmpty() ? ReportStyle::defaultFontFamily() : m_font->text().trimmed();
    o->style.fontSize = m_fontSize->value();
    o->style.bold = m_bold->isChecked();
    o->style.italic = m_italic->isChecked();
    o->style.underline = m_underline->isChecked();
    const Qt::Alignment h[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    const Qt::Alignment v[3] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // qMax turns a current index of -1 into 0, so the lookup never reads before the arrays.
    o->style.alignment = h[qMax(0, m_halign->currentIndex())] | v[qMax(0, m_valign->currentIndex())];
    o->style.wordWrap = m_wrap->isChecked();
    o->stretch = m_stretch->isChecked();
    o->style.frame = 0;
    for (int i = 0; i < 4; ++i)
        if (m_frame[i]->isChecked())
            o->style.frame |= 1 << i;
    o->style.frameWidth = m_frameWidth->value();
    m_canvas->update();
    emit modified();
}

void DesignerInspector::applyBand()
{
    ReportBand *b = m_canvas->currentBand();
    if (m_loading || !b)
        return;
    b->name = m_bandName->text();
    // Column bands keep their height. Other bands get at least 1 mm, even though the spin box
    // allows 0.
    if (!b->isColumn())
        b->height = qMax(1.0, m_bandHeight->value());
    b->dataset = m_dataset->currentText().trimmed();
    b->condition = m_condition->text().trimmed();
    // Left and width are written for every kind of band; for non-column bands the disabled boxes
    // hold what refresh loaded.
    b->left = m_bandLeft->value();
    b->width = m_bandWidth->value();
    // A band's height changes the canvas's total size, so the canvas is resized to its new size
    // hint before repainting.
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
    emit modified();
}

void DesignerInspector::applyPage()
{
    if (m_loading)
        return;
    ReportPageSetup &p = m_design.page;
    p.paperWidth = m_paperWidth->value();
    p.paperHeight = m_paperHeight->value();
    p.landscape = m_landscape->isChecked();
    // Automatic landscape is stored as false whenever landscape is on, even if its box is still
    // checked. For example, both boxes checked gives landscape true and autoLandscape false.
    p.autoLandscape = m_autoLandscape->isChecked() && !p.landscape;
    m_autoLandscape->setEnabled(!p.landscape);
    p.leftMargin = m_margins[0]->value();
    p.topMargin = m_margins[1]->value();
    p.rightMargin = m_margins[2]->value();
    p.bottomMargin = m_margins[3]->value();
    // Paper size and margins change the canvas's extent, hence the resize.
    m_canvas->resize(m_canvas->sizeHint());
    m_canvas->update();
    emit modified();
}
