#pragma once

#include <QMap>
#include <QWidget>

class QAction;
class QTableWidget;
class QToolBar;

namespace basedata {

// One company setting of CONFIG as the settings form shows it.
struct SettingSpec {
    enum Kind { Text, Whole, Date, Flag };
    const char *key;      // IDTYPE
    const char *caption;
    Kind kind;
    int low = 0, high = 0;  // range of a whole number
};
const QList<SettingSpec> &CompanySettingSpecs();

// Checks a setting's text: empty when it is fine, else the message.
QString CheckSetting(const SettingSpec &spec, const QString &text);

// The company settings (function 231): name, address, closing day, books' start date, amount
// decimals, stock control and the switches the bills read. "保存" writes them in one transaction,
// loads them into the session at once and logs the change.
class TfSysConfig final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFunction = 231;
    explicit TfSysConfig(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QAction *aSave;
    QWidget *field(const char *key) const { return m_fields.value(QString::fromLatin1(key)); }

    void Load();
    bool Save();

private:
    QString textOf(const SettingSpec &spec) const;
    QMap<QString, QWidget *> m_fields;
};

// The numbering rules (function 222): one line per bill kind of DJBHRULE, with the next number each
// rule gives today. "保存" writes every line in one transaction.
class TfDJBHRule final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kFunction = 222;
    enum Column { ColBill, ColPrefix, ColYear, ColMonth, ColDay, ColSerial, ColAtSave, ColNext, ColumnCount };
    explicit TfDJBHRule(QWidget *parent = nullptr);

    QToolBar *ToolBar1;
    QAction *aSave;
    QAction *aAdd;
    QAction *aDelete;
    QTableWidget *Grid1;

    void Load();
    bool Save();
    // The next number of a line as its rule stands on screen.
    QString Preview(int row) const;

private:
    void refreshPreview(int row);
    bool m_filling = false;
};

} // namespace basedata
