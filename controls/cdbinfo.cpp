#include "cdbinfo.h"
