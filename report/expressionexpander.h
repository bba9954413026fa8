#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class ReportEnvironment;

// Replaces every [expression] of a memo text by its value. An expression is a built-in
// (PAGE#, TOTALPAGES#, DATE, TIME, LINE#), a name the environment resolves, or a function call
// NAME(p1, p2, ...) handed to the environment. Brackets nest; text in single quotes is literal.
// Unknown names and functions print empty; an unmatched "[" stays as written.
class ExpressionExpander {
public:
    // A placeholder for the total page count, replaced once every page is known.
    static const QString TotalPagesMarker;

    explicit ExpressionExpander(ReportEnvironment *environment) : m_environment(environment) {}

    void setPage(int page) { m_page = page; }
    void setLine(int line) { m_line = line; }

    QString expand(const QString &text) const;
    QString evaluate(const QString &expression) const;

    // The text with each [placeholder] replaced by evaluate(its inside); the one expansion of
    // bracketed placeholders (report memos and bill print statements alike).
    static QString expandWith(const QString &text, const std::function<QString(const QString &)> &evaluate);
    // Index of the "]" closing the "[" at start (brackets nest; quoted text is literal), or -1.
    static int closingBracket(const QString &text, int start);
    // Splits "NAME(a, 'b,c', [x])" into NAME and its raw parameters; false when not a call.
    static bool splitCall(const QString &expression, QString &name, QStringList &params);
    // 'text' -> text (trimmed); anything else trimmed as is.
    static QString unquote(const QString &param);

private:
    ReportEnvironment *m_environment;
    int m_page = 1;
    int m_line = 0;
};
