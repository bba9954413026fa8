#pragma once

#include "billformpart.h"
#include "billprintvalues.h"
#include "report.h"
#include "reportenvironment.h"
#include "userdataset.h"

#include <QString>

class QLabel;
class QListWidget;
class QPushButton;
class TfdCustomBaseClass;

// Printing of a bill through its print formats: the formats panel (Panel9000) with its list and
// buttons, the drop-down menu of the print button, direct printing (aPreview, the menu items),
// the preview window, the designer that stores formats in PRINTS, the rule whether unsaved
// changes are saved first (DJPRINT), padding to fixed rows, the row source of the lines and the
// print counter. The report asks this part for its variables, functions and pictures through
// the form's GetPrintValue and CallPrintFunction.
class BillPrintPart : public BillFormPart, public ReportEnvironment {
    Q_OBJECT
public:
    explicit BillPrintPart(TfdCustomBaseClass *form);

    enum Output { Preview, Print };

    // ---- the formats panel
    QLabel *labelFormats;
    QListWidget *listPrint;
    QPushButton *btnPreview;  // 预览(&P)
    QPushButton *btnPrint;    // 打印(&R), tag 1
    QPushButton *btnAdd;      // 新增(&A)
    QPushButton *btnEdit;     // 编辑(&E)
    QPushButton *btnRename;   // 改名(&M)
    QPushButton *btnClear;    // 清除(&C)
    QPushButton *btnExit;     // 退出(&X)

    // The report of the bill's formats and its row source (record i = grid line i + 1).
    Report frReport1;
    UserDataset frUserDataset1{QStringLiteral("frUserDataset1")};
    // A second row source, over another line grid of the bill (record i = its line i + 1), for
    // the bands of a format that name it; a bill sets its grid in BeforePrint.
    UserDataset frUserDataset2{QStringLiteral("frUserDataset2")};
    void SetSecondLines(const TCDBCustomGrid *grid) { m_secondGrid = grid; }
    const BillPrintValues &Values() const { return m_values; }

    // The owner of the form's formats in PRINTS: the form's component name.
    QString OwnerName() const;
    QStringList FormatNames() const;
    QString SelectedFormat() const;

    // ---- operations
    // aSetPrint: the formats panel, modally.
    void aSetPrintExecute();
    // aPreview: prints the first format at once.
    void aPreviewExecute();
    // A drop-down item: prints that format at once.
    void PrintNamedFormat(const QString &name);
    // The panel's 预览 and 打印 buttons on the selected format.
    void PrintSelectedFormat(Output output);
    // Checks and saves before a print; false stops it.
    bool PrepareToPrint();
    // Loads the format, prepares the report and previews or prints it.
    void RunFormat(const QString &name, Output output);
    // Whether the operator may create, change, rename and delete this bill's formats: the bill's
    // 修改 right (bill functions have no box of their own for print formats).
    bool MayChangeFormats() const;
    void NewFormat();
    void EditFormat();
    void RenameFormat();
    void ClearFormat();
    // Refills the drop-down menu and the list from PRINTS.
    void FillFormatLists();

    // ---- BillFormPart
    void formCreated(bool shiftDown) override;
    bool printValue(const QString &name, QVariant &value) override;
    bool printFunction(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                       QVariant &value) override;

    // ---- ReportEnvironment: the report asks the form (whose virtuals concrete bills may override)
    bool getValue(const QString &name, QString &value) override;
    bool callFunction(const QString &name, const QStringList &params, QString &value) override;
    bool expandsParameters(const QString &name) const override;
    void beforePrint(ReportObject &object) override;
    void bandStarted(const ReportBand &band, UserDataset *dataset) override;

private:
    void buildPanel();
    void fillMenu(const QStringList &names);
    // The names of this form's formats in PRINTS; a failure is shown and gives false.
    bool readStoredNames(QStringList &names) const;
    // Gives the report its environment and row source for as many records as the printed rows.
    void attachRows();
    bool loadFormat(const QString &name);
    int PrintedRowCount() const;

    BillPrintValues m_values;
    const TCDBCustomGrid *m_secondGrid = nullptr;
};

// The component name of a form: its object name, or its class name without the leading T.
QString FormComponentName(const QWidget *form);
