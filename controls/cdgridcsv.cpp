/*
 * Builds the CSV bytes of a grid model row by row and writes them through QSaveFile, so a failed
 * write leaves no partly written file at the path.
 */
#include "cdgridcsv.h"

#include "cdgridmodel.h"
#include "csvfield.h"

#include <QSaveFile>

QByteArray GridCsvBytes(const TCDGridModel &model)
{
    QString text;
    for (int r = 0; r < model.RowCount(); ++r) {
        for (int c = 0; c < model.ColCount(); ++c) {
            if (c > 0)
                text += QLatin1Char(',');
            text += CsvField(model.Cell(c, r));
        }
        text += QLatin1String("\r\n");
    }
    return QByteArray("\xEF\xBB\xBF") + text.toUtf8();
}

bool WriteGridCsv(const TCDGridModel &model, const QString &path, QString *error)
{
    QSaveFile file(path);
    // Failing at any of the open, write or commit steps lands here; errorString gives the reason
    // for that step.
    if (!file.open(QIODevice::WriteOnly) || file.write(GridCsvBytes(model)) < 0 || !file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}
