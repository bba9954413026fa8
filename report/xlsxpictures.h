#pragma once

#include "xlsxpackage.h"

#include <QImage>
#include <vector>

namespace Xlsx {

// A picture for the cell at row and col (1-based), or for the merged area that cell starts.
struct CellPicture {
    int row;
    int col;
    QImage image;
};

// Adds the pictures to the drawing of a worksheet (made when the sheet has none): each as large as
// fits into its cell less a point on every side, keeping its aspect ratio, centred and anchored to
// the cell so that it moves with it. Pictures with transparency are stored as PNG, others as JPEG.
// Throws Error when the sheet's drawing cannot take them.
void AddCellPictures(Package &package, const QString &sheetPart, XmlNode &sheet, const std::vector<CellPicture> &pictures);

} // namespace Xlsx
