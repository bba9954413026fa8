#pragma once

#include "billdescriptor.h"
#include "billsnapshot.h"
#include "cdbmultigridcolumn.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <QWidget>
#include <initializer_list>
#include <memory>
#include <utility>
#include <vector>

class QAction;
class QFrame;
class QGridLayout;
class QLabel;
class QMenu;
class QToolBar;
class QToolButton;
class Recordset;
class SessionParams;
class TVXDataSetSpool;
class TCDBBillInfo2;
class TCDBCheckBox;
class TCDBDateTimePicker;
class TCDBEdit;
class TCDBGrid;
class TCDBCustomGrid;
class TCDBLabel;
class TCDBMemo;
class TBillSearchPanel;
class BillFormPart;

// The base form of every bill: a header area whose data-aware controls map onto the columns of
// the header table, a line grid mapping onto the line table, the number and date, the status line,
// the tool bar with its actions, the search panel and the generic load, save, delete and audit.
//
// A concrete bill, in its constructor, declares itself as data (billdescriptor.h): DeclareBill
// with its function number, title, tables, number and date fields; AddFields with its header
// fields; AddGridColumns with the columns of each line grid (AddLineGrid for a grid beyond Grid1).
// Then it overrides the hooks its own rules need. The creation sequence (permission, numbering,
// first new bill) runs in FormCreate(), which OpenBillForm calls right after constructing the
// form, or the first show at the latest.
//
// The base loads, saves, copies and deletes the header and every line grid, each grid with its
// own line table and the bill's number as the link.
//
// Printing, attachments, grid layouts, attributes and the template export are BillFormPart
// objects (billformpart.h) that fill the placeholder panels and actions below.
class TfdCustomBaseClass : public QWidget {
    Q_OBJECT
public:
    explicit TfdCustomBaseClass(QWidget *parent = nullptr);
    ~TfdCustomBaseClass() override;

    // ---- controls the framework relies on
    QFrame *TopToolBar;
    QLabel *Label13;  // title; bit of value 2 of its tag is the number-at-save mark
    QToolBar *ToolBar1;
    QFrame *topGroup;
    QLabel *DanJiHaoLabel;
    TCDBEdit *DanJiHao;
    QLabel *Date1Label;
    TCDBDateTimePicker *Date1;
    TCDBGrid *Grid1;
    QFrame *bottomGroup;
    TCDBMemo *BeiZhu;
    QFrame *bottomAttach;  // attachment list (filled by the attachments part)
    QFrame *bottomPanel;   // status line
    TCDBCheckBox *chkCheck;
    TCDBLabel *CheckName;
    TCDBLabel *lUser;
    TCDBLabel *dateCreate;
    TCDBLabel *dateModify;
    TCDBLabel *modifyNumber;
    TCDBLabel *printNumber;
    TCDBBillInfo2 *FILEINFO;
    QFrame *Panel9000;           // print formats (printing part)
    TBillSearchPanel *panelSearch;
    QFrame *panelAttrible;       // attributes (attributes part)
    QFrame *panelgridfieldSet;   // grid layouts (layouts part)
    QFrame *palHint;             // hint panel toggled with F2 in the grid
    QMenu *tbPrint;              // drop-down menu of the print button
    QMenu *popTopPanel;          // right-button menu of the header area

    // ---- actions (ActionList1)
    QAction *aNew;
    QAction *aSearch;
    QAction *aPreview;
    QAction *aPrint;
    QAction *aSave;
    QAction *aExit;
    QAction *aDel;
    QAction *aSetPrint;
    QAction *Action1;
    QAction *Action2;
    QAction *aAddAttach;
    QAction *aAutiding;
    QAction *aUnAutiding;
    QAction *aAttrible;
    QAction *aCopyFrom;
    QAction *aLast;
    QAction *aNext;
    QAction *aExportToXls;
    QList<QAction *> ActionList1() const;
    QToolButton *PrintButton() const { return m_printButton; }

    // ---- session: the host's pool and parameters unless a form is given its own (tests)
    void UseSession(TVXDataSetSpool &pool, SessionParams &params);
    TVXDataSetSpool &pool() const;
    SessionParams &params() const;
    QString UserName() const;

