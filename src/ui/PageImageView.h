// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QWidget>

// A page's picture, as large as the widget allows with its proportions kept, centred on the
// window's background; or a line of text where there is no picture.
class CPageImageView : public QWidget
{
    Q_OBJECT
public:
    explicit CPageImageView(QWidget* pParent = nullptr);

    // The picture is made at the screen's pixels: its device pixel ratio says how many.
    void SetImage(const QImage& image);
    void SetMessage(const QString& strText);
    const QImage& GetImage() const { return m_image; }
    const QString& GetMessage() const { return m_strMessage; }
    // The size, in the screen's pixels, a picture needs to fill the widget.
    QSize PixelSize() const;

    QSize sizeHint() const override { return {240, 320}; }

protected:
    void paintEvent(QPaintEvent* pEvent) override;

private:
    QImage m_image;
    QString m_strMessage;
};
