#pragma once

#include "cdbmessage.h"
#include "lookupfillservice.h"

#include <QKeySequence>
#include <QLineEdit>
#include <QStringList>
#include <functional>

class QToolButton;
class Recordset;
class TInplaceGrid;
class TInplaceGridPopup;

enum TComboBoxStyle { csDropDown, csSimple, csDropDownList, csOwnerDrawFixed, csOwnerDrawVariable };

// The lookup combo box of form headers and condition panels: an edit box with an arrow whose
// drop-down list is a small grid of one or more columns (typically code and name), filled from
// a statement. Typed text is completed from the codes or the names; text matching no entry can
// be refused; it takes part in the data-aware protocol like any other field.
class TCDBInplaceGridComboBox : public QLineEdit, public CDBDataAware, public LookupListTarget {
    Q_OBJECT
    Q_INTERFACES(CDBDataAware)

public:
    explicit TCDBInplaceGridComboBox(QWidget *parent = nullptr);
    ~TCDBInplaceGridComboBox() override;

    // ---- data-aware properties
    QString FieldName;
    Recordset *DataSet = nullptr;
    bool Numeric = false;
    bool ContainData = false;
    QString InitScript;
    int Tag = 0;
    std::function<void(TCDBInplaceGridComboBox *, Recordset &)> OnDataSave;
    std::function<void(TCDBInplaceGridComboBox *, Recordset &)> OnDataGet;

    // ---- list properties
    TComboBoxStyle Style() const { return m_style; }
    void SetStyle(TComboBoxStyle style);  // csSimple is refused
    int ColCount() const;
    void SetColCount(int n);
    int ItemHeight() const;
    void SetItemHeight(int h);
    QStringList GetItems() const;
    void SetItems(const QStringList &items);
    int DropDownCount = 8;
    int PopupListWidth = 0;
    bool CanInput = false;
    bool AutoNewText = false;
    QString ButtonText() const;
    void SetButtonText(const QString &text);
    QKeySequence ShortCutKey;
    TInplaceGrid *ListGrid() const;
    TInplaceGridPopup *Popup() const { return m_popup; }

    int ItemIndex() const;
    int TopIndex() const;
    void SetTopIndex(int row);
    bool DroppedDown() const { return m_dropped; }
    void SetDroppedDown(bool open);

    // ---- text
    QString GetText() const { return text(); }
    // Shows text when it differs; in a style other than csDropDown the matching entry is highlighted.
    void SetText(const QString &text);
    // SetText, then OnSetNewText (also when the text did not change); nothing while one runs.
    void SetNewText(const QString &text);
    QString NewText() const { return text(); }

    // ---- list
    // Asks the host to fill the list from InitScript (when a list-fill service is installed).
    void InitScriptData();
    // After the form has been read: the stored items into the list, then InitScriptData.
    void Loaded();
    void DropDown();
    void DropUp();
    void InitItemList();
    void InitPopupWindow(bool forced);

    // ---- events
    std::function<void(TCDBInplaceGridComboBox *, const QString &)> OnSetNewText;
    std::function<void(TCDBInplaceGridComboBox *, bool &)> OnDropDown;
    std::function<void(TCDBInplaceGridComboBox *)> OnDropUp;
    std::function<void(QObject *, int &)> OnItemClick;
    std::function<void(TCDBInplaceGridComboBox *)> OnLoadData;

    // ---- data-aware protocol
    bool cdbSaveData(Recordset &record, int tag) override;
    bool cdbGetData(Recordset &record, int tag) override;
    void cdbAppendItemText(const QString &text) override;
    void cdbClearData() override;
    QString cdbFieldName() const override { return FieldName; }
    QString cdbText() const override { return text(); }
    void cdbSetText(const QString &text) override { showText(text); }

    // ---- list filling by the host
    void setListSize(int rows, int columns) override;
    void setListCell(int column, int row, const QString &text) override;

    // The least height for the current font.
    int LeastHeight() const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showText(const QString &text);
    void changeReaction();
    void listRowChanged(int row);
    void typeText(const QString &chars);
    void typeBackspace();
    void layoutArrow();

    TInplaceGridPopup *m_popup;
    QToolButton *m_arrow;
    QStringList m_storedItems;
    TComboBoxStyle m_style = csDropDown;
    bool m_dropped = false;
    bool m_typing = false;
    bool m_inSetNewText = false;
};
