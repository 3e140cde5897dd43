// Boundary cases of the 80-bit arithmetic, written as bit patterns. Each table
// probes one decision of the rounding or special-value logic: ties in both
// directions, carries out of the significand, the subnormal and overflow edges
// of the extended, single and double formats, signed zeros and NaNs.

#include "estimate/arithmetic/compare.h"
#include "estimate/arithmetic/extended.h"
#include "estimate/arithmetic/extended_ops.h"
#include "estimate/arithmetic/extended_ops_for_tests.h"
#include "estimate/arithmetic/narrowing_for_tests.h"
#include "estimate/arithmetic/round_to_integral.h"
#include "estimate/arithmetic/square_root.h"
#include "extended_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace airintake {
namespace {

// Each section below pairs a table of rows with a parameterised test: a row supplies operands as
// bit patterns, the test runs one operation with its own FpFlags, and the result is compared with
// the row's expectation. Where an operation takes flags, the test checks the raised set too, so a
// correct value with a wrong flag still fails. The rows draw on the constants defined first. The
// row's name becomes the name of its test case, and a PrintTo overload shows its inputs when it
// fails.
constexpr std::uint8_t kNone = 0;
// The short names keep a table row on one line. A row's flags are the complete set expected, not a
// minimum: the tests compare them for equality with what was raised, so an extra flag fails just
// as a missing one does.
constexpr std::uint8_t kI = kFlagInvalid;
constexpr std::uint8_t kZ = kFlagZeroDivide;
constexpr std::uint8_t kX = kFlagInexact;
// Overflow is paired with inexact because the infinity returned is not the exact result. An
// infinity that comes from an infinite operand or from a division by zero is a different case, and
// its rows expect kNone or kZ.
constexpr std::uint8_t kOX = kFlagOverflow | kFlagInexact;
// Underflow also needs a loss of bits. The smallest normal times one half is subnormal but exact,
// so its row expects kNone; the smallest subnormal times one half rounds to zero and expects kUX.
constexpr std::uint8_t kUX = kFlagUnderflow | kFlagInexact;

// As a significand this is the largest one, so rounding it up by one unit carries out: the
// significand becomes 0x8000000000000000 and the exponent grows by one. As a plain integer it is
// 2^64 - 1, which the integer rows use.
constexpr std::uint64_t kAllOnes = 0xFFFFFFFFFFFFFFFFu;

// The members are sign, biased exponent and significand. A normal value is sig64 / 2^63 *
// 2^(biasedExp - 0x3FFF), with the leading one stored explicitly, unlike in a single or double.
// For kThree that is 1.5 * 2^(0x4000 - 0x3FFF) = 3.
constexpr Extended kPlusZero{0, 0, 0};
// Differs from kPlusZero in the sign alone. Rows that expect one or the other pin down the sign
// rules, for example that -0 + -0 stays -0 while -0 + +0 gives +0.
constexpr Extended kMinusZero{1, 0, 0};
constexpr Extended kOne{0, 0x3FFF, kIntegerBit};
constexpr Extended kMinusOne{1, 0x3FFF, kIntegerBit};
constexpr Extended kTwo{0, 0x4000, kIntegerBit};
constexpr Extended kHalf{0, 0x3FFE, kIntegerBit};
constexpr Extended kThree{0, 0x4000, 0xC000000000000000};
constexpr Extended kOneAndHalf{0, 0x3FFF, 0xC000000000000000};
// An infinity has the top exponent and nothing but the integer bit in its significand. Any further
// significand bit would make it a NaN, which is why the NaN constants below carry nonzero low
// bits.
constexpr Extended kInf{0, kExtendedMaxExp, kIntegerBit};
constexpr Extended kMinusInf{1, kExtendedMaxExp, kIntegerBit};
// The top exponent, 0x7FFF, is taken by infinities and NaNs, so finite values end at 0x7FFE. The
// value is 2^16384 - 2^16320, and adding half an ulp or more to it has to overflow.
constexpr Extended kMaxFinite{0, 0x7FFE, kAllOnes};
// Biased exponent 1 is the lowest that goes with a set integer bit here, giving 2^(1 - 0x3FFF) =
// 2^-16382. Results below this are the ones that can raise underflow.
constexpr Extended kMinNormal{0, 1, kIntegerBit};
// Biased exponent 0 uses the same scale as exponent 1 but without the integer bit, so this is
// 2^-16382 * 2^-63 = 2^-16445. The shared scale lets two subnormals of 0x4000000000000000 add up
// to exactly kMinNormal.
constexpr Extended kMinSubnormal{0, 0, 1};
// 1 - 2^-64: the largest value below one.
constexpr Extended kBelowOne{0, 0x3FFE, kAllOnes};
// 2^-64: half an ulp of one.
constexpr Extended kHalfUlpOfOne{0, 0x3FBF, kIntegerBit};

// Bit 62, just below the integer bit, marks a NaN as quiet. The low bits 0x1234 are a recognisable
// payload, so a row can tell a NaN that was passed through from the default NaN of an invalid
// operation.
constexpr Extended kQuietNaN{0, kExtendedMaxExp, 0xC000000000001234};
// The payload is larger than kQuietNaN's and the sign is opposite. With both as operands, in
// either order, the rows show that the larger significand is chosen, not the first operand and not
// the positive one.
constexpr Extended kBigQuietNaN{1, kExtendedMaxExp, 0xC000000000005678};
// Bit 62 is clear, which makes it signalling, and the nonzero payload keeps it from being an
// infinity. Using it in arithmetic raises invalid and sets bit 62: 0x8000000000001234 becomes
// 0xC000000000001234.
constexpr Extended kSignalingNaN{0, kExtendedMaxExp, 0x8000000000001234};
// What kSignalingNaN becomes once quieted: the payload stays.
constexpr Extended kSignalingNaNQuieted{0, kExtendedMaxExp, 0xC000000000001234};

// ---------------------------------------------------------------------------
// add, sub, mul, div

enum class Op { Add, Sub, Mul, Div };

// One case for the four arithmetic operations. They share a row type and a test because they have
// the same signature: two operands in, a rounded result out, flags collected on the side.
struct BinaryRow {
    // GoogleTest uses this as the end of the test's name, so it has to be unique within its table
    // and made of letters and digits only. A duplicate or a space stops the suite from being
    // registered properly.
    const char* name;
    Op op;
    // The left operand: the minuend of a subtraction and the dividend of a division. The order
    // also matters for the NaN rows, which put the chosen NaN on either side.
    Extended a;
    Extended b;
    // The exact bits wanted, including the sign of a zero and the payload of a NaN. No tolerance
    // is applied, since the operations are meant to be correctly rounded.
    Extended expected;
    std::uint8_t flags;
};

// Without this overload GoogleTest would show a failing row as raw bytes. The operator is printed
// just as "op"; the rows' names begin with the operation, so the message still tells which one
// ran.
void PrintTo(const BinaryRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.a) << " op " << hexText(row.b);
}

