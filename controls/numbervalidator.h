#pragma once

#include <QValidator>

class QWidget;

// What a number box or number cell lets the operator type: an optional sign, digits with or
// without thousands commas, and a decimal point, with at most MaxIntegerDigits digits before the
// point (so that the boxes of a bill added together stay inside the range of an amount). Letters,
// exponents, a second point or a thirteenth integer digit are refused as they are typed; an empty
// text or a lone "-" is accepted (it reads as 0); "+", "." or "-." is intermediate.
class NumberTextValidator : public QValidator {
    Q_OBJECT
public:
    static constexpr int MaxIntegerDigits = 12;
    static constexpr int MaxDecimals = 8;

    explicit NumberTextValidator(QObject *parent = nullptr) : QValidator(parent) {}
    State validate(QString &input, int &pos) const override;

    // True when text is something this validator lets through.
    static bool accepts(const QString &text);
};

// The check before a save: every shown Numeric edit (TCDBCustomEdit) below container must hold a
// number the validator would let through. The first that does not is named in a message
// ("“现金”不是有效的数字: …", after its column) and gets the focus; false then.
bool CheckNumberBoxes(QWidget *container);
