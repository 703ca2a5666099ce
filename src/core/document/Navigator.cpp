/*
 * Looks up nodes of the navigator tree by exact caption, and follows a list of captions from a
 * root down to a node. One template search serves both the const and non-const Child and Root
 * overloads, and Find chains Root and then Child. The file also supplies the fixed chapter
 * captions of part A and of a job, and the caption of a job.
 */
#include "core/document/Navigator.h"
#include "core/common/Strings.h"

namespace qkw {

namespace {
// The return type follows the container's constness, so a const vector yields a const pointer. The
// scan is linear, and the first of several nodes with the same caption wins.
template<typename Nodes>
auto findIn(Nodes &nodes, const QString &caption) -> decltype(&*nodes.begin())
{
    for (auto &node : nodes) {
        if (node.Caption == caption)
            return &node;
    }
    return nullptr;
}
} // namespace

TNavigatorNode *TNavigatorNode::Child(const QString &caption)
{
    return findIn(Children, caption);
}

const TNavigatorNode *TNavigatorNode::Child(const QString &caption) const
{
    return findIn(Children, caption);
}

TNavigatorNode *TNavigatorTree::Root(const QString &caption)
{
    return findIn(Roots, caption);
}

const TNavigatorNode *TNavigatorTree::Root(const QString &caption) const
{
    return findIn(Roots, caption);
}

const TNavigatorNode *TNavigatorTree::Find(const QStringList &path) const
{
    if (path.isEmpty())
        return nullptr;
    const TNavigatorNode *node = Root(path.first());
    // The loop ends early once a caption is missing, leaving nullptr. For {"Wniosek", "Zadanie 2"}
    // it looks up the root "Wniosek", then that root's child "Zadanie 2".
    for (qsizetype i = 1; node && i < path.size(); ++i)
        node = node->Child(path.at(i));
    return node;
}

namespace NavigatorCaptions {

QStringList PartAChapters()
{
    return {
        u"Nazwa i adres Wnioskodawcy"_s,
        u"Osoby uprawnione do reprezentowania Wnioskodawcy"_s,
        u"Osoby upoważnione do składania wyjaśnień dotyczących wniosku"_s,
        u"Informacje o realizacji obowiązku wpłat na rzecz VORAN"_s,
        u"Informacje o Wnioskodawcy"_s,
        u"Przedmiot działalności statutowej"_s,
        u"Przedmiot działalności gospodarczej"_s,
        u"Informacje o prowadzonej działalności na rzecz osób niepełnosprawnych"_s,
        u"Informacja o korzystaniu ze środków VORAN "_s, // the trailing blank belongs to it
        u"Załączniki wymagane do wniosku"_s,
    };
}

QStringList JobChapters()
{
    return {
        u"Opis zadania"_s,
        u"Beneficjenci ostateczni zadania"_s,
        u"Przewidywana liczba beneficjentów ostatecznych"_s,
        u"Zakładane rezultaty zadania"_s,
        u"Wskaźniki ewaluacji"_s,
        u"Informacje o możliwościach wykonania zadania"_s,
        u"Udział Partnerów w realizacji zadania"_s,
        u"Udział wykonawców zewnętrznych w realizacji zadania"_s,
        u"Budżet zadania"_s,
        u"Informacje uzupełniające"_s,
        u"Załączniki wymagane do wniosku"_s,
        u"Oświadczenie"_s,
    };
}

QString Job(int jobNumber)
{
    // Job(3) gives "Zadanie 3".
    return u"Zadanie %1"_s.arg(jobNumber);
}

} // namespace NavigatorCaptions

} // namespace qkw
