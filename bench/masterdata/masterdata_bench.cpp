// Master-data import against bare SQL on the same data in the same run: 10 000 materials loaded
// into an emptied SPMCB in one transaction. "ratio" = the import's time per iteration divided by
// the bare baseline's, measured just before.
#include "benchsupport.h"
#include "masterdataimport.h"
#include "sheetreader.h"

#include <QSqlQuery>

namespace {

// Data rows in the sheet, not counting its header row.
constexpr int kRows = 10000;

// Built once: a header row with the five SPMCB column names, then kRows data rows. The bare loop
// skips the header by starting at row 1.
const SheetTable &Sheet()
{
    static const SheetTable sheet = [] {
        SheetTable s;
        s.rows << QVector<QVariant>{QStringLiteral("物料编号"), QStringLiteral("品名规格"), QStringLiteral("类型"),
                                    QStringLiteral("计量单位"), QStringLiteral("成本价")};
        for (int i = 1; i <= kRows; ++i)
            s.rows << QVector<QVariant>{QStringLiteral("M%1").arg(i, 6, 10, QLatin1Char('0')),
                                        QStringLiteral("螺丝 M%1x20").arg(i % 50), QStringLiteral("原材料"),
                                        QStringLiteral("个"), 0.25 + i % 100};
        return s;
    }();
    return sheet;
}

double g_baselineNs = 0;

void BM_Import10k_BareSql(benchmark::State &state)
{
    // Each import benchmark has its own fresh database.
    BenchDatabase b(QStringLiteral("bench-import-bare"));
    const SheetTable &sheet = Sheet();
    const auto start = BenchClock::now();
    for (auto _ : state) {
        b.db.transaction();
        QSqlQuery q(b.db);
        // Emptied inside the same transaction, so each iteration replaces the rows of the one
        // before.
        q.exec(QStringLiteral("DELETE FROM SPMCB"));
        q.prepare(QStringLiteral("INSERT INTO SPMCB(物料编号,品名规格,类型,计量单位,成本价) VALUES(?,?,?,?,?)"));
        for (int r = 1; r < sheet.rows.size(); ++r) {
            // The five sheet columns bind in the order of the INSERT's columns.
            for (int c = 0; c < 5; ++c)
                q.bindValue(c, sheet.rows[r][c]);
            q.exec();
        }
        b.db.commit();
    }
    g_baselineNs = NsPerIteration(start, state);
}

void BM_Import10k_MasterDataImport(benchmark::State &state)
{
    BenchDatabase b(QStringLiteral("bench-import-product"));
    const SheetTable &sheet = Sheet();
    const auto start = BenchClock::now();
    for (auto _ : state) {
        MasterDataImport import(*b.pool, QStringLiteral("SPMCB"), QStringLiteral("物料编号"));
        import.clearOld = true;
        int calls = 0;
        import.progress = [&calls](int, int) { return ++calls > 0; };
        // The count excludes the header row, so a full import reports exactly kRows.
        if (import.run(sheet) != MasterDataImport::Imported || import.importedRows != kRows)
            state.SkipWithError("import failed");
    }
    ReportRatio(state, NsPerIteration(start, state), g_baselineNs);
}

} // namespace

// Bare first, so the import's ratio has its baseline.
BENCHMARK(BM_Import10k_BareSql)->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK(BM_Import10k_MasterDataImport)->Unit(benchmark::kMillisecond)->Iterations(5);
