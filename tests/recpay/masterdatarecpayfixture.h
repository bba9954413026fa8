#pragma once

#include "masterdatafixture.h"

#include <memory>

class QAction;
#include "recpaymainform.h"

// The master-data fixture with the module's main form built (its forms registered) and the
// navigation actions at hand.
class RecpayMasterDataTest : public MasterDataTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // Presses a navigation entry of the module and returns the form it brought up.
    QWidget *openFromNavigation(const QString &actionName);

    std::unique_ptr<recpay::TfdMainForm> mainForm;
};
