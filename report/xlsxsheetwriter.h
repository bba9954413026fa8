#pragma once

#include <QByteArray>
#include <QString>
#include <QXmlStreamWriter>

// A plain workbook of one worksheet of cells, as the list and report exports write it: the
// worksheet's XML is written cell by cell, the rest of the workbook (content types,
// relationships, workbook and styles parts) is fixed. The styles hold two cell formats: the
// normal one and a bold one.
namespace Xlsx {

// Whether text is a plain decimal number ("-12", "390.50") that a cell can store as its value.
bool isPlainNumber(const QString &text);

// The XML of one worksheet, written in order: the column widths first, then the rows in
// ascending order, each with its cells from left to right. Rows and columns count from 0.
class WorksheetWriter {
public:
    WorksheetWriter();
    WorksheetWriter(const WorksheetWriter &) = delete;
    WorksheetWriter &operator=(const WorksheetWriter &) = delete;

    // A custom width of a column, in characters.
    void setColumnWidth(int column, double width);
    void startRow(int row);
    // A cell of the current row, stored as the number text when asNumber (text must then be a
    // plain number) and as a text otherwise.
    void addCell(int column, const QString &text, bool asNumber, bool bold);
    // The finished part; the writer takes nothing more after it.
    QByteArray finish();

private:
    QByteArray m_out;
    QXmlStreamWriter m_xml;
    bool m_inColumns = false;
    bool m_inSheetData = false;
    bool m_inRow = false;
    int m_row = 0;

    void openSheetData();
};

// Writes the workbook of the one worksheet sheetXml, shown as sheetName (cut to the 31
// characters a sheet name may have), to path; false with the reason in error.
bool writeSingleSheetWorkbook(const QString &path, const QString &sheetName, const QByteArray &sheetXml,
                              QString *error = nullptr);

} // namespace Xlsx
