#include "gui/form/HanFaces.h"

#include <QFont>
#include <QFontDatabase>
#include <algorithm>
#include <cstdlib>

using namespace Qt::StringLiterals;

namespace {

// A face's name without its region ("Noto Sans CJK SC" → "Noto Sans CJK"):
// faces sharing it are one design.
QString design(const QString &family)
{
    const qsizetype blank = family.lastIndexOf(u' ');
    return blank > 0 ? family.first(blank) : family;
}

// The weight of the style nearest to regular: the one ordinary text uses.
int regularWeight(const QString &family)
{
    int nearest = QFont::Normal;
    int distance = -1;
    for (const QString &style : QFontDatabase::styles(family)) {
        if (QFontDatabase::italic(family, style))
            continue;
        const int weight = QFontDatabase::weight(family, style);
        if (weight < 0)
            continue;
        const int off = std::abs(weight - QFont::Normal);
        if (distance < 0 || off < distance) {
            distance = off;
            nearest = weight;
        }
    }
    return nearest;
}

} // namespace

QStringList HanFaces::fallbacksFor(const Face &main, const QList<Face> &candidates)
{
    QList<Face> others;
    for (const Face &face : candidates) {
        if (face.family != main.family)
            others << face;
    }
    const QString mainDesign = design(main.family);
    std::stable_sort(others.begin(), others.end(), [&](const Face &a, const Face &b) {
        const int offA = std::abs(a.weight - main.weight);
        const int offB = std::abs(b.weight - main.weight);
        if (offA != offB)
            return offA < offB;
        return design(a.family) == mainDesign && design(b.family) != mainDesign;
    });
    QStringList families;
    for (const Face &face : others)
        families << face.family;
    return families;
}

const QStringList &HanFaces::installed()
{
    // Looked up once: the font database is slow to walk.
    static const QStringList faces = [] {
        QList<HanFaces::Face> han;
        QStringList seen;
        for (const auto system : {QFontDatabase::SimplifiedChinese,
                                  QFontDatabase::TraditionalChinese, QFontDatabase::Japanese}) {
            for (const QString &family : QFontDatabase::families(system)) {
                // Fixed-pitch faces draw Latin letters as wide as Han ones.
                if (seen.contains(family) || QFontDatabase::isFixedPitch(family) ||
                    family.contains(u"Mono"_s))
                    continue;
                seen << family;
                han << HanFaces::Face{family, regularWeight(family)};
            }
        }
        const auto main = std::find_if(han.cbegin(), han.cend(), [](const HanFaces::Face &face) {
            return face.family.endsWith(u" SC"_s);
        });
        if (main == han.cend())
            return QStringList();
        return QStringList{main->family} + HanFaces::fallbacksFor(*main, han);
    }();
    return faces;
}
