#pragma once

#include "reporttemplate.h"

#include <QByteArray>
#include <QString>

// The template file format: XML text, root element "paxmor-report" with a format version.
// Reading throws ReportFormatError for a damaged, foreign or newer file.
namespace TemplateFormat {

constexpr int Version = 1;

QByteArray write(const ReportTemplate &report);
ReportTemplate read(const QByteArray &data);

// Shared with the prepared-report format: a picture as base64 PNG text and back.
QString imageToText(const QImage &image);
QImage imageFromText(const QString &text);

} // namespace TemplateFormat
