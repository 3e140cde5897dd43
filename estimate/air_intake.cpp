#include "estimate/air_intake.h"

#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/extended_ops.h"
#include "estimate/arithmetic/fp_flags.h"
#include "estimate/arithmetic/narrowing.h"
#include "estimate/arithmetic/square_root.h"
#include "estimate/figure_text/read_figure.h"
#include "exception/errors.h"

#include <string>
#include <vector>

namespace airintake {

namespace {

constexpr std::uint64_t kDouble3_6 = 0x400CCCCCCCCCCCCDu;
constexpr std::uint64_t kDouble1_3 = 0x3FF4CCCCCCCCCCCDu;
constexpr std::uint64_t kDouble1_2 = 0x3FF3333333333333u;
constexpr Single kOne{0x3F800000u};
constexpr Single kHalf{0x3F000000u};
constexpr Single kTwo{0x40000000u};
constexpr Single kAreaScale{0x461C4000u}; // 10000

// The traps the program runs with: an invalid operation, a division by zero
// and an overflow stop the estimate; underflow and inexact stay quiet.
constexpr std::uint8_t kTrappedFlags = kFlagInvalid | kFlagZeroDivide | kFlagOverflow;

// Throws the error for the trapped flag that is raised. Out of line: the
// estimate's every step checks, and almost never throws.
[[noreturn, gnu::noinline]] void raiseTrap(const FpFlags& flags) {
    // One operation raises at most one trapped condition; the order only
    // matters if a caller batches several operations before checking.
    if (flags.has(kFlagInvalid)) {
        throw EInvalidOp();
    }
    if (flags.has(kFlagZeroDivide)) {
        throw EZeroDivide();
    }
    throw EOverflow();
}

// Turns the trapped flags raised so far into the matching error:
// invalid -> EInvalidOp, zero-divide -> EZeroDivide, overflow -> EOverflow.
void checkStep(const FpFlags& flags) {
    if ((flags.raised & kTrappedFlags) != 0) {
        raiseTrap(flags);
    }
}

// One evaluation's arithmetic: every operation is checked as soon as it is
// done, so an error names the operation that caused it, as a hardware trap
// would.
class Evaluation {
public:
    Extended load(Single x) { return checked(extendedFromSingle(x, m_flags)); }
    Extended times(const Extended& a, const Extended& b) { return checked(mul(a, b, m_flags)); }
    Extended over(const Extended& a, const Extended& b) { return checked(div(a, b, m_flags)); }

    Single store(const Extended& x) {
        const Single stored = extendedToSingle(x, m_flags);
        checkStep(m_flags);
        return stored;
    }

private:
    Extended checked(const Extended& x) {
        checkStep(m_flags);
        return x;
    }

    FpFlags m_flags;
};

// The constants, widened to extended once: a single or a double widens
// exactly, so this is the value each step would load.
struct Constants {
    Extended speedFactor;  // 1 / 3.6, the double 3.6 inverted in extended
    Extended powerFactor;  // 1 / 70 in extended
    Extended inletAspect;  // the double nearest 1.3
    Extended outletMargin; // the double nearest 1.2
    Extended one;
    Extended areaScale;
    Extended half;
    Extended two;
};

const Constants& constants() {
    static const Constants values = [] {
        FpFlags quiet;
        const Extended one = extendedFromSingle(kOne, quiet);
        return Constants{div(one, extendedFromDouble(kDouble3_6, quiet), quiet),
                         div(one, extendedFromUint64(70), quiet),
                         extendedFromDouble(kDouble1_3, quiet),
                         extendedFromDouble(kDouble1_2, quiet),
                         one,
                         extendedFromSingle(kAreaScale, quiet),
                         extendedFromSingle(kHalf, quiet),
                         extendedFromSingle(kTwo, quiet)};
    }();
    return values;
}

// What the maths routine reports for a square root of a negative number.
constexpr const char* kDomainErrorReport = "pow: DOMAIN error";

// The root the C library's pow(x, 0.5) gives, rounded to single: a negative
// area adds the routine's report to `reports` and yields a NaN that the rest
// of the evaluation carries quietly.
Single rootOf(Single x, std::vector<std::string>& reports) {
    FpFlags flags; // invalid here is the domain error: reported, never trapped
    const Single root = squareRoot(x, flags);
    if (flags.has(kFlagInvalid)) {
        reports.emplace_back(kDomainErrorReport);
    }
    return root;
}

// The quantities the thirteen steps store, each a single.
struct Quantities {
    Single power;           // P, HP
    Single speed;           // V, km/h
    Single secondsPerMetre; // 1 / (V in m/s)
    Single area;            // A, the inlet area in cm2
    Single side;            // s1 = sqrt(A)
    Single length;          // c = s1 * 1.3
    Single width;           // w = A / c
    Single pairLength;      // c2 = c / 2, one of the two inlets
    Single pairWidth;       // w2 = w: each inlet is half the single one, A / 2
    Single outletArea;      // D = A * 1.2
    Single outletSide;      // s2 = sqrt(D)
    Single outletLength;    // e = s2 * 2
    Single outletWidth;     // f = D / e
};

// The thirteen steps, in order; each line is one step and stores its result.
// The maths routine's reports go to `domainErrors`, in the order of the steps.
Quantities evaluate(std::string_view speedText, std::string_view powerText, char sep,
                    std::vector<std::string>& domainErrors) {
    const Constants& k = constants();
    Evaluation ev;
    Quantities q;
    // The power is read (and stored) first: its error is the one reported.
    q.power = ev.store(StrToFloat(powerText, sep));
    q.speed = ev.store(StrToFloat(speedText, sep));
    q.secondsPerMetre = ev.store(ev.over(k.one, ev.times(k.speedFactor, ev.load(q.speed))));
    const Extended scaled = ev.times(ev.load(q.secondsPerMetre), k.areaScale);
    q.area = ev.store(ev.times(ev.times(scaled, ev.load(q.power)), k.powerFactor));
    q.side = rootOf(q.area, domainErrors);
    q.length = ev.store(ev.times(ev.load(q.side), k.inletAspect));
    q.width = ev.store(ev.over(ev.load(q.area), ev.load(q.length)));
    q.pairLength = ev.store(ev.times(ev.load(q.length), k.half));
    // The single inlet split in two along its length: each keeps the full
    // width, so the pair together is the area A. Halving the width as well
    // would leave each inlet A / 4 and the pair only half of what is needed.
    q.pairWidth = q.width;
    q.outletArea = ev.store(ev.times(ev.load(q.area), k.outletMargin));
    q.outletSide = rootOf(q.outletArea, domainErrors);
    q.outletLength = ev.store(ev.times(ev.load(q.outletSide), k.two));
    q.outletWidth = ev.store(ev.over(ev.load(q.outletArea), ev.load(q.outletLength)));
    return q;
}

} // namespace

AirIntakeEstimate EstimateAirIntake(std::string_view speedText, std::string_view powerText,
                                    char decimalSeparator) {
    AirIntakeEstimate estimate;
    // All thirteen steps complete before any text is built.
    const Quantities quantities =
        evaluate(speedText, powerText, decimalSeparator, estimate.domainErrors);
    writeResultTexts({quantities.area, quantities.pairLength, quantities.pairWidth,
                      quantities.outletArea, quantities.outletLength, quantities.outletWidth},
                     decimalSeparator, estimate.texts);
    return estimate;
}

} // namespace airintake
