// The three 32 x 32 pictures of message kinds, drawn by the program itself.
#pragma once

#include <QPixmap>

namespace qkw {

constexpr int MessageIconSize = 32;

// The picture of a message kind (MessageKind): an information, warning or error sign on a
// transparent background. Kinds beyond the three known ones get the information sign.
// Each call makes a new picture, so every panel holds its own copy.
QPixmap MessageIcon(int kind);

} // namespace qkw
