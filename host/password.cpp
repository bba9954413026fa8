/*
 * Login dialog. initialize lists the account sets from the home folder's database.ini, preselects
 * the remembered one, selects its data link on the connection and loads the operator names.
 * pressOk opens the connection and asks LoginRules to sign in. On failure it counts the try,
 * shakes the window and shows the rule's message, then disables OK for a growing pause, and the
 * last allowed failure ends the dialog. On success it records the sign-in, applies the permissions
 * to the host actions and stores the account set for next time. Enter presses OK in the password
 * and account-set boxes and moves the focus in the others.
 */
#include "password.h"

#include "accountsets.h"
#include "autocomplete.h"
#include "dberror.h"
#include "dialogservice.h"
#include "homefolder.h"
#include "hostconnection.h"
#include "loginrules.h"
#include "permissions.h"
#include "sessionparams.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QProxyStyle>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kDataPath = QStringLiteral("DataPath");

QString DatabaseIni() { return HomePath(QStringLiteral("database.ini")); }

// The base of the retry pause, shared by every dialog; 0 switches the pause off.
int g_retryDelayMs = 1000;

// The password box shows '*' for every character, whatever the platform's style would draw.
class StarPasswordStyle final : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *returnData) const override
    {
        if (hint == SH_LineEdit_PasswordCharacter)
            return '*';
        // A mask delay of 0 means the last typed character is never shown, even briefly.
        if (hint == SH_LineEdit_PasswordMaskDelay)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

bool IsEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    // Both the main Return key and the keypad Enter count.
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}
} // namespace

TPasWord::TPasWord(LoginRules &rules, HostConnection &connection, SessionParams &params, QSettings &settings,
                   const QList<QAction *> &hostActions, QWidget *parent)
    : QDialog(parent), m_rules(rules), m_connection(connection), m_params(params), m_settings(settings),
      m_hostActions(hostActions), m_user(new QComboBox(this)), m_password(new QLineEdit(this)),
      m_date(new QDateEdit(this)), m_accountSet(new QComboBox(this)),
      m_ok(new QPushButton(QStringLiteral("确定"), this)), m_exit(new QPushButton(QStringLiteral("退出"), this))
{
    setObjectName(QStringLiteral("TPasWord"));
    setWindowTitle(QStringLiteral("登陆"));
    m_user->setObjectName(QStringLiteral("User1"));
    m_user->setEditable(true);
    m_user->setInsertPolicy(QComboBox::NoInsert);
    InstallAutoComplete(m_user);
    m_password->setObjectName(QStringLiteral("e_Password"));
    m_password->setEchoMode(QLineEdit::Password);
    auto *stars = new StarPasswordStyle;
    // QWidget::setStyle takes no ownership, so the password box is made the style's parent and
    // deletes it.
    stars->setParent(m_password);
    m_password->setStyle(stars);
    m_date->setObjectName(QStringLiteral("d_Date1"));
    m_date->setCalendarPopup(true);
    m_date->setDisplayFormat(QStringLiteral("yyyy-MM-dd"));
    m_accountSet->setObjectName(QStringLiteral("Edit1"));
    m_accountSet->setEditable(true);
    m_accountSet->setInsertPolicy(QComboBox::NoInsert);
    m_ok->setObjectName(QStringLiteral("btnOk"));
    // No button reacts to Enter by itself; the event filter decides what Enter does.
    m_ok->setAutoDefault(false);
    m_exit->setObjectName(QStringLiteral("btnCanel"));
    m_exit->setAutoDefault(false);

    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("用户"), m_user);
    form->addRow(QStringLiteral("密码"), m_password);
    form->addRow(QStringLiteral("登陆日期"), m_date);
    form->addRow(QStringLiteral("选择帐套"), m_accountSet);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_ok);
    buttons->addWidget(m_exit);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    setMinimumWidth(340);

    // The filters sit on the widgets that take the focus: an editable combo box and a date box
    // keep it themselves and pass the keys on to their inner line edit.
    for (QWidget *w : {static_cast<QWidget *>(m_user), static_cast<QWidget *>(m_password),
                       static_cast<QWidget *>(m_date), static_cast<QWidget *>(m_accountSet)})
        w->installEventFilter(this);
    connect(m_ok, &QPushButton::clicked, this, [this] { pressOk(); });
    connect(m_exit, &QPushButton::clicked, this, [this] { pressExit(); });
}

void TPasWord::initialize()
{
    QString error;
    const QStringList names = AccountSets::Names(DatabaseIni(), &error);
    // An empty list is reported, but the dialog still opens.
    if (names.isEmpty())
        ShowInfo(QStringLiteral("没有可用的帐套. ") + error);
    // The account set remembered from the last sign-in counts only while this home folder's
    // database.ini lists it (another PAXMOR_HOME may have been used since).
    QString remembered = m_settings.value(kDataPath).toString();
    if (!names.contains(remembered))
        remembered.clear();
    // The session's datapath is the remembered set, or empty when the list does not contain it.
    m_params.setValue(QStringLiteral("datapath"), remembered);
    {
        // Blocked so that filling the box does not select a data link before the handler is
        // connected below.
        const QSignalBlocker block(m_accountSet);
        m_accountSet->addItems(names);
        m_accountSet->setEditText(remembered.isEmpty() ? names.value(0) : remembered);
    }
    connect(m_accountSet, &QComboBox::editTextChanged, this, [this](const QString &name) { accountSetChanged(name); });
    // Called once by hand for the set now shown, since the blocked signals never fired.
    accountSetChanged(m_accountSet->currentText());
    // Operators are loaded only when an account set is shown.
    if (!m_accountSet->currentText().isEmpty())
        loadOperators();
    m_date->setDate(QDate::currentDate());
    m_user->setFocus();
}