// Turns the row's Op into a call, so that one test body serves the whole table. Operand order is
// kept, and flags is a reference, so the caller reads what the operation raised once this returns.
Extended apply(Op op, const Extended& a, const Extended& b, FpFlags& flags) {
    // There is no default label on purpose of the check it allows: a compiler that warns about
    // unhandled enumerators will point here when a value is added to Op.
    switch (op) {
    case Op::Add:
        return add(a, b, flags);
    case Op::Sub:
        return sub(a, b, flags);
    case Op::Mul:
        return mul(a, b, flags);
    case Op::Div:
        return div(a, b, flags);
    }
    // Reached only if op holds none of the enumerators. An enum variable may do so as far as the
    // language is concerned, and running off the end of a function that returns a value would be
    // undefined.
    return {};
}

// clang-format off
const BinaryRow kBinaryRows[] = {
    // Rounding of a sum: 1 + 2^-64 is exactly half an ulp above one.
    {"AddTieKeepsEvenSignificand", Op::Add, kOne, kHalfUlpOfOne, kOne, kX},
    {"AddTieRoundsUpToEven", Op::Add, {0, 0x3FFF, 0x8000000000000001}, kHalfUlpOfOne,
     {0, 0x3FFF, 0x8000000000000002}, kX},
    {"AddJustAboveTieRoundsUp", Op::Add, kOne, {0, 0x3FBF, 0x8000000000000001},
     {0, 0x3FFF, 0x8000000000000001}, kX},
    {"AddJustBelowTieRoundsDown", Op::Add, kOne, {0, 0x3FBE, kAllOnes}, kOne, kX},
    {"AddFarSmallerOperandIsOnlySticky", Op::Add, kOne, {0, 0x3F37, kIntegerBit}, kOne, kX},
    {"AddTieCarriesOutOfSignificand", Op::Add, {0, 0x3FFF, kAllOnes}, kHalfUlpOfOne, kTwo, kX},
    {"AddExactCarryOutOfSignificand", Op::Add, {0, 0x3FFF, kAllOnes}, {0, 0x3FC0, kIntegerBit},
     kTwo, kNone},
    {"AddOppositesGivePlusZero", Op::Add, kOne, kMinusOne, kPlusZero, kNone},
    // Subtraction that borrows into the binade below.
    {"SubBorrowTieGoesBackToOne", Op::Sub, kOne, {0, 0x3FBE, kIntegerBit}, kOne, kX},
    {"SubBorrowRoundsIntoLowerBinade", Op::Sub, kOne, {0, 0x3FBE, 0xC000000000000000}, kBelowOne,
     kX},
    {"SubExactCancellation", Op::Sub, kOne, kBelowOne, kHalfUlpOfOne, kNone},
    {"SubEqualGivesPlusZero", Op::Sub, kThree, kThree, kPlusZero, kNone},
    // Exact cancellation is +0 whichever operand is negative.
    {"AddMinusOnePlusOneGivesPlusZero", Op::Add, kMinusOne, kOne, kPlusZero, kNone},
    {"SubNegativeEqualGivesPlusZero", Op::Sub, negate(kThree), negate(kThree), kPlusZero, kNone},
    // Signed zeros under round to nearest.
    {"AddMinusZeroPlusMinusZero", Op::Add, kMinusZero, kMinusZero, kMinusZero, kNone},
    {"AddMinusZeroPlusZero", Op::Add, kMinusZero, kPlusZero, kPlusZero, kNone},
    {"SubMinusZeroMinusZero", Op::Sub, kMinusZero, kPlusZero, kMinusZero, kNone},
    {"SubMinusZeroMinusMinusZero", Op::Sub, kMinusZero, kMinusZero, kPlusZero, kNone},
    {"AddZeroKeepsSubnormal", Op::Add, kMinusZero, kMinSubnormal, kMinSubnormal, kNone},
    // Infinities.
    {"AddInfinityMinusInfinityIsInvalid", Op::Add, kInf, kMinusInf, kDefaultNaN, kI},
    {"SubInfinityMinusInfinityIsInvalid", Op::Sub, kInf, kInf, kDefaultNaN, kI},
    {"AddInfinityAbsorbsFinite", Op::Add, kMinusInf, kOne, kMinusInf, kNone},
    // The top of the range: the ulp of kMaxFinite is 2^16320.
    {"AddOverflowsToInfinity", Op::Add, kMaxFinite, kMaxFinite, kInf, kOX},
    {"AddOverflowsToMinusInfinity", Op::Add, negate(kMaxFinite), negate(kMaxFinite), kMinusInf,
     kOX},
    {"AddTieAtTopOfRangeOverflows", Op::Add, kMaxFinite, {0, 0x7FBE, kIntegerBit}, kInf, kOX},
    {"AddBelowTieAtTopOfRangeStaysFinite", Op::Add, kMaxFinite, {0, 0x7FBD, kIntegerBit},
     kMaxFinite, kX},
    // Subnormals: exact results raise nothing, not even underflow.
    {"AddSubnormalsExactly", Op::Add, kMinSubnormal, kMinSubnormal, {0, 0, 2}, kNone},
    {"AddSubnormalsIntoMinNormal", Op::Add, {0, 0, 0x4000000000000000},
     {0, 0, 0x4000000000000000}, kMinNormal, kNone},
    {"SubMinNormalMinusMinSubnormal", Op::Sub, kMinNormal, kMinSubnormal,
     {0, 0, 0x7FFFFFFFFFFFFFFF}, kNone},
    {"SubNormalsGiveMinSubnormal", Op::Sub, {0, 1, 0x8000000000000001}, kMinNormal,
     kMinSubnormal, kNone},
    // NaNs: one quiet NaN passes unchanged, a signalling one comes back quiet.
    {"AddQuietNaNPassesThrough", Op::Add, kQuietNaN, kOne, kQuietNaN, kNone},
    {"AddQuietNaNSecondPassesThrough", Op::Add, kOne, kBigQuietNaN, kBigQuietNaN, kNone},
    {"AddSignalingNaNIsQuietedAndInvalid", Op::Add, kSignalingNaN, kOne, kSignalingNaNQuieted,
     kI},
    {"AddTwoQuietNaNsTakesLargerSignificand", Op::Add, kQuietNaN, kBigQuietNaN, kBigQuietNaN,
     kNone},
    {"SubTwoQuietNaNsTakesLargerSignificand", Op::Sub, kBigQuietNaN, kQuietNaN, kBigQuietNaN,
     kNone},
    {"AddNaNWithInfinityPassesNaN", Op::Add, kMinusInf, kQuietNaN, kQuietNaN, kNone},
    // A signalling and a quiet NaN: the quiet one wins even with the smaller payload.
    {"AddSignalingThenQuietNaNTakesQuiet", Op::Add, {0, 0x7FFF, 0x800000000000FFFF},
     {1, 0x7FFF, 0xC000000000000001}, {1, 0x7FFF, 0xC000000000000001}, kI},
    {"MulQuietThenSignalingNaNTakesQuiet", Op::Mul, {1, 0x7FFF, 0xC000000000000001},
     {0, 0x7FFF, 0x800000000000FFFF}, {1, 0x7FFF, 0xC000000000000001}, kI},
    {"DivTwoSignalingNaNsTakesLargerQuieted", Op::Div, {1, 0x7FFF, 0x8000000000000002},
     {0, 0x7FFF, 0x8000000000000003}, {0, 0x7FFF, 0xC000000000000003}, kI},
    {"AddEqualNaNPayloadsTakesPositive", Op::Add, {1, 0x7FFF, 0xC000000000000005},
     {0, 0x7FFF, 0xC000000000000005}, {0, 0x7FFF, 0xC000000000000005}, kNone},
    {"SubEqualNaNPayloadsTakesPositive", Op::Sub, {0, 0x7FFF, 0xC000000000000005},
     {1, 0x7FFF, 0xC000000000000005}, {0, 0x7FFF, 0xC000000000000005}, kNone},

    // Rounding of a product: (1 + 2^-32)^2 = 1 + 2^-31 + 2^-64, a tie.
    {"MulTieKeepsEvenSignificand", Op::Mul, {0, 0x3FFF, 0x8000000080000000},
     {0, 0x3FFF, 0x8000000080000000}, {0, 0x3FFF, 0x8000000100000000}, kX},
    // (1 + 2^-63) * 1.5 = 1.5 + 2^-63 + 2^-64.
    {"MulTieRoundsUpToEven", Op::Mul, {0, 0x3FFF, 0x8000000000000001}, kOneAndHalf,
     {0, 0x3FFF, 0xC000000000000002}, kX},
    // 253921 * 145295143558111 = 2^65 - 1: 65 ones, a tie that carries out.
    {"MulTieCarriesOutOfSignificand", Op::Mul, {0, 0x4010, 0xF7F8400000000000},
     {0, 0x402E, 0x8425296B5BDF0000}, {0, 0x4040, kIntegerBit}, kX},
    {"MulMinusZeroByOne", Op::Mul, kMinusZero, kOne, kMinusZero, kNone},
    {"MulMinusOneByZero", Op::Mul, kMinusOne, kPlusZero, kMinusZero, kNone},
    {"MulMinusZeroByMinusOne", Op::Mul, kMinusZero, kMinusOne, kPlusZero, kNone},
    {"MulZeroByInfinityIsInvalid", Op::Mul, kPlusZero, kInf, kDefaultNaN, kI},
    {"MulInfinityByMinusZeroIsInvalid", Op::Mul, kMinusInf, kMinusZero, kDefaultNaN, kI},
    {"MulOverflowsToInfinity", Op::Mul, {0, 0x7FFE, kIntegerBit}, kTwo, kInf, kOX},
    {"MulOverflowsToMinusInfinity", Op::Mul, {0, 0x7FFE, kIntegerBit}, negate(kTwo), kMinusInf,
     kOX},
    {"MulUnderflowsToZero", Op::Mul, kMinNormal, {0, 0x3F9B, kIntegerBit}, kPlusZero, kUX},
    {"MulUnderflowsToMinusZero", Op::Mul, negate(kMinNormal), {0, 0x3F9B, kIntegerBit},
     kMinusZero, kUX},
    {"MulExactSubnormalRaisesNothing", Op::Mul, kMinNormal, kHalf, {0, 0, 0x4000000000000000},
     kNone},
    {"MulSubnormalTieKeepsEven", Op::Mul, {0, 1, 0x8000000000000001}, kHalf,
     {0, 0, 0x4000000000000000}, kUX},
    {"MulSubnormalTieRoundsUp", Op::Mul, {0, 1, 0x8000000000000003}, kHalf,
     {0, 0, 0x4000000000000002}, kUX},
    {"MulSubnormalOperandIntoNormal", Op::Mul, kMinSubnormal, {0, 0x403E, kIntegerBit},
     kMinNormal, kNone},
    {"MulHalfMinSubnormalTiesToZero", Op::Mul, kMinSubnormal, kHalf, kPlusZero, kUX},
    {"MulThreeQuartersMinSubnormalRoundsUp", Op::Mul, kMinSubnormal,
     {0, 0x3FFE, 0xC000000000000000}, kMinSubnormal, kUX},
    {"MulSubnormalsUnderflowToZero", Op::Mul, kMinSubnormal, kMinSubnormal, kPlusZero, kUX},
    // 2^-16382 * (1 - 2^-64) is tiny even after rounding to 64 bits with an
    // unbounded exponent, yet as a subnormal it rounds up to the smallest normal.
    {"MulRoundsUpToMinNormalTiny", Op::Mul, {0, 1, kAllOnes}, kHalf, kMinNormal, kUX},
    // 2^-16382 * (1 - 2^-126): tiny before rounding only, so no underflow.
    {"MulRoundsUpToMinNormalNotTiny", Op::Mul, {0, 0x3FFE, 0xFFFFFFFFFFFFFFFE},
     {0, 1, 0x8000000000000001}, kMinNormal, kX},
    {"MulQuietNaNByZero", Op::Mul, kQuietNaN, kPlusZero, kQuietNaN, kNone},
    {"MulSignalingNaNByInfinity", Op::Mul, kInf, kSignalingNaN, kSignalingNaNQuieted, kI},

    {"DivOneThird", Op::Div, kOne, kThree, {0, 0x3FFD, 0xAAAAAAAAAAAAAAAB}, kX},
    {"DivTwoThirds", Op::Div, kTwo, kThree, {0, 0x3FFE, 0xAAAAAAAAAAAAAAAB}, kX},
    {"DivExactQuotient", Op::Div, kThree, kTwo, kOneAndHalf, kNone},
    // The 64 bits after the quotient are exactly 100...0 and only the
    // remainder beyond them says the quotient lies above the tie.
    {"DivRemainderBreaksTie", Op::Div, {0, 0x3FFF, 0xEAAAAAAAAAAAAAB0},
     {0, 0x3FFF, 0x8000000000000003}, {0, 0x3FFF, 0xEAAAAAAAAAAAAAAB}, kX},
    {"DivZeroByZeroIsInvalid", Op::Div, kPlusZero, kPlusZero, kDefaultNaN, kI},
    {"DivMinusZeroByZeroIsInvalid", Op::Div, kMinusZero, kPlusZero, kDefaultNaN, kI},
    {"DivInfinityByInfinityIsInvalid", Op::Div, kInf, kMinusInf, kDefaultNaN, kI},
    {"DivOneByZero", Op::Div, kOne, kPlusZero, kInf, kZ},
    {"DivMinusOneByZero", Op::Div, kMinusOne, kPlusZero, kMinusInf, kZ},
    {"DivOneByMinusZero", Op::Div, kOne, kMinusZero, kMinusInf, kZ},
    {"DivMinusOneByMinusZero", Op::Div, kMinusOne, kMinusZero, kInf, kZ},
    {"DivSubnormalByZero", Op::Div, kMinSubnormal, kPlusZero, kInf, kZ},
    {"DivInfinityByZeroIsExact", Op::Div, kInf, kPlusZero, kInf, kNone},
    {"DivZeroByInfinity", Op::Div, kPlusZero, kInf, kPlusZero, kNone},
    {"DivOneByMinusInfinity", Op::Div, kOne, kMinusInf, kMinusZero, kNone},
    {"DivMinusZeroByFinite", Op::Div, kMinusZero, kThree, kMinusZero, kNone},
    {"DivQuietNaNByZero", Op::Div, kQuietNaN, kPlusZero, kQuietNaN, kNone},
    {"DivOverflowsToInfinity", Op::Div, kMaxFinite, kHalf, kInf, kOX},
    // 2^-16382 / 2^64 is half the smallest subnormal: a tie that goes to zero.
    {"DivUnderflowTiesToZero", Op::Div, kMinNormal, {0, 0x403F, kIntegerBit}, kPlusZero, kUX},
    {"DivSubnormalQuotientRoundsUp", Op::Div, kMinNormal, kThree, {0, 0, 0x2AAAAAAAAAAAAAAB},
     kUX},
};
// clang-format on

