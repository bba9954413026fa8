#pragma once

#include "cdgridmodel.h"

#include <QColor>
#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

// The settings of a report grid that survive between sessions, one file per form in the TEMP
// folder of the home folder (HomeFolder()), as JSON text.
struct TCDGridLayout {
    struct Column {
        QString title;
        int width = 64;
        TCDColumnInfo info;
    };
    std::vector<Column> columns;
    QString validText;
    QString sumText;
    bool total = false;
    bool canSort = false;
    bool multiTitle = false;
    bool multiSelect = false;
    bool wDraw = true;
    bool rowSelect = false;
    int defaultRowHeight = 20;
    QColor jiColor, ouColor, topColor;
    QString font, topFont;
};

// <home>/TEMP
QString GridLayoutFolder();
// Writes the layout, creating the folder; false when it cannot be written.
bool WriteGridLayout(const QString &path, const TCDGridLayout &layout);
// The layout of the file, or nothing when it is missing or damaged in any part.
std::optional<TCDGridLayout> ReadGridLayout(const QString &path);
// The layout of a file's text, or nothing when it is damaged in any part.
std::optional<TCDGridLayout> ParseGridLayout(const QByteArray &text);
