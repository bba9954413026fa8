#pragma once

#include "billformpart.h"

class TemplateExport;

// The bill form's 导出 action: writes the bill into a copy of its spreadsheet template
// dot/<bill name>.xlsx (header fields by name, one gridline row per used line, pictures into
// their cells).
class BillExportPart : public BillFormPart {
    Q_OBJECT
public:
    explicit BillExportPart(TfdCustomBaseClass *form);

    // What the template is filled with: company values, the bound controls' texts and the used lines.
    TemplateExport ExportData() const;
    void ExportToXls();
};