class BinaryOpTest : public ::testing::TestWithParam<BinaryRow> {};

// Runs once per row of kBinaryRows. Value and flags are joined into one Outcome, so a failure
// prints both at once, for example "0.3FFF.8000000000000000 [....X]" for a result of one that was
// rounded.
TEST_P(BinaryOpTest, GivesRoundedBitsAndFlags) {
    const BinaryRow& row = GetParam();
    // A new flag record for each case. Flags describe what an operation raised, so one shared
    // between rows would carry an inexact from an earlier row into a later one that expects kNone.
    FpFlags flags;
    const Extended got = apply(row.op, row.a, row.b, flags);
    // The outer parentheses are needed: the preprocessor does not treat braces as grouping, so the
    // comma inside each initialiser would otherwise split the macro's arguments. The expected
    // outcome stands first and the computed one second.
    EXPECT_EQ((ExtendedOutcome{row.expected, row.flags}), (ExtendedOutcome{got, flags.raised}));
}

// Names a case after its row instead of its index, giving
// Extended/BinaryOpTest.GivesRoundedBitsAndFlags/DivOneThird. It works for any row type with a
// name member, and a failing case can then be selected by a filter that stays valid when rows are
// inserted.
template <typename Row> std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

// ValuesIn takes the length from the array, so a new row is tested without any change here. The
// template argument of rowName is written out because it cannot be deduced when the function is
// merely passed along. The prefix Extended may recur below, as each use belongs to a different
// fixture.
INSTANTIATE_TEST_SUITE_P(Extended, BinaryOpTest, ::testing::ValuesIn(kBinaryRows),
                         rowName<BinaryRow>);

