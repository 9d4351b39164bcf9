#include "model/usual_sizes.h"

#include <array>

namespace panecraft {

namespace {

struct UsualSize
{
    ControlType type;
    int width;
    int height;
};

// One row per kind, in the catalogue's order. An image starts as a square the size of a
// large icon; a combo, which nothing places, as a one-line box.
constexpr std::array<UsualSize, kControlTypeCount> kUsualSizes{{
    {ControlType::Button, 50, 14},
    {ControlType::Edit, 60, 12},
    {ControlType::ListBox, 60, 40},
    {ControlType::CheckBox, 60, 10},
    {ControlType::Static, 60, 8},
    {ControlType::Radio, 60, 10},
    {ControlType::DateTime, 60, 12},
    {ControlType::Link, 60, 8},
    {ControlType::ListView, 120, 60},
    {ControlType::Progress, 100, 10},
    {ControlType::Image, 32, 32},
    {ControlType::Combo, 60, 14},
    {ControlType::Placeholder, 60, 14},
}};

constexpr bool inCatalogueOrder()
{
    for (std::size_t i = 0; i < kUsualSizes.size(); ++i) {
        if (static_cast<std::size_t>(kUsualSizes[i].type) != i)
            return false;
    }
    return true;
}
static_assert(inCatalogueOrder(), "one row per kind, in the catalogue's order");

} // namespace

QSize usualSize(ControlType type)
{
    const UsualSize &row = kUsualSizes[static_cast<std::size_t>(type)];
    return {row.width, row.height};
}

} // namespace panecraft
