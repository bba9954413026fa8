#pragma once

#include "cdgridmodel.h"

#include <functional>
#include <vector>

// Sorts the lines of a report grid by one column, stable in both directions: lines with equal
// keys keep their order. Total rows stay where they are and split the lines into segments that
// are sorted one by one. Numeric columns compare by value (empty cells first, texts that are no
// number after every number); other columns compare their texts.
void SortGridLines(std::vector<TCDGridRow> &rows, int col, bool numeric, bool ascending,
                   const std::function<bool(const TCDGridRow &)> &isTotalRow);