// ---------------------------------------------------------------------------
// roundToIntegral

struct RoundRow {
    // Becomes the case's name through rowName, so the same limits apply as for the arithmetic
    // rows: unique in this table, letters and digits only.
    const char* name;
    Extended x;
    // Still an Extended, not an integer type, so it can show what an integer would lose: -0.5 must
    // become -0, and infinities must come back as they are.
    Extended expected;
    // kX where a fraction was dropped, kNone where the input was already integral. From 2^63
    // upwards a 64-bit significand has no room for fraction bits, so such finite values can never
    // be inexact here.
    std::uint8_t flags;
};

// Prints the input only; the expected and computed outcomes are already in the message of the
// failed comparison.
void PrintTo(const RoundRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.x);
}

// clang-format off
const RoundRow kRoundRows[] = {
    {"TwoAndHalfToTwo", {0, 0x4000, 0xA000000000000000}, kTwo, kX},
    {"ThreeAndHalfToFour", {0, 0x4000, 0xE000000000000000}, {0, 0x4001, kIntegerBit}, kX},
    {"MinusTwoAndHalfToMinusTwo", {1, 0x4000, 0xA000000000000000}, negate(kTwo), kX},
    {"OneAndHalfToTwo", kOneAndHalf, kTwo, kX},
    {"HalfToZero", kHalf, kPlusZero, kX},
    {"MinusHalfToMinusZero", negate(kHalf), kMinusZero, kX},
    {"MinusPointFourToMinusZero", {1, 0x3FFD, 0xCCCCCCCCCCCCCCCD}, kMinusZero, kX},
    {"JustAboveHalfToOne", {0, 0x3FFE, 0x8000000000000001}, kOne, kX},
    {"JustBelowHalfToZero", {0, 0x3FFD, kAllOnes}, kPlusZero, kX},
    {"JustBelowOneToOne", kBelowOne, kOne, kX},
    // 2^62 + 0.5 and 2^62 + 1.5: the last ties that can be written.
    {"HalfAboveTwoPow62ToEven", {0, 0x403D, 0x8000000000000001}, {0, 0x403D, kIntegerBit}, kX},
    {"OneAndHalfAboveTwoPow62ToEven", {0, 0x403D, 0x8000000000000003},
     {0, 0x403D, 0x8000000000000004}, kX},
    // 2^63 - 0.5 rounds up into the next binade.
    {"TieCarriesIntoTwoPow63", {0, 0x403D, kAllOnes}, {0, 0x403E, kIntegerBit}, kX},
    {"OddIntegerAboveTwoPow63Stays", {0, 0x403E, 0x8000000000000001},
     {0, 0x403E, 0x8000000000000001}, kNone},
    {"LargestIntegerBelowTwoPow64Stays", {0, 0x403E, kAllOnes}, {0, 0x403E, kAllOnes}, kNone},
    {"HugeStays", kMaxFinite, kMaxFinite, kNone},
    {"OneStays", kOne, kOne, kNone},
    {"PlusZeroStays", kPlusZero, kPlusZero, kNone},
    {"MinusZeroStays", kMinusZero, kMinusZero, kNone},
    {"SubnormalToZero", kMinSubnormal, kPlusZero, kX},
    {"MinusSubnormalToMinusZero", negate(kMinSubnormal), kMinusZero, kX},
    {"InfinityStays", kInf, kInf, kNone},
    {"MinusInfinityStays", kMinusInf, kMinusInf, kNone},
    {"QuietNaNStays", kQuietNaN, kQuietNaN, kNone},
    {"SignalingNaNIsQuietedAndInvalid", kSignalingNaN, kSignalingNaNQuieted, kI},
};
// clang-format on

class RoundToIntegralTest : public ::testing::TestWithParam<RoundRow> {};

// Ties need two rows to prove the rule: 2.5 goes down to 2 and 3.5 goes up to 4. Rounding halves
// always up would fail the first, and rounding them always down would fail the second.
TEST_P(RoundToIntegralTest, RoundsTiesToEven) {
    const RoundRow& row = GetParam();
    FpFlags flags;
    // The rounding mode is not an argument: the function itself has to round to nearest even. Its
    // flags are its own report of whether the value changed or a signalling NaN came in.
    const Extended got = roundToIntegral(row.x, flags);
    EXPECT_EQ((ExtendedOutcome{row.expected, row.flags}), (ExtendedOutcome{got, flags.raised}));
}

