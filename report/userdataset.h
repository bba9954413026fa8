#pragma once

#include <QString>
#include <functional>

// A row source the caller gives the report: a number of records and a cursor over them. The
// report moves the cursor; the caller's variable handlers read recNo() to know the printed row.
// A column source (the records of a column band) can also tell each column's width and kind.
class UserDataset {
public:
    explicit UserDataset(const QString &name = {}, int count = 0) : m_name(name), m_count(qMax(0, count)) {}

    QString name() const { return m_name; }
    void setName(const QString &name) { m_name = name; }

    // The range ends after this many records.
    void setRangeEndCount(int count) { m_count = qMax(0, count); m_recNo = 0; }
    int count() const { return m_count; }

    void first() { m_recNo = 0; }
    void next() { if (m_recNo < m_count) ++m_recNo; }
    void moveTo(int record) { m_recNo = qBound(0, record, m_count); }
    bool eof() const { return m_recNo >= m_count; }
    int recNo() const { return m_recNo; }

    // Column sources: width in millimetres of a record's column (0 keeps the template's width)
    // and whether its values are numbers (right-aligned [cell] views).
    std::function<double(int)> columnWidth;
    std::function<bool(int)> numericColumn;
    // Column sources: how many leading columns name a line (a customer, a bill); when the columns
    // are split over several pages across, these print again at the left of every page.
    int repeatedColumns = 0;
    // Column sources: header texts "A|B" are titles of two levels; adjacent columns sharing "A"
    // print one upper cell "A" over their lower cells "B" (as the report grid shows them).
    bool twoLevelTitles = false;

private:
    QString m_name;
    int m_count = 0;
    int m_recNo = 0;
};

// Width of a grid column on the screen (96 pixels per inch) in millimetres, for columnWidth.
inline double ScreenPixelsToMm(int pixels) { return pixels * 25.4 / 96.0; }
