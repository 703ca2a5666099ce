// TYearList: a pick-only list of years that lets the window lay out its page before it opens.
#pragma once

#include <QComboBox>

#include <functional>

namespace qkw {

class TYearList : public QComboBox
{
public:
    using QComboBox::QComboBox;

    // Runs before every opening of the list.
    void SetBeforeDropDown(std::function<void()> handler) { m_beforeDropDown = std::move(handler); }

    void showPopup() override
    {
        if (m_beforeDropDown)
            m_beforeDropDown();
        QComboBox::showPopup();
    }

private:
    std::function<void()> m_beforeDropDown;
};

} // namespace qkw