INSTANTIATE_TEST_SUITE_P(Extended, RoundToIntegralTest, ::testing::ValuesIn(kRoundRows),
                         rowName<RoundRow>);

// ---------------------------------------------------------------------------
// integralToUint64 and extendedFromUint64

struct IntegerRow {
    const char* name;
    // Used as the input in one direction and as the expected result in the other, so it must be in
    // the form the conversion produces: positive and, unless zero, with the integer bit set. For
    // 360 that is 256 * 1.40625, hence exponent 0x3FFF + 8 and significand 0xB400000000000000.
    Extended x;
    // Spans the whole unsigned range. The rows at 2^63 and above would expose a conversion that
    // passes through a signed 64-bit integer, and 2^53 + 1 one that passes through a double.
    std::uint64_t value;
};

// The double arrow reflects that each row is tested both ways; the name of the failing test tells
// which direction went wrong.
void PrintTo(const IntegerRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.x) << " <-> " << hexText64(row.value);
}

// clang-format off
const IntegerRow kIntegerRows[] = {
    {"Zero", kPlusZero, 0},
    {"One", kOne, 1},
    {"Two", kTwo, 2},
    {"ThreeHundredSixty", {0, 0x4007, 0xB400000000000000}, 360},
    {"TwoPow63", {0, 0x403E, kIntegerBit}, 0x8000000000000000u},
    {"TwoPow63PlusOne", {0, 0x403E, 0x8000000000000001}, 0x8000000000000001u},
    {"LargestBelowTwoPow64", {0, 0x403E, kAllOnes}, kAllOnes},
    {"TwoPow53PlusOne", {0, 0x4034, 0x8000000000000400}, 0x20000000000001u},
};
// clang-format on

class IntegerTest : public ::testing::TestWithParam<IntegerRow> {};

// Every x in the table is a whole number from 0 to 2^64 - 1, which is the range where the
// conversion has an exact answer. Fractions, negative numbers and larger values are not covered by
// this test.
TEST_P(IntegerTest, IntegralToUint64) {
    const IntegerRow& row = GetParam();
    // Comparing the hex texts is as strict as comparing the numbers, because the text has a fixed
    // 16 digits. A failure then shows bit patterns in place of long decimal numbers.
    EXPECT_EQ(hexText64(row.value), hexText64(integralToUint64(row.x)));
}

// The way back over the same rows. Together the two tests establish a round trip for these values
// without relying on one conversion to check the other.
TEST_P(IntegerTest, ExtendedFromUint64) {
    const IntegerRow& row = GetParam();
    // No flags are involved: a 64-bit significand holds any 64-bit integer exactly, so there is
    // nothing to round. The comparison is between Extended values, which PrintTo shows in hex.
    EXPECT_EQ(row.x, extendedFromUint64(row.value));
}

INSTANTIATE_TEST_SUITE_P(Extended, IntegerTest, ::testing::ValuesIn(kIntegerRows),
                         rowName<IntegerRow>);

// Kept out of the table because it works in one direction only. The integer 0 carries no sign, and
// the table already maps it back to +0.
TEST(IntegralToUint64, MinusZeroIsZero) {
    EXPECT_EQ(hexText64(0), hexText64(integralToUint64(kMinusZero)));
}

// ---------------------------------------------------------------------------
// compare

struct CompareRow {
    const char* name;
    // The comparison reads as a against b: for kOne and kTwo the answer is less, hence -1. Several
    // rows come in swapped pairs so that both sides get the special values.
    Extended a;
    Extended b;
    int expected; // meaningless when unordered
    // False when at least one operand is a NaN, even when both are the same NaN. It is a separate
    // field because none of the three signs in expected could stand for that outcome.
    bool ordered;
};

void PrintTo(const CompareRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.a) << " vs " << hexText(row.b);
}

// clang-format off
const CompareRow kCompareRows[] = {
    {"OneBelowTwo", kOne, kTwo, -1, true},
    {"TwoAboveOne", kTwo, kOne, 1, true},
    {"EqualValues", kThree, kThree, 0, true},
    {"ZerosOfBothSignsAreEqual", kMinusZero, kPlusZero, 0, true},
    {"PlusZeroEqualsMinusZero", kPlusZero, kMinusZero, 0, true},
    {"LastBitDecides", kOne, {0, 0x3FFF, 0x8000000000000001}, -1, true},
    {"NegativesReverseOrder", kMinusOne, negate(kTwo), 1, true},
    {"NegativeBelowPositive", kMinusOne, kMinSubnormal, -1, true},
    {"SubnormalAboveZero", kMinSubnormal, kPlusZero, 1, true},
    {"MinusSubnormalBelowMinusZero", negate(kMinSubnormal), kMinusZero, -1, true},
    {"MinNormalAboveLargestSubnormal", kMinNormal, {0, 0, 0x7FFFFFFFFFFFFFFF}, 1, true},
    {"InfinityAboveLargestFinite", kInf, kMaxFinite, 1, true},
    {"MinusInfinityBelowLowestFinite", kMinusInf, negate(kMaxFinite), -1, true},
    {"InfinitiesEqual", kInf, kInf, 0, true},
    {"NaNUnorderedWithOne", kQuietNaN, kOne, 0, false},
    {"OneUnorderedWithNaN", kOne, kSignalingNaN, 0, false},
    {"NaNUnorderedWithItself", kQuietNaN, kQuietNaN, 0, false},
};
// clang-format on

class CompareTest : public ::testing::TestWithParam<CompareRow> {};

// The row's -1, 0, 1 and "ordered" as the Ordering compare() returns.
Ordering expectedOrdering(const CompareRow& row) {
    // This has to come before the sign is looked at. The unordered rows hold 0 in expected, which
    // would otherwise be taken for equal.
    if (!row.ordered) {
        return Ordering::unordered;
    }
    // Only the sign counts. For -1 against -2 the row has 1, which gives greater, although the
    // magnitude of the first operand is the smaller one.
    return row.expected < 0 ? Ordering::less
                            : (row.expected > 0 ? Ordering::greater : Ordering::equal);
}

// Checks the relation alone: compare takes no flag record, so the row with a signalling NaN says
// nothing about a raised invalid, only that the result is unordered.
TEST_P(CompareTest, OrdersValues) {
    const CompareRow& row = GetParam();
    EXPECT_EQ(expectedOrdering(row), compare(row.a, row.b));
}

INSTANTIATE_TEST_SUITE_P(Extended, CompareTest, ::testing::ValuesIn(kCompareRows),
                         rowName<CompareRow>);

// ---------------------------------------------------------------------------
// extendedFromSingle and extendedFromDouble: exact, except signalling NaNs

