#pragma once

#include <QIcon>

class QPainter;

// The program's icons: a blue tile with a white ledger sheet and a badge, drawn at the usual icon
// sizes so that they stay sharp in title bars, task bars and the MDI system menu. The program's
// badge is an orange gear, the report designer's an orange pencil.
enum class IconBadge { Gear, Pencil };

// Paints the icon into the square (0, 0, size, size): the pixmaps below, and the scalable (SVG)
// icons the install rules write.
void PaintIcon(QPainter &painter, qreal size, IconBadge badge);

QIcon ProgramIcon();
QIcon ReportDesignerIcon();
