/*
 * Builds the caption glyphs as bitmaps of ten rows and finds them by character. ASCII is copied
 * from the kit's font into a table indexed by the character itself. The rest goes into a second
 * table in two passes: first the letters borrowed from the kit or drawn here, sorted, then the
 * marked letters, which take their base from the font or from that first pass; the whole is then
 * sorted again for binary search. Each table is built once, on first use, and not changed
 * afterwards, so the pointers and the span handed out stay valid.
 */
#include "Cutscene/DottedLetters.h"

#include "Platform/quickcg.h"

#include <algorithm>
#include <vector>

// Width and height of the cell in pixels. A row fits one byte, which the shifts of 0x80 by the
// column rely on.
static constexpr int kCell = 8;
// Both rows count from the top of the cell, so kDottedRowsAbove is added before they index a
// glyph: row 7 becomes index 9, the last of the ten.
static constexpr int kLowercaseMarkRow = 0; // a lowercase letter's mark, over its body of rows 2 to 6
static constexpr int kBelowRow = 7;         // a cedilla or an ogonek, under the baseline

namespace {

// buildGlyphs tests for Cedilla and Ogonek by name and puts the others on top, so a new mark that
// hangs under its letter has to join that test. None has no art in kMarks, so kComposed must not
// use it.
enum class Mark { None, Acute, Grave, Circumflex, Diaeresis, Tilde, Ring, Caron, Dot, Breve, Cedilla, Ogonek };

// Two rows of '#' for lit pixels, eight columns each; the marks under a letter use the first row alone.
struct MarkArt {
    Mark mark;
    const char* rows[2];
};
// Searched by mark, so the order is free. The second row lies directly on the letter's body;
// Diaeresis and Dot leave it blank to keep their dots clear of the letter.
constexpr MarkArt kMarks[] = {
    {Mark::Acute, {"....##..", "...##..."}},
    {Mark::Grave, {"..##....", "...##..."}},
    {Mark::Circumflex, {"..###...", ".##.##.."}},
    {Mark::Diaeresis, {".##.##..", "........"}},
    {Mark::Tilde, {".###.#..", "#..###.."}},
    {Mark::Ring, {"..###...", "..#.#..."}},
    {Mark::Caron, {".##.##..", "..###..."}},
    {Mark::Dot, {"...##...", "........"}},
    {Mark::Breve, {".#...#..", "..###..."}},
    {Mark::Cedilla, {"..##....", ""}},
    {Mark::Ogonek, {".....##.", ""}},
};

// A letter the kit has, or one drawn below, with a mark over it (a capital's above its cell) or under it.
struct Composed {
    char32_t character;
    // Either ASCII, read from the kit, or a character of kAlike or kDrawn; another composed letter
    // cannot serve, since those are collected apart. The accented small i's take the dotless ı,
    // because a dot in the cell's top rows would make capital() answer true and send the mark
    // above the cell.
    char32_t base;
    Mark mark;
};
// A character belongs in one table only, this one, kAlike or kDrawn: duplicates would end up side
// by side in no set order, and the lookup returns whichever comes first.
constexpr Composed kComposed[] = {
    // Latin-1: German, French, Spanish and Portuguese, and the neighbours that cost nothing more.
    {U'À', U'A', Mark::Grave},
    {U'Á', U'A', Mark::Acute},
    {U'Â', U'A', Mark::Circumflex},
    {U'Ã', U'A', Mark::Tilde},
    {U'Ä', U'A', Mark::Diaeresis},
    {U'Å', U'A', Mark::Ring},
    {U'Ç', U'C', Mark::Cedilla},
    {U'È', U'E', Mark::Grave},
    {U'É', U'E', Mark::Acute},
    {U'Ê', U'E', Mark::Circumflex},
    {U'Ë', U'E', Mark::Diaeresis},
    {U'Ì', U'I', Mark::Grave},
    {U'Í', U'I', Mark::Acute},
    {U'Î', U'I', Mark::Circumflex},
    {U'Ï', U'I', Mark::Diaeresis},
    {U'Ñ', U'N', Mark::Tilde},
    {U'Ò', U'O', Mark::Grave},
    {U'Ó', U'O', Mark::Acute},
    {U'Ô', U'O', Mark::Circumflex},
    {U'Õ', U'O', Mark::Tilde},
    {U'Ö', U'O', Mark::Diaeresis},
    {U'Ù', U'U', Mark::Grave},
    {U'Ú', U'U', Mark::Acute},
    {U'Û', U'U', Mark::Circumflex},
    {U'Ü', U'U', Mark::Diaeresis},
    {U'Ý', U'Y', Mark::Acute},
    {U'à', U'a', Mark::Grave},
    {U'á', U'a', Mark::Acute},
    {U'â', U'a', Mark::Circumflex},
    {U'ã', U'a', Mark::Tilde},
    {U'ä', U'a', Mark::Diaeresis},
    {U'å', U'a', Mark::Ring},
    {U'ç', U'c', Mark::Cedilla},
    {U'è', U'e', Mark::Grave},
    {U'é', U'e', Mark::Acute},
    {U'ê', U'e', Mark::Circumflex},
    {U'ë', U'e', Mark::Diaeresis},
    {U'ì', U'ı', Mark::Grave},
    {U'í', U'ı', Mark::Acute},
    {U'î', U'ı', Mark::Circumflex},
    {U'ï', U'ı', Mark::Diaeresis},
    {U'ñ', U'n', Mark::Tilde},
    {U'ò', U'o', Mark::Grave},
    {U'ó', U'o', Mark::Acute},
    {U'ô', U'o', Mark::Circumflex},
    {U'õ', U'o', Mark::Tilde},
    {U'ö', U'o', Mark::Diaeresis},
    {U'ù', U'u', Mark::Grave},
    {U'ú', U'u', Mark::Acute},
    {U'û', U'u', Mark::Circumflex},
    {U'ü', U'u', Mark::Diaeresis},
    {U'ý', U'y', Mark::Acute},
    {U'ÿ', U'y', Mark::Diaeresis},
    {U'Ÿ', U'Y', Mark::Diaeresis},
    // Latin Extended-A: Polish, and the Central European letters of the same marks.
    {U'Ą', U'A', Mark::Ogonek},
    {U'ą', U'a', Mark::Ogonek},
    {U'Ć', U'C', Mark::Acute},
    {U'ć', U'c', Mark::Acute},
    {U'Č', U'C', Mark::Caron},
    {U'č', U'c', Mark::Caron},
    {U'Ę', U'E', Mark::Ogonek},
    {U'ę', U'e', Mark::Ogonek},
    {U'Ě', U'E', Mark::Caron},
    {U'ě', U'e', Mark::Caron},
    {U'Ń', U'N', Mark::Acute},
    {U'ń', U'n', Mark::Acute},
    {U'Ň', U'N', Mark::Caron},
    {U'ň', U'n', Mark::Caron},
    {U'Ř', U'R', Mark::Caron},
    {U'ř', U'r', Mark::Caron},
    {U'Ś', U'S', Mark::Acute},
    {U'ś', U's', Mark::Acute},
    {U'Š', U'S', Mark::Caron},
    {U'š', U's', Mark::Caron},
    {U'Ź', U'Z', Mark::Acute},
    {U'ź', U'z', Mark::Acute},
    {U'Ż', U'Z', Mark::Dot},
    {U'ż', U'z', Mark::Dot},
    {U'Ž', U'Z', Mark::Caron},
    {U'ž', U'z', Mark::Caron},
    {U'Ă', U'A', Mark::Breve},
    {U'ă', U'a', Mark::Breve},
    {U'Ů', U'U', Mark::Ring},
    {U'ů', U'u', Mark::Ring},
    // Cyrillic: Russian's Ё and Й.
    {U'Ё', U'E', Mark::Diaeresis},
    {U'ё', U'e', Mark::Diaeresis},
    {U'Й', U'И', Mark::Breve},
    {U'й', U'и', Mark::Breve},
};

// The Cyrillic letters that are the kit's Latin ones, capital and small.
struct Alike {
    char32_t character;
    char latin;
};
// Each entry gets the Latin letter's pixels under the Cyrillic character, so both characters can
// be looked up and look the same.
constexpr Alike kAlike[] = {
    {U'А', 'A'}, {U'В', 'B'}, {U'Е', 'E'}, {U'К', 'K'}, {U'М', 'M'}, {U'Н', 'H'}, {U'О', 'O'}, {U'Р', 'P'},
    {U'С', 'C'}, {U'Т', 'T'}, {U'Х', 'X'}, {U'а', 'a'}, {U'е', 'e'}, {U'о', 'o'}, {U'р', 'p'}, {U'с', 'c'},
    {U'у', 'y'}, {U'х', 'x'}, {U'Ѕ', 'S'}, {U'ѕ', 's'}, {U'І', 'I'}, {U'і', 'i'}, {U'Ј', 'J'}, {U'ј', 'j'},
};

// Eight rows of the cell, drawn as the kit draws: two pixels to a stem, capitals in rows 0 to 6, a small letter's
// body in rows 2 to 6, descenders in row 7.
struct Drawn {
    char32_t character;
    // Top to bottom, and all eight must be given: rowBits reads each one, and a row left out of
    // the initializer would be a null pointer.
    const char* rows[kCell];
};
// The order is free, as buildGlyphs sorts. A small letter that is to carry a mark on top must
// leave rows 0 and 1 blank, as ı and и do, because the mark takes those rows over.
constexpr Drawn kDrawn[] = {
    // Latin letters of their own.
    {U'ı', {"........", "........", "..###...", "...##...", "...##...", "...##...", "..####..", "........"}},
    {U'ß', {".####...", "##..##..", "##.##...", "##..##..", "##...##.", "##..##..", "##.##...", "........"}},
    {U'Æ', {".######.", "##.##...", "##.##...", "#######.", "##.##...", "##.##...", "##.####.", "........"}},
    {U'æ', {"........", "........", ".##.##..", "...#.##.", ".######.", "##.#....", ".##.###.", "........"}},
    {U'Œ', {".######.", "##.##...", "##.##...", "##.####.", "##.##...", "##.##...", ".######.", "........"}},
    {U'œ', {"........", "........", ".##.##..", "##.#.##.", "##.####.", "##.#....", ".##.###.", "........"}},
    {U'Ł', {".##.....", ".##.....", ".##.#...", ".####...", "###.....", ".##.....", ".######.", "........"}},
    {U'ł', {"..###...", "...##...", "...##.#.", "...###..", "..###...", ".#.##...", "..####..", "........"}},
    {U'Ø', {".#####.#", "##...##.", "##..###.", "##.#.##.", "###..##.", ".##..##.", "#.####..", "........"}},
    {U'ø', {"........", "......#.", ".#####..", "##..###.", "##.#.##.", "###..##.", ".#####..", "#......."}},
    // Blanks and punctuation: the blank that keeps French punctuation on its word's line, the Spanish marks, the quotes of each language, dashes, the ellipsis, the degree.
    {U'\u00A0', {"........", "........", "........", "........", "........", "........", "........", "........"}},
    {U'¡', {"........", "...##...", "........", "...##...", "...##...", "...##...", "...##...", "...##..."}},
    {U'¿', {"........", "...##...", "........", "...##...", "..##....", ".##.....", ".##..##.", "..####.."}},
    {U'«', {"........", "........", "..##.##.", ".##.##..", "##.##...", ".##.##..", "..##.##.", "........"}},
    {U'»', {"........", "........", "##.##...", ".##.##..", "..##.##.", ".##.##..", "##.##...", "........"}},
    {U'‹', {"........", "........", "...#....", "..#.....", ".#......", "..#.....", "...#....", "........"}},
    {U'›', {"........", "........", ".#......", "..#.....", "...#....", "..#.....", ".#......", "........"}},
    {U'„', {"........", "........", "........", "........", "........", ".##.##..", ".##.##..", ".#..#..."}},
    {U'“', {"..#..#..", ".##.##..", ".##.##..", "........", "........", "........", "........", "........"}},
    {U'”', {".##.##..", ".##.##..", "..#..#..", "........", "........", "........", "........", "........"}},
    {U'‚', {"........", "........", "........", "........", "........", "...##...", "...##...", "...#...."}},
    {U'‘', {"...#....", "..##....", "..##....", "........", "........", "........", "........", "........"}},
    {U'’', {"..##....", "..##....", "...#....", "........", "........", "........", "........", "........"}},
    {U'–', {"........", "........", "........", "######..", "........", "........", "........", "........"}},
    {U'—', {"........", "........", "........", "########", "........", "........", "........", "........"}},
    {U'…', {"........", "........", "........", "........", "........", "##.##.##", "##.##.##", "........"}},
    {U'°', {"..###...", ".##.##..", "..###...", "........", "........", "........", "........", "........"}},
    {U'·', {"........", "........", "........", "...##...", "...##...", "........", "........", "........"}},
    {U'№', {"##..#...", "###.#...", "####..#.", "#.##.#.#", "#..#..#.", "#..#....", "#..#.###", "........"}},
    // Cyrillic capitals that Latin lacks.
    {U'Б', {"#######.", "##......", "##......", "######..", "##...##.", "##...##.", "######..", "........"}},
    {U'Г', {"#######.", "##......", "##......", "##......", "##......", "##......", "##......", "........"}},
    {U'Д', {"..#####.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "##...##.", "#######.", "##...##."}},
    {U'Ж', {"##.#.##.", "##.#.##.", ".#####..", "..###...", ".#####..", "##.#.##.", "##.#.##.", "........"}},
    {U'З', {".#####..", "##...##.", ".....##.", "...###..", ".....##.", "##...##.", ".#####..", "........"}},
    {U'И', {"##...##.", "##..###.", "##.####.", "####.##.", "###..##.", "##...##.", "##...##.", "........"}},
    {U'Л', {"..#####.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", ".##..##.", "##...##.", "........"}},
    {U'П', {"#######.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "##...##.", "........"}},
    {U'У', {"##...##.", "##...##.", "##...##.", ".######.", ".....##.", "##...##.", ".#####..", "........"}},
    {U'Ф', {"...#....", ".#####..", "##.#.##.", "##.#.##.", "##.#.##.", ".#####..", "...#....", "........"}},
    {U'Ц', {"##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "##..##..", "#######.", ".....##."}},
    {U'Ч', {"##...##.", "##...##.", "##...##.", ".######.", ".....##.", ".....##.", ".....##.", "........"}},
    {U'Ш', {"##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "#######.", "........"}},
    {U'Щ', {"##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "########", "......##"}},
    {U'Ъ', {"###.....", ".##.....", ".##.....", ".#####..", ".##..##.", ".##..##.", ".#####..", "........"}},
    {U'Ы', {"##...##.", "##...##.", "##...##.", "####.##.", "##.#.##.", "##.#.##.", "####.##.", "........"}},
    {U'Ь', {"##......", "##......", "##......", "######..", "##...##.", "##...##.", "######..", "........"}},
    {U'Э', {".#####..", "##...##.", ".....##.", "..#####.", ".....##.", "##...##.", ".#####..", "........"}},
    {U'Ю', {"##..##..", "##.#..#.", "##.#..#.", "####..#.", "##.#..#.", "##.#..#.", "##..##..", "........"}},
    {U'Я', {".######.", "##...##.", "##...##.", ".######.", "...####.", "..##.##.", ".##..##.", "........"}},
    // Cyrillic small letters that Latin lacks.
    {U'б', {"..####..", ".##.....", ".#####..", "##...##.", "##...##.", "##...##.", ".#####..", "........"}},
    {U'в', {"........", "........", "######..", "##...##.", "######..", "##...##.", "######..", "........"}},
    {U'г', {"........", "........", "#######.", "##......", "##......", "##......", "##......", "........"}},
    {U'д', {"........", "........", "..####..", ".##.##..", ".##.##..", ".##.##..", "#######.", "##...##."}},
    {U'ж', {"........", "........", "##.#.##.", ".#####..", "..###...", ".#####..", "##.#.##.", "........"}},
    {U'з', {"........", "........", ".#####..", ".....##.", "..####..", ".....##.", ".#####..", "........"}},
    {U'и', {"........", "........", "##...##.", "##..###.", "##.####.", "####.##.", "###..##.", "........"}},
    {U'к', {"........", "........", "##..##..", "##.##...", "####....", "##.##...", "##..##..", "........"}},
    {U'л', {"........", "........", "..#####.", ".##..##.", ".##..##.", ".##..##.", "##...##.", "........"}},
    {U'м', {"........", "........", "##...##.", "###.###.", "##.#.##.", "##...##.", "##...##.", "........"}},
    {U'н', {"........", "........", "##...##.", "##...##.", "#######.", "##...##.", "##...##.", "........"}},
    {U'п', {"........", "........", "#######.", "##...##.", "##...##.", "##...##.", "##...##.", "........"}},
    {U'т', {"........", "........", "######..", "..##....", "..##....", "..##....", "..##....", "........"}},
    {U'ф', {"...#....", "...#....", ".#####..", "##.#.##.", "##.#.##.", "##.#.##.", ".#####..", "...#...."}},
    {U'ц', {"........", "........", "##..##..", "##..##..", "##..##..", "##..##..", "#######.", ".....##."}},
    {U'ч', {"........", "........", "##...##.", "##...##.", ".######.", ".....##.", ".....##.", "........"}},
    {U'ш', {"........", "........", "##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "#######.", "........"}},
    {U'щ', {"........", "........", "##.#.##.", "##.#.##.", "##.#.##.", "##.#.##.", "########", "......##"}},
    {U'ъ', {"........", "........", "###.....", ".##.....", ".#####..", ".##..##.", ".#####..", "........"}},
    {U'ы', {"........", "........", "##...##.", "##...##.", "####.##.", "##.#.##.", "####.##.", "........"}},
    {U'ь', {"........", "........", "##......", "##......", "######..", "##...##.", "######..", "........"}},
    {U'э', {"........", "........", ".#####..", ".....##.", "..#####.", ".....##.", ".#####..", "........"}},
    {U'ю', {"........", "........", "##..##..", "##.#..#.", "####..#.", "##.#..#.", "##..##..", "........"}},
    {U'я', {"........", "........", ".######.", "##...##.", ".######.", "..##.##.", ".##..##.", "........"}},
};

// Packs one row of art into a byte, the leftmost column in the highest bit. "....##.." lights
// columns 4 and 5, so 0x08 and 0x04 make 0x0C.
std::uint8_t rowBits(const char* art)
{
    std::uint8_t bits = 0;
    // A string shorter than eight leaves the remaining columns unlit, and nothing past the eighth
    // is read.
    for (int column = 0; column < kCell && art[column] != '\0'; ++column)
        if (art[column] == '#') bits |= static_cast<std::uint8_t>(0x80 >> column);
    return bits;
}

// Copies a letter of the kit's font into a glyph filed under a character that may be another one,
// such as a Cyrillic lookalike or a marked letter about to receive its mark.
DottedGlyph kitGlyph(char32_t character, char latin)
{
    // All ten rows start at zero, since pixels are only ORed in; the two above the cell stay blank
    // for a capital's mark.
    DottedGlyph glyph{character, {}};
    // The font is indexed by column before row, a glyph by row with the column as a bit, so the
    // loop turns one layout into the other: a lit pixel in column 3 of row 2 becomes bit 0x10 of
    // rows[4].
    for (int v = 0; v < kCell; ++v)
        for (int u = 0; u < kCell; ++u)
            if (font[static_cast<unsigned char>(latin)][u][v])
                glyph.rows[kDottedRowsAbove + v] |= static_cast<std::uint8_t>(0x80 >> u);
    return glyph;
}

// Judges by pixels, not by character: a glyph with anything lit in the cell's top two rows counts
// as a capital. И begins with 0xC6 and counts; и and ı leave both rows blank and do not. A small
// letter with a tall stem would count too, and its mark would go above the cell.
bool capital(const DottedGlyph& glyph)
{
    return glyph.rows[kDottedRowsAbove] != 0 || glyph.rows[kDottedRowsAbove + 1] != 0;
}

// Every glyph beyond ASCII, in the order of their characters.
std::vector<DottedGlyph> buildGlyphs()
{
    // The first pass gathers the letters that need no other glyph, so that the marked ones can be
    // built on them.
    std::vector<DottedGlyph> glyphs;
    for (const Alike& alike : kAlike) glyphs.push_back(kitGlyph(alike.character, alike.latin));
    for (const Drawn& drawn : kDrawn) {
        DottedGlyph glyph{drawn.character, {}};
        // The art covers only the cell, so its row 0 lands at index 2 and its row 7 at index 9.
        for (int row = 0; row < kCell; ++row) glyph.rows[kDottedRowsAbove + row] = rowBits(drawn.rows[row]);
        glyphs.push_back(glyph);
    }
    // Both sorts and the search for a base share this order, which the search depends on. Rows are
    // not compared, so a probe with blank rows is enough to find a character.
    const auto byCharacter = [](const DottedGlyph& a, const DottedGlyph& b) { return a.character < b.character; };
    std::sort(glyphs.begin(), glyphs.end(), byCharacter);
    // Kept apart until the loop is done: appending to glyphs meanwhile would break the sorted
    // order that the search for a base needs.
    std::vector<DottedGlyph> composed;
    for (const Composed& letter : kComposed) {
        // An ASCII base comes straight from the font, because glyphs holds no ASCII; any other
        // starts blank and is filled from the first pass.
        DottedGlyph glyph = letter.base < 0x80 ? kitGlyph(letter.character, static_cast<char>(letter.base))
                                               : DottedGlyph{letter.character, {}};
        if (letter.base >= 0x80) {
            const auto base =
                std::lower_bound(glyphs.begin(), glyphs.end(), DottedGlyph{letter.base, {}}, byCharacter);
            // The search gives the first entry not below the base, which can be another character
            // or the end. A base found nowhere leaves the rows blank, and the glyph then shows its
            // mark alone.
            if (base != glyphs.end() && base->character == letter.base) glyph.rows = base->rows;
        }
        glyph.character = letter.character;
        // The result is dereferenced at once, so each mark used in kComposed needs its entry in
        // kMarks.
        const MarkArt& mark = *std::find_if(std::begin(kMarks), std::end(kMarks),
                                            [&letter](const MarkArt& art) { return art.mark == letter.mark; });
        if (letter.mark == Mark::Cedilla || letter.mark == Mark::Ogonek) {
            // ORed in, so that whatever the base has in this row stays. For an ogonek this adds
            // 0x06 to rows[9].
            glyph.rows[kDottedRowsAbove + kBelowRow] |= rowBits(mark.rows[0]);
        } else {
            // Over a small letter in the cell's top rows, which hold only an i's or j's dot; over a capital above it.
            const int top = capital(glyph) ? 0 : kDottedRowsAbove + kLowercaseMarkRow;
            // Assigned, not ORed, so the mark replaces what stood in the two rows. The breve is
            // 0x44 over 0x38: Й gets it in rows[0] and rows[1], й in rows[2] and rows[3], right
            // above its body, which starts at rows[4].
            glyph.rows[top] = rowBits(mark.rows[0]);
            glyph.rows[top + 1] = rowBits(mark.rows[1]);
        }
        composed.push_back(glyph);
    }
    glyphs.insert(glyphs.end(), composed.begin(), composed.end());
    // The marked letters were appended in the order of their table, so the whole has to be sorted
    // once more before dottedGlyph can search it.
    std::sort(glyphs.begin(), glyphs.end(), byCharacter);
    return glyphs;
}

// The kit's own letters as glyphs, for ASCII.
std::vector<DottedGlyph> buildAscii()
{
    std::vector<DottedGlyph> ascii;
    // All 128 codes in order, control characters included, so that a character is its own index in
    // the table.
    for (char32_t character = 0; character < 0x80; ++character)
        ascii.push_back(kitGlyph(character, static_cast<char>(character)));
    return ascii;
}

const std::vector<DottedGlyph>& glyphs()
{
    // Built on the first call; should several threads arrive together, the language lets one build
    // while the others wait. dottedGlyph and dottedGlyphs share this one table.
    static const std::vector<DottedGlyph> built = buildGlyphs();
    return built;
}

} // namespace

// The pointer leads into a table that lasts as long as the program, so the caller may keep it and
// must not free it.
const DottedGlyph* dottedGlyph(char32_t character)
{
    static const std::vector<DottedGlyph> ascii = buildAscii();
    // The type is unsigned, so this one test keeps the index within 0 to 127. It also returns
    // before glyphs() is called, so looking up plain ASCII does not build the larger table.
    if (character < 0x80) return &ascii[character];
    const std::vector<DottedGlyph>& all = glyphs();
    const auto found = std::lower_bound(all.begin(), all.end(), character,
                                        [](const DottedGlyph& glyph, char32_t c) { return glyph.character < c; });
    // For a character not in the table the search stops at its next higher neighbour or at the
    // end, so both are ruled out, the end first because it cannot be dereferenced.
    return found != all.end() && found->character == character ? &*found : nullptr;
}

std::span<const DottedGlyph> dottedGlyphs()
{
    // The span looks at the shared table itself, without a copy, and so runs in rising order of
    // character.
    return glyphs();
}
