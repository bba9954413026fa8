/*
 * Builds the find dialog: a label, a line edit preset with the given text, and a row with the
 * Contain check box and the OK and Cancel buttons. Text and Contain read the edit and the check
 * box directly each time they are called.
 */
#include "cdgridfindbox.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TCDGridFindBox::TCDGridFindBox(const QString &text, bool contain, QWidget *parent)
    : QDialog(parent), m_edit(new QLineEdit(text, this)), m_contain(new QCheckBox(QStringLiteral("Contain"), this))
{
    setWindowTitle(QStringLiteral("find box"));
    m_contain->setChecked(contain);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    // Object names let the buttons be looked up by name.
    ok->setObjectName(QStringLiteral("OK"));
    cancel->setObjectName(QStringLiteral("Cancel"));
    // As the default button, OK also accepts the dialog when Enter is pressed in the edit.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, [this] { accept(); });
    connect(cancel, &QPushButton::clicked, this, [this] { reject(); });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_contain);
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(QStringLiteral("Enter key value"), this));
    layout->addWidget(m_edit);
    layout->addLayout(buttons);
    // Selecting the preset text lets the first keystroke replace it.
    m_edit->selectAll();
}

QString TCDGridFindBox::Text() const { return m_edit->text(); }
bool TCDGridFindBox::Contain() const { return m_contain->isChecked(); }