void TPasWord::accountSetChanged(const QString &name)
{
    // Runs on every edit of the box, each keystroke included; each run selects that set's data
    // link and stores its catalog as DATABASENAME.
    const QString dataLink = AccountSets::DataLinkOf(DatabaseIni(), name);
    m_connection.select(dataLink);
    m_params.setValue(QStringLiteral("DATABASENAME"), ReadCatalog(dataLink));
}

void TPasWord::loadOperators()
{
    QString error;
    QStringList names;
    try {
        if (!m_connection.ensureOpen(&error))
            throw DbError(error);
        names = m_rules.operatorNames();
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败.提示:") + e.message());
    }
    // Whatever the user has already typed survives the refill.
    const QString typed = m_user->currentText();
    m_user->clear();
    m_user->addItems(names);
    m_user->setEditText(typed);
}

int TPasWord::retryDelayMs() { return g_retryDelayMs; }
void TPasWord::setRetryDelayForTests(int firstDelayMs) { g_retryDelayMs = firstDelayMs; }

void TPasWord::pressOk()
{
    const QString name = m_user->currentText();
    // While OK is disabled for the pause, Enter and clicks do nothing.
    if (name.isEmpty() || !m_ok->isEnabled())
        return;
    LoginRules::Outcome outcome = LoginRules::Outcome::WrongPassword;
    try {
        QString error;
        if (!m_connection.ensureOpen(&error))
            throw DbError(error);
        outcome = m_rules.signIn(name, m_password->text());
    } catch (const DbError &e) {
        ShowInfo(QStringLiteral("读数据失败.提示:") + e.message());
        return;
    }
    if (outcome != LoginRules::Outcome::Accepted) {
        // True when this failure used up the last allowed try.
        const bool last = m_rules.countFailure();
        shakeWindow();
        if (const QString message = LoginRules::Message(outcome); !message.isEmpty())
            ShowInfo(message);
        if (last) {
            pressExit();
            return;
        }
        // A growing pause before the next try.
        if (const int pause = g_retryDelayMs << qMin(m_rules.failures() - 1, 4); pause > 0) {
            m_ok->setEnabled(false);
            // The timer is bound to the dialog, so the lambda is dropped if the dialog is gone
            // first.
            QTimer::singleShot(pause, this, [this] { m_ok->setEnabled(true); });
        }
        m_password->setFocus();
        return;
    }
    const QString permissions = m_rules.permissionString(name);
    // The sign-in is recorded before the permissions are applied and the account set is saved.
    m_rules.recordSuccess(name, m_accountSet->currentText(), m_date->date(), permissions);
    ApplyPermissions(m_hostActions, permissions);
    m_settings.setValue(kDataPath, m_accountSet->currentText());
    // Synced at once, so the choice is on disk even if the run ends abruptly.
    m_settings.sync();
    accept();
}

void TPasWord::pressExit()
{
    // A failure is recorded only when the connection can be opened.
    if (m_connection.ensureOpen())
        m_rules.recordFailure(m_user->currentText());
    reject();
}

void TPasWord::done(int result)
{
    // After this, a focus-out from the closing dialog no longer reloads the operators.
    m_finished = true;
    QDialog::done(result);
}

void TPasWord::shakeWindow()
{
    const QPoint origin = pos();
    // Moves up-left, then down-right, then back to the start; the sleeps block the event loop and
    // are skipped while the dialog is hidden.
    const std::pair<QPoint, int> steps[] = {{QPoint(-7, -5), 30}, {QPoint(7, 5), 20}, {QPoint(0, 0), 0}};
    for (const auto &[offset, pause] : steps) {
        move(origin + offset);
        if (pause > 0 && isVisible())
            QThread::msleep(pause);
    }
}

bool TPasWord::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && watched == m_accountSet) {
        // Opening the box's own list (whose view then takes the focus) or switching to another
        // window does not leave the box.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        const bool ownList = QApplication::activePopupWidget() &&
                             QApplication::activePopupWidget() == m_accountSet->view()->window();
        // Leaving the box for another field reloads the operators, since the typed account set may
        // have changed the data link.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason && !ownList && !m_finished)
            loadOperators();
        return false;
    }
    if (!IsEnter(event))
        return QDialog::eventFilter(watched, event);
    if (watched == m_password || watched == m_accountSet)
        pressOk();
    else if (watched == m_user || watched == m_date)
        focusNextChild();
    else
        return QDialog::eventFilter(watched, event);
    // Enter is consumed here, so it never reaches the widget itself.
    return true;
}
