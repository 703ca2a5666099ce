// TStartPage: the notebook page shown without an application: the fund's logo, the two big
// buttons (new, open) and the notice with the fund's site.
#pragma once

#include <QWidget>

class QAction;

namespace qkw {

class TStartPage : public QWidget
{
    Q_OBJECT

public:
    // The buttons run `newAction` and `openAction`; `siteAddress` is named in the notice.
    TStartPage(QAction *newAction, QAction *openAction, const QString &siteAddress, QWidget *parent = nullptr);

signals:
    // The logo or the notice was clicked: the fund's site should open.
    void siteClicked(QWidget *clicked);
};

} // namespace qkw
