/*
 * Builds the start page: a logo and a closing notice that both emit siteClicked with themselves as
 * the argument, two large tool buttons between them that are driven by the given actions, and a
 * hidden panel for recent files. Weighted stretches place these pieces vertically.
 */
#include "gui/window/StartPage.h"

#include "core/common/Strings.h"
#include "core/fields/Pages.h"
#include "gui/widgets/LinkLabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QToolButton>
#include <QVBoxLayout>

namespace qkw {

TStartPage::TStartPage(QAction *newAction, QAction *openAction, const QString &siteAddress, QWidget *parent)
    : QWidget(parent)
{
    // The object name comes from the start page's definition, so the page can be looked up by that
    // name.
    setObjectName(PageDef(TPage::Start).PageName);
    // Without auto-fill the palette's Window colour is not painted, and the page would keep its
    // parent's background instead of white.
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 16);

    const QString siteHint = u"Strona internetowa VORAN: "_s + siteAddress;
    auto *logo = new TLinkLabel(this);
    logo->setObjectName(u"VoranLogoImage"_s);
    logo->SetHoverColour(false);
    logo->setPixmap(QPixmap(u":/gui/logo.png"_s));
    logo->setToolTip(siteHint);
    logo->setStatusTip(siteHint);
    // The lambda captures the logo so the receiver learns which of the two widgets was clicked;
    // `this` as context ends the connection with the page.
    connect(logo, &TLinkLabel::clicked, this, [this, logo] { emit siteClicked(logo); });
    layout->addWidget(logo, 0, Qt::AlignHCenter | Qt::AlignTop);
    // This stretch has weight 1 and the one below the recent panel has weight 2, so spare height
    // splits 1:2 and the buttons sit above the middle.
    layout->addStretch(1);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    for (const auto &[name, action] : {std::pair{u"StartNewWniosek"_s, newAction},
                                       std::pair{u"StartOpenWniosek"_s, openAction}}) {
        auto *button = new QToolButton(this);
        button->setObjectName(name);
        // The button takes its text, icon and enabled state from the action, and clicking it
        // triggers the action.
        button->setDefaultAction(action);
        button->setAutoRaise(true);
        button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        button->setIconSize(QSize(32, 32));
        button->setMinimumSize(220, 56);
        QFont font = button->font();
        font.setBold(true);
        // The bold text is 1.4 times the default size, so 9 pt becomes 12.6 pt.
        font.setPointSizeF(font.pointSizeF() * 1.4);
        button->setFont(font);
        buttons->addWidget(button);
        // Spacing follows each button, the last one included, before the closing stretch.
        buttons->addSpacing(24);
    }
    buttons->addStretch(1);
    layout->addLayout(buttons);
    // The files opened last are listed here, under the buttons, by whoever keeps the list.
    auto *recent = new QWidget(this);
    recent->setObjectName(u"RecentFilesPanel"_s);
    // The panel starts hidden and empty; it is found through its object name.
    recent->hide();
    layout->addWidget(recent, 0, Qt::AlignHCenter);
    layout->addStretch(2);

    auto *notice = new TLinkLabel(this);
    notice->setObjectName(u"VORANLabel"_s);
    // Plain text keeps the appended site address from being read as markup.
    notice->setTextFormat(Qt::PlainText);
    notice->setWordWrap(true);
    notice->setAlignment(Qt::AlignCenter);
    notice->setText(u"Generator Wniosków QKW jest udostępniany nieodpłatnie przez VORAN. "
                    u"Wszelkie prawa zastrzeżone. "_s
                    + siteAddress);
    notice->setToolTip(siteHint);
    notice->setStatusTip(siteHint);
    connect(notice, &TLinkLabel::clicked, this, [this, notice] { emit siteClicked(notice); });
    layout->addWidget(notice);
}

} // namespace qkw
