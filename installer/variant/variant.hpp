// The two variants of the package, one per item of the language switch (item 0 Polish, item 1
// the Czech variant in English): everything that differs between them, in one record each.
#pragma once

#include <vector>

#include "messages.hpp"

namespace installer {

inline constexpr int kPolishItem = 0;
inline constexpr int kCzechItem = 1;

// The licence dialog a variant shows; each has its own layout and agreement.
enum class Licence { Polish, English };

struct Rename {
    const char* from;
    const char* to;
};

// What a variant does in the folder after the payload: leftovers of earlier installations go
// first, then each rename puts its file in the place of its destination in one step, so an old
// destination is gone only once the new file is there instead; a missing source leaves it be.
struct FileSteps {
    std::vector<const char*> deletions;
    std::vector<Rename> renames;  // each failure gives -444
    bool writesLocale;            // a failure gives -222
};

// Which of the two the installed program is, as the install record and Apps & features name it.
enum class Edition { Polish, Czech };

struct Variant {
    installer::Language language;  // of its control texts, welcome lines, run texts and error boxes
    Licence licence;
    FileSteps steps;
    Edition edition;
};

// The variant of a language item; nullptr for any other index (the switch then changes nothing).
const Variant* variantFor(int languageItem);

// The language of the boxes that can come before the window is used (a damaged package,
// another setup running): the item's variant's; for an item without one, the preset Czech
// variant's (English).
installer::Language boxLanguage(int languageItem);

}  // namespace installer
