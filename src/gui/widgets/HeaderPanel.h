// THeaderPanel: the coloured title bar of a chapter page or of a chapter inside a page.
#pragma once

#include <QWidget>

class QLabel;

namespace qkw {

// Page titles are sky blue with a regular black caption; chapter titles are money green
// with a bold white caption that wraps. Both have round top corners and a vertical
// gradient behind the caption.
enum class THeaderStyle { PageTitle, Chapter };

class THeaderPanel : public QWidget
{
    Q_OBJECT

public:
    THeaderPanel(const QString &name, const QString &caption, THeaderStyle style, QWidget *parent = nullptr);

    QString Caption() const;
    void SetCaption(const QString &caption);
    THeaderStyle Style() const { return m_style; }
    QLabel *CaptionLabel() const { return m_label; }

    // The base colour of each style.
    static QColor BaseColor(THeaderStyle style);
    static constexpr int PageTitleHeight = 42;
    static constexpr int CornerSize = 16;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    THeaderStyle m_style;
    QLabel *m_label;
};

} // namespace qkw
