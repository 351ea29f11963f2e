#pragma once

#include <QString>
#include <QStringList>

#include "statement/statement.h"

// What the "Art" column offers: each law's fee, a typed amount and the lump sum for post
// and telecommunication in its two ceilings. A line's kind, law and ceiling together are
// one choice.
QStringList LineKindCaptions();

// The index in LineKindCaptions of what the line is.
int LineKindIndex(const statement::Line& line);

// The line turned into the kind of choice `index`: the texts that the new kind does not use are
// dropped, and the tax flag becomes the new kind's default. The line itself when it is of that
// kind already.
statement::Line WithLineKind(statement::Line line, int index);
