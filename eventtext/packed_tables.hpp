// The seven class tables packed at compile time for the fourteen lookups: every distinct text
// stored once without its padding, and one table over the host's codes shared by all lookups.
#pragma once

#include <cstddef>
#include <cstdint>

#include "event_text.hpp"
#include "tables/class0_alarms.hpp"
#include "tables/class2_arming.hpp"
#include "tables/class3_bypasses.hpp"
#include "tables/class4_access.hpp"
#include "tables/class5_troubles.hpp"
#include "tables/class6_user.hpp"
#include "tables/class7_system.hpp"

namespace komunikaty {

struct ClassTable {
    std::uint8_t eventClass;
    const ClassRow* rows;
    std::size_t count;
};

template <std::size_t R>
constexpr ClassTable classTable(std::uint8_t eventClass, const ClassRow (&rows)[R]) {
    return {eventClass, rows, R};
}

// Class 1 has no table: the host looks its events up with the class-0 pair.
inline constexpr ClassTable kClassTables[] = {
    classTable(0, kAlarms),        classTable(2, kArming),   classTable(3, kBypasses),
    classTable(4, kAccessControl), classTable(5, kTroubles), classTable(6, kUserFunctions),
    classTable(7, kSystemEvents),
};

void there_is_no_class_table_for_this_class();

constexpr const ClassTable& classTableOf(std::uint8_t eventClass) {
    for (const ClassTable& table : kClassTables)
        if (table.eventClass == eventClass) return table;
    there_is_no_class_table_for_this_class();
    return kClassTables[0];
}

// The host sends 10-bit codes. Every listed code lies below, so a byte per host code finds its
// row, and the codes a 16-bit argument adds above are unknown without looking.
inline constexpr std::size_t kHostCodes = 1024;

namespace packed {

// Rows are numbered class by class, and within a class first the codes only the restore
// lookup knows, then those both know, then those only the new-event lookup knows. So the
// codes each lookup knows have consecutive rows, and one subtraction and one comparison of the
// code's row tell whether the lookup knows it.
struct LookupRows {
    std::uint32_t first = 0;  // the lookup's first row
    std::uint32_t count = 0;  // how many rows from there it knows
    std::uint32_t answers = 0;  // where its answers start: one per row, in row order
};

// One answer in a 32-bit word: where the text's characters start in the pool, where its length
// mask starts, and the SourceKind.
inline constexpr std::uint32_t kOffsetMask = 0x1FFF;  // bits 0..12: text offset in the pool
inline constexpr unsigned kMaskShift = 13;            // bits 13..18: 46 minus the text length
inline constexpr unsigned kKindShift = 19;            // bits 19..24: SourceKind (at most 32)
inline constexpr std::size_t kMaxRows = 256;          // a row number fits the code's byte
inline constexpr std::size_t kMaxAnswers = 2 * kMaxRows;
inline constexpr std::size_t kMaxPool = kOffsetMask + 1;
inline constexpr std::size_t kClasses = 8;
// The pool holds each character XOR a space, so that one AND with the length mask leaves
// zero where the padding goes and the XOR back turns it into spaces.
inline constexpr std::uint8_t kSpace = ' ';

// One table text on its way into the pool.
struct Text {
    std::uint8_t chars[kTextChars];
    std::size_t length;
    std::size_t answer;
    std::uint16_t kind;
};

// The packed form with room to spare; pack() below trims it to its used size.
struct Draft {
    std::uint8_t rowOfCode[kHostCodes]{};  // 0: no class lists the code
    LookupRows lookups[kClasses][2]{};     // by class and direction
    std::uint32_t answers[kMaxAnswers]{};
    std::size_t answerCount = 0;
    std::uint8_t pool[kMaxPool]{};
    std::size_t poolSize = 1;  // byte 0 stands before the first text: read, then masked off
    Text texts[kMaxAnswers]{};
    std::size_t textCount = 0;
};

inline constexpr Direction kBothDirections[] = {Direction::NewEvent, Direction::Restore};

void class_table_codes_must_ascend();
void a_listed_code_must_be_below_1024();
void a_code_is_listed_by_two_classes();
void a_table_row_has_no_text();
void too_many_listed_codes_for_one_byte_per_code();
void a_source_kind_does_not_fit_six_bits();
void the_texts_do_not_fit_the_pool();

// Where an equal text already lies in the pool, or 0.
constexpr std::size_t findInPool(const Draft& draft, std::size_t t) {
    const Text& text = draft.texts[t];
    for (std::size_t earlier = 0; earlier < t; ++earlier) {
        const Text& other = draft.texts[earlier];
        if (other.length != text.length) continue;
        std::size_t same = 0;
        while (same < text.length && other.chars[same] == text.chars[same]) ++same;
        if (same == text.length) return draft.answers[other.answer] & kOffsetMask;
    }
    return 0;
}

// Which of the three runs of a class's rows a table row goes to.
constexpr int runOf(const ClassRow& row) {
    if (row.onNew == nullptr) return 0;     // restore only
    if (row.onRestore != nullptr) return 1;  // both
    return 2;                                // new event only
}

constexpr Draft draft() {
    Draft d{};
    const ClassRow* rowSource[kMaxRows]{};
    std::size_t rows = 1;  // row 0: the codes no class lists
    for (const ClassTable& table : kClassTables) {
        std::size_t runStart[4]{};
        for (int run = 0; run < 3; ++run) {
            runStart[run] = rows;
            for (std::size_t r = 0; r < table.count; ++r) {
                const ClassRow& row = table.rows[r];
                if (run == 0) {
                    if (r > 0 && row.code <= table.rows[r - 1].code) class_table_codes_must_ascend();
                    if (row.code >= kHostCodes) a_listed_code_must_be_below_1024();
                    if (d.rowOfCode[row.code] != 0) a_code_is_listed_by_two_classes();
                    if (row.onNew == nullptr && row.onRestore == nullptr) a_table_row_has_no_text();
                }
                if (runOf(row) != run) continue;
                if (rows == kMaxRows) too_many_listed_codes_for_one_byte_per_code();
                d.rowOfCode[row.code] = static_cast<std::uint8_t>(rows);
                rowSource[rows++] = &row;
            }
        }
        runStart[3] = rows;
        // The restore lookup knows the first two runs, the new-event lookup the last two.
        for (const Direction dir : kBothDirections) {
            LookupRows& lookup = d.lookups[table.eventClass][static_cast<int>(dir)];
            const std::size_t first = dir == Direction::Restore ? runStart[0] : runStart[1];
            const std::size_t end = dir == Direction::Restore ? runStart[2] : runStart[3];
            lookup = {static_cast<std::uint32_t>(first), static_cast<std::uint32_t>(end - first),
                      static_cast<std::uint32_t>(d.answerCount)};
            for (std::size_t row = first; row < end; ++row) {
                Text& text = d.texts[d.textCount++];
                text.length = encodeText(textOf(*rowSource[row], dir), text.chars);
                text.kind = kindOf(*rowSource[row], dir);
                if (text.kind > 0x3F) a_source_kind_does_not_fit_six_bits();
                text.answer = d.answerCount++;
            }
        }
    }
    for (std::size_t t = 0; t < d.textCount; ++t) {
        const Text& text = d.texts[t];
        std::size_t at = findInPool(d, t);
        if (at == 0) {
            at = d.poolSize;
            if (at + text.length + kTextChars > kMaxPool) the_texts_do_not_fit_the_pool();
            for (std::size_t i = 0; i < text.length; ++i) d.pool[d.poolSize++] = text.chars[i] ^ kSpace;
        }
        d.answers[text.answer] = static_cast<std::uint32_t>(at) |
                                 std::uint32_t(kTextChars - text.length) << kMaskShift |
                                 std::uint32_t(text.kind) << kKindShift;
    }
    return d;
}

inline constexpr Draft kDraft = draft();
inline constexpr std::size_t kAnswers = kDraft.answerCount;
// The last text is read as a whole 46 characters, masked off beyond its end.
inline constexpr std::size_t kPoolBytes = kDraft.poolSize + kTextChars;

struct Tables {
    std::uint8_t rowOfCode[kHostCodes];
    std::uint32_t answers[kAnswers];
    std::uint8_t pool[kPoolBytes];
};

constexpr Tables pack() {
    const Draft& d = kDraft;
    Tables t{};
    for (std::size_t c = 0; c < kHostCodes; ++c) t.rowOfCode[c] = d.rowOfCode[c];
    for (std::size_t a = 0; a < kAnswers; ++a) t.answers[a] = d.answers[a];
    for (std::size_t i = 0; i < kPoolBytes; ++i) t.pool[i] = d.pool[i];
    return t;
}

// Sliding window of length masks: from kLengthMasks + 46 - n, bytes 0..n are kept and bytes
// n+1..46 become padding.
struct LengthMasks {
    std::uint8_t bytes[2 * kTextChars + 1];
};
constexpr LengthMasks lengthMasks() {
    LengthMasks m{};
    for (std::size_t i = 0; i <= kTextChars; ++i) m.bytes[i] = 0xFF;
    return m;
}

}  // namespace packed

inline constexpr packed::Tables kPacked = packed::pack();
inline constexpr packed::LengthMasks kLengthMasks = packed::lengthMasks();

namespace packed {

// The packed tables read back the way the lookups read them, for every host code of every
// lookup, against the class tables: the build fails unless each answer is the padded image
// and SourceKind the table gives, and every other code is unknown.
constexpr bool readsBackAsTheTables() {
    for (const ClassTable& table : kClassTables) {
        for (const Direction dir : kBothDirections) {
            const LookupRows rows = kDraft.lookups[table.eventClass][static_cast<int>(dir)];
            for (std::size_t code = 0; code < kHostCodes; ++code) {
                const ClassRow* row = nullptr;
                for (std::size_t r = 0; r < table.count; ++r)
                    if (table.rows[r].code == code && textOf(table.rows[r], dir) != nullptr) row = &table.rows[r];
                const std::uint32_t listed = kPacked.rowOfCode[code] - rows.first;
                if ((listed < rows.count) != (row != nullptr)) return false;
                if (row == nullptr) continue;
                const std::uint32_t word = kPacked.answers[rows.answers + listed];
                const std::size_t chars = (word & kOffsetMask) - 1;
                const std::size_t mask = word >> kMaskShift & 0x3F;
                const EventText expected = makeImage(textOf(*row, dir));
                for (std::size_t i = 1; i < kImageSize; ++i)
                    if (((kPacked.pool[chars + i] & kLengthMasks.bytes[mask + i]) ^ kSpace) != expected.bytes[i])
                        return false;
                if ((word >> kKindShift & 0x3F) != kindOf(*row, dir)) return false;
            }
        }
    }
    return true;
}
static_assert(readsBackAsTheTables(), "the packed tables do not answer as the class tables do");

}  // namespace packed

// How many bytes of the image one step writes: a whole SSE register where the target has
// one, a 32-bit word on plain i686. Either is one AND and one XOR per step.
#if defined(__SSE2__)
inline constexpr std::size_t kStepBytes = 16;
#else
inline constexpr std::size_t kStepBytes = 4;
#endif

// The image's bytes from `from` on: the characters where the mask keeps them, spaces elsewhere.
template <std::size_t StepBytes>
inline void fillStep(std::uint8_t* text, const std::uint8_t* chars, const std::uint8_t* mask, std::size_t from) {
    typedef std::uint8_t Step __attribute__((vector_size(StepBytes)));
    Step c, m;
    __builtin_memcpy(&c, chars + from, sizeof c);
    __builtin_memcpy(&m, mask + from, sizeof m);
    const Step image = (c & m) ^ packed::kSpace;
    __builtin_memcpy(text + from, &image, sizeof image);
}

// The lookup itself: the code's row, whether the lookup knows it, then the image written whole
// and the SourceKind. No branch depends on which listed code came.
template <std::uint8_t EventClass, Direction D, std::size_t StepBytes = kStepBytes>
inline void answer(std::uint32_t code32, std::uint16_t* kind, std::uint8_t* text) {
    constexpr packed::LookupRows rows = packed::kDraft.lookups[EventClass][static_cast<int>(D)];
    const auto code = static_cast<std::uint16_t>(code32);
    // Codes above the host's range go to row 0 with the codes no class lists; rows below the
    // lookup's first wrap around to large numbers.
    const std::uint32_t listed = kPacked.rowOfCode[code < kHostCodes ? code : 0] - rows.first;
    // Most codes are unknown to any one lookup: that answer is the straight path.
    if (__builtin_expect(listed >= rows.count, 1)) {
        *reinterpret_cast<UnknownText*>(text) = kUnknownText;
        *kind = 0;
        return;
    }
    const std::uint32_t word = kPacked.answers[rows.answers + listed];
    // Byte 0 of the first step takes the byte before the text; the length byte replaces it.
    const std::uint8_t* chars = kPacked.pool + (word & packed::kOffsetMask) - 1;
    const std::uint8_t* mask = kLengthMasks.bytes + (word >> packed::kMaskShift & 0x3F);
    for (std::size_t at = 0; at + StepBytes < kImageSize; at += StepBytes) fillStep<StepBytes>(text, chars, mask, at);
    fillStep<StepBytes>(text, chars, mask, kImageSize - StepBytes);  // overlaps the step before
    text[0] = static_cast<std::uint8_t>(kTextChars);
    *kind = static_cast<std::uint16_t>(word >> packed::kKindShift & 0x3F);
}

}  // namespace komunikaty
