// The sibling library's rounding, done on the decimal value the number reads
// as (so 2.675 rounds to 2.68, not to its binary neighbour's 2.67), and the
// decimals needed to show a set of numbers exactly.
#pragma once

#include <vector>

namespace kad {

double Zaokraglij(double n, int decimals);       // half away from zero
double ZaokraglijWGore(double n, int decimals);  // towards +infinity
double ZaokraglijWDol(double n, int decimals);   // towards -infinity
// The fewest decimals, at most 10, that show every number exactly.
int MinimalnaIloscMiejscPoPrzecinku(const std::vector<double>& numbers);

}  // namespace kad
