/*
 * Fills a spreadsheet template from the open bill. ExportData gathers six session values, the
 * shown text of each bound control below the form's panels, and the used rows of Grid1 with its
 * image cells. ExportToXls, run by the form's aExportToXls action, hands that data with the bill's
 * template path to ExportByTemplate.
 */
#include "billexportpart.h"

#include "cdbmultigrid.h"
#include "cdbmultigridpicture.h"
#include "controlwalk.h"
#include "custombaseclass.h"
#include "sessionparams.h"
#include "templateexport.h"

#include <QAction>
#include <QHash>
#include <QWidget>

namespace {

// The shown text of every data-aware control below the containers, searched as FindControlByField
// does (children right after their parent), so the first control of a field name wins.
void CollectFieldTexts(const QList<QWidget *> &containers, QHash<QString, QString> &texts)
{
    for (QWidget *container : containers) {
        if (!container)
            continue;
        // Each child is searched right after it is visited, depth first. A field already collected
        // is not overwritten, so the first control bound to it wins; null containers are skipped.
        for (QWidget *child : container->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            auto *aware = dynamic_cast<CDBDataAware *>(child);
            if (aware && !aware->cdbFieldName().isEmpty() && !texts.contains(aware->cdbFieldName()))
                texts.insert(aware->cdbFieldName(), aware->cdbText());
            CollectFieldTexts({child}, texts);
        }
    }
}

} // namespace

BillExportPart::BillExportPart(TfdCustomBaseClass *form) : BillFormPart(form)
{
    connect(form->aExportToXls, &QAction::triggered, this, [this] { ExportToXls(); });
}

TemplateExport BillExportPart::ExportData() const
{
    TemplateExport data;
    // The session values are stored under their own keys, before any field texts are added.
    for (const char *key : {"companyname", "encpyname", "username", "fax", "telephone", "address"})
        data.setValue(QLatin1String(key), form()->params().value(QLatin1String(key)));
    QHash<QString, QString> texts;
    CollectFieldTexts(form()->Panels(), texts);
    for (auto it = texts.cbegin(); it != texts.cend(); ++it)
        data.setValue(it.key(), it.value());

    const TCDBGrid *grid = form()->Grid1;
    QStringList columns;
    // The grid's display captions name the line columns; setLinePicture later uses the same
    // captions.
    for (int c = 0; c < grid->ColCount(); ++c)
        columns << grid->Columns(c).DispText();
    QList<QStringList> lines;
    // Row 0 and the entry row are left out. Example: with EntryRow 4, rows 1, 2 and 3 become three
    // lines.
    for (int r = 1; r < grid->EntryRow(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid->ColCount(); ++c)
            cells << grid->GetCells(c, r);
        lines << cells;
    }
    data.setLines(columns, lines);
    // Only image columns are searched. A picture in grid row r goes to line r - 1, matching the
    // lines list built above.
    for (int c = 0; c < grid->ColCount(); ++c) {
        if (grid->Columns(c).DataType() != cbImage)
            continue;
        for (int r = 1; r < grid->EntryRow(); ++r)
            if (const TCellPicture *picture = grid->Picture(c, r); picture && !picture->image.isNull())
                data.setLinePicture(r - 1, columns.at(c), picture->image);
    }
    return data;
}

void BillExportPart::ExportToXls()
{
    ExportByTemplate(ExportData(), TemplateExport::templatePath(form()->BillName()));
}

// Created with order 50, the last of the three bill parts shown.
static const bool kRegistered =
    BillFormParts::Register(50, [](TfdCustomBaseClass *form) { return new BillExportPart(form); });
