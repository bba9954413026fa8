/*
 * Implements the dialog service with Qt widgets, each dialog modal and parented to m_owner.
 * Message boxes get Chinese button captions and a spacer that keeps their caption whole. File
 * dialogs take filters in "label|pattern" pairs, which qtFilter converts. The save dialog follows
 * the selected filter to give a typed name its suffix.
 */
#include "widgetdialogservice.h"

#include "exporttarget.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFontMetrics>
#include <QGridLayout>
#include <QInputDialog>
#include <QMessageBox>
#include <QPushButton>
#include <QSpacerItem>
#include <QUrl>

namespace {

// Converts "Text files(*.txt)|*.txt|All(*.*)|*.*" filters to Qt's "Text files (*.txt);;All (*.*)".
QString qtFilter(const QString &filter)
{
    if (!filter.contains(QLatin1Char('|')))
        return filter;
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Parts are read two at a time, and a trailing label without a pattern is dropped: "A|*.a|B"
    // gives "A (*.a)".
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QString label = parts[i];
        // A label that already holds a parenthesis is kept as written; any other label gets its
        // pattern appended.
        if (!label.contains(QLatin1Char('(')))
            label += QStringLiteral(" (") + parts[i + 1] + QLatin1Char(')');
        out << label;
    }
    return out.join(QStringLiteral(";;"));
}

// Keeps a box wide enough for its whole caption beside the title bar's icon and buttons. A box
// sizes itself to its text, and a short text would leave the window manager too little room to
// show the caption without cutting it.
void KeepCaptionWhole(QMessageBox &box)
{
    QFont titleFont = box.font();
    titleFont.setBold(true);
    // The fixed 160 is added to the bold caption's width to leave room for the title bar's icon
    // and buttons.
    const int width = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    // A message box lays itself out in a grid. The spacer spans every column of a new bottom row,
    // so it widens the box without adding height. Nothing is added when the layout is not a grid.
    if (auto *grid = qobject_cast<QGridLayout *>(box.layout()))
        grid->addItem(new QSpacerItem(width, 0, QSizePolicy::Minimum, QSizePolicy::Fixed), grid->rowCount(), 0, 1,
                      grid->columnCount());
}

} // namespace

void WidgetDialogService::showInfo(const QString &text)
{
    QMessageBox box(QMessageBox::Information, QStringLiteral("提示框"), text, QMessageBox::NoButton, m_owner);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    // Centres the single OK button when the box's button row can be found.
    if (auto *buttons = box.findChild<QDialogButtonBox *>())
        buttons->setCenterButtons(true);
    KeepCaptionWhole(box);
    box.exec();
}

void WidgetDialogService::showMessage(const QString &text)
{
    // An empty caption set through setMessageCaption also falls back to the application name.
    const QString caption = m_messageCaption.isEmpty() ? QApplication::applicationName() : m_messageCaption;
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::NoButton, m_owner);
    box.addButton(QStringLiteral("确定"), QMessageBox::AcceptRole);
    KeepCaptionWhole(box);
    box.exec();
}

DialogService::Answer WidgetDialogService::askQuestion(const QString &text, const QString &caption, int mask)
{
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, m_owner);
    QPushButton *yes = nullptr, *no = nullptr, *cancel = nullptr;
    // Buttons follow the bits of mask: Yes for bit 1 or 2, No for any of bits 0 to 2, Cancel for
    // bit 1. So mask 2 shows all three, 4 shows Yes and No, and 1 shows only No.
    if (mask & 0x6)
        yes = box.addButton(QStringLiteral("是(&Y)"), QMessageBox::YesRole);
    if (mask & 0x7)
        no = box.addButton(QStringLiteral("否(&N)"), QMessageBox::NoRole);
    if (mask & 0x2)
        cancel = box.addButton(QStringLiteral("取消"), QMessageBox::RejectRole);
    // With a Cancel button present, Esc and closing the window count as Cancel.
    if (cancel)
        box.setEscapeButton(cancel);
    KeepCaptionWhole(box);
    box.exec();
    if (box.clickedButton() && box.clickedButton() == yes)
        return Yes;
    if (box.clickedButton() && box.clickedButton() == no)
        return No;
    // A box closed without a button click answers Cancel when Cancel was offered, else No.
    return cancel ? Cancel : No;
}

bool WidgetDialogService::inputText(const QString &caption, const QString &prompt, QString &value)
{
    bool ok = false;
    // value is the initial text, and it changes only when the user confirms.
    const QString answer = QInputDialog::getText(m_owner, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = answer;
    return ok;
}

QString WidgetDialogService::openFileName(const QString &caption, const QString &filter, const QString &dir)
{
    return QFileDialog::getOpenFileName(m_owner, caption, dir, qtFilter(filter));
}

QString WidgetDialogService::saveFileName(const QString &caption, const QString &filter, const QString &dir)
{
    // The dialog adds the chosen filter's suffix to a name typed without one before it asks about
    // replacing an existing file, so that the question is about the file that is written.
    QFileDialog dialog(m_owner, caption, dir, qtFilter(filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // Takes the first suffix of the chosen filter, or clears the default suffix when the filter
    // has none.
    const auto useSuffixOf = [&dialog](const QString &chosenFilter) {
        const QStringList suffixes = FilterSuffixes(chosenFilter);
        dialog.setDefaultSuffix(suffixes.isEmpty() ? QString() : suffixes.first());
    };
    // Applied once for the initial filter and again on every filter change.
    useSuffixOf(dialog.selectedNameFilter());
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, useSuffixOf);
    // A cancelled dialog gives an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

QString WidgetDialogService::folderName(const QString &caption, const QString &dir)
{
    return QFileDialog::getExistingDirectory(m_owner, caption, dir);
}

bool WidgetDialogService::openWithDesktop(const QString &path)
{
    // fromUserInput turns a local path into a file URL, so both paths and web addresses open.
    return QDesktopServices::openUrl(QUrl::fromUserInput(path));
}