    // ---- what parts and concrete bills read
    QString BillName() const;
    QString BillNumber() const;   // the number field's text
    QString StoredNumber() const; // OriginalValue(KeyFieldName, 1): "" for a new bill
    bool IsNew() const { return m_isNew; }
    bool IsModified() const { return m_modified; }
    void SetModified(bool modified = true) { m_modified = modified; }
    bool IsLoading() const { return m_loading; }
    bool IsAudited() const;
    bool NumberAtSave() const;
    const BillSnapshot &HeaderSnapshot() const { return m_header; }
    const BillSnapshot &LineSnapshot() const { return m_lines; }
    // The lines of line grid `index` as loaded (0: Grid1's, the same as LineSnapshot()).
    const BillSnapshot &LineSnapshot(int index) const;
    QString OriginalValue(const QString &column, int row) const;
    QString OriginalLineValue(const QString &keyColumn, const QString &keyValue, const QString &column) const;
    QList<QWidget *> Panels() const { return m_panels; }
    // The permission character of the form's function (its tag); 0 = no access.
    int Rights() const;
    bool HasRight(int bit) const;
    const std::vector<BillFormPart *> &Parts() const { return m_parts; }
    template <class Part>
    Part *FindPart() const
    {
        for (BillFormPart *p : m_parts)
            if (auto *found = dynamic_cast<Part *>(p))
                return found;
        return nullptr;
    }
    // True once the creation sequence ran and let the form live.
    bool Created() const { return m_created; }
    bool Refused() const { return m_refused; }

    // ---- declaring a concrete bill (billdescriptor.h)
    // Function number, title, header table, number and date fields and the line tables.
    void DeclareBill(const BillDescriptor &bill);
    const BillDescriptor &Descriptor() const { return m_descriptor; }
    // Creates, binds and lays out the header fields in the next places of the header area.
    void AddFields(std::initializer_list<HeaderField> fields);
    QWidget *AddField(const HeaderField &field);
    // Creates, names and binds a declared header control without placing it: a base shared by
    // several bills creates its controls here and each bill places them (AddHeaderField, which
    // parents the control; its place in the tab order is that of its placing) where its header
    // wants them, with the caption it wants. AddField is this and the placing in one.
    QWidget *CreateField(const HeaderField &field);
    template <class T>
    T *CreateField(const HeaderField &field)
    {
        return qobject_cast<T *>(CreateField(field));
    }
    // A declared header control by its name (null when there is none of that type).
    template <class T = QWidget>
    T *Field(const QString &name) const
    {
        for (const auto &[declared, control] : m_fields)
            if (declared.name == name)
                return qobject_cast<T *>(control);
        return nullptr;
    }
    // Appends columns to a line grid (Grid1 when null); returns the index of the first one added.
    int AddGridColumns(std::initializer_list<LineColumn> columns, TCDBGrid *grid = nullptr);
    int AddGridColumn(const LineColumn &column, TCDBGrid *grid = nullptr);
    // A further line grid bound to its own line table, placed below the last one.
    TCDBGrid *AddLineGrid(const QString &name, const QString &table);
    int LineGridCount() const { return int(m_grids.size()); }
    TCDBGrid *LineGrid(int index) const { return m_grids.at(size_t(index)).grid; }
    QString LineTable(int index) const;
    // Reads the lists of the declared lookup fields and grid columns. A list that cannot be read
    // ends the filling with "读数据失败,提示:" and the database's text. The base calls it when the
    // form is shown, or for every new bill when the descriptor says so.
    void FillHeaderLists();

    // ---- building by hand
    // Puts a caption label and a control directly into topGroup (so that it is bound), in the next
    // place of its grid. span is the count of places it takes.
    void AddHeaderField(const QString &caption, QWidget *control, int span = 1);
    // Appends a grid column bound to fieldName (empty: not stored) and returns its index.
    int AddGridColumn(const QString &title, const QString &fieldName, TCDBColumnDataType type = cbString,
                      int width = 0);

    // ---- creation, show, close
    // The creation sequence; runs once. False when the operator has no right to this bill (the
    // form then closes itself).
    bool FormCreate();

    // ---- lifecycle (custombaseclasslifecycle.cpp)
    void NewBill();
    // 1 save, 2 do not save, 3 cancel; mode 0 asks first.
    int CheckBeforeSave(int mode);
    int SaveBill(int mode);
    bool SaveTransaction();
    void OpenBillNumber(const QString &number);
    void PrintCount();  // the bill was printed: 打印次数 + 1

    // ---- audit (custombaseclassaudit.cpp)
    bool Audit();
    bool Unaudit();

    // ---- action handlers
    void aNewExecute();
    void aSaveExecute();
    void aDelExecute();
    void aExitExecute();
    void aSearchExecute();
    void aLastExecute();
    void aNextExecute();
    void aCopyFromExecute();
    void aAutidingExecute();
    void aUnAutidingExecute();

