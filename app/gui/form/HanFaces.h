#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The Han faces the program's text is drawn in: a face made for Simplified
// Chinese first, then the other installed Han faces as fallbacks for the
// characters it lacks (a rare name character such as 𠈌, U+2020C). The
// fallbacks of the first face's weight come first, so such a character is
// not drawn visibly lighter than its neighbours.
namespace HanFaces {

struct Face
{
    QString family;
    // The weight the face draws ordinary text in (QFont::Weight).
    int weight;
};

// candidates ordered as fallbacks after main: the nearer a face's weight is
// to main's, the earlier; among equals a face of main's own design (the same
// name but for its region, "Noto Sans CJK TC" after "Noto Sans CJK SC")
// first; otherwise as given. main itself is left out.
QStringList fallbacksFor(const Face &main, const QList<Face> &candidates);

// The installed face made for Simplified Chinese that the program draws in,
// then its fallbacks; empty when none is installed. Looked up once.
const QStringList &installed();

} // namespace HanFaces
