/*
 * Assigns stage colours to puzzle colours by an exhaustive search that cuts hopeless branches.
 * MapColours fills a table of costs from the L*a*b* distance and the plane surcharge, Search walks
 * it one puzzle colour at a time, and the background is put to black outside the search.
 */
#include "stagekit/ColourMapping.h"

#include <bit>
#include <cmath>
#include <limits>

namespace qor::stagekit {
namespace {

// Each plane a colour fills beyond the first is one more puzzle its cells
// take part in: a black ink, nearest to white by lightness alone, becomes
// red, a single plane, instead of the same shape three times.
constexpr double ExtraPlaneCost = 30;

struct Lab {
    double L, A, B;
};

// Undoes the sRGB transfer curve for a channel of 0 to 255, since the matrix in ToLab needs linear
// light.
double Linear(int channel) {
    const double c = channel / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double LabF(double t) { return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116; }

// sRGB to L*a*b* under D65.
Lab ToLab(const PuzzleColour& c) {
    const double r = Linear(c.R), g = Linear(c.G), b = Linear(c.B);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047;
    const double y = 0.2126 * r + 0.7152 * g + 0.0722 * b;
    const double z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    const double fx = LabF(x), fy = LabF(y), fz = LabF(z);
    return {116 * fy - 16, 500 * (fx - fy), 200 * (fy - fz)};
}

struct Search {
    // Row i belongs to puzzle colour i + 1; the background has no row.
    std::vector<std::vector<double>> Cost;   // [puzzle colour][stage colour]
    std::vector<Colour> Now, Best;
    double BestCost = std::numeric_limits<double>::infinity();
    int BestPlanes = 0;
    unsigned Used = 1;   // black is the background's

    void Try(size_t i, double cost, int planes) {
        if (i == Cost.size()) {
            // Sums that differ only by rounding count as a tie, which the number of filled planes
            // then decides.
            if (cost < BestCost - 1e-9 || (cost < BestCost + 1e-9 && planes < BestPlanes))
                BestCost = cost, BestPlanes = planes, Best = Now;
            return;
        }
        // Costs for colours 1 to 7 are not negative, so a partial sum can only grow. The margin
        // keeps ties alive for the plane count.
        if (cost > BestCost + 1e-9) return;
        for (Colour c = 1; c < ColourCount; ++c) {
            if (Used & (1u << c)) continue;
            Used |= 1u << c;
            Now[i] = c;
            Try(i + 1, cost + Cost[i][c], planes + std::popcount(static_cast<unsigned>(c)));
            Used &= ~(1u << c);
        }
    }
};

}  // namespace

PuzzleColour StageColourRgb(Colour c) {
    return {ColourName(c), FillsPlane(c, 0) ? 255 : 0, FillsPlane(c, 1) ? 255 : 0, FillsPlane(c, 2) ? 255 : 0};
}

double ColourDistance(const PuzzleColour& a, const PuzzleColour& b) {
    const Lab p = ToLab(a), q = ToLab(b);
    return std::sqrt((p.L - q.L) * (p.L - q.L) + (p.A - q.A) * (p.A - q.A) + (p.B - q.B) * (p.B - q.B));
}

std::optional<std::vector<Colour>> MapColours(const std::vector<PuzzleColour>& colours) {
    // Seven colours besides the background at most, for seven free stage colours, so a full
    // assignment exists.
    if (colours.empty() || colours.size() > static_cast<size_t>(ColourCount)) return std::nullopt;
    Search s;
    for (size_t i = 1; i < colours.size(); ++i) {
        s.Cost.emplace_back(ColourCount);
        // The surcharge is 0 for red, 30 for yellow and 60 for white. Black's would be -30, but
        // Try starts at 1 and does not read that column.
        for (Colour c = 0; c < ColourCount; ++c)
            s.Cost.back()[c] = ColourDistance(colours[i], StageColourRgb(c)) +
                               ExtraPlaneCost * (std::popcount(static_cast<unsigned>(c)) - 1);
    }
    s.Now.assign(s.Cost.size(), 0);
    // With the background alone the table is empty, the search ends at once with an empty Best,
    // and the mapping is just black.
    s.Try(0, 0, 0);
    std::vector<Colour> mapping{colours::Black};
    mapping.insert(mapping.end(), s.Best.begin(), s.Best.end());
    return mapping;
}

}  // namespace qor::stagekit