struct FromSingleRow {
    const char* name;
    // Given as the 32 bits of the single, so NaN payloads and subnormals reach the conversion
    // unchanged, without depending on how the host's own float handles them.
    Single x;
    // The 24-bit significand moves to the top of the 64 bits, and the exponent is rebiased. For
    // 0x43B3FFFF, 0xB3FFFF is followed by 40 zero bits and the exponent becomes 0x3FFF + 8 =
    // 0x4007.
    Extended expected;
    // Never kX or kUX in this table, since widening loses nothing. The rows with kI are the
    // signalling NaNs, which are quieted on the way.
    std::uint8_t flags;
};

void PrintTo(const FromSingleRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.x);
}

// clang-format off
const FromSingleRow kFromSingleRows[] = {
    {"One", {0x3F800000}, kOne, kNone},
    {"ThreeHundredSixtyBelow", {0x43B3FFFF}, {0, 0x4007, 0xB3FFFF0000000000}, kNone},
    {"LargestFinite", {0x7F7FFFFF}, {0, 0x407E, 0xFFFFFF0000000000}, kNone},
    {"SmallestNormal", {0x00800000}, {0, 0x3F81, kIntegerBit}, kNone},
    {"LargestSubnormalIsNormalised", {0x007FFFFF}, {0, 0x3F80, 0xFFFFFE0000000000}, kNone},
    {"SmallestSubnormalIsNormalised", {0x00000001}, {0, 0x3F6A, kIntegerBit}, kNone},
    {"MinusSubnormal", {0x80000003}, {1, 0x3F6B, 0xC000000000000000}, kNone},
    {"PlusZero", {0x00000000}, kPlusZero, kNone},
    {"MinusZero", {0x80000000}, kMinusZero, kNone},
    {"Infinity", {0x7F800000}, kInf, kNone},
    {"MinusInfinity", {0xFF800000}, kMinusInf, kNone},
    {"QuietNaNKeepsPayload", {0x7FC00001}, {0, 0x7FFF, 0xC000010000000000}, kNone},
    {"SingleDefaultNaN", {0xFFC00000}, kDefaultNaN, kNone},
    {"SignalingNaNIsQuietedAndInvalid", {0xFF800001}, {1, 0x7FFF, 0xC000010000000000}, kI},
    {"SignalingNaNTopPayload", {0x7FBFFFFF}, {0, 0x7FFF, 0xFFFFFF0000000000}, kI},
};
// clang-format on

class FromSingleTest : public ::testing::TestWithParam<FromSingleRow> {};

// Single subnormals are the less obvious part: they fit the extended exponent range as normal
// numbers, so they must come out normalised. The pattern 0x00000001 is 2^-149 and becomes exponent
// 0x3FFF - 149 = 0x3F6A with just the integer bit set.
TEST_P(FromSingleTest, IsExact) {
    const FromSingleRow& row = GetParam();
    FpFlags flags;
    const Extended got = extendedFromSingle(row.x, flags);
    EXPECT_EQ((ExtendedOutcome{row.expected, row.flags}), (ExtendedOutcome{got, flags.raised}));
}

INSTANTIATE_TEST_SUITE_P(Extended, FromSingleTest, ::testing::ValuesIn(kFromSingleRows),
                         rowName<FromSingleRow>);

// The double counterpart of FromSingleRow. There is no wrapper type for the input here: the
// conversion takes the 64 bits directly.
struct FromDoubleRow {
    const char* name;
    // The bit pattern of a double, not a number to convert. Writing 1 here means the smallest
    // subnormal, 2^-1074, not 1.0.
    std::uint64_t x;
    // The 53-bit significand is shifted up by 11, so the low 11 bits are zero. For 3.6,
    // 0x1CCCCCCCCCCCCD becomes 0xE666666666666800: the extended value keeps the error of the
    // double and is not 3.6 to full precision.
    Extended expected;
    std::uint8_t flags;
};

void PrintTo(const FromDoubleRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText64(row.x);
}

// clang-format off
const FromDoubleRow kFromDoubleRows[] = {
    {"One", 0x3FF0000000000000, kOne, kNone},
    {"ThreePointSix", 0x400CCCCCCCCCCCCD, {0, 0x4000, 0xE666666666666800}, kNone},
    {"OnePointThree", 0x3FF4CCCCCCCCCCCD, {0, 0x3FFF, 0xA666666666666800}, kNone},
    {"LargestFinite", 0x7FEFFFFFFFFFFFFF, {0, 0x43FE, 0xFFFFFFFFFFFFF800}, kNone},
    {"SmallestNormal", 0x0010000000000000, {0, 0x3C01, kIntegerBit}, kNone},
    {"LargestSubnormalIsNormalised", 0x000FFFFFFFFFFFFF, {0, 0x3C00, 0xFFFFFFFFFFFFF000}, kNone},
    {"SmallestSubnormalIsNormalised", 0x0000000000000001, {0, 0x3BCD, kIntegerBit}, kNone},
    {"MinusZero", 0x8000000000000000, kMinusZero, kNone},
    {"MinusInfinity", 0xFFF0000000000000, kMinusInf, kNone},
    {"QuietNaNKeepsPayload", 0x7FF8000000000001, {0, 0x7FFF, 0xC000000000000800}, kNone},
    {"SignalingNaNIsQuietedAndInvalid", 0x7FF0000000000001, {0, 0x7FFF, 0xC000000000000800}, kI},
};
// clang-format on

class FromDoubleTest : public ::testing::TestWithParam<FromDoubleRow> {};

// As for singles, subnormals have to be normalised and signalling NaNs quieted with invalid
// raised; the other rows must raise nothing at all.
TEST_P(FromDoubleTest, IsExact) {
    const FromDoubleRow& row = GetParam();
    FpFlags flags;
    const Extended got = extendedFromDouble(row.x, flags);
    EXPECT_EQ((ExtendedOutcome{row.expected, row.flags}), (ExtendedOutcome{got, flags.raised}));
}

INSTANTIATE_TEST_SUITE_P(Extended, FromDoubleTest, ::testing::ValuesIn(kFromDoubleRows),
                         rowName<FromDoubleRow>);

// ---------------------------------------------------------------------------
// extendedToSingle

struct ToSingleRow {
    const char* name;
    // Low significand bits matter here: a single keeps the top 24, so for a normal result the
    // remaining 40 decide the rounding. Exactly 0x8000000000 in those 40 bits is a tie.
    Extended x;
    // An overflow gives an infinity of the input's sign, and an underflow to zero keeps the sign
    // as well, so 0x80000000 is expected for a tiny negative value.
    Single expected;
    // Underflow requires a result that is both tiny and inexact. The smallest single subnormal,
    // 2^-149, converts with kNone, while half of it goes to zero with kUX.
    std::uint8_t flags;
};

void PrintTo(const ToSingleRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.x);
}

