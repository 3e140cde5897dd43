#include "estimate/air_intake.h"

#include "estimate/decimal_separator.h"

#include <cstdio>

namespace airintake {

namespace {

constexpr std::uint64_t kDouble3_6 = 0x400CCCCCCCCCCCCDu;
constexpr std::uint64_t kDouble1_3 = 0x3FF4CCCCCCCCCCCDu;
constexpr std::uint64_t kDouble1_2 = 0x3FF3333333333333u;
constexpr Single kOne{0x3F800000u};
constexpr Single kHalf{0x3F000000u};
constexpr Single kTwo{0x40000000u};
constexpr Single kAreaScale{0x461C4000u}; // 10000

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

struct Constants {
    Extended speedFactor;  // 1 / 3.6, the double 3.6 inverted in extended
    Extended powerFactor;  // 1 / 70 in extended
    Extended inletAspect;  // the double nearest 1.3
    Extended outletMargin; // the double nearest 1.2
};

const Constants& constants() {
    static const Constants values = [] {
        FpFlags quiet;
        const Extended one = extendedFromSingle(kOne, quiet);
        return Constants{div(one, extendedFromDouble(kDouble3_6, quiet), quiet),
                         div(one, extendedFromUint64(70), quiet),
                         extendedFromDouble(kDouble1_3, quiet),
                         extendedFromDouble(kDouble1_2, quiet)};
    }();
    return values;
}

// The root the C library's pow(x, 0.5) gives, rounded to single: a negative
// area is reported through the hook and yields a NaN that the rest of the
// evaluation carries quietly.
Single rootOf(Single x, const EstimateSettings& settings) {
    bool domainError = false;
    const Single root = squareRoot(x, domainError);
    if (domainError && settings.onDomainError) {
        char report[32];
        std::snprintf(report, sizeof report, "%s: %s error", "pow", "DOMAIN");
        settings.onDomainError(report);
    }
    return root;
}

} // namespace

void reportDomainErrorToStderr(const std::string& report) {
    std::fprintf(stderr, "%s\n", report.c_str());
}

AirIntakeTexts EstimateAirIntake(std::string_view speedText, std::string_view powerText,
                                 const EstimateSettings& settings) {
    const Constants& k = constants();
    const char sep = settings.decimalSeparator;
    Evaluation ev;
    // The power is read (and stored) first: its error is the one reported.
    const Single power = ev.store(StrToFloat(powerText, sep));
    const Single speed = ev.store(StrToFloat(speedText, sep));
    const Single t = ev.store(ev.over(ev.load(kOne), ev.times(k.speedFactor, ev.load(speed))));
    const Extended scaled = ev.times(ev.load(t), ev.load(kAreaScale));
    const Single area = ev.store(ev.times(ev.times(scaled, ev.load(power)), k.powerFactor));
    const Single side = rootOf(area, settings);
    const Single length = ev.store(ev.times(ev.load(side), k.inletAspect));
    const Single width = ev.store(ev.over(ev.load(area), ev.load(length)));
    const Single pairLength = ev.store(ev.times(ev.load(length), ev.load(kHalf)));
    const Single pairWidth = ev.store(ev.times(ev.load(width), ev.load(kHalf)));
    const Single outletArea = ev.store(ev.times(ev.load(area), k.outletMargin));
    const Single outletSide = rootOf(outletArea, settings);
    const Single outletLength = ev.store(ev.times(ev.load(outletSide), ev.load(kTwo)));
    const Single outletWidth = ev.store(ev.over(ev.load(outletArea), ev.load(outletLength)));

    FpFlags exact; // widening a single is exact and raises nothing here
    const auto figure = [&](std::string& text, std::string_view mask, Single x) {
        text += FormatFloat(mask, extendedFromSingle(x, exact), sep);
    };
    AirIntakeTexts texts;
    // Room for the longest texts up front: growing them costs more than the
    // arithmetic does.
    texts.inletArea.reserve(48);
    texts.inletPair.reserve(64);
    texts.outlet.reserve(96);
    figure(texts.inletArea, "   0.00", area);
    texts.inletArea += " cm2";

    texts.inletPair = " Duas entradas de ";
    figure(texts.inletPair, " 0.00", pairLength);
    texts.inletPair += " x";
    figure(texts.inletPair, " 0.00", pairWidth);
    texts.inletPair += " cm";

    figure(texts.outlet, "   0.00", outletArea);
    texts.outlet += " cm2 ou ";
    figure(texts.outlet, "   0.00", outletLength);
    texts.outlet += " x ";
    figure(texts.outlet, "   0.00", outletWidth);
    texts.outlet += " cm ";
    return texts;
}

AirIntakeTexts EstimateAirIntake(std::string_view speedText, std::string_view powerText) {
    EstimateSettings settings;
    settings.decimalSeparator = readUserDecimalSeparator();
    return EstimateAirIntake(speedText, powerText, settings);
}

} // namespace airintake
