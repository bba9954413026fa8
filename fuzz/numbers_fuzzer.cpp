// The amounts and dates typed into number and date boxes and cells: the number parsers and
// formatters of core/numberformat, the number boxes' validator and the date boxes' typing.
#include "dberror.h"
#include "datetyping.h"
#include "fuzzsupport.h"
#include "numberformat.h"
#include "numbervalidator.h"

#include <QDate>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    fuzz::StartApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::Bytes(data, size));
    const int decimals = size ? data[0] % 12 : 2;
    try {
        const long double x = ParseNumber(text);
        FormatAmount(decimals, true, true, x);
        FormatAmount(decimals, false, false, RoundTo(x, decimals));
        CapitalAmount(x);
    } catch (const ConversionError &) {
    }
    try {
        const qint64 n = ParseInteger(text);
        if (n >= 0)
            DigitsToChinese(n);
    } catch (const ConversionError &) {
    }
    try {
        FormatDecimalAmount(decimals, size % 2 == 0, true, text);
    } catch (const ConversionError &) {
    }
    AmountDecimals(text);
    QString input = text;
    int pos = int(input.size());
    NumberTextValidator validator;
    validator.validate(input, pos);
    // A text the number boxes let through is a number.
    if (NumberTextValidator::accepts(text)) {
        try {
            ParseNumber(text);
        } catch (const ConversionError &) {
            __builtin_trap();
        }
    }
    bool complete = false;
    DateTyping::parse(text, QDate(2026, 12, 13), &complete);
    return 0;
}