// clang-format off
const ToSingleRow kToSingleRows[] = {
    {"One", kOne, {0x3F800000}, kNone},
    // The stored area of the default figures.
    {"ThreeHundredSixtyMinusUlp", {0, 0x4007, 0xB3FFFF0000000000}, {0x43B3FFFF}, kNone},
    {"ThreeHundredSixtyMinusUlpAndABit", {0, 0x4007, 0xB3FFFEFFFFFFFFFF}, {0x43B3FFFF}, kX},
    // 1 + 2^-24 and 1 + 3 * 2^-24: ties in both directions.
    {"TieKeepsEvenSignificand", {0, 0x3FFF, 0x8000008000000000}, {0x3F800000}, kX},
    {"TieRoundsUpToEven", {0, 0x3FFF, 0x8000018000000000}, {0x3F800002}, kX},
    {"StickyBitBreaksTie", {0, 0x3FFF, 0x8000008000000001}, {0x3F800001}, kX},
    {"BelowTieRoundsDown", {0, 0x3FFF, 0x8000007FFFFFFFFF}, {0x3F800000}, kX},
    {"TieCarriesIntoNextBinade", {0, 0x3FFF, 0xFFFFFF8000000000}, {0x40000000}, kX},
    {"NegativeTie", {1, 0x3FFF, 0x8000018000000000}, {0xBF800002}, kX},
    // 2^128 - 2^103 is the first value that rounds beyond the largest single.
    {"OverflowThresholdOverflows", {0, 0x407E, 0xFFFFFF8000000000}, {0x7F800000}, kOX},
    {"BelowOverflowThresholdRoundsToLargest", {0, 0x407E, 0xFFFFFF7FFFFFFFFF}, {0x7F7FFFFF}, kX},
    {"MinusOverflowThresholdOverflows", {1, 0x407E, 0xFFFFFF8000000000}, {0xFF800000}, kOX},
    {"LargestSingleIsExact", {0, 0x407E, 0xFFFFFF0000000000}, {0x7F7FFFFF}, kNone},
    {"TwoPow128Overflows", {0, 0x407F, kIntegerBit}, {0x7F800000}, kOX},
    {"HugeExtendedOverflows", kMaxFinite, {0x7F800000}, kOX},
    // Single subnormals: the smallest is 2^-149.
    {"SmallestSubnormalIsExact", {0, 0x3F6A, kIntegerBit}, {0x00000001}, kNone},
    {"HalfSmallestSubnormalTiesToZero", {0, 0x3F69, kIntegerBit}, {0x00000000}, kUX},
    {"AboveHalfSmallestSubnormalRoundsUp", {0, 0x3F69, 0x8000000000000001}, {0x00000001}, kUX},
    {"ThreeHalvesSmallestSubnormalTiesToEven", {0, 0x3F6A, 0xC000000000000000}, {0x00000002},
     kUX},
    {"SubnormalTieKeepsEven", {0, 0x3F6B, 0xA000000000000000}, {0x00000002}, kUX},
    {"LargestSubnormalIsExact", {0, 0x3F80, 0xFFFFFE0000000000}, {0x007FFFFF}, kNone},
    // 2^-126 - 2^-150 ties up to the smallest normal but is tiny after
    // rounding to 24 bits; 2^-126 - 2^-151 is not.
    {"RoundsUpToSmallestNormalTiny", {0, 0x3F80, 0xFFFFFF0000000000}, {0x00800000}, kUX},
    {"RoundsUpToSmallestNormalNotTiny", {0, 0x3F80, 0xFFFFFF8000000000}, {0x00800000}, kX},
    {"SmallestNormalIsExact", {0, 0x3F81, kIntegerBit}, {0x00800000}, kNone},
    {"TinyUnderflowsToZero", {0, 0x3F37, kIntegerBit}, {0x00000000}, kUX},
    {"TinyUnderflowsToMinusZero", {1, 0x3F37, kIntegerBit}, {0x80000000}, kUX},
    {"ExtendedSubnormalUnderflowsToZero", kMinSubnormal, {0x00000000}, kUX},
    {"MinusZero", kMinusZero, {0x80000000}, kNone},
    {"Infinity", kInf, {0x7F800000}, kNone},
    {"MinusInfinity", kMinusInf, {0xFF800000}, kNone},
    {"QuietNaNKeepsTopPayload", {0, 0x7FFF, 0xC000010000000000}, {0x7FC00001}, kNone},
    {"QuietNaNDropsLowPayload", {0, 0x7FFF, 0xC000000000000001}, {0x7FC00000}, kNone},
    {"DefaultNaN", kDefaultNaN, {0xFFC00000}, kNone},
    {"SignalingNaNIsQuietedAndInvalid", {1, 0x7FFF, 0x8000010000000000}, {0xFFC00001}, kI},
};
// clang-format on

class ToSingleTest : public ::testing::TestWithParam<ToSingleRow> {};

// A traced tie: 0x8000018000000000 keeps 0x800001 and drops exactly half a unit. The kept part is
// odd, so it goes up to 0x800002, which gives the single 0x3F800002.
TEST_P(ToSingleTest, RoundsTiesToEven) {
    const ToSingleRow& row = GetParam();
    FpFlags flags;
    // The narrowing is a single rounding straight from 64 bits to 24. Passing through a double
    // first could turn a value just above a tie into the tie itself, and the sticky-bit row would
    // then round the wrong way.
    const Single got = extendedToSingle(row.x, flags);
    EXPECT_EQ((SingleOutcome{row.expected, row.flags}), (SingleOutcome{got, flags.raised}));
}

INSTANTIATE_TEST_SUITE_P(Extended, ToSingleTest, ::testing::ValuesIn(kToSingleRows),
                         rowName<ToSingleRow>);

// ---------------------------------------------------------------------------
// extendedToDouble

struct ToDoubleRow {
    const char* name;
    Extended x;
    // The bits of the double as a plain integer. The test wraps them before comparing so that they
    // print in hex.
    std::uint64_t expected;
    std::uint8_t flags;
};

void PrintTo(const ToDoubleRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.x);
}

