#pragma once

#include <QPixmap>

// The product's emblem: 32 x 32 pixels in the 16 standard colours.
QPixmap Emblem();
