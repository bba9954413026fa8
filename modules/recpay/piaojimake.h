#pragma once

#include "baobiaobaseclass2.h"

#include <QDialog>
#include <functional>

class QAction;
class QPushButton;
class TCDBCustomEdit;
class TCDBEdit;
class TCDBInplaceGridComboBox;

namespace recpay {

// The notes-receivable list (应收票据处理): finds notes by state, kind, due date and customer and
// changes a note's state. A state change is one history line in YSPJB_ITEM and the note's current
// state in YSPJB, written together; a double click opens the note in its bill form.
class TfPJMake : public TfbiaoBaseClass2 {
    Q_OBJECT
public:
    // Notes are processed under the rights of the notes bill (应收票据).
    static constexpr int kFunction = 12;
    explicit TfPJMake(QWidget *parent = nullptr);

    // ---- quick conditions
    TCDBInplaceGridComboBox *cbxPK;  // 票况 =
    TCDBInplaceGridComboBox *cbxPB;  // 票别 =
    TCDBCustomEdit *edtDQ1;          // 到期日期 >=, "yyyy-mm-dd"
    TCDBCustomEdit *edtDQ2;          // 到期日期 <=, "yyyy-mm-dd"
    TCDBInplaceGridComboBox *cbxKH;  // 客户代码 =

    // ---- actions
    QAction *aDX;  // 兑现
    QAction *aTX;  // 贴现
    QAction *aZF;  // 作废

    // ---- entry panels; each 确定 stores the change and refreshes the list
    QDialog *palDX;  // 票据兑现
    TCDBCustomEdit *edtDXRQ;   // 兑现日期
    TCDBEdit *edtDXBZ;         // 备注
    QPushButton *btnDXOK;
    QDialog *palTX;  // 票据贴现
    TCDBInplaceGridComboBox *cbxTXZH;  // 贴现帐户
    TCDBEdit *edtTXTS;         // 帐现天数
    TCDBEdit *edtTXWB;         // 外币金额
    TCDBEdit *edtTXLXBB;       // 损失利息(本币)
    TCDBEdit *edtTXLXWB;       // 损失利息(外币)
    QPushButton *btnTXOK;
    QDialog *palZF;  // 票据转付 (the panel of 作废)
    TCDBInplaceGridComboBox *cbxZFCS;  // 转付厂商
    TCDBEdit *edtZFLX;         // 票据利息
    TCDBCustomEdit *edtZFRQ;   // 转付日期
    QCheckBox *chkZFCX;        // 冲销应付帐款
    QPushButton *btnZFOK;

    static const QString kStatement;

    // The number of the note on the current line; empty when there is none.
    QString CurrentNote() const;
    // Writes a state change of a note: a history line (state, date "yyyy-mm-dd", the operator,
    // remark) and the note's current state, in one transaction. False (and a message) on failure.
    bool ChangeState(const QString &number, const QString &state, const QString &date, const QString &remark);

    void aDXExecute();
    void aTXExecute();
    void aZFExecute();

    void RefreshData() override;
    void OpenDocument(const QString &key) override;

protected:
    void BitBtn1Click() override;
    void FormCreated() override;

private:
    void buildConditions();
    void buildPanels();
    QDialog *newPanel(const QString &title, QPushButton *&ok);
    // Runs the panel for the current note; on 确定 stores state with the date and remark.
    void runPanel(QDialog *panel, const QString &state, const std::function<QString()> &date,
                  const std::function<QString()> &remark);
    QString conditionPiece(QWidget *control, const QString &field) const;
};

} // namespace recpay
