/*
 * Builds the rows every new account set starts with and writes them through a DemoWriter: the
 * fixed numbering rules, the company settings, locked group rows and the first administrator.
 * WriteStandardSetup is the entry point and writes in a set order: the administrator group first,
 * then the administrator whose 用户组 names that group, then the settings, the base currency and the
 * numbering rules. CheckFirstAdministrator holds the only checks on the administrator, and
 * WriteStandardSetup does not repeat them, so callers must run it first. Every stored password
 * goes through HashPassword, and each group row gets the hash of a fresh random secret.
 */
#include "standardsetup.h"

#include "demowriter.h"
#include "passwordhash.h"
#include "passwordpolicy.h"

#include <QRandomGenerator>

const QList<NumberingRule> &StandardNumberingRules()
{
    // A function-local static, built on the first call and returned by reference, so every caller
    // sees the same twelve rules in this order.
    static const QList<NumberingRule> rules = {
        {QStringLiteral("收款单"), QStringLiteral("SK")},     {QStringLiteral("付款单"), QStringLiteral("FK")},
        {QStringLiteral("应收票据"), QStringLiteral("PJ")},   {QStringLiteral("外发订单"), QStringLiteral("WD")},
        {QStringLiteral("外发领料单"), QStringLiteral("WL")}, {QStringLiteral("外发退料单"), QStringLiteral("WT")},
        {QStringLiteral("外发入库单"), QStringLiteral("WR")}, {QStringLiteral("外发检验单"), QStringLiteral("WJ")},
        {QStringLiteral("出货单"), QStringLiteral("CH")},     {QStringLiteral("销售退货单"), QStringLiteral("XT")},
        {QStringLiteral("采购入库单"), QStringLiteral("RK")}, {QStringLiteral("采购退货单"), QStringLiteral("CT")}};
    return rules;
}

QList<QPair<QString, QString>> StandardCompanySettings(const QString &companyName, const QDate &booksStart)
{
    // Only the year and month of booksStart are kept: 2026-03-17 becomes 2026-03-01 and is stored
    // below as the text "2026-03-01".
    const QDate start(booksStart.year(), booksStart.month(), 1);
    // The pairs come back in exactly this order, and WriteStandardSetup writes them to CONFIG in
    // that same order.
    return {
        {QStringLiteral("CompanyName"), companyName},
        {QStringLiteral("encpyname"), QString()},
        {QStringLiteral("Phone"), QString()},
        {QStringLiteral("fax"), QString()},
        {QStringLiteral("address"), QString()},
        {QStringLiteral("kjday"), QStringLiteral("31")},  // periods are calendar months
        {QStringLiteral("kjstartdate"), start.toString(QStringLiteral("yyyy-MM-dd"))},
        {QStringLiteral("CGCS"), QStringLiteral("0")},
        {QStringLiteral("CHCS"), QStringLiteral("0")},
        {QStringLiteral("BBYS"), QStringLiteral("1000")},
        {QStringLiteral("YQCGTX"), QStringLiteral("0")},
        {QStringLiteral("DJPRINT"), QStringLiteral("0")},
        {QStringLiteral("CGJHTX"), QStringLiteral("0")},
        {QStringLiteral("CKKZ"), QStringLiteral("1")},
        {QStringLiteral("LLCL"), QStringLiteral("0")},
        {QStringLiteral("LTDHKZ"), QStringLiteral("0")},
        {QStringLiteral("COSTSPLI"), QStringLiteral("0")},
        {QStringLiteral("JEDEC"), QStringLiteral("2")},
        {QStringLiteral("SAFEKCTX"), QStringLiteral("0")},
        {QStringLiteral("CG_ALLOW_CP"), QStringLiteral("0")},
        {QStringLiteral("WWLLCL"), QStringLiteral("1")},
        {QStringLiteral("WWTLCT"), QStringLiteral("1")},
    };
}

void WriteStandardNumberingRules(DemoWriter &w)
{
    // Every rule gets the same digit counts (2, 2, 0, 4) and an empty 保存时生成; only the bill title
    // and the prefix differ from row to row.
    for (const NumberingRule &rule : StandardNumberingRules())
        w.insert(QStringLiteral("DJBHRULE"), {{QStringLiteral("单据名称"), rule.bill},
                                              {QStringLiteral("单号前辍"), rule.prefix},
                                              {QStringLiteral("年份位数"), QStringLiteral("2")},
                                              {QStringLiteral("月份位数"), QStringLiteral("2")},
                                              {QStringLiteral("日期位数"), QStringLiteral("0")},
                                              {QStringLiteral("号码位数"), QStringLiteral("4")},
                                              {QStringLiteral("保存时生成"), QString()}});
}

