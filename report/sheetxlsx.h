#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One worksheet of texts written as an .xlsx workbook. Cells of the columns marked numeric whose
// text is a number (thousands separators allowed) are stored as numbers, so that a spreadsheet
// can sum them; every other cell is stored as text. Rows listed in boldRows are bold.
struct TextSheet {
    QString sheetName = QStringLiteral("报表");
    QList<QStringList> rows;
    QList<bool> numericColumns;
    QList<double> columnWidths;  // in characters; missing or 0 leaves the default
    QList<int> boldRows;
};

// False with the reason in error when the file cannot be written.
bool WriteSheetXlsx(const TextSheet &table, const QString &path, QString *error = nullptr);
