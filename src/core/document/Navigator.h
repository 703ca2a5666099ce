// The navigator's content as data: a tree of captions with their expanded flags, built by
// the document and shown by the window.
#pragma once

#include "core/common/Strings.h"
#include <QString>
#include <QStringList>

#include <vector>

namespace qkw {

struct TNavigatorNode
{
    QString Caption;
    bool Expanded = false;
    std::vector<TNavigatorNode> Children;

    TNavigatorNode &Add(const QString &caption)
    {
        Children.push_back({caption, false, {}});
        return Children.back();
    }
    // The first child with this exact caption, or nullptr.
    TNavigatorNode *Child(const QString &caption);
    const TNavigatorNode *Child(const QString &caption) const;
};

class TNavigatorTree
{
public:
    std::vector<TNavigatorNode> Roots;

    TNavigatorNode &AddRoot(const QString &caption)
    {
        Roots.push_back({caption, false, {}});
        return Roots.back();
    }
    TNavigatorNode *Root(const QString &caption);
    const TNavigatorNode *Root(const QString &caption) const;
    // The node reached by following `path` (captions from a root down), or nullptr.
    const TNavigatorNode *Find(const QStringList &path) const;
    void Clear() { Roots.clear(); }
};

// The captions the navigation keys on.
namespace NavigatorCaptions {
inline const QString Wniosek = u"Wniosek"_s;
inline const QString Wstep = u"Wstęp"_s;
inline const QString Pouczenie = u"Pouczenie"_s;
inline const QString DaneWnioskodawcy = u"Dane i informacje o Wnioskodawcy"_s;
inline const QString Zadania = u"Informacje dotyczące zadań"_s;
inline const QString Zalaczniki = u"Załączniki"_s;
inline const QString Weryfikacja = u"Weryfikacja Wniosku"_s;
// The ten chapters of part A, in chapter order.
QStringList PartAChapters();
// The twelve chapters of a job, in chapter order.
QStringList JobChapters();
// "Zadanie %d" for job number n.
QString Job(int jobNumber);
} // namespace NavigatorCaptions

} // namespace qkw
