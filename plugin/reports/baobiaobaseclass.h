#pragma once

#include "conditionfield.h"
#include "report.h"
#include "reportenvironment.h"
#include "reportformopening.h"
#include "userdataset.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <initializer_list>
#include <vector>

class QAction;
class QFrame;
class QLabel;
class QLayout;
class QMenu;
class QPushButton;
class QToolBar;
class QToolButton;
class QVBoxLayout;
class SessionParams;
class TCDBInfo;
class TCDGrid;
class TVXDataSetSpool;

// The base of every report form: a tool bar with the actions every report has, a title, the
// report grid Grid1 and a hidden condition panel grpQuery shown as a modal dialog. A concrete
// report names its table in FILEINFO, sets Title's text and its function number
// (SetObjectTag(this, n)), fills its columns and overrides RefreshData to build its statement.
//
// Printing goes through one template per report form, cfg/<objectName>.frf (the delivered
// cfg/biaoBaseClass.frf copied on first use), prepared over the lines (RowDataSet) and columns
// (ColDataSet) of ReportGrid(), previewed in the shared preview window.
class TfbiaoBaseClass : public QWidget, public ReportFormOpening, protected ReportEnvironment {
    Q_OBJECT
public:
    explicit TfbiaoBaseClass(QWidget *parent = nullptr);
    ~TfbiaoBaseClass() override;

    // ---- components
    QFrame *Panel1;
    QLabel *Title;
    QToolBar *ToolBar1;
    TCDGrid *Grid1;
    QFrame *grpQuery;        // the condition panel (hidden; shown by the condition dialog)
    QVBoxLayout *grpQueryBody;  // where derived forms put their condition controls
    QPushButton *BitBtn1;    // 确定
    QPushButton *BitBtn2;    // 取消
    TCDBInfo *FILEINFO;
    Report frReport;
    UserDataset RowDataSet{QStringLiteral("RowDataSet")};
    UserDataset ColDataSet{QStringLiteral("ColDataSet")};
    QMenu *popMenu;          // comparison operators for condition controls
    QMenu *PopupMenu1;       // the grid's context menu
    QMenu *popupPrint;       // drop-down menu of the print button
    QMenu *popupExport;      // drop-down menu of the export button

    // ---- actions
    QAction *aRefresh;
    QAction *aAdvance;
    QAction *aPreview;
    QAction *aPrint;
    QAction *aSetFormat;
    QAction *aSetColumn;
    QAction *aExportSys;
    QAction *aExportXls;     // "导成Excel文件"
    QAction *aExit;
    QToolButton *ToolButton1() const;  // the refresh button
    QToolButton *ToolButton5() const;  // the exit button

    // ---- session: the host's pool and parameters unless the form is given its own
    void UseSession(TVXDataSetSpool &pool, SessionParams &params);
    TVXDataSetSpool &pool() const;
    SessionParams &params() const;
    // Whether pool() and params() lead somewhere (a form built before the host attached has none).
    bool HasSession() const;
    // Whether the operator holds right `bit` of the form's function (its tag); a form without a
    // function number, or without a session, is not subject to rights. The list rights are
    // Permissions::Print (preview and print), PrintFormat (the print format) and ColumnSetup
    // (the columns); forms that take further rights (delete, modify) ask for those.
    bool MayUse(int bit) const;
    // MayUse, and when not the refusal "对不起,您不具有此功能的权限." told to the operator.
    bool CheckRight(int bit) const;

    // The creation steps that depend on what the derived form set up (caption from Title,
    // rights, tool bar order, grid layout). Runs once; the first show runs it at the latest.
    void FormCreate();

    // ---- overridable operations
    virtual void OpenDocument(const QString &key);
    virtual TCDGrid *ReportGrid();
    virtual void ActivateHook();
    virtual bool GetPrintValue(const QString &name, QString &value);
    virtual void RefreshData();
    virtual void SetCondition(const QString &condition);

    // ---- what the actions run
    void ShowConditionDialog();
    // tag 0 previews, tag 1 prints at once.
    void PrintReport(int tag);
    void SetFormat();
    // Asks for a file (.xlsx or .csv) and writes the report grid to it.
    bool ExportGrid(bool xlsxOnly = false);
    QString TemplatePath() const;

    // A condition control whose context menu is the operator menu: its Hint is its operator.
    void AttachOperatorMenu(QWidget *control);
    // Enter in the control does what the confirm button does.
    void AttachConfirmKey(QWidget *control);

    // ---- condition boxes declared as data (conditionfield.h)
    // Creates each box as a child of where's widget, names it, places it with its caption in where
    // and remembers its list. The lists are read after FormCreated (OnDemand ones by
    // FillConditionLists(panel)).
    void AddConditionBoxes(std::initializer_list<ConditionField> fields, QLayout *where);
    QWidget *AddConditionBox(const ConditionField &field, QLayout *where);
    template <class T>
    T *AddConditionBox(const ConditionField &field, QLayout *where)
    {
        return qobject_cast<T *>(AddConditionBox(field, where));
    }
    // A declared box by its name, the first one inside panel when one is given (null when there is
    // none of that type).
    template <class T = QWidget>
    T *ConditionBox(const QString &name, const QWidget *panel = nullptr) const
    {
        return qobject_cast<T *>(findConditionBox(name, panel));
    }
    // The caption label placed before a box (null when it has none).
    QLabel *ConditionCaption(const QWidget *box) const;
    // Places a control that is no declared box the way a declared one is placed (flags: Wide, Beside).
    void PlaceConditionBox(const QString &caption, QWidget *box, QLayout *where, int flags = 0);
    // The statement of a declared lookup box's list, when it is known only later.
    void SetConditionList(const QWidget *box, const QString &sql);
    // Reads the declared lists: of the boxes inside panel, or of all boxes not read on demand. A
    // list that cannot be read ends the reading with "读数据失败,提示:" and the database's text.
    void FillConditionLists(const QWidget *panel = nullptr);

    // ReportFormOpening
    void runDefaultQuery() override;
    void applyCondition(const QString &condition) override;
    void refreshReport() override;
    int reportGridRowCount() const override;

protected:
    // The confirm button's handler; the base refreshes.
    virtual void BitBtn1Click();
    // The end of FormCreate, for what derived bases set up once the concrete form is complete.
    virtual void FormCreated() {}
    // Runs a report statement into Grid1, read-only and as one statement, with its bound values.
    bool OpenReportStatement(const QString &sql, const QVariantList &values = {});

    bool getValue(const QString &name, QString &value) override;
    void showEvent(QShowEvent *event) override;
    bool event(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

    QToolButton *m_printButton = nullptr;
    QToolButton *m_exportButton = nullptr;

private:
    struct DeclaredBox {
        ConditionField field;
        QWidget *box;
        QLabel *caption;
    };
    QWidget *findConditionBox(const QString &name, const QWidget *panel) const;
    void buildActions();
    void buildPanels();
    void preparePrintSources(TCDGrid &grid);
    void showOperatorMenu(QWidget *control, const QPoint &pos);

    TVXDataSetSpool *m_pool = nullptr;
    SessionParams *m_params = nullptr;
    bool m_created = false;
    bool m_inPopup = false;
    TCDGrid *m_printGrid = nullptr;
    QList<QWidget *> m_confirmControls;
    std::vector<DeclaredBox> m_conditionBoxes;
    struct Place {
        QLayout *layout = nullptr;
        int row = 0;
        int nextColumn = 0;
    } m_lastPlace;
    QLabel *m_lastCaption = nullptr;
    QMetaObject::Connection m_subWindowState;
};
