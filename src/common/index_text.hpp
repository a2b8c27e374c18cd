#pragma once

#include <string>

namespace quarlo {

// Three indices as the pictures label a reflection or a direction: each as a
// blank (a minus for a negative value), its digits and a blank, joined with
// nothing between them: 1 0 -1 gives " 1  0 -1 ".
std::string indexTripleText(int a, int b, int c);

}  // namespace quarlo