    // ---- virtual operations, in slot order
    // Called last before the form is freed: at its close when the close frees it, otherwise from
    // the destructor (where only the base's version can run).
    virtual void FormDestroying();
    virtual bool DeleteStoredLines();
    virtual bool AfterSave();
    virtual bool AfterDelete();
    virtual void WriteBillLog(const QString &type, int operation);
    virtual void BeforePrint();
    virtual void AskLoadExisting();
    virtual bool SaveToDatabase();
    virtual bool GetPrintValue(const QString &name, QVariant &value);
    virtual void CallPrintFunction(const QString &name, const QVariant &p1, const QVariant &p2, const QVariant &p3,
                                   QVariant &value);
    virtual bool DeleteFromDatabase();
    virtual void MasterDataChanged(int kind);
    virtual void CellEdited(TCDBCustomGrid *sender, int column, const QString &value, int row);
    virtual void ClearForNew();
    virtual void AfterShow();
    virtual int ValidateBill();
    virtual void LoadBill(const QString &number);
    virtual void AfterLoad(const QString &number);

    // The number handed to a bill saved with the number-at-save mark (NewBillNumber by default).
    virtual QString GenerateBillNumber();

    // Event handlers concrete bills reuse for their own controls.
    void Date1Change();
    // Enter moves the focus on; installed on a header control by WatchHeaderControl.
    void WatchHeaderControl(QWidget *control);

signals:
    void billCleared();
    void billLoaded(const QString &number);
    void billSaved(const QString &number);
    void billDeleted(const QString &number);
    void audited(bool on);

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    friend class TBillSearchPanel;
    void buildControls();
    void buildActions();
    void buildToolBar();
    void buildStatusLine();
    void FormShow();
    void FormClose();
    void DanJiHaoExit();
    void DanJiHaoDataSave(Recordset &record);
    void Grid1DataSave(Recordset &record);
    void Grid1KeyDown(QKeyEvent *event, bool &handled);
    // Inside an open transaction: the stored row still exists with the version (and audit state)
    // loaded; otherwise shows the concurrency message and returns false.
    bool StoredBillUnchanged();
    int StoredVersion() const;
    // A control message to a line grid itself (its reply: 0 done, 1 failed).
    int SendToGrid(TCDBGrid *grid, int message, Recordset *record);
    int SendToGrids(int message, Recordset *record);
    void SetUpLineGrid(TCDBGrid *grid);
    void CalcTotals();
    // Deletes the stored lines of every line table.
    bool DeleteLineRows();
    // Header into the controls and every grid's lines; false when the bill is not stored or cannot
    // be read (reported). With snapshots the loaded rows become the bill's original values.
    bool ReadBill(const QString &number, bool snapshots);
    void CopyFrom(const QString &number);
    void SearchConfirmed(const QString &number);

    TVXDataSetSpool *m_pool = nullptr;
    SessionParams *m_params = nullptr;
    bool m_isNew = true;
    bool m_modified = false;
    bool m_loading = false;
    bool m_created = false;
    bool m_refused = false;
    bool m_shown = false;
    bool m_destroyingCalled = false;
    bool m_generatedAtSave = false;  // the number of this save came from GenerateBillNumber
    bool m_duplicateNumber = false;  // the header insert met an existing number
    bool m_storedAudit = false;      // the audit state of the stored row as this form knows it
    QList<QWidget *> m_panels;
    BillSnapshot m_header;
    BillSnapshot m_lines;
    QGridLayout *m_topLayout = nullptr;
    int m_topPlace = 0;
    struct LineGridBinding {
        TCDBGrid *grid = nullptr;
        QString table;  // empty for Grid1: FILEINFO->ItemTableName
        int columns = 0;
        std::shared_ptr<BillSnapshot> lines;  // null for Grid1: m_lines
    };
    std::vector<LineGridBinding> m_grids;
    LineGridBinding &BindingOf(TCDBGrid *grid);
    BillDescriptor m_descriptor;
    std::vector<std::pair<HeaderField, QWidget *>> m_fields;
    struct ColumnList {
        TCDBGrid *grid;
        int column;
        QString list;
        int count;
    };
    std::vector<ColumnList> m_columnLists;
    bool m_columnListsFilled = false;
    class QVBoxLayout *m_mainLayout = nullptr;
    QToolButton *m_printButton = nullptr;
    std::vector<BillFormPart *> m_parts;

public:
    // Shared by the print and export parts: the row source of the band being printed, the state of
    // a running template export and its temporary picture.
    QObject *PrintRowSource = nullptr;
    QString PicturePath;
    // The "打印固定行" attribute: printed lines are padded to whole blocks of this many rows (0: no
    // padding). The attributes part keeps it; the print part reads it.
    int PrintFixedRows() const { return m_printFixedRows; }
    void SetPrintFixedRows(int rows) { m_printFixedRows = rows > 0 ? rows : 0; }

private:
    int m_printFixedRows = 0;
};
