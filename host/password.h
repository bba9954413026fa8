#pragma once

#include <QDialog>
#include <QList>

class QAction;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QSettings;
class HostConnection;
class LoginRules;
class SessionParams;

// The login dialog: account set, operator, login date and password. Its result is OK only after a
// correct password; "退出" and the third wrong password end it with Cancel.
class TPasWord : public QDialog {
    Q_OBJECT
public:
    // settings holds the per-user value "DataPath"; hostActions are the host's own actions, which
    // lose what the operator may not use.
    TPasWord(LoginRules &rules, HostConnection &connection, SessionParams &params, QSettings &settings,
             const QList<QAction *> &hostActions, QWidget *parent = nullptr);

    QComboBox *user1() const { return m_user; }
    QLineEdit *ePassword() const { return m_password; }
    QDateEdit *dDate1() const { return m_date; }
    QComboBox *edit1() const { return m_accountSet; }
    QPushButton *btnOk() const { return m_ok; }
    QPushButton *btnCanel() const { return m_exit; }

    // Fills the account sets, preselects the remembered one, loads the operators, sets the date.
    void initialize();
    void pressOk();
    void pressExit();

    // The pause after the first failed try; each further failure doubles it. While it runs, "确定"
    // is disabled and Enter does nothing. Tests shorten it.
    static int retryDelayMs();
    static void setRetryDelayForTests(int firstDelayMs);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void done(int result) override;

private:
    void accountSetChanged(const QString &name);
    void loadOperators();
    void shakeWindow();

    LoginRules &m_rules;
    HostConnection &m_connection;
    SessionParams &m_params;
    QSettings &m_settings;
    QList<QAction *> m_hostActions;
    QComboBox *m_user;
    QLineEdit *m_password;
    QDateEdit *m_date;
    QComboBox *m_accountSet;
    QPushButton *m_ok;
    QPushButton *m_exit;
    bool m_finished = false;  // closed with OK or Cancel: the focus leaving now changes nothing
};
