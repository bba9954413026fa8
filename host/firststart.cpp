/*
 * Decides whether the program must create its first account set, and shows the dialog that does
 * it. needed looks at database.ini in the home folder. The dialog offers a demo set or an empty
 * one for the company, enables the company and administrator fields only for the empty set, checks
 * them on 建立, and hands the choice to AccountSetCreator. After accept, m_accountSet and
 * m_firstOperator hold the new set's name and the operator to log in as.
 */
#include "firststart.h"

#include "accountsetcreator.h"
#include "accountsets.h"
#include "demomasterdata.h"
#include "dialogservice.h"
#include "passwordpolicy.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// Example: with no database.ini the result is true; a file that exists but cannot be opened gives
// false; a readable file with no sections gives true.
bool TFirstStart::needed(const QString &homeFolder)
{
    const QString ini = QDir(homeFolder).filePath(QStringLiteral("database.ini"));
    if (!QFileInfo::exists(ini))
        return true;
    // A database.ini that cannot be read is reported by the login as it stands.
    QFile file(ini);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return AccountSets::Names(ini).isEmpty();
}

TFirstStart::TFirstStart(const QString &homeFolder, QWidget *parent)
    : QDialog(parent), m_home(homeFolder),
      m_demo(new QRadioButton(QStringLiteral("演示帐套: 一家小五金厂一年的业务, 供试用 (操作员 %1, 密码 %2)")
                                  .arg(kAdminUser, kAdminPassword),
                              this)),
      m_empty(new QRadioButton(QStringLiteral("空帐套: 为本公司建立新帐套"), this)), m_company(new QLineEdit(this)),
      m_admin(new QLineEdit(QStringLiteral("admin"), this)), m_password(new QLineEdit(this)),
      m_confirm(new QLineEdit(this)), m_create(new QPushButton(QStringLiteral("建立"), this)),
      m_exit(new QPushButton(QStringLiteral("退出"), this))
{
    setObjectName(QStringLiteral("TFirstStart"));
    setWindowTitle(QStringLiteral("建立帐套"));
    m_demo->setObjectName(QStringLiteral("rbDemo"));
    m_empty->setObjectName(QStringLiteral("rbEmpty"));
    m_company->setObjectName(QStringLiteral("eCompany"));
    m_admin->setObjectName(QStringLiteral("eAdmin"));
    m_password->setObjectName(QStringLiteral("ePassword"));
    m_password->setEchoMode(QLineEdit::Password);
    m_confirm->setObjectName(QStringLiteral("eConfirm"));
    m_confirm->setEchoMode(QLineEdit::Password);
    m_create->setObjectName(QStringLiteral("btnCreate"));
    m_create->setDefault(true);
    m_exit->setObjectName(QStringLiteral("btnExit"));
    // With 退出 not auto-default, Enter keeps pressing 建立 even while 退出 has the focus.
    m_exit->setAutoDefault(false);
    m_demo->setChecked(true);

    auto *intro = new QLabel(QStringLiteral("还没有帐套. 请选择要建立的帐套:"), this);
    auto *where = new QLabel(QStringLiteral("帐套存放在 %1").arg(QDir::toNativeSeparators(m_home)), this);
    where->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto *fields = new QFormLayout;
    fields->setContentsMargins(24, 0, 0, 0);
    fields->addRow(QStringLiteral("公司名称"), m_company);
    fields->addRow(QStringLiteral("管理员"), m_admin);
    fields->addRow(QStringLiteral("密码"), m_password);
    fields->addRow(QStringLiteral("确认密码"), m_confirm);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_create);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(intro);
    layout->addWidget(m_demo);
    layout->addWidget(m_empty);
    layout->addLayout(fields);
    layout->addWidget(where);
    layout->addLayout(buttons);
    setMinimumWidth(420);

    // Only the empty-set button is watched: the two radio buttons share a parent and are
    // exclusive, so switching either one toggles this one.
    connect(m_empty, &QRadioButton::toggled, this, [this] { choiceChanged(); });
    connect(m_create, &QPushButton::clicked, this, [this] { pressCreate(); });
    connect(m_exit, &QPushButton::clicked, this, &QDialog::reject);
    // Called once here because the demo button was checked before the connection existed, and the
    // fields must start disabled.
    choiceChanged();
    m_demo->setFocus();
}

void TFirstStart::choiceChanged()
{
    const bool empty = m_empty->isChecked();
    for (QLineEdit *e : {m_company, m_admin, m_password, m_confirm})
        e->setEnabled(empty);
}

void TFirstStart::pressCreate()
{
    AccountSetOptions options;
    options.home = m_home;
    if (m_demo->isChecked()) {
        // The demo set takes its name from demoName and skips every field check.
        options.name = demoName();
        options.demo = true;
    } else {
        options.name = m_company->text().trimmed();
        options.adminName = m_admin->text().trimmed();
        options.adminPassword = m_password->text();
        QWidget *fix = nullptr;
        QString problem;
        // Checks run in this order and stop at the first problem, whose field gets the focus. The
        // strength check comes before the match check, so a weak password is reported even when
        // the two entries differ.
        if (options.name.isEmpty()) {
            problem = QStringLiteral("请输入公司名称");
            fix = m_company;
        } else if (options.adminName.isEmpty()) {
            problem = QStringLiteral("请输入管理员的用户名");
            fix = m_admin;
        } else if (options.adminPassword.isEmpty()) {
            problem = QStringLiteral("请为管理员设定密码");
            fix = m_password;
        } else if (const QString weak = CheckNewPassword(options.adminPassword); !weak.isEmpty()) {
            problem = weak;
            fix = m_password;
        } else if (m_confirm->text() != options.adminPassword) {
            problem = QStringLiteral("两次输入的密码不一致");
            fix = m_confirm;
        }
        if (fix) {
            ShowInfo(problem);
            fix->setFocus();
            return;
        }
    }
    QString error;
    // The wait cursor covers only the creation. It is restored before any message, so the message
    // box shows a normal cursor.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const bool created = AccountSetCreator(options).create(&error);
    QApplication::restoreOverrideCursor();
    if (!created) {
        ShowInfo(QStringLiteral("建立帐套失败: ") + error);
        return;
    }
    m_accountSet = options.name;
    // The demo set's operator is kAdminUser, the name shown in the demo choice's label.
    m_firstOperator = options.demo ? kAdminUser : options.adminName;
    accept();
}
