#pragma once

#include <QHash>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

// Fills a copy of a spreadsheet template (.xlsx, as Excel or LibreOffice save it) with one bill.
// The template's defined names say where the bill goes:
// - "gridline" is the row (or block of rows) that shows one bill line: it is copied below itself
//   once per further line, with its heights, styles, merged cells and formulas; the rows under it
//   move down, and the defined names, merged cells, formulas, drawings and other ranges of the
//   sheet follow them;
// - every other name of a single cell is a field cell: its text holds placeholders in square
//   brackets ("票据号码:[票据号码]"), each replaced by the header value of that name, or by the text
//   of the grid column of that name in a line. A cell that names a grid column is written once per
//   line, one row (gridline block) further down each time. A cell inside the gridline row belongs
//   to the lines: it looks up grid columns before header values and is written on every line. A placeholder that names a picture puts
//   the picture into the cell (the merged area when the cell starts one), as large as fits while
//   keeping its aspect ratio. Unknown names read empty; names compare without case.
// The template itself is never changed; the filled copy replaces the target file only when it was
// written completely.
class TemplateExport {
public:
    void setValue(const QString &name, const QString &text);
    void setPicture(const QString &name, const QImage &picture);
    // The bill's lines: the grid's column names and, for every used line, its cell texts in column order.
    void setLines(const QStringList &columns, const QList<QStringList> &lines);
    // The picture of a picture column in a line (line 0 is the first).
    void setLinePicture(int line, const QString &column, const QImage &picture);
    int lineCount() const { return int(m_lines.size()); }

    // Writes the filled copy of templatePath to targetPath; false with the reason in error.
    bool write(const QString &templatePath, const QString &targetPath, QString *error = nullptr) const;
    // The filled copy of a template held in memory.
    bool fill(const QByteArray &templateBytes, QByteArray &out, QString *error = nullptr) const;

    // "dot/<billName>.xlsx" below the home folder.
    static QString templatePath(const QString &billName);

    // What a placeholder gives for a line (1 for the first): its text or picture, and whether it
    // named a grid column whose next line follows. Header values come first unless lineFirst.
    struct Answer {
        QString text;
        QImage picture;
        bool isLineValue = false;
        bool more = false;
    };
    Answer provide(const QString &name, int line, bool lineFirst = false) const;

private:
    QHash<QString, QString> m_values;
    QHash<QString, QImage> m_pictures;
    QHash<QString, int> m_columns;
    QList<QStringList> m_lines;
    QHash<QPair<int, int>, QImage> m_linePictures;
};

// The bill form's export by template: asks for the target file ("excel file(*.xlsx)|*.xlsx"), writes it,
// says "导出失败:" + the reason when that fails and otherwise offers to open the file. Returns
// whether a file was written (false also when the operator cancelled).
bool ExportByTemplate(const TemplateExport &data, const QString &templatePath);
