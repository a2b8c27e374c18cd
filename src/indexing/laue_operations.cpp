#include "indexing/laue_operations.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <gemmi/symmetry.hpp>

#include "crystal/reflection_conditions.hpp"
#include "crystal/space_groups.hpp"

namespace quarlo {
namespace {

using Matrix = std::array<MillerIndices, 3>;

constexpr Matrix kIdentity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};

Matrix product(const Matrix& a, const Matrix& b) {
    Matrix p{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            for (int k = 0; k < 3; ++k) p[i][j] += a[i][k] * b[k][j];
    return p;
}

Matrix transposed(const Matrix& a) {
    Matrix t{};
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) t[i][j] = a[j][i];
    return t;
}

Matrix negated(Matrix a) {
    for (MillerIndices& row : a)
        for (int& x : row) x = -x;
    return a;
}

// The setting's indices to the standard setting's: column j is the image of
// the j-th unit triple under the program's own axis-setting map. It is a
// signed permutation, so its transpose is its inverse.
Matrix toStandardSetting(const std::string& axisSet) {
    Matrix m{};
    for (int j = 0; j < 3; ++j) {
        const auto unit = [j](int i) { return static_cast<int16_t>(i == j ? 1 : 0); };
        const Hkl image = AxisSetIndices(axisSet, unit(0), unit(1), unit(2));
        m[0][j] = image.h;
        m[1][j] = image.k;
        m[2][j] = image.l;
    }
    return m;
}

// The rotation parts of the reference setting's operations, acting on the
// standard setting's indices (the transpose of the coordinate rotation).
std::vector<Matrix> standardRotations(int16_t number) {
    std::vector<Matrix> rotations;
    if (!isSpaceGroupNumber(number)) return rotations;
    gemmi::GroupOps ops;
    try {
        ops = gemmi::get_spacegroup_reference_setting(number).operations();
    } catch (const std::exception&) {
        return rotations;
    }
    for (const gemmi::Op& op : ops.sym_ops) {
        Matrix coordinates{};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) coordinates[i][j] = op.rot[i][j] / gemmi::Op::DEN;
        rotations.push_back(transposed(coordinates));
    }
    return rotations;
}

// The reciprocal metric of the cell as typed: g*_ij = a*_i . a*_j.
std::array<std::array<double, 3>, 3> reciprocalMetric(const UnitCell& c) {
    const double a = c.AStar, b = c.BStar, cc = c.CStar;
    return {{{a * a, a * b * c.CosGammaStar, a * cc * c.CosBetaStar},
             {a * b * c.CosGammaStar, b * b, b * cc * c.CosAlphaStar},
             {a * cc * c.CosBetaStar, b * cc * c.CosAlphaStar, cc * cc}}};
}

// Whether |R h| = |h| for every h: R^T g* R = g*, within what the cell's
// typed digits and the program's angle constants leave (a few 1e-6).
bool keepsMetric(const Matrix& r, const std::array<std::array<double, 3>, 3>& g) {
    double scale = 0;
    for (int i = 0; i < 3; ++i) scale = std::max(scale, std::fabs(g[i][i]));
    constexpr double kRelativeTolerance = 1e-4;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) {
            double image = 0;
            for (int k = 0; k < 3; ++k)
                for (int l = 0; l < 3; ++l) image += r[k][i] * g[k][l] * r[l][j];
            if (!(std::fabs(image - g[i][j]) <= kRelativeTolerance * scale)) return false;
        }
    return true;
}

}  // namespace

MillerIndices ReflectionOperation::apply(const MillerIndices& h) const {
    MillerIndices image{};
    for (int i = 0; i < 3; ++i)
        image[i] = rows[i][0] * h[0] + rows[i][1] * h[1] + rows[i][2] * h[2];
    return image;
}

std::vector<ReflectionOperation> laueOperations(const Crystal& crystal) {
    std::vector<Matrix> rotations = standardRotations(crystal.sgNo);
    if (rotations.empty()) rotations.push_back(kIdentity);

    // In the typed setting: back from the standard indices after the operation.
    const Matrix m = toStandardSetting(crystal.axisSet);
    const Matrix mInverse = transposed(m);
    const auto metric = reciprocalMetric(crystal.cell);
    // The identity always relates a solution to itself, whatever the cell.
    std::vector<ReflectionOperation> operations{{kIdentity}};
    const auto add = [&](const Matrix& r) {
        const ReflectionOperation op{r};
        if (keepsMetric(r, metric) &&
            std::find(operations.begin(), operations.end(), op) == operations.end())
            operations.push_back(op);
    };
    for (const Matrix& standard : rotations) {
        const Matrix typed = product(mInverse, product(standard, m));
        add(typed);
        add(negated(typed));  // Friedel's law
    }
    return operations;
}

}  // namespace quarlo
