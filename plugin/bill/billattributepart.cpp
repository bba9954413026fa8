// The attributes panel of a bill form and its file cfg/<form name>.att.
#include "billattributepart.h"

#include "attributefile.h"
#include "custombaseclass.h"
#include "formclassregistry.h"
#include "homefolder.h"
#include "dberror.h"
#include "numberformat.h"
#include "popupform.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSaveFile>
#include <QTabWidget>
#include <QVBoxLayout>
#include <QIntValidator>
#include <QtGlobal>

namespace {
// More fixed rows than a printed page could ever hold are no setting anyone means.
constexpr int kMaxFixedRows = 999;
} // namespace

// Takes the widget children a concrete bill has already put into the panel before the layout
// exists. They are then placed below the tab page and above the OK button. Controls added later
// are not laid out here.
BillAttributePart::BillAttributePart(TfdCustomBaseClass *form) : BillFormPart(form)
{
    QFrame *panel = form->panelAttrible;
    // Controls a concrete bill put into the panel (in its constructor) follow the page.
    QList<QWidget *> own;
    for (QObject *child : panel->children())
        if (child->isWidgetType())
            own << static_cast<QWidget *>(child);
    auto *layout = new QVBoxLayout(panel);
    m_pages = new QTabWidget(panel);
    m_pages->setObjectName(QStringLiteral("pageAttrible"));
    auto *common = new QWidget(m_pages);
    auto *fields = new QFormLayout(common);
    m_printRows = new QLineEdit(common);
    m_printRows->setObjectName(QStringLiteral("edtPrintRowCount"));
    // The validator limits typing to 0–999, but the text may still be empty.
    m_printRows->setValidator(new QIntValidator(0, kMaxFixedRows, m_printRows));
    fields->addRow(QStringLiteral("打印固定行"), m_printRows);
    // Printing pads the lines to whole blocks of this many rows.
    connect(m_printRows, &QLineEdit::textChanged, this, [this] { this->form()->SetPrintFixedRows(PrintFixedRows()); });
    m_pages->addTab(common, QStringLiteral("常用"));
    layout->addWidget(m_pages);
    for (QWidget *control : own)
        layout->addWidget(control);
    m_ok = new QPushButton(QStringLiteral("确定"), panel);
    m_ok->setObjectName(QStringLiteral("btnAttribleOk"));
    layout->addWidget(m_ok, 0, Qt::AlignRight);
    connect(m_ok, &QPushButton::clicked, this, [this] { ClosePopup(m_ok, 1); });
    connect(form->aAttrible, &QAction::triggered, this, [this] { ShowAttributes(); });
}

// The file is read when the form is shown and written when it closes, so values survive between
// sessions.
void BillAttributePart::formShown() { RestoreAttributes(); }

void BillAttributePart::formClosing() { SaveAttributes(); }

int BillAttributePart::PrintFixedRows() const
{
    try {
        // Text that does not parse gives 0, and values are clamped to 0–999. Example: "1200" gives
        // 999.
        return int(qBound<qint64>(0, ParseInteger(m_printRows->text()), qint64(kMaxFixedRows)));
    } catch (const ConversionError &) {
        return 0;
    }
}

QString BillAttributePart::AttributesFile() const
{
    // The registered class name loses a leading T. Example: a name "TfdSample" gives
    // cfg/fdSample.att in the home folder.
    QString name = FormClassRegistry::ClassNameOf(form()->metaObject()->className());
    if (name.startsWith(u'T'))
        name.remove(0, 1);
    return HomePath(QStringLiteral("cfg/") + name + QStringLiteral(".att"));
}

void BillAttributePart::ShowAttributes()
{
    int controls = 0;
    // Only direct widget children of the panel are counted; the tab widget and the OK button are
    // among them.
    for (QObject *child : form()->panelAttrible->children())
        if (child->isWidgetType())
            ++controls;
    if (controls >= 2)
        ShowInPopup(form()->panelAttrible, form(), QStringLiteral("单据属性"), nullptr);
}

void BillAttributePart::SaveAttributes()
{
    QStringList lines;
    // Only direct children that are not hidden and have an object name are written, each as one
    // name=value line. Only combo boxes, check boxes (1 or 0) and line edits are written; other
    // kinds are skipped.
    for (QObject *child : form()->panelAttrible->children()) {
        auto *control = qobject_cast<QWidget *>(child);
        if (!control || control->isHidden() || control->objectName().isEmpty())
            continue;
        const QString name = control->objectName();
        if (auto *combo = qobject_cast<QComboBox *>(control))
            lines << name + u'=' + combo->currentText();
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            lines << name + u'=' + (check->isChecked() ? u'1' : u'0');
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            lines << name + u'=' + edit->text();
    }
    const QString path = AttributesFile();
    // The cfg folder is created first, because QSaveFile does not create missing folders.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        for (const QString &line : lines)
            file.write(line.toUtf8() + "\r\n");
        if (file.commit())
            return;
    }
    // A failed write is only logged; the form closes anyway.
    qWarning().noquote() << "Bill attributes not written to" << path << ":" << file.errorString();
}

void BillAttributePart::RestoreAttributes()
{
    QFile file(AttributesFile());
    // Without a file, the controls keep their defaults.
    if (!file.open(QIODevice::ReadOnly))
        return;
    for (const auto &[name, value] : ParseAttributeLines(file.readAll())) {
        // Only the attribute panel's own boxes: a file that names any other control of the
        // form (a condition, a bill field) sets nothing.
        QWidget *control = form()->panelAttrible->findChild<QWidget *>(name);
        if (!control) {
            qWarning().noquote() << "Bill attributes file" << AttributesFile() << "names no box of the panel:" << name;
            continue;
        }
        // A check box is checked only by exactly "1"; any other value unchecks it.
        if (auto *combo = qobject_cast<QComboBox *>(control))
            combo->setCurrentText(value);
        else if (auto *check = qobject_cast<QCheckBox *>(control))
            check->setChecked(value == QStringLiteral("1"));
        else if (auto *edit = qobject_cast<QLineEdit *>(control))
            edit->setText(value);
    }
}

// Created with order 40, after the attachment part.
static const bool kRegistered =
    BillFormParts::Register(40, [](TfdCustomBaseClass *f) { return new BillAttributePart(f); });
