/*
 * Checks that FormClassRegistry looks names up without regard to case, treats differently cased
 * names as one entry, and lets a later registration replace an earlier one only when asked. Each
 * FormClass here makes a QLabel that carries a marker, so MarkerOf can tell which factory was
 * kept.
 */
#include "formclassregistry.h"

#include <QLabel>
#include <gtest/gtest.h>

namespace {

FormClass Named(const QString &name, const QString &marker)
{
    return FormClass{name, [marker](QWidget *parent) -> QWidget * { return new QLabel(marker, parent); }};
}

QString MarkerOf(const FormClass *formClass)
{
    // The created widget has no parent and is owned by the unique_ptr, so it is deleted once its
    // text has been read.
    std::unique_ptr<QWidget> w(formClass->create(nullptr));
    return static_cast<QLabel *>(w.get())->text();
}

} // namespace

TEST(FormClassRegistry, FindsNamesWithoutRegardToCase)
{
    FormClassRegistry registry;
    registry.RegisterFormClass(Named(QStringLiteral("TfbYSZK"), QStringLiteral("a")));
    ASSERT_NE(registry.FindFormClass(QStringLiteral("tfbyszk")), nullptr);
    ASSERT_NE(registry.FindFormClass(QStringLiteral("TFBYSZK")), nullptr);
    // A name one letter short is not found; the whole name must match.
    EXPECT_EQ(registry.FindFormClass(QStringLiteral("TfbYSZ")), nullptr);
}

TEST(FormClassRegistry, FirstRegistrationWinsUnlessReplacing)
{
    FormClassRegistry registry;
    registry.RegisterFormClass(Named(QStringLiteral("TfGYSBiao"), QStringLiteral("first")));
    registry.RegisterFormClass(Named(QStringLiteral("TFGYSBIAO"), QStringLiteral("second")), false);
    EXPECT_EQ(registry.count(), 1);
    EXPECT_EQ(MarkerOf(registry.FindFormClass(QStringLiteral("TfGYSBiao"))), QStringLiteral("first"));

    registry.RegisterFormClass(Named(QStringLiteral("tfgysbiao"), QStringLiteral("third")), true);
    EXPECT_EQ(registry.count(), 1);
    EXPECT_EQ(MarkerOf(registry.FindFormClass(QStringLiteral("TfGYSBiao"))), QStringLiteral("third"));
}

TEST(FormClassRegistry, ClassNamesDropTheirNamespace)
{
    EXPECT_EQ(FormClassRegistry::ClassNameOf("recpay::TfdMainForm"), QStringLiteral("TfdMainForm"));
    EXPECT_EQ(FormClassRegistry::ClassNameOf("TfdXSKD"), QStringLiteral("TfdXSKD"));
}
