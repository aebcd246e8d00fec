#pragma once
#include <array>
#include <string>
#include <string_view>
#include <utility>

#include "engine/reflect/EnumNames.h"
#include "engine/ui/Graphic.h"

namespace engine
{

// A sprite (by name) tinted by a colour. A filled image shows only fillAmount of itself, cut
// horizontally, vertically or around its centre; which edge or angle the fill starts from is fillOrigin
// (0 left / bottom / bottom-left corner, then clockwise).
class Image : public Graphic
{
public:
    enum class Type
    {
        Simple,
        Sliced,
        Tiled,
        Filled
    };
    enum class FillMethod
    {
        Horizontal,
        Vertical,
        Radial90,
        Radial180,
        Radial360
    };

    std::string sprite;
    Type type = Type::Simple;
    bool preserveAspect = false;
    FillMethod fillMethod = FillMethod::Radial360;
    int fillOrigin = 0;
    bool fillClockwise = true;

    float fillAmount() const { return fill; }
    // Kept within 0..1; not-a-number counts as 0.
    void SetFillAmount(float _amount);

    void Reflect(Fields& _fields) override;

private:
    float fill = 1.0f;
};

template <> struct EnumNames<Image::Type>
{
    static constexpr std::array<std::pair<Image::Type, std::string_view>, 4> entries{
        {{Image::Type::Simple, "Simple"},
         {Image::Type::Sliced, "Sliced"},
         {Image::Type::Tiled, "Tiled"},
         {Image::Type::Filled, "Filled"}}};
};

template <> struct EnumNames<Image::FillMethod>
{
    static constexpr std::array<std::pair<Image::FillMethod, std::string_view>, 5> entries{
        {{Image::FillMethod::Horizontal, "Horizontal"},
         {Image::FillMethod::Vertical, "Vertical"},
         {Image::FillMethod::Radial90, "Radial90"},
         {Image::FillMethod::Radial180, "Radial180"},
         {Image::FillMethod::Radial360, "Radial360"}}};
};

} // namespace engine
