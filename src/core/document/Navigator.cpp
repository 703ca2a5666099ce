#include "core/document/Navigator.h"

namespace qkw {

namespace {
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
    for (qsizetype i = 1; node && i < path.size(); ++i)
        node = node->Child(path.at(i));
    return node;
}

namespace NavigatorCaptions {

QStringList PartAChapters()
{
    return {
        QStringLiteral("Nazwa i adres Wnioskodawcy"),
        QStringLiteral("Osoby uprawnione do reprezentowania Wnioskodawcy"),
        QStringLiteral("Osoby upoważnione do składania wyjaśnień dotyczących wniosku"),
        QStringLiteral("Informacje o realizacji obowiązku wpłat na rzecz VORAN"),
        QStringLiteral("Informacje o Wnioskodawcy"),
        QStringLiteral("Przedmiot działalności statutowej"),
        QStringLiteral("Przedmiot działalności gospodarczej"),
        QStringLiteral("Informacje o prowadzonej działalności na rzecz osób niepełnosprawnych"),
        QStringLiteral("Informacja o korzystaniu ze środków VORAN "), // the trailing blank belongs to it
        QStringLiteral("Załączniki wymagane do wniosku"),
    };
}

QStringList JobChapters()
{
    return {
        QStringLiteral("Opis zadania"),
        QStringLiteral("Beneficjenci ostateczni zadania"),
        QStringLiteral("Przewidywana liczba beneficjentów ostatecznych"),
        QStringLiteral("Zakładane rezultaty zadania"),
        QStringLiteral("Wskaźniki ewaluacji"),
        QStringLiteral("Informacje o możliwościach wykonania zadania"),
        QStringLiteral("Udział Partnerów w realizacji zadania"),
        QStringLiteral("Udział wykonawców zewnętrznych w realizacji zadania"),
        QStringLiteral("Budżet zadania"),
        QStringLiteral("Informacje uzupełniające"),
        QStringLiteral("Załączniki wymagane do wniosku"),
        QStringLiteral("Oświadczenie"),
    };
}

QString Job(int jobNumber)
{
    return QStringLiteral("Zadanie %1").arg(jobNumber);
}

} // namespace NavigatorCaptions

} // namespace qkw
