// The control of the transcript comparison: linked into
// calc-replay-plain-division in place of the core's own divideExtended, so
// that quotients are rounded once, straight to a double. Its transcripts
// must differ from the real ones wherever a double divides that way: proof
// that the comparison sees a change of one unit in the last place.
//
//   divideExtended(478783212, 168870712) == 0x1.6ae8058d9dce1p+1 here,
//   0x1.6ae8058d9dce2p+1 in the core.
#include "core/ExtendedArithmetic.h"

namespace vortela {

double divideExtended(double a, double b) noexcept {
    return a / b;
}

} // namespace vortela
