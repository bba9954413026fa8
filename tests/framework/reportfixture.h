#pragma once

#include "fakedialogservice.h"
#include "formclassregistry.h"
#include "formopening.h"
#include "printdialogseam.h"
#include "reportdesignerservice.h"
#include "testdatabase.h"

#include <QMdiArea>
#include <QPrinter>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

class QAbstractButton;
class QListWidget;
class TfbiaoBaseClass;

// Prints into a PDF file instead of a printer.
class PdfPrintSeam : public PrintDialogSeam {
public:
    QString outputFile;
    int prints = 0;
    bool exec(QPrinter &printer, QWidget *) override { return useDefault(printer); }
    bool useDefault(QPrinter &printer) override
    {
        ++prints;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(outputFile);
        return true;
    }
};

// Counts designer sessions instead of opening the designer window.
class CountingDesigner : public ReportDesignerService {
public:
    int opened = 0;
    QString fileName;
    void design(Report &report, QWidget *) override;
};

// An account set from the real schema with a few customers and log rows, a home folder with the
// delivered default template, the report test forms registered, an MDI area on the screen, and
// the host context pointing at all of it. The session date is 2026-03-15.
class ReportFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Opens a registered form by name as the navigation does.
    template <class Form>
    Form *open(const QString &name);
    void closeAll();
    // Gives the main window the keyboard again, as after a dialog has closed.
    void activateArea();
    QString home(const QString &relative) const { return m_home.filePath(relative); }
    QStringList gridColumn(TfbiaoBaseClass *form, const QString &title) const;
    int logRows() { return db.scalar(QStringLiteral("SELECT COUNT(*) FROM LOG")).toInt(); }

    TestDatabase db;
    FakeDialogService dialogs;
    QMdiArea area;
    FormClassRegistry registry;
    PdfPrintSeam printer;
    CountingDesigner designer;

private:
    QTemporaryDir m_home;
    QByteArray m_oldHome;
};

// Runs step on the next modal window once it shows (call before the action that opens it); the
// window is closed afterwards if the step left it open, so that a failing step cannot hang.
void WhenModal(const std::function<void(QWidget *)> &step);
// The same for the next pop-up menu.
void WhenPopup(const std::function<void(QWidget *)> &step);
// A click in the middle of a widget, and typing into whatever then has the keyboard focus.
void Click(QWidget *widget);
void ClickAndType(QWidget *widget, const QString &text);
// A click on a list item, then optionally Space (which toggles a check box item).
void ClickItem(QListWidget *list, const QString &text, bool space = false);

template <class Form>
Form *ReportFixture::open(const QString &name)
{
    return dynamic_cast<Form *>(OpenFormByName(name));
}
