#pragma once

#include "masterdatafixture.h"
#include "recpaymainform.h"

// The master-data fixture with the receivables module's main form built.
using RecpayMasterDataTest = ModuleMasterDataTest<recpay::TfdMainForm>;
