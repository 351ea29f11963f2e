#include "ui/emblem.h"

#include "data/icons/tarifex-emblem.xpm"

QPixmap Emblem() { return QPixmap(tarifex_emblem); }
