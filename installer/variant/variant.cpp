// The variants' records and the one switch that picks them.
#include "variant.hpp"

namespace installer {
namespace {

const Variant kPolish{
    installer::Language::Polish,
    Licence::Polish,
    {{"212.XXX", "Karvost.dll", "Q51_server.e", "Karvost.e", "Morlind8.e", "Karvoste.hlp", "Karvoste.cnt",
      "Holmar.dll", "Holmar.e", "Halvery.e", "Holmare.hlp", "Holmare.cnt"},
     {},
     false},
    Edition::Polish,
};

const Variant kCzech{
    installer::Language::English,
    Licence::English,
    // The old modules are not deleted first: each goes only as its new one takes its place.
    {{"211.XXX"}, {{"Holmar.cz", "Holmar.dll"}, {"Halvery.cz", "Halvery.dll"}}, true},
    Edition::Czech,
};

}  // namespace

const Variant* variantFor(int languageItem) {
    switch (languageItem) {
        case kPolishItem: return &kPolish;
        case kCzechItem: return &kCzech;
        default: return nullptr;
    }
}

installer::Language boxLanguage(int languageItem) {
    const Variant* variant = variantFor(languageItem);
    return (variant ? variant : variantFor(kCzechItem))->language;
}

}  // namespace installer
