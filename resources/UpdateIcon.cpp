/*
 * Paints a fixed picture, held as text, into a new bitmap on every call. PaintArt treats the table
 * as a strip with a single glyph, number 0, and looks up each letter in the ink list.
 */
#include "resources/UpdateIcon.h"

#include <array>
#include <string_view>

#include "resources/PixelArt.h"

namespace {

constexpr int Size = 32;

constexpr std::array<std::string_view, Size> Art = {
    "................................",  //
    ".........kkkkkkkkk..............",  //
    ".......kkbbbbbbbbbkk............",  //
    ".....kkbgbbbbbbbbbbbkk..........",  //
    "....kkgwwwgbbbbbgggggkk.........",  //
    "...kkgwwwwwgbbbgggggggkk........",  //
    "...kbggwwwggbbbgggggggbk........",  //
    "..kkbgggggggbbbgggggggbkk.......",  //
    "..kbgggggggggbbbgggggbbbk.......",  //
    ".kkbbgggggggbbbbbbgggbbbkk......",  //
    ".kbbbgggggggbbbbbbgggbbbbk......",  //
    ".kbbbggggggggbbbbgggggbbbk......",  //
    ".kbbbbggggggggbbbbgggbbbbk......",  //
    ".kbbbbbbggggggbbbbgggbbbbk......",  //
    ".kbbbbbbbgggggbbbbbgbbbbbk......",  //
    ".kbbbbbbbgggggbkkkkkkkkkkkkkkkk.",  //
    ".kkbbbbbbgggggbkdddssssssssddddk",  //
    "..kbbbbbbbgggbgkdddsssssddsddddk",  //
    "..kkbbbbbbbgbbgkdddsssssddsddddk",  //
    "...kbbbbbbbbbggkdddsssssddsddddk",  //
    "...kkbbbbbbbbbgkdddsssssddsddddk",  //
    "....kkbbbbbbbbgkdddssssssssddddk",  //
    ".....kkbbbbbbbbkdddddddddddddddk",  //
    ".......kkbbbbbbkdddddddddddddddk",  //
    ".........kkkkkkkdllllllllllllldk",  //
    "...............kdllllllllllllldk",  //
    "...............kdllnnnnnnnnnlldk",  //
    "...............kdllllllllllllldk",  //
    "...............kdllnnnnnnnnnlldk",  //
    "...............kdllllllllllllldk",  //
    "...............kdllllllllllllldk",  //
    "...............kkkkkkkkkkkkkkkkk",  //
};
// One glyph of 32 columns needs rows of exactly 32 characters, as PaintArt indexes them without a
// check. A forgotten row fails here too, since the array would end in an empty string.
static_assert(IsArtStrip(Art, Size, 1));

}  // namespace

TBitmap UpdateIcon() {
  // The dots in the art have no ink, so this colour stays visible around the globe and the disk. A
  // new letter in the art needs an entry in the list below, or it shows this colour as well.
  TBitmap Icon(Size, Size, ColorToRGB(clBtnFace));
  PaintArt(Icon, 0, 0, Art, Size, 0,
           {{'k', clBlack},
            {'b', RGB(32, 96, 208)},
            {'g', RGB(40, 160, 64)},
            {'w', clWhite},
            {'d', RGB(56, 56, 72)},
            {'s', clSilver},
            {'l', clWhite},
            {'n', clNavy}});
  return Icon;
}
