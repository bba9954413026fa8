#pragma once

#include <QDialog>

class QLineEdit;
class QPushButton;
class QRadioButton;

// The first start in a home folder that lists no account set: instead of an error the operator
// chooses the demo company or an empty company with its first administrator, and the account set
// is made in the home folder by the same code as "acctset create". The result is OK once an
// account set exists; "退出" ends the run.
class TFirstStart : public QDialog {
    Q_OBJECT
public:
    explicit TFirstStart(const QString &homeFolder, QWidget *parent = nullptr);

    // Whether a home folder needs a first start: its database.ini is missing or names no account set.
    static bool needed(const QString &homeFolder);

    QRadioButton *rbDemo() const { return m_demo; }
    QRadioButton *rbEmpty() const { return m_empty; }
    QLineEdit *eCompany() const { return m_company; }
    QLineEdit *eAdmin() const { return m_admin; }
    QLineEdit *ePassword() const { return m_password; }
    QLineEdit *eConfirm() const { return m_confirm; }
    QPushButton *btnCreate() const { return m_create; }
    QPushButton *btnExit() const { return m_exit; }

    // Checks the entries, makes the account set and closes with OK; a refusal or failure is told
    // and the dialog stays.
    void pressCreate();

    // After OK: the account set made and the operator who signs in first.
    QString accountSet() const { return m_accountSet; }
    QString firstOperator() const { return m_firstOperator; }

    static QString demoName() { return QStringLiteral("演示帐套"); }

private:
    void choiceChanged();

    QString m_home;
    QRadioButton *m_demo;
    QRadioButton *m_empty;
    QLineEdit *m_company;
    QLineEdit *m_admin;
    QLineEdit *m_password;
    QLineEdit *m_confirm;
    QPushButton *m_create;
    QPushButton *m_exit;
    QString m_accountSet;
    QString m_firstOperator;
};
