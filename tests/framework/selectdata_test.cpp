/*
 * Exercises the pick-from-list dialog on suppliers and materials. Each test arms WhenModalShows
 * with the operator's steps before making the call that opens the dialog modally, then checks what
 * that call left behind once it returns. SelectDataTest adds three suppliers, one with a quote in
 * its name, registers TfAddGYS as the supplier editor that the dialog's add button opens, and
 * shows a host widget for the controls being filled.
 */
#include "basedatabaseclass.h"
#include "rowbuilders.h"
#include "cdbcustomedit.h"
#include "cdbinfo.h"
#include "cdbinplacecombogrid.h"
#include "cdbmultigrid.h"
#include "cdgrid.h"
#include "masterdatafixture.h"
#include "selectdataform.h"

#include <QApplication>
#include <QFormLayout>
#include <QPushButton>
#include <QTest>

namespace {

// The supplier editor as the purchasing module registers it.
class TfAddGYS : public TbasedataForm {
    Q_OBJECT
public:
    explicit TfAddGYS(QWidget *parent = nullptr) : TbasedataForm(parent)
    {
        FILEINFO->TableName = QStringLiteral("CGGYSB");
        FILEINFO->KeyFieldName = QStringLiteral("供应商名");
        changeKind = 2;
        auto *form = new QFormLayout(body());
        for (const QString &column : {QStringLiteral("供应商名"), QStringLiteral("供应商代码")}) {
            auto *edit = new TCDBEdit(body());
            edit->FieldName = column;
            form->addRow(column, edit);
        }
    }
};

class SelectDataTest : public MasterDataTest {
protected:
    void SetUp() override
    {
        MasterDataTest::SetUp();
        // 乙'商 carries a quote, so names holding one pass through listing, picking and comparison.
        for (const auto &[name, code] : {std::pair{"甲商", "G01"}, std::pair{"乙'商", "G02"}, std::pair{"丙商", "G03"}})
            PartnerBuilder(db).supplier(QString::fromUtf8(name)).code(QString::fromUtf8(code)).insert();
        registry.RegisterFormClass<TfAddGYS>();
        host.resize(300, 100);
        host.show();
    }
    static void key(Qt::Key k) { QTest::keyClick(QApplication::focusWidget(), k); QApplication::processEvents(); }
    static void clickLine(TfrmSelectDataForm *dialog, int row) { OperatorClicksLine(dialog->Grid1, row); }

    QWidget host;
};

} // namespace

TEST_F(SelectDataTest, SuppliersAreAddedToAComboOneAfterTheOtherAndEnterClosesTheDialog)
{
    TCDBInplaceGridComboBox combo(&host);
    combo.CanInput = true;
    QStringList shown;
    QString caption;
    bool stayedOpen = false;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmSelectDataForm *>(modal);
        ASSERT_TRUE(dialog);
        caption = dialog->btnAddTo->text();
        EXPECT_EQ(dialog->Grid1->Row(), 2);  // the initial value's row
        // F5 adds the current line to the combo and the dialog stays open, which stayedOpen
        // records.
        key(Qt::Key_F5);
        shown << combo.text();
        stayedOpen = dialog->isVisible();
        clickLine(dialog, 3);
        // A letter key on the grid also adds the current line, here 甲商 from row 3.
        QTest::keyClick(dialog->Grid1, Qt::Key_A);
        shown << combo.text();
        clickLine(dialog, 1);
        // Return takes row 1, 丙商, and closes the dialog, leaving 丙商 as the combo's final text.
        QTest::keyClick(dialog->Grid1, Qt::Key_Return);
    });
    PickSupplier(&combo, QStringLiteral("乙'商"));
    EXPECT_EQ(caption, QStringLiteral("增加到(F5)"));
    EXPECT_TRUE(stayedOpen);
    // Listed by key: 丙商, 乙'商, 甲商.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("乙'商"), QStringLiteral("甲商")}));
    EXPECT_EQ(combo.text(), QStringLiteral("丙商"));
}

TEST_F(SelectDataTest, PickReturnsTheCurrentKeyAndARowAddedThroughTheEditorIsListed)
{
    QStringList listed;
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmSelectDataForm *>(modal);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("选取供应商"));
        EXPECT_EQ(dialog->Grid1->Row(), 1);  // an initial value not listed leaves the first line
        WhenModalShows([&](QWidget *editor) {
            ASSERT_TRUE(qobject_cast<TfAddGYS *>(editor));
            // Types the name, moves on with Return, types the code, then F2 and Escape; the check
            // on CGGYSB at the end confirms the row was stored.
            OperatorTypes(QStringLiteral("丁'商"));
            key(Qt::Key_Return);
            OperatorTypes(QStringLiteral("G04"));
            key(Qt::Key_F2);
            key(Qt::Key_Escape);
        });
        // The editor's steps are armed above, before the add button opens it; processing events
        // afterwards lets the grid show the new row.
        QTest::mouseClick(dialog->btnAdd, Qt::LeftButton);
        QApplication::processEvents();
        listed = columnTexts(dialog->Grid1, 0);
        // Grid rows count from 1 below the header, so the list index is shifted by one; a name not
        // found gives row 0.
        const int row = int(listed.indexOf(QStringLiteral("丁'商"))) + 1;
        clickLine(dialog, row);
        key(Qt::Key_F5);
    });
    SelectDataQuery query{QStringLiteral("CGGYSB"), QStringLiteral("供应商名"), QStringLiteral("供应商名,供应商代码"),
                          {}, {}, QStringLiteral("供应商代码")};
    const QString picked =
        PickValueByName(QStringLiteral("TfAddGYS"), 2, QStringLiteral("无此商"), query, QStringLiteral("选取供应商"));
    // The order follows the codes G01 to G04, not the key order seen in the combo test.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("甲商"), QStringLiteral("乙'商"), QStringLiteral("丙商"),
                                   QStringLiteral("丁'商")}));
    EXPECT_EQ(picked, QStringLiteral("丁'商"));
    EXPECT_EQ(scalar(QStringLiteral("SELECT 供应商代码 FROM CGGYSB WHERE 供应商名=?"), {QStringLiteral("丁'商")}),
              QStringLiteral("G04"));
}