QString LockedPassword()
{
    // The 32 bytes are filled as eight 32-bit words (size / 4), so every byte comes from the
    // system generator. Base64 then turns them into 44 Latin-1 characters before hashing.
    QByteArray secret(32, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(secret.data()), secret.size() / 4);
    // The secret is dropped once it is hashed, and each call draws a new one, so every group row
    // gets its own hash.
    return HashPassword(QString::fromLatin1(secret.toBase64()));
}

void WriteGroup(DemoWriter &w, const QString &name, const QString &note)
{
    // Group rows leave 用户组 empty and write no 权限. WriteStandardSetup's administrator row is the
    // one that fills both.
    w.insert(QStringLiteral("STDLB"), {{QStringLiteral("用户名"), name},
                                       {QStringLiteral("密码"), LockedPassword()},
                                       {QStringLiteral("用户组"), QString()},
                                       {QStringLiteral("属性"), QStringLiteral("1")},
                                       {QStringLiteral("备注"), note}});
}

void WriteAdministratorGroup(DemoWriter &w)
{
    WriteGroup(w, kAdministratorGroup, QStringLiteral("系统管理员组,拥有全部权限"));
}

bool CheckFirstAdministrator(const FirstAdministrator &admin, QString *error)
{
    // The name is judged after trimming, which matches the trimmed name WriteStandardSetup stores.
    // The password is taken as given, with any spaces.
    const QString name = admin.name.trimmed();
    if (name.isEmpty()) {
        *error = QStringLiteral("请给出第一个管理员的用户名");
        return false;
    }
    // An administrator named like the group would give STDLB two rows with the same 用户名.
    if (name == kAdministratorGroup) {
        *error = QStringLiteral("管理员的用户名不能是组名 %1").arg(kAdministratorGroup);
        return false;
    }
    if (admin.password.isEmpty()) {
        *error = QStringLiteral("第一个管理员 %1 须有密码").arg(name);
        return false;
    }
    // A new account set has the default policy until its company settings change it.
    if (const QString problem = CheckNewPassword(admin.password); !problem.isEmpty()) {
        *error = QStringLiteral("第一个管理员 %1 的密码不合要求: %2").arg(name, problem);
        return false;
    }
    return true;
}

void WriteStandardSetup(DemoWriter &w, const QString &companyName, const FirstAdministrator &admin, const QDate &today)
{
    // The group row must come before the administrator row whose 用户组 refers to it.
    WriteAdministratorGroup(w);
    // The name is trimmed here just as in CheckFirstAdministrator. Nothing here checks the name or
    // the password again.
    w.insert(QStringLiteral("STDLB"), {{QStringLiteral("用户名"), admin.name.trimmed()},
                                       {QStringLiteral("密码"), HashPassword(admin.password)},
                                       {QStringLiteral("用户组"), kAdministratorGroup},
                                       {QStringLiteral("权限"), QString(600, QChar(127))},
                                       {QStringLiteral("属性"), QStringLiteral("0")},
                                       {QStringLiteral("备注"), QStringLiteral("系统管理员")}});
    // today sets the start of the books: the first day of its month, as StandardCompanySettings
    // derives it.
    for (const auto &[key, value] : StandardCompanySettings(companyName, today))
        w.insert(QStringLiteral("CONFIG"), {{QStringLiteral("IDTYPE"), key}, {QStringLiteral("IDVALUE"), value}});
    // Writes the single currency row, marked as the base currency with a rate of 1.0.
    w.insert(QStringLiteral("STBZB"), {{QStringLiteral("币种名称"), QStringLiteral("人民币")},
                                       {QStringLiteral("货币符号"), QStringLiteral("RMB")},
                                       {QStringLiteral("汇率"), 1.0},
                                       {QStringLiteral("备注"), QStringLiteral("本位币")},
                                       {QStringLiteral("本币"), 1}});
    WriteStandardNumberingRules(w);
}
