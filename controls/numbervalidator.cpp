/*
 * accepts scans the trimmed text once, counting digits before and after the point. validate builds
 * on it to tell a finished number from one still being typed. CheckNumberBoxes runs accepts and
 * ParseNumber on each shown, writable Numeric box of a form before a save.
 */
#include "numbervalidator.h"

#include "cdbcustomedit.h"
#include "dberror.h"
#include "dialogservice.h"
#include "numberformat.h"

#include <algorithm>

bool NumberTextValidator::accepts(const QString &text)
{
    const QString s = text.trimmed();
    int i = 0;
    if (i < s.size() && (s[i] == u'-' || s[i] == u'+'))
        ++i;
    int integerDigits = 0;
    int decimals = 0;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s[i];
        if (c >= u'0' && c <= u'9') {
            if (point)
                ++decimals;
            else
                ++integerDigits;
        } else if (c == u',' && !point) {
            // Commas are skipped anywhere before the point, so "1,2,3" counts 3 integer digits.
            continue;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            // A second sign, a second point, a comma after the point or any other character fails
            // at once.
            return false;
        }
    }
    return integerDigits <= MaxIntegerDigits && decimals <= MaxDecimals;
}

QValidator::State NumberTextValidator::validate(QString &input, int &) const
{
    if (!accepts(input))
        return Invalid;
    // "+", "." or "-." on their way to a number: not one yet.
    const QString s = input.trimmed();
    const bool digit = std::any_of(s.begin(), s.end(), [](QChar c) { return c.isDigit(); });
    // Example: "-5" is acceptable, "-." is intermediate and "5a" is invalid.
    return digit || s.isEmpty() || s == QLatin1String("-") ? Acceptable : Intermediate;
}

bool CheckNumberBoxes(QWidget *container)
{
    for (TCDBCustomEdit *box : container->findChildren<TCDBCustomEdit *>()) {
        if (!box->Numeric || box->isReadOnly() || !box->isVisibleTo(container))
            continue;
        // Both tests must pass: accepts bounds the digit counts, and ParseNumber must be able to
        // read the text.
        bool number = NumberTextValidator::accepts(box->text());
        try {
            ParseNumber(box->text());
        } catch (const ConversionError &) {
            number = false;
        }
        if (number)
            continue;
        const QString caption = box->FieldName.isEmpty() ? box->objectName() : box->FieldName;
        ShowInfo(QStringLiteral("“%1”不是有效的数字: %2").arg(caption, box->text()));
        box->setFocus();
        return false;
    }
    return true;
}
