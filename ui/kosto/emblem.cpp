#include "ui/kosto/emblem.h"

#include "icons/tarifex-emblem.xpm"

QPixmap Emblem() { return QPixmap(tarifex_emblem); }