// clang-format off
const ToDoubleRow kToDoubleRows[] = {
    {"One", kOne, 0x3FF0000000000000, kNone},
    {"ThreePointSixRoundTrips", {0, 0x4000, 0xE666666666666800}, 0x400CCCCCCCCCCCCD, kNone},
    {"OneThird", {0, 0x3FFD, 0xAAAAAAAAAAAAAAAB}, 0x3FD5555555555555, kX},
    // 1 + 2^-53 and 1 + 3 * 2^-53.
    {"TieKeepsEvenSignificand", {0, 0x3FFF, 0x8000000000000400}, 0x3FF0000000000000, kX},
    {"TieRoundsUpToEven", {0, 0x3FFF, 0x8000000000000C00}, 0x3FF0000000000002, kX},
    {"StickyBitBreaksTie", {0, 0x3FFF, 0x8000000000000401}, 0x3FF0000000000001, kX},
    {"TieCarriesIntoNextBinade", {0, 0x3FFF, 0xFFFFFFFFFFFFFC00}, 0x4000000000000000, kX},
    // 2^1024 - 2^970 is the first value that rounds beyond the largest double.
    {"OverflowThresholdOverflows", {0, 0x43FE, 0xFFFFFFFFFFFFFC00}, 0x7FF0000000000000, kOX},
    {"BelowOverflowThresholdRoundsToLargest", {0, 0x43FE, 0xFFFFFFFFFFFFFBFF},
     0x7FEFFFFFFFFFFFFF, kX},
    {"MinusHugeOverflows", negate(kMaxFinite), 0xFFF0000000000000, kOX},
    {"SmallestSubnormalIsExact", {0, 0x3BCD, kIntegerBit}, 0x0000000000000001, kNone},
    {"HalfSmallestSubnormalTiesToZero", {0, 0x3BCC, kIntegerBit}, 0x0000000000000000, kUX},
    {"ThreeHalvesSmallestSubnormalTiesToEven", {0, 0x3BCD, 0xC000000000000000},
     0x0000000000000002, kUX},
    {"RoundsUpToSmallestNormalTiny", {0, 0x3C00, 0xFFFFFFFFFFFFF800}, 0x0010000000000000, kUX},
    {"ExtendedSubnormalUnderflowsToMinusZero", negate(kMinSubnormal), 0x8000000000000000, kUX},
    {"MinusZero", kMinusZero, 0x8000000000000000, kNone},
    {"Infinity", kInf, 0x7FF0000000000000, kNone},
    {"QuietNaNKeepsTopPayload", {0, 0x7FFF, 0xC000000000000800}, 0x7FF8000000000001, kNone},
    {"DefaultNaN", kDefaultNaN, 0xFFF8000000000000, kNone},
    {"SignalingNaNIsQuietedAndInvalid", {0, 0x7FFF, 0x8000000000000800}, 0x7FF8000000000001, kI},
};
// clang-format on

class ToDoubleTest : public ::testing::TestWithParam<ToDoubleRow> {};

// The same decisions as for singles, with 53 bits kept and 11 dropped, so a tie is 0x400 in the
// low 11 bits. One third has 0x2AB there, less than half, and is therefore cut down to
// 0x3FD5555555555555.
TEST_P(ToDoubleTest, RoundsTiesToEven) {
    const ToDoubleRow& row = GetParam();
    FpFlags flags;
    const std::uint64_t got = extendedToDouble(row.x, flags);
    // The inner braces build a DoubleBits from the integer. Its PrintTo shows the pattern in hex,
    // whereas a bare integer would appear in decimal.
    EXPECT_EQ((DoubleOutcome{{row.expected}, row.flags}), (DoubleOutcome{{got}, flags.raised}));
}

INSTANTIATE_TEST_SUITE_P(Extended, ToDoubleTest, ::testing::ValuesIn(kToDoubleRows),
                         rowName<ToDoubleRow>);

// ---------------------------------------------------------------------------
// squareRoot

struct SqrtRow {
    const char* name;
    // Both operand and result are singles, unlike in the arithmetic rows. Subnormal inputs are
    // included because their root is a normal number: the root of 2^-148 is 2^-74.
    Single x;
    Single expected; // any quiet NaN when expectNaN
    // Expects the invalid flag and nothing more. It holds for negative inputs, including
    // -infinity, but not for -0.
    bool domainError;
    // Separate from domainError because a quiet NaN as input also gives a NaN, yet reports no
    // error. When this is set, expected is left empty and is not looked at.
    bool expectNaN;
};

void PrintTo(const SqrtRow& row, std::ostream* out) {
    *out << row.name << ": " << hexText(row.x);
}

// clang-format off
const SqrtRow kSqrtRows[] = {
    {"Four", {0x40800000}, {0x40000000}, false, false},
    {"One", {0x3F800000}, {0x3F800000}, false, false},
    {"Two", {0x40000000}, {0x3FB504F3}, false, false},
    {"PerfectSquareNine", {0x41100000}, {0x40400000}, false, false},
    // 4095^2 = 16769025 uses all 24 bits of the significand.
    {"PerfectSquareFullSignificand", {0x4B7FE001}, {0x457FF000}, false, false},
    // The root's first bits beyond the 24 kept read 1000 0000: only the
    // bits after them lift it above the tie.
    {"RootJustAboveTieRoundsUp", {0x4003262B}, {0x3FB73B89}, false, false},
    {"ThreeHundredSixty", {0x43B40000}, {0x4197CA11}, false, false},
    {"ThreeHundredSixtyMinusUlp", {0x43B3FFFF}, {0x4197CA11}, false, false},
    // sqrt(1 - 2^-24) lies just below a tie.
    {"LargestFinite", {0x7F7FFFFF}, {0x5F7FFFFF}, false, false},
    {"SmallestSubnormal", {0x00000001}, {0x1A3504F3}, false, false},
    {"SubnormalPerfectSquare", {0x00000002}, {0x1A800000}, false, false},
    {"SubnormalPowerOfFour", {0x00200000}, {0x1F800000}, false, false},
    {"LargestSubnormal", {0x007FFFFF}, {0x1FFFFFFF}, false, false},
    {"PlusZero", {0x00000000}, {0x00000000}, false, false},
    // pow(-0, 0.5) is +0 and no domain error.
    {"MinusZeroGivesPlusZero", {0x80000000}, {0x00000000}, false, false},
    {"Infinity", {0x7F800000}, {0x7F800000}, false, false},
    {"MinusOneIsDomainError", {0xBF800000}, {}, true, true},
    {"MinusSubnormalIsDomainError", {0x80000001}, {}, true, true},
    {"MinusInfinityIsDomainError", {0xFF800000}, {}, true, true},
    {"QuietNaNIsNoDomainError", {0x7FC00000}, {}, false, true},
};
// clang-format on

class SquareRootTest : public ::testing::TestWithParam<SqrtRow> {};

// The flags are checked for every row, while the value is checked in one of two ways, depending on
// whether a NaN is due. Both checks are EXPECTs, so a wrong flag does not hide a wrong root.
TEST_P(SquareRootTest, IsCorrectlyRounded) {
    const SqrtRow& row = GetParam();
    FpFlags flags;
    const Single got = squareRoot(row.x, flags);
    // The expectation is either "I...." or ".....". Inexact must stay unraised even for roots that
    // are rounded, such as that of 2, so this function differs from the arithmetic operations in
    // what it reports.
    EXPECT_EQ(flagLetters(row.domainError ? kFlagInvalid : 0), flagLetters(flags.raised))
        << "a domain error raises invalid, and nothing else is raised";
    if (row.expectNaN) {
        // Bit 22 is the quiet bit of a single. isNaN alone would also accept a signalling pattern
        // such as 0x7F800001. Sign and payload are left open, since the rows do not prescribe
        // them.
        EXPECT_TRUE(isNaN(got) && (got.bits & 0x00400000u) != 0)
            << hexText(got) << " is not a quiet NaN";
    } else {
        // A correctly rounded root has just one right answer, so no tolerance is given.
        // Neighbouring inputs may share it: 360 and the single just below it both give 0x4197CA11.
        EXPECT_EQ(row.expected, got);
    }
}

INSTANTIATE_TEST_SUITE_P(Extended, SquareRootTest, ::testing::ValuesIn(kSqrtRows),
                         rowName<SqrtRow>);

} // namespace
} // namespace airintake