TEST_F(SelectDataTest, MaterialFiltersBindThePartnerAndLeavePhantomPartsOut)
{
    // Each row is code, type, main supplier and main customer; O'Brien and 张'三 carry quotes that
    // must reach the query as values.
    const QList<QStringList> materials{
        {"M1", "原材料", "O'Brien", ""}, {"M2", "原材料", "别家", ""}, {"M3", "成品", "O'Brien", "张'三"},
        {"M4", "半成品", "", "张'三"},    {"M5", "虚拟件", "", ""},      {"M6", "原材料", "", ""}};
    for (const QStringList &m : materials)
        db.exec(QStringLiteral("INSERT INTO SPMCB(物料编号,类型,主供应商,主客户) VALUES(?,?,?,?)"),
                {m[0], m[1], m[2], m[3]});
    struct Case {
        int kind;
        QString partner;
        bool includeVirtual;
        QStringList expected;
        QString caption;
    };
    // Traced: kind 1 with O'Brien keeps M1 and the unassigned M4 and M6 but drops M2 with another
    // supplier, M3 as 成品 and M5 as 虚拟件; kind 2 with 张'三 keeps its two materials; with kind 0 and
    // virtual parts included, the partner text acts as a condition and leaves only M5.
    const QList<Case> cases{
        {1, QStringLiteral("O'Brien"), false, {"M1", "M4", "M6"}, QStringLiteral("选取货品")},
        {1, QString(), false, {"M1", "M2", "M4", "M6"}, QStringLiteral("选取货品")},
        {2, QStringLiteral("张'三"), false, {"M3", "M4"}, QStringLiteral("选取物料")},
        {0, QString(), true, {"M1", "M2", "M3", "M4", "M5", "M6"}, QStringLiteral("选取物料")},
        {0, QStringLiteral("类型='虚拟件'"), true, {"M5"}, QStringLiteral("选取物料")},
    };
    for (const Case &c : cases) {
        QString caption;
        const SelectDataQuery query = MaterialQuery(c.kind, c.partner, c.includeVirtual, &caption);
        QStringList listed;
        WhenModalShows([&](QWidget *modal) {
            auto *dialog = qobject_cast<TfrmSelectDataForm *>(modal);
            ASSERT_TRUE(dialog);
            listed = columnTexts(dialog->Grid1, 0);
            key(Qt::Key_Escape);
        });
        PickValue(FormClass{}, 4, {}, query, caption);
        EXPECT_EQ(listed, c.expected) << c.kind << ' ' << c.partner.toStdString();
        EXPECT_EQ(caption, c.caption);
    }
}

TEST_F(SelectDataTest, MaterialsAreAddedToABillGridLineByLine)
{
    // Any class registered as TfAddSP will do; the factory reuses the supplier editor.
    registry.RegisterFormClass(FormClass{QStringLiteral("TfAddSP"), [](QWidget *parent) -> QWidget * {
                                             return new TfAddGYS(parent);
                                         }});
    for (const char *code : {"M1", "M2", "M3"})
        MaterialBuilder(db, QString::fromUtf8(code)).name(QStringLiteral("件")).type(QStringLiteral("原材料")).insert();
    TCDBGrid grid(&host);
    grid.SetColCount(2);
    grid.SetRowCount(4);
    grid.Columns(0).SetDispText(QStringLiteral("物料编号"));
    grid.Columns(1).SetDispText(QStringLiteral("品名规格"));
    grid.MoveTo(0, 1);
    WhenModalShows([&](QWidget *modal) {
        auto *dialog = qobject_cast<TfrmSelectDataForm *>(modal);
        ASSERT_TRUE(dialog);
        clickLine(dialog, 3);
        key(Qt::Key_F5);
        clickLine(dialog, 1);
        QTest::keyClick(dialog->Grid1, Qt::Key_Return);
    });
    PickMaterial(&grid, 1, QString(), QString(), false);
    EXPECT_EQ(grid.GetCells(0, 1), QStringLiteral("M3"));
    EXPECT_EQ(grid.GetCells(0, 2), QStringLiteral("M1"));
}

TEST_F(SelectDataTest, AnUnregisteredEditorClassOpensNothing)
{
    TCDBInplaceGridComboBox combo(&host);
    SelectDataQuery query{QStringLiteral("SPMCB"), QStringLiteral("物料编号"), QStringLiteral("物料编号"), {}, {}, {}};
    // No dialog is armed: each of the three calls must fail before showing anything, and each adds
    // the same info message.
    PickIntoControl(&combo, QStringLiteral("TfAddSP"), 4, query, QString(), QString());
    EXPECT_FALSE(OpenAddDialog(QStringLiteral("TfAddSP"), {}, {}));
    EXPECT_EQ(PickValueByName(QStringLiteral("TfAddSP"), 4, {}, query, {}), QString());
    EXPECT_EQ(dialogs.infos, QStringList(3, QStringLiteral("无法加载此功能模块TfAddSP")));
}

#include "selectdata_test.moc"
